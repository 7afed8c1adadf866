#include "translator/dictionary/dictionary.hpp"

#include <utility>

#include "platform/text_reader.hpp"
#include "translator/columns.hpp"
#include "translator/dictionary/fields.hpp"
#include "translator/loader_stop.hpp"
#include "translator/messages.hpp"
#include "translator/state.hpp"

namespace translator {

namespace {

constexpr const char* fileName = "slovarh.txt";

bool onlyBlanks(std::string_view line) {
  for (std::size_t i = 1; i <= line.size(); ++i) {
    if (!isBlank(line, i)) return false;
  }
  return true;
}

[[noreturn]] void stopWithLine(platform::Console& console, std::string_view line) {
  console.write(dictShortLinePrefix);
  console.write(line);
  console.line(lineStopSuffix);
  console.waitForEnter();
  platform::stop();
}

bool greater(const DictEntry& a, const DictEntry& b) {
  const int c = platform::compareBytes(a.key.word.view(), b.key.word.view());
  if (c != 0) return c > 0;
  return platform::compareBytes(a.key.tags.view(), b.key.tags.view()) > 0;
}

void writeEntry(platform::Console& console, const DictEntry& e) {
  console.write(e.key.word.view());
  console.write(" ");
  console.write(e.key.tags.view());
  console.write(" ");
  console.line(e.translation.view());
}

}  // namespace

void sortDictionary(Dictionary& d) {
  for (int i = 1; i < d.n_slov; ++i) {
    for (int j = i + 1; j <= d.n_slov; ++j) {
      if (greater(d.entries[i], d.entries[j])) {
        std::swap(d.entries[i], d.entries[j]);
        std::swap(d.sourceOrder[i], d.sourceOrder[j]);
      }
    }
  }
}

void loadDictionary(TranslatorState& s) {
  platform::Console& console = s.env.console;
  Dictionary& d = s.dictionary;
  d.n_slov = 0;
  platform::TextReader in(platform::openReadOrStop(s.env.fs, s.dataDir + fileName, fileName), fileName);
  platform::TextReader::Line line;
  while (!in.atEnd()) {
    in.readLine(line);
    const std::string_view text = line.view();
    if (isCommentLine(text)) continue;
    // A line of blanks and tabs holds no entry at all; it is passed over like an empty line.
    if (onlyBlanks(text)) continue;
    if (d.n_slov == maxDictEntries) stopAfterEnter(console, dictFullLine);

    FieldSplitter fields(text);
    const std::string_view word = fields.next();
    const std::string_view cls = fields.next();
    const std::string_view first = fields.next();
    if (first.empty()) stopWithLine(console, text);  // no translation: a damaged line, not an entry

    const int n = ++d.n_slov;
    DictEntry& e = d.entries[n];
    e.key.word = word;
    e.key.tags = "..........";
    e.key.tags[0] = cls[0];
    e.translation = fields.restFromLast();
    d.sourceOrder[n] = static_cast<Dictionary::Position>(n);
    d.useCount[n] = 0;
  }
  in.close();
  console.write(dictCountPrefix);
  console.line(NumberText(d.n_slov).view());

  sortDictionary(d);
  console.line(dictSortedLine);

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
