// The entries a dictionary loader has read, put into the engine's table:
// sorted as the translator sorts them, checked for colliding entries, and
// with every translation kept whole beside the table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gloss/data/load_report.hpp"
#include "translator/dictionary/key_order.hpp"
#include "translator/dictionary/table.hpp"

namespace gloss {

// The part of speech a line names (pos=), a closed list.
enum class PartOfSpeech : std::uint8_t {
  none,
  noun,
  adjective,
  participle,
  masdar,
  number,
  name,
  verb,
  particle,
  pronoun,
  preposition,
  conjunction,
  adverb,
  interjection,
};

// What a name stands for (name=).
enum class NameKind : std::uint8_t { none, person, place, people, organisation };

// The optional columns of a readable line; empty or none where not given.
struct Columns {
  std::string voc;        // the vocalised headword, as written
  std::string sg;         // the singular of a plural, as written
  std::uint8_t rank = 0;  // 1 commonest .. 5; 0 when not given
  PartOfSpeech pos = PartOfSpeech::none;
  NameKind name = NameKind::none;

  // The rank a line without one has.
  static constexpr int defaultRank = 4;
  [[nodiscard]] int rankOrDefault() const { return rank == 0 ? defaultRank : rank; }
};

// The name of the file a line came from: one string that every line of
// the file shares, not a copy each.
class SourceFile {
 public:
  SourceFile() = default;
  explicit SourceFile(const std::string& name) : name_(std::make_shared<const std::string>(name)) {}

  [[nodiscard]] const std::string& str() const { return name_ ? *name_ : noName(); }
  operator const std::string&() const { return str(); }  // NOLINT(google-explicit-constructor)
  friend bool operator==(const SourceFile& a, std::string_view b) { return a.str() == b; }

 private:
  static const std::string& noName() {
    static const std::string none;
    return none;
  }
  std::shared_ptr<const std::string> name_;
};

// Where an entry came from and its whole translation, which the engine's
// short strings may hold only in part.
struct Gloss {
  std::string translation;  // whole, as the file has it (UTF-8 or translator bytes)
  std::string headword;     // as the file writes it, for messages
  SourceFile file;
  int line = 0;
  Columns columns;
  // The further lines of the same headword and class, each with a
  // vocalisation of its own: readings the engine finds as this one entry,
  // in the data's order.
  std::vector<Gloss> homographs;
};

// Glosses by the entry's sourceOrder: glosses[dictionary.sourceOrder[p]] is
// the gloss of the entry at position p. Index 0 is unused.
using Glosses = std::vector<Gloss>;

// One entry as read, before the table holds it.
struct EntryRow {
  translator::DictKey key;
  std::string shortTranslation;  // what the engine's entry holds, cut to its width
  Gloss gloss;
};

// The entries a reader hands on, in file order: the key and the short
// translation of each for the table, and its gloss already where the table's
// glosses have it (the i-th entry's at glosses[i + 1]), so that the glosses
// never move again once read.
struct EntryList {
  std::vector<translator::DictKey> keys;
  // The short translations one after the other, each ending where
  // shortEnds says: a short translation is a few bytes, a string of its
  // own many times that.
  std::string shortText;
  std::vector<std::uint32_t> shortEnds;
  Glosses glosses = Glosses(1);

  [[nodiscard]] std::size_t size() const { return keys.size(); }
  [[nodiscard]] std::string_view shortTranslation(std::size_t i) const {
    const std::uint32_t from = i == 0 ? 0 : shortEnds[i - 1];
    return std::string_view(shortText).substr(from, shortEnds[i] - from);
  }
  void reserve(std::size_t n) {
    keys.reserve(n);
    shortEnds.reserve(n);
    glosses.reserve(n + 1);
  }
  void push_back(EntryRow&& row) {
    keys.push_back(row.key);
    shortText += row.shortTranslation;
    shortEnds.push_back(static_cast<std::uint32_t>(shortText.size()));
    glosses.push_back(std::move(row.gloss));
  }
  // Keeps the first n entries (n at most size()).
  void resize(std::size_t n) {
    keys.resize(n);
    shortEnds.resize(n);
    shortText.resize(n == 0 ? 0 : shortEnds[n - 1]);
    glosses.resize(n + 1);
  }
  void clear() { resize(0); }
};

// The warning for a collision: an entry the lookup never finds, because
// `found` has the same headword and class and comes first.
void reportCollision(const Gloss& shadowed, const Gloss& found, const translator::DictKey& key,
                     LoadReport& report);

// The rows a reader gathers, as many as the entries they will be: a line
// of a headword and class met before, each of them with a vocalisation of
// its own, joins the first as a further reading (a homograph), so the
// engine has one entry for them all. Lines of the same key without a
// vocalisation, or with one already met, stay rows: collisions.
class EntryRows {
 public:
  // translationWidth: the width of the table's short translations, all of
  // a row's short translation that is kept.
  EntryRows(std::size_t capacity, std::size_t translationWidth)
      : capacity_(capacity), translationWidth_(translationWidth) {}
  EntryRows(const EntryRows&) = delete;
  EntryRows& operator=(const EntryRows&) = delete;

