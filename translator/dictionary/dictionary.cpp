/*
 * Turns a text file into a sorted table: one pass over the lines, then a sort, then a walk over
 * neighbours that reports equal keys. The table counts from 1 to n_slov while the sort works on
 * places from 0, so sortDictionary shifts by one in both directions. The count is printed after
 * the last line was read, so a stop during reading leaves no count on the console.
 */
#include "translator/dictionary/dictionary.hpp"

#include <vector>

#include "platform/env.hpp"
#include "platform/text_reader.hpp"
#include "translator/dictionary/entry_line.hpp"
#include "translator/dictionary/key_order.hpp"
#include "translator/dictionary/messages.hpp"
#include "translator/format/columns.hpp"
#include "translator/format/loader_stop.hpp"

namespace translator {

namespace {

// Puts the entries, with their source order, where the exchange sort leaves them.
void sortDictionary(Dictionary& d) {
  const auto n = static_cast<std::size_t>(d.n_slov);
  std::vector<const DictKey*> keys(n);
  for (std::size_t i = 0; i < n; ++i) keys[i] = &d.entries[i + 1].key;
  const std::vector<int> order = exchangeSortOrder(keys);
  // Copies are needed because the loop below overwrites places it has yet to read. For file order
  // z, x, y the order is 1, 2, 0, and the table places 1 to 3 take the old entries 2, 3 and 1.
  const std::vector<DictEntry> entries(d.entries.begin() + 1, d.entries.begin() + 1 + d.n_slov);
  const std::vector<Dictionary::Position> sourceOrder(d.sourceOrder.begin() + 1,
                                                      d.sourceOrder.begin() + 1 + d.n_slov);
  for (std::size_t k = 0; k < n; ++k) {
    const auto from = static_cast<std::size_t>(order[k]);
    d.entries[k + 1] = entries[from];
    d.sourceOrder[k + 1] = sourceOrder[from];
  }
}

void writeEntry(platform::Console& console, const DictEntry& e) {
  console.write(e.key.word.view());
  console.write(" ");
  console.write(e.key.tags.view());
  console.write(" ");
  console.line(e.translation.view());
}

}  // namespace

void loadDictionary(platform::Env& env, const std::string& dataDir, Dictionary& d) {
  platform::Console& console = env.console;
  d.n_slov = 0;
  const std::string fileName(dictionaryFile);
  platform::TextReader in(platform::openReadOrStop(env.fs, dataDir + fileName, fileName), fileName);
  platform::TextReader::Line line;
  while (!in.atEnd()) {
    in.readLine(line);
    const EntryLine entry = parseEntryLine(line.view());
    if (entry.kind == EntryLineKind::none) continue;
    // Comes after the test for lines without an entry, so comments past the last free place do no
    // harm, but a damaged line there is reported as a full table.
    if (d.n_slov == maxDictEntries) stopAfterEnter(console, dictFullLine);
    if (entry.kind == EntryLineKind::damaged) {
      writeQuotedLine(console, dictShortLinePrefix, line.view());
      console.waitForEnter();
      platform::stop();
    }

    const int n = ++d.n_slov;
    DictEntry& e = d.entries[n];
    e.key = entryKey(entry.headword, entry.classLetter);
    e.translation = entry.translation;
    d.sourceOrder[n] = static_cast<Dictionary::Position>(n);
    d.useCount[n] = 0;
  }
  in.close();
  console.write(dictCountPrefix);
  console.line(NumberText(d.n_slov).view());

  sortDictionary(d);
  console.line(dictSortedLine);

  // Equal keys are neighbours after the sort, so comparing each entry with the one before it is
  // enough; three equal entries give two reports, and all three stay in the table.
  for (int i = 2; i <= d.n_slov; ++i) {
    const DictKey& a = d.entries[i - 1].key;
    const DictKey& b = d.entries[i].key;
    if (a.word == b.word && a.tags == b.tags) {
      writeEntry(console, d.entries[i - 1]);
      writeEntry(console, d.entries[i]);
      console.line(dictCollisionLine);
      console.waitForEnter();
    }
  }
  console.line(dictCheckedLine);
}

}  // namespace translator
