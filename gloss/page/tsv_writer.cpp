#include "gloss/page/tsv_writer.hpp"

#include "gloss/analysis/short_gloss.hpp"

namespace gloss {

namespace {

// A field as the table holds it: a tab or a line end becomes a blank.
void appendField(std::string_view s, std::string& out) {
  for (const char c : s) out.push_back(c == '\t' || c == '\n' || c == '\r' ? ' ' : c);
}

}  // namespace

TsvWriter::TsvWriter(platform::CheckedWriter& out, const Tables& tables, GlossText glossText)
    : buf_(out), facts_(tables, std::move(glossText)) {}

void TsvWriter::begin(std::string_view) { buf_.append(tsvHeader); }

void TsvWriter::wordTail(std::string_view analysed, const WordResult& result,
                         const std::vector<Reading>& readings, bool, bool known, std::string& out) {
  if (readings.empty()) {
    // lemma, vocalised, class, segments, gloss: empty; then known; unit, readings: empty.
    out.append(known ? "\t\t\t\t\t\t1\t\t\n" : "\t\t\t\t\t\t0\t\t\n");
    return;
  }
  const FormLine& first = *readings.front().line;
  const Gloss& reading = *readings.front().gloss;
  out.push_back('\t');
  appendField(facts_.lemma(first, reading), out);
  out.push_back('\t');
  appendField(reading.columns.voc, out);
  out.push_back('\t');
  out.append(readingClassName(facts_.readingClass(first, reading)));
  out.push_back('\t');
  const std::vector<Part> parts = facts_.parts(analysed, result, first);
  appendField(partsText(parts), out);
  out.push_back('\t');
  appendField(facts_.shortGloss(parts, first, reading), out);
  out.append(known ? "\t1\t\t" : "\t0\t\t");
  bool any = false;
  for (const Reading& r : readings) {
    if (any) out.append(" | ");
    any = true;
    appendField(facts_.lemma(*r.line, *r.gloss), out);
    out.push_back(':');
    out.append(readingClassName(facts_.readingClass(*r.line, *r.gloss)));
    out.push_back(':');
    appendField(chosenSense(facts_.translation(*r.gloss)), out);
  }
  out.push_back('\n');
}

void TsvWriter::unitBegin(std::string_view lemma, std::string_view) {
  unit_.clear();
  appendField(lemma, unit_);
}

void TsvWriter::word(std::string_view display, bool cut, bool, bool, std::string_view tail) {
  line_.clear();
  line_.append(std::to_string(++words_));
  line_.push_back('\t');
  appendField(display, line_);
  if (cut) line_.append("…");
  buf_.append(line_);
  if (unit_.empty()) {
    buf_.append(tail);
    return;
  }
  // The unit column stands after the seventh tab of the tail, which is the
  // same for every word of the same bytes and leaves it empty.
  std::size_t at = 0;
  for (int tabs = 0; tabs < 7 && at != std::string_view::npos; ++tabs) {
    at = tail.find('\t', at);
    if (at != std::string_view::npos) ++at;
  }
  if (at == std::string_view::npos) {
    buf_.append(tail);
    return;
  }
  buf_.append(tail.substr(0, at));
  buf_.append(unit_);
  buf_.append(tail.substr(at));
}

void TsvWriter::end(const PageFigures&, const UntranslatedForms&) { buf_.flush(); }

}  // namespace gloss
