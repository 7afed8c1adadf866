/*
 * Turns the events of a run into bytes of the page and lines of the console. Words and analysis
 * lines are built in a fixed local array and reach the page in one write, while progress and
 * notices go to the console. The page's head leaves its pre element open, so the blanks and line
 * ends written after it keep their layout.
 */
#include "translator/page.hpp"

#include <array>
#include <cstring>

#include "translator/format/columns.hpp"
#include "translator/format/loader_stop.hpp"
#include "translator/messages.hpp"
#include "translator/translit.hpp"

namespace translator {

namespace {

// Each text is six bytes long, and the 6 in the array of analysis() counts on that.
std::string_view markText(Mark mark) {
  switch (mark) {
    case Mark::found:
      return "-+++- ";
    case Mark::foundAgain:
      return "-***- ";
    case Mark::notFound:
      break;
  }
  return "----- ";
}

// The deepest level written with the rest of the line in one piece.
constexpr int inlineLevels = 64;

}  // namespace

void writePageHeader(platform::BufferedWriter& page) {
  page.writeLine(R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1256">)");
  page.writeLine(R"(<!-- font size=+3 face="Times New Roman" -->)");
  page.writeLine("<font size=+3>");
  page.writeLine("<pre>");
  page.endLine();
}

// Put together in one piece and handed to the page at once, like a trace line.
void PageWriter::word(std::string_view gathered, const ShortString<25>& coded) {
  // The text, " / ", up to 25 letters, " /" and the line end: 287 bytes at most.
  std::array<char, 255 + 3 + 25 + 2 + 2> line;
  const std::size_t length = gathered.size() < 255 ? gathered.size() : 255;
  std::memcpy(line.data(), gathered.data(), length);
  std::size_t n = length;
  // Tests just the bytes kept by the cut, so a high byte after the 255th adds no transliteration.
  if (hasHighByte(gathered.substr(0, length))) {
    line[n++] = ' ';
    line[n++] = '/';
    line[n++] = ' ';
    for (std::size_t i = 0; i < coded.size(); ++i) line[n++] = translit_[coded.byte(i)];
    line[n++] = ' ';
    line[n++] = '/';
  }
  line[n++] = '\r';
  line[n++] = '\n';
  page_.write({line.data(), n});
}

// Put together in one piece and handed to the page at once.
void PageWriter::analysis(const AnalysisLine& a) {
  std::array<char, inlineLevels + 6 + sizeof(NumberText) + 1 + 25 + 1 + 12 + 1 + 255 + 2> line;
  std::size_t n = 0;
  // The pieces are a few bytes each: a loop beats a call of memcpy.
  auto add = [&](std::string_view part) {
    for (const char c : part) line[n++] = c;
  };
  int level = a.level;
  // Blanks beyond the array's 64 go straight to the page, ahead of the line: level 70 puts six
  // here.
  for (; level > inlineLevels; --level) page_.put(' ');
  for (; level > 0; --level) line[n++] = ' ';
  add(markText(a.mark));
  const int rule = a.rule;
  // Right-aligned in three columns without a NumberText: 7 gives two blanks and "7", 305 gives
  // "305".
  if (rule >= 0 && rule <= 999) {
    line[n++] = rule >= 100 ? static_cast<char>('0' + rule / 100) : ' ';
    line[n++] = rule >= 10 ? static_cast<char>('0' + rule / 10 % 10) : ' ';
    line[n++] = static_cast<char>('0' + rule % 10);
  } else {
    add(NumberText(rule, 3).view());
  }
  line[n++] = ' ';
  for (std::size_t i = 0; i < a.form.word.size(); ++i) line[n++] = translit_[a.form.word.byte(i)];
  line[n++] = ' ';
  add(a.form.tags.view());
  if (a.entry != 0) {
    line[n++] = ' ';
    // The array has 255 bytes for the translation, so a longer one is cut.
    const std::string_view t = a.translation.substr(0, 255);
    if (!t.empty()) std::memcpy(line.data() + n, t.data(), t.size());
    n += t.size();
  }
  line[n++] = '\r';
  line[n++] = '\n';
  page_.write({line.data(), n});
}

void PageWriter::progress(std::int64_t byteNumber) { console_.line(NumberText(byteNumber).view()); }

void PageWriter::notice(const Notice& notice) {
  switch (notice.kind) {
    case NoticeKind::analysisLimit:
      console_.line(analysisLimitLine);
      return;
    case NoticeKind::literalTemplate:
      console_.line(literalTemplateLine);
      return;
    case NoticeKind::unknownProcedure:
      // The one notice that prints text from the event itself.
      writeQuotedLine(console_, unknownProcedurePrefix, notice.procedure);
      return;
  }
}

}  // namespace translator
