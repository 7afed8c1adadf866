/*
 * Gathers dictionary rows under a hash index of their keys, and words the reports about them.
 * EntryRows::add finds a key's first row through slotOf, then either joins the new line to it as a
 * homograph or appends a row. The index is filled only by add and makeRoom, so rows changed any
 * other way would leave it out of step.
 */
#include "gloss/data/entry_table.hpp"

#include <algorithm>
#include <string_view>

#include "translator/translit.hpp"

namespace gloss {

void reportCollision(const Gloss& shadowed, const Gloss& found, const translator::DictKey& key,
                     LoadReport& report) {
  const std::string coded(translator::translitString(key.word).view());
  const std::string cls = key.tags.empty() ? std::string() : std::string(1, key.tags[0]);
  report.add(Problem::collision, shadowed.file, shadowed.line,
             shadowed.headword + " (" + coded + ") with class " + cls + " is also the entry of " +
                 found.file.str() + ":" + std::to_string(found.line) +
                 ", the one the lookup finds; this one is never found");
}

namespace {

// A new vocalisation for the readings of head: every one of them has one,
// and none is voc.
bool newVocalisation(const Gloss& head, const std::string& voc) {
  // A head without a vocalisation takes no homographs, so its later lines stay rows and collide.
  if (voc.empty() || head.columns.voc.empty() || head.columns.voc == voc) return false;
  for (const Gloss& g : head.homographs) {
    if (g.columns.voc == voc) return false;
  }
  return true;
}

}  // namespace

std::size_t EntryRows::slotOf(const translator::DictKey& key) const {
  std::uint64_t tags = 0xCBF29CE484222325ull;
  for (std::size_t i = 0; i < key.tags.size(); ++i) tags = (tags ^ key.tags.byte(i)) * 0x100000001B3ull;
  // The slot count is a power of two, so the mask keeps any hash in range. The table must not be
  // empty here, which is why add calls makeRoom first.
  const std::size_t mask = firstOf_.size() - 1;
  std::size_t slot = (translator::wordHash(key.word) ^ static_cast<std::size_t>(tags >> 29)) & mask;
  // Ends because makeRoom leaves at least half the slots empty.
  for (;;) {
    const std::uint32_t at = firstOf_[slot];
    if (at == 0) return slot;
    const translator::DictKey& k = rows_.keys[at - 1];
    if (translator::sameWord(k.word, key.word) && translator::sameTags(k.tags, key.tags)) return slot;
    slot = (slot + 1) & mask;
  }
}

void EntryRows::makeRoom(std::size_t n) {
  if (2 * n <= firstOf_.size()) return;
  // For example, n = 9 needs 18 slots and gets 32.
  std::size_t slots = 16;
  while (slots < 2 * n) slots *= 2;
  if (slots <= firstOf_.size()) return;
  std::vector<std::uint32_t> old(slots, 0);
  // Swapped first, so that slotOf probes the new, empty table while the old one is read.
  old.swap(firstOf_);
  for (const std::uint32_t at : old) {
    if (at != 0) firstOf_[slotOf(rows_.keys[at - 1])] = at;
  }
}

void EntryRows::reserve(std::size_t lines) {
  const std::size_t n = std::min(rows_.size() + lines, capacity_);
  rows_.reserve(n);
  // Most lines are entries, and most entries have a key of their own.
  makeRoom(n / 2);
}

bool EntryRows::add(EntryRow&& row) {
  makeRoom(keys_ + 1);
  const std::size_t slot = slotOf(row.key);
  const std::uint32_t at = firstOf_[slot];
  // No minus one here: glosses leave index 0 unused, so row at - 1 has its gloss at index at. A
  // joined reading adds no row, so it is accepted even at full capacity.
  if (at != 0 && newVocalisation(rows_.glosses[at], row.gloss.columns.voc)) {
    rows_.glosses[at].homographs.push_back(std::move(row.gloss));
    return true;
  }
  if (rows_.size() >= capacity_) return false;
  rows_.push_back(std::move(row));
  // A colliding row leaves the slot on the first one, which later readings go on joining.
  if (at == 0) {
    firstOf_[slot] = static_cast<std::uint32_t>(rows_.size());
    ++keys_;
  }
  return true;
}

void reportOverCapacity(const std::string& file, int line, std::size_t capacity, LoadReport& report) {
  report.add(Problem::overCapacity, file, line,
             "more than " + std::to_string(capacity) + " entries, the table's capacity");
}

void warnOfNoEntries(const std::string& file, std::size_t entries, LoadReport& report) {
  // Counts what the reader has already reported, so it must run after the reading.
  if (entries == 0 && report.problemsOf(file) == 0)
    report.add(Problem::empty, file, 0, "the dictionary holds no entries; no word is translated");
}

}  // namespace gloss
