#include "gloss/page/page_writer.hpp"

#include "gloss/analysis/readings.hpp"
#include "gloss/page/html_text.hpp"
#include "gloss/page/page_style.hpp"
#include "gloss/text/utf8.hpp"
#include "gloss/text/windows1256.hpp"

namespace gloss {

namespace {

constexpr std::size_t topUntranslated = 100;

// Tags are ASCII as a rule; other bytes are shown as valid UTF-8 can.
void appendTags(std::string_view tags, std::string& out) {
  for (const char c : tags) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      appendEscaped(validUtf8(tags), out);
      return;
    }
  }
  appendEscaped(tags, out);
}

void appendNumber(std::int64_t n, std::string& out) { out.append(std::to_string(n)); }

// A share in per cent with one decimal, rounded half up from the integers.
std::string percent(std::int64_t part, std::int64_t whole) {
  if (whole <= 0) return "0";
  const std::int64_t tenths = (part * 2000 + whole) / (2 * whole);
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

}  // namespace

PageWriter::PageWriter(platform::CheckedWriter& out, const Tables& tables, GlossText glossText, bool debug)
    : buf_(out),
      flow_(buf_),
      glossText_(glossText),
      debug_(debug),
      glosses_(tables, glossText),
      facts_(tables, std::move(glossText)) {
  const StemLetters letters(tables.codeTable);
  for (std::size_t c = 0; c < stemLetters_.size(); ++c)
    appendEscaped(letters.of(static_cast<unsigned char>(c)), stemLetters_[c]);
}

void PageWriter::begin(std::string_view title) {
  const std::string name = validUtf8(title);
  std::string page;
  page.append("<!DOCTYPE html>\n<html lang=\"ar\" dir=\"rtl\">\n<head>\n<meta charset=\"utf-8\">\n");
  page.append("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>");
  appendEscaped(name, page);
  page.append("</title>\n<style>");
  page.append(pageStyle);
  page.append("</style>\n</head>\n<body>\n<header lang=\"ru\" dir=\"ltr\"><h1>");
  appendEscaped(name, page);
  page.append(
      "</h1><p>Подстрочный перевод: под каждым словом — краткий перевод (первое значение, части слова "
      "по-русски); все переводы и разбор (номер правила, основа, теги) — при наведении и в фокусе "
      "(Tab). Слова без перевода подчёркнуты "
      "волнистой линией. <a href=\"#summary\">Итоги</a></p></header>\n<main>\n");
  buf_.append(page);
}

void PageWriter::appendStem(const translator::ShortString<25>& coded, std::string& out) const {
  out.append("<bdi>");
  for (std::size_t i = 0; i < coded.size(); ++i) out.append(stemLetters_[coded.byte(i)]);
  out.append("</bdi>");
}

void PageWriter::appendGloss(int entry, std::string& out) { glosses_.append(entry, out); }

void PageWriter::appendVoc(const Gloss& reading, std::string& out) {
  if (reading.columns.voc.empty()) return;
  out.append("<bdi>");
  appendEscaped(reading.columns.voc, out);
  out.append("</bdi> ");
}

// A line's glosses in the details, one <em> for each reading of its entry
// in the data's order, each with its vocalised headword where it has one.
void PageWriter::appendReadings(const FormLine& l, std::string& out) {
  const char* open = l.mark == translator::Mark::found        ? "<em>"
                     : l.mark == translator::Mark::foundAgain ? "<em class=a>"
                                                              : "<em class=m>";
  if (l.mark == translator::Mark::notFound || l.readings == nullptr) {
    out.append(open).append("—</em>");
    return;
  }
  out.append(open);
  appendVoc(*l.readings, out);
  appendGloss(l.entry, out);
  out.append("</em>");
  for (const Gloss& h : l.readings->homographs) {
    out.append(open);
    appendVoc(h, out);
    appendEscaped(glossText_(h.translation), out);
    out.append("</em>");
  }
}

