#include "gloss/data/entry_table.hpp"

#include <string_view>
#include <unordered_map>

#include "translator/translit.hpp"

namespace gloss {

void reportCollision(const Gloss& shadowed, const Gloss& found, const translator::DictKey& key,
                     LoadReport& report) {
  const std::string coded(translator::translitString(key.word).view());
  const std::string cls = key.tags.empty() ? std::string() : std::string(1, key.tags[0]);
  report.add(Problem::collision, shadowed.file, shadowed.line,
             shadowed.headword + " (" + coded + ") with class " + cls + " is also the entry of " +
                 found.file + ":" + std::to_string(found.line) +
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

bool EntryRows::add(EntryRow&& row) {
  std::string key(row.key.word.view());
  key.push_back('\0');
  key.append(row.key.tags.view());
  const auto at = firstOf_.find(key);
  if (at != firstOf_.end() && newVocalisation(rows_[at->second].gloss, row.gloss.columns.voc)) {
    rows_[at->second].gloss.homographs.push_back(std::move(row.gloss));
    return true;
  }
  if (rows_.size() >= capacity_) return false;
  if (at == firstOf_.end()) firstOf_.emplace(std::move(key), rows_.size());
  rows_.push_back(std::move(row));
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
