#include "gloss/page/page_writer.hpp"

#include <algorithm>
#include <cstring>

#include "gloss/analysis/short_gloss.hpp"
#include "gloss/page/html_text.hpp"
#include "gloss/page/page_script.hpp"
#include "gloss/page/page_style.hpp"
#include "gloss/page/reading_words.hpp"
#include "gloss/page/recent_blocks.hpp"
#include "gloss/text/utf8.hpp"
#include "gloss/text/windows1256.hpp"

namespace gloss {

namespace {

constexpr std::size_t topUntranslated = 100;
// The most readings a tail names; a word's analysis reports far fewer.
constexpr std::size_t maxKeys = 255;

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

// A block's id: "_" and the number in base 36.
void appendId(std::uint32_t n, std::string& out) {
  char digits[8];
  std::size_t k = 0;
  do {
    digits[k++] = "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36];
    n /= 36;
  } while (n != 0);
  out.push_back('_');
  while (k > 0) out.push_back(digits[--k]);
}

// A share in per cent with one decimal, rounded half up from the integers.
std::string percent(std::int64_t part, std::int64_t whole) {
  if (whole <= 0) return "0";
  const std::int64_t tenths = (part * 2000 + whole) / (2 * whole);
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

// What wordTail puts before the markup of a tail: the keys of its readings
// in its order, and the size of the short gloss's markup after them.
struct TailHead {
  std::vector<std::uint32_t> keys;
  std::string_view shortGloss, details;
};

void readHead(std::string_view tail, TailHead& h) {
  h.keys.clear();
  const std::size_t n = tail.empty() ? 0 : static_cast<unsigned char>(tail[0]);
  std::size_t at = 1;
  for (std::size_t k = 0; k < n; ++k, at += 4) {
    std::uint32_t key = 0;
    std::memcpy(&key, tail.data() + at, 4);
    h.keys.push_back(key);
  }
  std::uint32_t size = 0;
  std::memcpy(&size, tail.data() + at, 4);
  at += 4;
  h.shortGloss = tail.substr(at, size);
  h.details = tail.substr(at + size);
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
      "по-русски). При наведении, в фокусе (Tab) и по касанию — подробности: части слова с их значениями, "
      "словарная форма, часть речи и форма слова, все переводы и другие прочтения "
      "(<a href=\"#legend\">сокращения</a>). Слова без перевода подчёркнуты "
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

// The engine's view of a line, for --debug: the rule that derived its form
// (0: the word itself), the stem in Arabic letters and its tags, indented by
// derivation level.
void PageWriter::appendAnalysis(const FormLine& l, std::string& out) const {
  if (l.level > 1) {
    out.append("<code style=\"padding-left:");
    appendNumber(l.level - 1, out);
    out.append("em\">");
  } else {
    out.append("<code>");
  }
  appendNumber(l.rule, out);
  out.push_back(' ');
  appendStem(l.form.word, out);
  out.push_back(' ');
  appendTags(l.form.tags.view(), out);
  out.append("</code>");
}

// One reading in the details, in <dfn>: the parts of the word with their
// senses (in <cite>, for the first reading of a line that cuts the word),
// the lemma as the dictionary writes it (vocalised where it can) with the
// class and form, the short gloss of a reading that is not the first, and
// the whole entry in <em>.
void PageWriter::appendReading(std::string_view analysed, const WordResult& result, const Reading& r,
                               bool first, bool partsShown, bool wrapped, std::string& out) {
  const FormLine& line = *r.line;
  const Gloss& reading = *r.gloss;
  const std::vector<Part> parts = facts_.parts(analysed, result, line);
  const std::string translation = facts_.translation(reading);
  const std::string headword = facts_.headword(line, reading);
  const DescribedReading described{{translation, facts_.readingClass(line, reading), headword},
                                   reading.columns.pos,
                                   facts_.classLetter(line),
                                   reading.columns.sg};
  if (wrapped) out.append("<dfn>");
  const std::string_view lemma =
      reading.columns.voc.empty() ? std::string_view(headword) : reading.columns.voc;
  // A stem that is the lemma itself is shown in bold among the parts and
  // stands for it.
  bool lemmaShown = false;
  if (!partsShown && parts.size() > 1) {
    // The stem's sense is the entry that follows: only its letters stand here.
    out.append("<cite>");
    bool any = false;
    for (const PartSense& p : partSenses(parts, described)) {
      if (any) out.append(" + ");
      any = true;
      if (p.kind == PartKind::stem && p.letters == lemma) {
        out.append("<b>");
        appendEscaped(p.letters, out);
        out.append("</b>");
        lemmaShown = true;
        continue;
      }
      appendEscaped(p.letters, out);
      if (!p.sense.empty() && p.kind != PartKind::stem) {
        out.push_back(' ');
        appendEscaped(p.sense, out);
      }
    }
    out.append("</cite>");
  }
  if (!lemmaShown) {
    out.append("<b>");
    appendEscaped(lemma, out);
    out.append("</b> ");
  }
  appendEscaped(classAndForm(parts, described), out);
  if (!first) {
    const std::string gloss = shortGloss(parts, described.glossed);
    if (!gloss.empty()) {
      out.append(": ");
      appendEscaped(gloss, out);
    }
  }
  out.append("<em>");
  if (&reading == line.readings)
    glosses_.append(line.entry, out);
  else
    appendEscaped(translation, out);
  out.append("</em>");
  if (debug_) appendAnalysis(line, out);
  if (wrapped) out.append("</dfn>");
}

void PageWriter::appendDetails(std::string_view analysed, const WordResult& result,
                               const std::vector<Reading>& readings, std::string& out) {
  out.append("<small>");
  if (result.hitCount == 0) out.append("<em class=n>нет в словаре</em>");
  // Each reading in a <dfn> of its own where there are several, so the
  // script can put another first; the parts once for the readings of a line
  // that follow one another.
  const bool wrapped = readings.size() > 1;
  const FormLine* previous = nullptr;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    appendReading(analysed, result, readings[i], i == 0, readings[i].line == previous, wrapped, out);
    previous = readings[i].line;
  }
  // The forms without a reading of their own: on the debug page, every form
  // derived and every entry found again.
  for (const FormLine& l : result.lines) {
    if (l.mark == translator::Mark::found) continue;
    out.append(l.mark == translator::Mark::foundAgain ? "<em class=a>" : "<em class=m>");
    if (l.mark == translator::Mark::foundAgain && l.readings != nullptr) {
      glosses_.append(l.entry, out);
    } else {
      out.append("—");
    }
    out.append("</em>");
    if (debug_) appendAnalysis(l, out);
  }
  if (result.linesCut) out.append("<em class=m>…</em>");
  out.append("</small>");
}

// The tail of a word: the keys of its readings and the size of its short
// gloss's markup (TailHead), the short gloss in <i>, then the details.
void PageWriter::wordTail(std::string_view analysed, const WordResult& result,
                          const std::vector<Reading>& readings, bool, bool known, std::string& out) {
  keys_.clear();
  for (const Reading& r : readings) {
    if (keys_.size() == maxKeys) break;
    // The reading's place among its entry's lines: 0 the first, then its homographs.
    std::size_t h = 0;
    if (r.gloss != r.line->readings) {
      const auto& homographs = r.line->readings->homographs;
      h = 1 + static_cast<std::size_t>(r.gloss - homographs.data());
    }
    keys_.push_back(static_cast<std::uint32_t>(r.line->entry) << 8 |
                    static_cast<std::uint32_t>(std::min<std::size_t>(h, 255)));
  }
  out.push_back(static_cast<char>(keys_.size()));
  for (const std::uint32_t k : keys_) out.append(reinterpret_cast<const char*>(&k), 4);
  const std::size_t sizeAt = out.size();
  out.append(4, '\0');
  const std::size_t from = out.size();
  if (!readings.empty() && !known) {
    const Reading& first = readings.front();
    out.append("<i>");
    appendEscaped(facts_.shortGloss(facts_.parts(analysed, result, *first.line), *first.line, *first.gloss),
                  out);
    out.append("</i>");
  }
  const auto size = static_cast<std::uint32_t>(out.size() - from);
  std::memcpy(out.data() + sizeAt, &size, 4);
  appendDetails(analysed, result, readings, out);
}

// A word block, kept short since a long text has a great many of them:
// <span class=w> (class u when nothing was found, "w k" for a known word),
// the word, the short gloss in <i> (none for a known word), and in the first block of a form its details in
// <small>. The script makes the blocks focusable.
void PageWriter::word(std::string_view analysed, std::string_view display, bool cut, bool translated,
                      bool known, std::string_view tail) {
  TailHead head;
  readHead(tail, head);
  flow_.beforeWord();
  const std::uint64_t hash = hashWord(analysed);
  shown_.assign(display);
  if (cut) shown_.append("…");
  WrittenDetails::Written w;
  std::size_t firstAt = 0;
  bool later = written_.find(analysed, hash, w);
  if (later && !head.keys.empty()) {
    const auto at = std::find(w.readings.begin(), w.readings.end(), head.keys.front());
    later = at != w.readings.end();
    firstAt = static_cast<std::size_t>(at - w.readings.begin());
  }
  open_.assign(!translated ? "<span class=u" : known ? "<span class=\"w k\"" : "<span class=w");
  if (later) {
    if (shown_ != w.display) {
      open_.append(" data-d=\"");
      appendEscaped(w.display, open_);
      open_.push_back('"');
    }
    if (firstAt != 0) {
      open_.append(" data-f=");
      appendNumber(static_cast<std::int64_t>(firstAt), open_);
    }
  } else if (written_.add(analysed, hash, shown_, head.keys, blocks_ + 1)) {
    // The summary links the first block of an untranslated form.
    ++blocks_;
    if (!translated) {
      open_.append(" id=");
      appendId(blocks_, open_);
    }
  }
  open_.push_back('>');
  buf_.append(open_);
  buf_.appendEscaped(display);
  if (cut) buf_.append("…");
  buf_.append(head.shortGloss);
  if (!later) buf_.append(head.details);
  buf_.append("</span>");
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

void PageWriter::end(const PageFigures& figures, const UntranslatedForms& untranslated) {
  flow_.end();
  std::string page;
  page.append("</main>\n<section id=\"legend\" lang=\"ru\" dir=\"ltr\">\n<h2>Сокращения</h2>\n<p>");
  bool any = false;
  for (const Abbreviation& a : readingLegend()) {
    if (any) page.append("; ");
    any = true;
    page.append("<b>");
    appendEscaped(a.shortForm, page);
    page.append("</b> — ");
    appendEscaped(a.meaning, page);
  }
  page.append(
      ".</p>\n<p>Части слова идут через «+» в порядке письма: союз, предлог, артикль, приставка лица, "
      "основа, "
      "окончания, местоимение, каждая со своим значением; значение основы — словарная статья под ней. "
      "Основа, "
      "которая сама есть словарная форма, выделена.</p>\n</section>\n");
  page.append("<section id=\"summary\" lang=\"ru\" dir=\"ltr\">\n<h2>Итоги</h2>\n<p>Слов: ");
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
      WrittenDetails::Written w;
      const bool linked = written_.find(form, hashWord(form), w);
      if (linked) {
        page.append("<a href=\"#");
        appendId(w.id, page);
        page.append("\">");
      }
      appendEscaped(utf8, page);
      if (linked) page.append("</a>");
      page.append("</td><td class=\"n\">");
      appendNumber(count, page);
      page.append("</td></tr>\n");
    }
    page.append("</tbody></table>\n");
  }
  page.append("</section>\n<script>");
  page.append(pageScript);
  page.append("</script>\n</body>\n</html>\n");
  buf_.append(page);
  buf_.flush();
}

}  // namespace gloss