// A word block, kept short since a long text has a great many of them:
// <span class=w> (class u when nothing was found), the word in <b>, the
// short gloss in <i>, and the details in <small>: each reading's gloss in
// <em> and the analysis of its form in <cite>.
void PageWriter::word(std::string_view display, bool cut, bool translated, std::string_view tail) {
  flow_.beforeWord();
  buf_.append(translated ? "<span class=w tabindex=0><b>" : "<span class=u tabindex=0><b>");
  buf_.appendEscaped(display);
  if (cut) buf_.append("…");
  buf_.append("</b>");
  buf_.append(tail);
}

// A unit: <span class=x title="LEMMA">, its words and the blanks between
// them as any others, then its gloss in <i>, under them all.
void PageWriter::unitBegin(std::string_view lemma, std::string_view gloss) {
  flow_.beforeUnit();
  buf_.append("<span class=x title=\"");
  buf_.appendEscaped(lemma);
  buf_.append("\">");
  unitGloss_.assign(gloss);
}

void PageWriter::unitEnd() {
  buf_.append("<i>");
  buf_.appendEscaped(unitGloss_);
  buf_.append("</i></span>");
  flow_.endUnit();
}

void PageWriter::wordTail(std::string_view analysed, const WordResult& result, std::string& out) {
  orderReadings(result, readings_);
  if (!readings_.empty()) {
    out.append("<i>");
    const FormLine& first = *readings_.front();
    appendEscaped(facts_.shortGloss(facts_.parts(analysed, result, first), first), out);
    out.append("</i>");
  }
  out.append("<small>");
  if (result.hitCount == 0) out.append("<em class=n>нет в словаре</em>");
  for (const FormLine& l : result.lines) {
    appendReadings(l, out);
    if (debug_ && l.level > 1) {
      out.append("<cite style=\"padding-left:");
      appendNumber(l.level - 1, out);
      out.append("em\">");
    } else {
      out.append("<cite>");
    }
    appendNumber(l.rule, out);
    out.push_back(' ');
    appendStem(l.form.word, out);
    out.push_back(' ');
    appendTags(l.form.tags.view(), out);
    out.append("</cite>");
  }
  if (result.linesCut) out.append("<em class=m>…</em>");
  out.append("</small></span>");
}

void PageWriter::end(const PageFigures& figures, const UntranslatedForms& untranslated) {
  flow_.end();
  std::string page;
  page.append("</main>\n<section id=\"summary\" lang=\"ru\" dir=\"ltr\">\n<h2>Итоги</h2>\n<p>Слов: ");
  appendNumber(figures.words, page);
  page.append(", переведено: ");
  appendNumber(figures.translated, page);
  page.append(" (");
  page.append(percent(figures.translated, figures.words));
  page.append("&nbsp;%).</p>\n");
  const auto top = untranslated.top(topUntranslated);
  if (!top.empty()) {
    page.append("<h3>Самые частые непереведённые формы</h3>\n");
    if (untranslated.capped()) {
      page.append("<p class=\"cap\">Разных непереведённых форм оказалось больше, чем хранится (");
      appendNumber(static_cast<std::int64_t>(untranslated.distinct()), page);
      page.append("): формы, впервые встреченные после этого, не учтены.</p>\n");
    }
    page.append("<table><thead><tr><th>форма</th><th>раз</th></tr></thead><tbody>\n");
    for (const auto& [form, count] : top) {
      page.append("<tr><td class=\"f\" lang=\"ar\">");
      std::string utf8;
      for (const char c : form) appendUtf8(fromWindows1256(static_cast<unsigned char>(c)), utf8);
      appendEscaped(utf8, page);
      page.append("</td><td class=\"n\">");
      appendNumber(count, page);
      page.append("</td></tr>\n");
    }
    page.append("</tbody></table>\n");
  }
  page.append("</section>\n</body>\n</html>\n");
  buf_.append(page);
  buf_.flush();
}

}  // namespace gloss
