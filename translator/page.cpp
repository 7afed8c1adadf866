#include "translator/page.hpp"

#include <array>
#include <cstring>

#include "translator/columns.hpp"
#include "translator/messages.hpp"
#include "translator/translit.hpp"

namespace translator {

namespace {

// translitChar of every byte, looked up instead of worked out per letter.
const std::array<char, 256>& translitTable() {
  static const std::array<char, 256> table = [] {
    std::array<char, 256> t{};
    for (std::size_t b = 0; b < t.size(); ++b) t[b] = translitChar(static_cast<unsigned char>(b));
    return t;
  }();
  return table;
}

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

void PageWriter::word(std::string_view gathered, const ShortString<25>& coded) {
  page_.write(gathered);
  if (hasHighByte(gathered)) {
    page_.write(" / ");
    page_.write(translitString(coded).view());
    page_.write(" /");
  }
  page_.endLine();
}

// Put together in one piece and handed to the page at once.
void PageWriter::analysis(const AnalysisLine& a) {
  std::array<char, inlineLevels + 6 + sizeof(NumberText) + 1 + 25 + 1 + 12 + 1 + 255 + 2> line;
  std::size_t n = 0;
  auto add = [&](std::string_view part) {
    std::memcpy(line.data() + n, part.data(), part.size());
    n += part.size();
  };
  int level = a.level;
  for (; level > inlineLevels; --level) page_.put(' ');
  n = static_cast<std::size_t>(level > 0 ? level : 0);
  std::memset(line.data(), ' ', n);
  add(markText(a.mark));
  const int rule = a.rule;
  if (rule >= 0 && rule <= 999) {
    line[n++] = rule >= 100 ? static_cast<char>('0' + rule / 100) : ' ';
    line[n++] = rule >= 10 ? static_cast<char>('0' + rule / 10 % 10) : ' ';
    line[n++] = static_cast<char>('0' + rule % 10);
  } else {
    add(NumberText(rule, 3).view());
  }
  line[n++] = ' ';
  const std::array<char, 256>& translit = translitTable();
  for (std::size_t i = 0; i < a.form.word.size(); ++i) line[n++] = translit[a.form.word.byte(i)];
  line[n++] = ' ';
  add(a.form.tags.view());
  if (a.entry != 0) {
    line[n++] = ' ';
    add(a.translation.substr(0, 255));
  }
  line[n++] = '\r';
  line[n++] = '\n';
  page_.write({line.data(), n});
}

void PageWriter::notice(const Notice& notice) {
  switch (notice.kind) {
    case NoticeKind::progress:
      console_.line(NumberText(notice.bytesRead).view());
      return;
    case NoticeKind::analysisLimit:
      console_.line(analysisLimitLine);
      return;
    case NoticeKind::literalTemplate:
      console_.line(literalTemplateLine);
      return;
    case NoticeKind::unknownProcedure:
      console_.write(unknownProcedurePrefix);
      console_.write(notice.procedure);
      console_.line(lineStopSuffix);
      return;
  }
}

}  // namespace translator
