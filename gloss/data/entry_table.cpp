#include "gloss/data/entry_table.hpp"

#include <algorithm>
#include <functional>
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
  if (voc.empty() || head.columns.voc.empty() || head.columns.voc == voc) return false;
  for (const Gloss& g : head.homographs) {
    if (g.columns.voc == voc) return false;
  }
  return true;
}

}  // namespace

std::size_t EntryRows::KeyHash::operator()(const translator::DictKey& k) const {
  const std::size_t word = std::hash<std::string_view>{}(k.word.view());
  return word ^ (std::hash<std::string_view>{}(k.tags.view()) * 0x9E3779B97F4A7C15ull);
}

void EntryRows::reserve(std::size_t lines) {
  const std::size_t n = std::min(rows_.size() + lines, capacity_);
  rows_.reserve(n);
  firstOf_.reserve(n);
}

bool EntryRows::add(EntryRow&& row) {
  const auto at = firstOf_.find(row.key);
  if (at != firstOf_.end() && newVocalisation(rows_[*at].gloss, row.gloss.columns.voc)) {
    rows_[*at].gloss.homographs.push_back(std::move(row.gloss));
    return true;
  }
  if (rows_.size() >= capacity_) return false;
  rows_.push_back(std::move(row));
  if (at == firstOf_.end()) firstOf_.insert(static_cast<std::uint32_t>(rows_.size() - 1));
  return true;
}

void reportOverCapacity(const std::string& file, int line, std::size_t capacity, LoadReport& report) {
  report.add(Problem::overCapacity, file, line,
             "more than " + std::to_string(capacity) + " entries, the table's capacity");
}

void warnOfNoEntries(const std::string& file, std::size_t entries, LoadReport& report) {
  if (entries == 0 && report.problemsOf(file) == 0)
    report.add(Problem::empty, file, 0, "the dictionary holds no entries; no word is translated");
}

}  // namespace gloss
