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

}  // namespace gloss
