// For the engine's unit tests: tables filled by hand as the loaders leave
// them, an engine over them, and the described page writer over an
// in-memory page and console.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/buffered_io.hpp"
#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"
#include "translator/dictionary/entry_line.hpp"
#include "translator/dictionary/table.hpp"
#include "translator/page.hpp"
#include "translator/rules/engine.hpp"
#include "translator/rules/rule_table.hpp"

namespace translator::testing {

struct RuleText {
  std::string cond, pattern, newTags, tmpl, procedure = ".";
};

struct EntryText {
  std::string word;
  char classLetter;
  std::string translation;
};

// The dictionary sorted by word and class letter, as the loader leaves it.
inline std::unique_ptr<Dictionary> dictionaryOf(std::vector<EntryText> entries) {
  auto d = std::make_unique<Dictionary>();
  std::stable_sort(entries.begin(), entries.end(), [](const EntryText& a, const EntryText& b) {
    const int c = platform::compareBytes(a.word, b.word);
    return c != 0 ? c < 0 : a.classLetter < b.classLetter;
  });
  for (const auto& e : entries) {
    DictEntry& entry = d->entries[++d->n_slov];
    entry.key = entryKey(e.word, e.classLetter);
    entry.translation = e.translation;
    d->sourceOrder[d->n_slov] = static_cast<Dictionary::Position>(d->n_slov);
  }
  return d;
}

inline std::unique_ptr<RuleTable> rulesOf(const std::vector<RuleText>& rules) {
  auto t = std::make_unique<RuleTable>();
  for (const auto& r : rules) {
    Rule& rule = t->rules[++t->n_pravil];
    rule.condTags = r.cond;
    rule.pattern = r.pattern;
    rule.newTags = r.newTags;
    rule.template_ = r.tmpl;
    rule.procedure = r.procedure;
  }
  return t;
}

inline DictKey formOf(const std::string& word, const std::string& tags = std::string(wordStartTags)) {
  DictKey k;
  k.word = word;
  k.tags = tags;
  return k;
}

// The engine over hand-made tables, reporting to the described page and
// console, which tests read back.
struct EngineOnPage {
  EngineOnPage(std::vector<EntryText> entries, const std::vector<RuleText>& rules)
      : dictionary(dictionaryOf(std::move(entries))),
        ruleTable(rulesOf(rules)),
        engine(std::make_unique<Engine>(*dictionary, *ruleTable)) {
    std::unique_ptr<platform::File> f;
    EXPECT_EQ(fs.create("page.htm", f), 0);
    page = std::make_unique<platform::BufferedWriter>(std::move(f), "page.htm");
    writer = std::make_unique<PageWriter>(*page, console);
  }

  std::string pageText() {
    page->flush();
    return fs.get("page.htm");
  }

  // The entry of word and class letter, or 0.
  int entry(const std::string& word, char classLetter) const {
    for (int i = 1; i <= dictionary->n_slov; ++i) {
      const DictKey& k = dictionary->entries[i].key;
      if (k.word.view() == word && k.tags[0] == classLetter) return i;
    }
    ADD_FAILURE() << "no entry " << word;
    return 0;
  }

  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  std::unique_ptr<platform::BufferedWriter> page;
  std::unique_ptr<Dictionary> dictionary;
  std::unique_ptr<RuleTable> ruleTable;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<PageWriter> writer;
};

}  // namespace translator::testing
