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

void mergeHomographs(std::vector<EntryRow>& rows) {
  std::unordered_map<std::string, std::size_t> firstOf;  // word and tags to the row that has them first
  firstOf.reserve(rows.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const translator::DictKey& k = rows[i].key;
    std::string key(k.word.view());
    key.push_back('\0');
    key.append(k.tags.view());
    const auto [at, fresh] = firstOf.try_emplace(std::move(key), kept);
    if (!fresh && newVocalisation(rows[at->second].gloss, rows[i].gloss.columns.voc)) {
      rows[at->second].gloss.homographs.push_back(std::move(rows[i].gloss));
      continue;
    }
    if (kept != i) rows[kept] = std::move(rows[i]);
    ++kept;
  }
  rows.resize(kept);
}

}  // namespace gloss
