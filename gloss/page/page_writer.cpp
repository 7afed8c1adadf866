#include "gloss/page/page_writer.hpp"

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
      "волнистой линией. <a href=\"#summary\">Итоги</a></p>"
      "<p class=switch><label><input type=checkbox id=hide-glosses> скрыть краткие переводы "
      "(они остаются при наведении и в фокусе)</label></p></header>\n<main>\n");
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
// <span class=w> (class u when nothing was found, "w k" for a known word),
// the word in <b>, the short gloss in <i> (none for a known word), and the
// details in <small>: each reading's gloss in <em> and the analysis of its
// form in <cite>.
void PageWriter::word(std::string_view display, bool cut, bool translated, bool known,
                      std::string_view tail) {
  flow_.beforeWord();
  buf_.append(!translated ? "<span class=u tabindex=0><b>"
              : known     ? "<span class=\"w k\" tabindex=0><b>"
                          : "<span class=w tabindex=0><b>");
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

// A line's analysis: the rule that derived its form (0: the word itself),
// the stem and its tags; on the debug page indented by derivation level.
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

void PageWriter::appendShortGloss(std::string_view analysed, const WordResult& result, const Reading& r,
                                  std::string& out) {
  appendEscaped(facts_.shortGloss(facts_.parts(analysed, result, *r.line), *r.line, *r.gloss), out);
}

// One reading in the details: its gloss, with its vocalised headword, and
// the analysis of its line.
void PageWriter::appendReading(const Reading& r, std::string& out) {
  out.append("<em>");
  appendVoc(*r.gloss, out);
  if (r.gloss == r.line->readings)
    appendGloss(r.line->entry, out);
  else
    appendEscaped(glossText_(r.gloss->translation), out);
  out.append("</em>");
  appendAnalysis(*r.line, out);
}

// After the readings, in the engine's order, the lines that found no new
// reading (an entry found again; on the debug page every form derived).
void PageWriter::appendOtherLines(const WordResult& result, std::string& out) {
  for (const FormLine& l : result.lines) {
    if (l.mark == translator::Mark::found) continue;
    appendReadings(l, out);
    appendAnalysis(l, out);
  }
  if (result.linesCut) out.append("<em class=m>…</em>");
  out.append("</small></span>");
}

void PageWriter::wordTail(std::string_view analysed, const WordResult& result,
                          const std::vector<Reading>& readings, bool ranked, bool known, std::string& out) {
  if (!readings.empty() && !known) {
    out.append("<i>");
    appendShortGloss(analysed, result, readings.front(), out);
    out.append("</i>");
  }
  out.append("<small>");
  if (result.hitCount == 0) out.append("<em class=n>нет в словаре</em>");
  if (ranked) {
    for (const Reading& r : readings) appendReading(r, out);
    appendOtherLines(result, out);
    return;
  }
  for (const FormLine& l : result.lines) {
    appendReadings(l, out);
    appendAnalysis(l, out);
  }
  if (result.linesCut) out.append("<em class=m>…</em>");
  out.append("</small></span>");
}

namespace {

// Each reading's pieces: its short gloss, its reading in the details.
constexpr std::size_t pieceRecord = 4;  // u16 short gloss, u16 reading

void putU16(std::string& s, std::size_t at, std::size_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
std::size_t getU16(std::string_view s, std::size_t at) {
  return static_cast<unsigned char>(s[at]) |
         (static_cast<std::size_t>(static_cast<unsigned char>(s[at + 1])) << 8);
}

}  // namespace

// [n] [n records] [u16: the length of the rest] [each reading's short
// gloss and reading] [the rest: the other lines and the end of the tail].
bool PageWriter::tailPieces(std::string_view analysed, const WordResult& result,
                            const std::vector<Reading>& readings, const std::vector<bool>& comesFirst,
                            std::string& out) {
  const std::size_t n = readings.size();
  if (n < 2 || n > 255 || result.hitCount == 0) return false;
  out.assign(1 + n * pieceRecord + 2, '\0');
  out[0] = static_cast<char>(n);
  constexpr std::size_t most = 0xFFFF;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t start = out.size();
    // The short gloss only of a reading that comes first somewhere.
    if (i < comesFirst.size() && comesFirst[i]) appendShortGloss(analysed, result, readings[i], out);
    const std::size_t reading = out.size();
    appendReading(readings[i], out);
    if (reading - start > most || out.size() - reading > most) return false;
    putU16(out, 1 + i * pieceRecord, reading - start);
    putU16(out, 1 + i * pieceRecord + 2, out.size() - reading);
  }
  const std::size_t rest = out.size();
  appendOtherLines(result, out);
  if (out.size() - rest > most) return false;
  putU16(out, 1 + n * pieceRecord, out.size() - rest);
  return true;
}

void PageWriter::assembleTail(std::string_view pieces, std::span<const std::uint8_t> order, bool known,
                              std::string& out) const {
  const std::size_t n = static_cast<unsigned char>(pieces[0]);
  std::array<std::size_t, 256> at{};  // where each reading's pieces begin
  std::size_t p = 1 + n * pieceRecord + 2;
  for (std::size_t i = 0; i < n; ++i) {
    at[i] = p;
    p += getU16(pieces, 1 + i * pieceRecord) + getU16(pieces, 1 + i * pieceRecord + 2);
  }
  if (!known) {
    const std::size_t first = order[0];
    out.append("<i>");
    out.append(pieces.substr(at[first], getU16(pieces, 1 + first * pieceRecord)));
    out.append("</i>");
  }
  out.append("<small>");
  for (const std::uint8_t i : order) {
    const std::size_t shortSize = getU16(pieces, 1 + i * pieceRecord);
    out.append(pieces.substr(at[i] + shortSize, getU16(pieces, 1 + i * pieceRecord + 2)));
  }
  out.append(pieces.substr(p, getU16(pieces, 1 + n * pieceRecord)));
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
