/*
 * Writes the run log: a summary line with the word count, the translated count and their ratio,
 * then one line for each dictionary entry. The table is kept sorted, so each line first searches
 * sourceOrder for the entry that stood i-th in the dictionary file. The counters and use counts
 * come from the state, so the call belongs after the whole text has been read.
 */
#include "translator/run_log.hpp"

#include "platform/buffered_io.hpp"
#include "translator/format/columns.hpp"

namespace translator {

namespace {

constexpr const char* fileName = "protokol.txt";
constexpr std::string_view summaryPrefix = "Wsego slow, slow s perew., otno[.: ";
constexpr std::size_t entryTextWidth = 45;

}  // namespace

std::string ratioText(std::int32_t translated, std::int32_t words) {
  if (words <= 0) return "0.0000";
  // Twice the quotient in steps of 0.0001, plus one, halved: halves go up.
  const std::int64_t steps =
      (static_cast<std::int64_t>(translated) * 20000 + words) / (2 * std::int64_t{words});
  std::string text(NumberText(steps / 10000).view());
  text += '.';
  // For 1/16 steps is 625: 10625 without its first digit leaves "0625".
  const NumberText frac(steps % 10000 + 10000);  // keeps the leading zeros
  text += frac.view().substr(1);
  return text;
}

void writeProtocol(TranslatorState& s) {
  const Dictionary& d = s.dictionary;
  platform::BufferedWriter out(platform::createOrStop(s.env.fs, s.dataDir + fileName, fileName), fileName);
  out.write(summaryPrefix);
  out.write(NumberText(s.wordCount, 5).view());
  out.write(" ");
  out.write(NumberText(s.translatedCount, 5).view());
  out.write(" ");
  const std::string ratio = ratioText(s.translatedCount, s.wordCount);
  for (std::size_t n = ratio.size(); n < 6; ++n) out.put(' ');
  out.writeLine(ratio);

  for (int i = 1; i <= d.n_slov; ++i) {
    // The last position is taken untested, so sourceOrder must hold each number from 1 to n_slov
    // once.
    int j = 1;
    while (j < d.n_slov && d.sourceOrder[j] != i) ++j;
    const DictEntry& e = d.entries[j];
    std::size_t length = 0;
    auto put = [&](std::string_view part) {
      out.write(part);
      length += part.size();
    };
    put(e.key.word.view());
    put(" ");
    put(e.key.tags.view().substr(0, 1));
    put(" ");
    put(e.translation.view());
    // Longer texts get no blanks and push the number columns right.
    for (; length < entryTextWidth; ++length) out.put(' ');
    out.write(" ");
    out.write(NumberText(d.sourceOrder[j], 4).view());
    out.write(" ");
    out.write(NumberText(d.useCount[j], 5).view());
    out.endLine();
  }
  out.close();
}

}  // namespace translator