  // Adds row as an entry of its own or as a reading of an earlier one;
  // false, adding nothing, when it would be an entry past the capacity.
  bool add(EntryRow&& row);
  // Room for lines more rows, as far as the capacity goes, and for half
  // as many keys (the keys' table grows as they come).
  void reserve(std::size_t lines);
  std::size_t capacity() const { return capacity_; }
  std::size_t translationWidth() const { return translationWidth_; }
  EntryList& rows() { return rows_; }

 private:
  // The slot of key in firstOf_: where it is, or the empty one where it
  // would go.
  std::size_t slotOf(const translator::DictKey& key) const;
  // Room for n keys at most half full.
  void makeRoom(std::size_t n);

  std::size_t capacity_;
  std::size_t translationWidth_;
  EntryList rows_;
  // The first row of each word and tags, open addressed by the key's hash:
  // its place in rows_ plus one, 0 in an empty slot.
  std::vector<std::uint32_t> firstOf_;
  std::size_t keys_ = 0;
};

// The error of the entry at file:line, which finds a table of capacity full.
void reportOverCapacity(const std::string& file, int line, std::size_t capacity, LoadReport& report);

// Warns of a dictionary file that gave no entries and had no problem.
void warnOfNoEntries(const std::string& file, std::size_t entries, LoadReport& report);

// Sorts rows into d and glosses, leaving rows empty: rows as the readers
// hand them on, each an entry, its homographs joined (EntryRows; a
// slovarh.txt line has none).
// Rows past the table's capacity, which the readers never hand on, are left
// out with the error of the first. Adjacent entries with equal word and tags
// are collisions.
template <translator::Capacities C>
void fillDictionary(EntryList& rows, translator::BasicDictionary<C>& d, Glosses& glosses,
                    LoadReport& report) {
  if (rows.size() > static_cast<std::size_t>(C.dictEntries)) {
    const Gloss& first = rows.glosses[C.dictEntries + 1];
    reportOverCapacity(first.file, first.line, static_cast<std::size_t>(C.dictEntries), report);
    rows.resize(C.dictEntries);
  }
  std::vector<const translator::DictKey*> keys;
  keys.reserve(rows.size());
  for (const translator::DictKey& k : rows.keys) keys.push_back(&k);
  const std::vector<int> order = translator::exchangeSortOrder(keys);

  d.n_slov = static_cast<int>(rows.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    const auto from = static_cast<std::size_t>(order[k]);
    auto& e = d.entries[k + 1];
    e.key = rows.keys[from];
    e.translation = rows.shortTranslation(from);
    d.sourceOrder[k + 1] = static_cast<typename translator::BasicDictionary<C>::Position>(from + 1);
    d.useCount[k + 1] = 0;
  }
  glosses = std::move(rows.glosses);

  // Reported in file order, each against the first entry of its run of
  // equal keys: the one the lookup returns.
  std::vector<std::pair<int, int>> shadowed;  // source order of the entry, position of the one found
  int found = 1;
  for (int p = 2; p <= d.n_slov; ++p) {
    const translator::DictKey& a = d.entries[found].key;
    const translator::DictKey& b = d.entries[p].key;
    if (a.word == b.word && a.tags == b.tags) {
      shadowed.emplace_back(d.sourceOrder[p], found);
    } else {
      found = p;
    }
  }
  std::sort(shadowed.begin(), shadowed.end());
  for (const auto& [source, p] : shadowed)
    reportCollision(glosses[static_cast<std::size_t>(source)], glosses[d.sourceOrder[p]], d.entries[p].key,
                    report);
  rows = EntryList{};
}

// The whole translation of the entry at position p (1-based).
template <translator::Capacities C>
const std::string& fullTranslation(const translator::BasicDictionary<C>& d, const Glosses& glosses, int p) {
  return glosses[static_cast<std::size_t>(d.sourceOrder[p])].translation;
}

}  // namespace gloss
