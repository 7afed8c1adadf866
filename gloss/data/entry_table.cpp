#include "gloss/data/entry_table.hpp"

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

void reportOverCapacity(const std::string& file, int line, std::size_t capacity, LoadReport& report) {
  report.add(Problem::overCapacity, file, line,
             "more than " + std::to_string(capacity) + " entries, the table's capacity");
}

void warnOfNoEntries(const std::string& file, std::size_t entries, LoadReport& report) {
  if (entries == 0 && report.problemsOf(file) == 0)
    report.add(Problem::empty, file, 0, "the dictionary holds no entries; no word is translated");
}

}  // namespace gloss
