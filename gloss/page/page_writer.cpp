#include "gloss/page/page_writer.hpp"

#include "gloss/page/html_text.hpp"
#include "gloss/page/page_style.hpp"
#include "gloss/text/utf8.hpp"
#include "gloss/text/windows1256.hpp"

namespace gloss {

namespace {

constexpr std::size_t topUntranslated = 100;

// The code table folds several letters into one working byte; a stem is
// shown with the plain letter of each: not a hamza or madda carrier, an
// Arabic letter before a Persian one, else the lowest byte.
int preference(unsigned char b) {
  if (b >= 0xC2 && b <= 0xC6) return 2;
  if (b >= 0xC1 && b <= 0xED) return 0;
  return 1;
}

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
    : buf_(out), flow_(buf_), glossText_(glossText), debug_(debug), glosses_(tables, std::move(glossText)) {
  std::array<int, 256> from{};
  from.fill(-1);
  for (int b = 0; b < 256; ++b) {
    const unsigned char coded = tables.codeTable[static_cast<std::size_t>(b)];
    const int known = from[coded];
    if (known < 0 ||
        preference(static_cast<unsigned char>(b)) < preference(static_cast<unsigned char>(known)))
      from[coded] = b;
  }
  for (std::size_t c = 0; c < stemLetters_.size(); ++c) {
    const int b = from[c] >= 0 ? from[c] : static_cast<int>(c);
    std::string utf8;
    appendUtf8(fromWindows1256(static_cast<unsigned char>(b)), utf8);
    appendEscaped(utf8, stemLetters_[c]);
  }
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
      "</h1><p>Подстрочный перевод: под каждым словом — первый перевод; остальные переводы и разбор "
      "(номер правила, основа, теги) — при наведении и в фокусе (Tab). Слова без перевода подчёркнуты "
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
// The first reading of the first entry found stands under the word; it is
// repeated only to show its vocalisation.
void PageWriter::appendReadings(const FormLine& l, bool first, std::string& out) {
  const char* open = l.mark == translator::Mark::found        ? "<em>"
                     : l.mark == translator::Mark::foundAgain ? "<em class=a>"
                                                              : "<em class=m>";
  if (l.mark == translator::Mark::notFound || l.readings == nullptr) {
    if (!first) out.append(open).append("—</em>");
    return;
  }
  if (!first || !l.readings->columns.voc.empty()) {
    out.append(open);
    appendVoc(*l.readings, out);
    appendGloss(l.entry, out);
    out.append("</em>");
  }
  for (const Gloss& h : l.readings->homographs) {
    out.append(open);
    appendVoc(h, out);
    appendEscaped(glossText_(h.translation), out);
    out.append("</em>");
  }
}

// A word block, kept short since a long text has a great many of them:
// <span class=w> (class u when nothing was found), the word in <b>, the
// first gloss in <i>, and the details in <small>: each reading's gloss in
// <em> (the first not repeated) and the analysis of its form in <cite>.
void PageWriter::word(std::string_view display, bool cut, bool translated, std::string_view tail) {
  flow_.beforeWord();
  buf_.append(translated ? "<span class=w tabindex=0><b>" : "<span class=u tabindex=0><b>");
  buf_.appendEscaped(display);
  if (cut) buf_.append("…");
  buf_.append("</b>");
  buf_.append(tail);
}

// A line's analysis: the rule that derived its form (0: the word itself),
// the stem and its tags; in the debug page indented by derivation level.
void PageWriter::appendAnalysis(const FormLine& l, std::string& out) {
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

void PageWriter::wordTail(const WordResult& result, const std::vector<Reading>& readings, bool ranked,
                          std::string& out) {
  if (ranked) {
    appendRankedTail(result, readings, out);
    return;
  }
  const FormLine* first = readings.empty() ? nullptr : readings.front().line;
  if (first != nullptr) {
    out.append("<i>");
    appendGloss(first->entry, out);
    out.append("</i>");
  }
  out.append("<small>");
  if (result.hitCount == 0) out.append("<em class=n>нет в словаре</em>");
  for (const FormLine& l : result.lines) {
    appendReadings(l, &l == first, out);
    appendAnalysis(l, out);
  }
  if (result.linesCut) out.append("<em class=m>…</em>");
  out.append("</small></span>");
}

// The ranked readings, the first under the word, each in the details with
// the analysis of its own line; then, in the engine's order, the lines
// that found no new reading (an entry found again; on the debug page every
// form derived).
void PageWriter::appendRankedTail(const WordResult& result, const std::vector<Reading>& readings,
                                  std::string& out) {
  const auto glossOf = [&](const Reading& r) {
    if (r.gloss == r.line->readings)
      appendGloss(r.line->entry, out);
    else
      appendEscaped(glossText_(r.gloss->translation), out);
  };
  if (!readings.empty()) {
    out.append("<i>");
    glossOf(readings.front());
    out.append("</i>");
  }
  out.append("<small>");
  if (result.hitCount == 0) out.append("<em class=n>нет в словаре</em>");
  bool first = true;
  for (const Reading& r : readings) {
    if (!first || !r.gloss->columns.voc.empty()) {
      out.append("<em>");
      appendVoc(*r.gloss, out);
      glossOf(r);
      out.append("</em>");
    }
    first = false;
    appendAnalysis(*r.line, out);
  }
  appendOtherLines(result, out);
}

void PageWriter::appendOtherLines(const WordResult& result, std::string& out) {
  for (const FormLine& l : result.lines) {
    if (l.mark == translator::Mark::found) continue;
    appendReadings(l, false, out);
    appendAnalysis(l, out);
  }
  if (result.linesCut) out.append("<em class=m>…</em>");
  out.append("</small></span>");
}

namespace {

constexpr std::size_t partRecord = 9;  // u16 em, u16 gloss offset, u16 gloss length, u16 cite, u8 voc

void putU16(std::string& s, std::size_t at, std::size_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
std::size_t getU16(std::string_view s, std::size_t at) {
  return static_cast<unsigned char>(s[at]) |
         (static_cast<std::size_t>(static_cast<unsigned char>(s[at + 1])) << 8);
}

}  // namespace

bool PageWriter::tailParts(const WordResult& result, const std::vector<Reading>& readings, std::string& out) {
  const std::size_t n = readings.size();
  if (n < 2 || n > 255 || result.hitCount == 0) return false;
  out.assign(1 + n * partRecord + 2, '\0');
  out[0] = static_cast<char>(n);
  constexpr std::size_t most = 0xFFFF;
  for (std::size_t i = 0; i < n; ++i) {
    const Reading& r = readings[i];
    const std::size_t em = out.size();
    out.append("<em>");
    appendVoc(*r.gloss, out);
    const std::size_t gloss = out.size();
    if (r.gloss == r.line->readings)
      appendGloss(r.line->entry, out);
    else
      appendEscaped(glossText_(r.gloss->translation), out);
    const std::size_t glossEnd = out.size();
    out.append("</em>");
    const std::size_t cite = out.size();
    appendAnalysis(*r.line, out);
    const std::size_t end = out.size();
    if (end - em > most) return false;
    const std::size_t rec = 1 + i * partRecord;
    putU16(out, rec, cite - em);
    putU16(out, rec + 2, gloss - em);
    putU16(out, rec + 4, glossEnd - gloss);
    putU16(out, rec + 6, end - cite);
    out[rec + 8] = r.gloss->columns.voc.empty() ? 0 : 1;
  }
  const std::size_t rest = out.size();
  appendOtherLines(result, out);
  if (out.size() - rest > most) return false;
  putU16(out, 1 + n * partRecord, out.size() - rest);
  return true;
}

void PageWriter::assembleTail(std::string_view parts, std::span<const std::uint8_t> order, std::string& out) {
  const std::size_t n = static_cast<unsigned char>(parts[0]);
  // Where each reading's parts begin.
  std::array<std::size_t, 256> at{};
  std::size_t p = 1 + n * partRecord + 2;
  for (std::size_t i = 0; i < n; ++i) {
    at[i] = p;
    const std::size_t rec = 1 + i * partRecord;
    p += getU16(parts, rec) + getU16(parts, rec + 6);
  }
  const std::size_t first = order[0];
  const std::size_t firstRec = 1 + first * partRecord;
  out.append("<i>");
  out.append(parts.substr(at[first] + getU16(parts, firstRec + 2), getU16(parts, firstRec + 4)));
  out.append("</i><small>");
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = order[k];
    const std::size_t rec = 1 + i * partRecord;
    const std::size_t em = getU16(parts, rec);
    if (k > 0 || parts[rec + 8] != 0) out.append(parts.substr(at[i], em));
    out.append(parts.substr(at[i] + em, getU16(parts, rec + 6)));
  }
  out.append(parts.substr(p, getU16(parts, 1 + n * partRecord)));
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
