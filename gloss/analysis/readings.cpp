/*
 * Flattens a word's analysis lines into one list of readings, which a ranker, if given, then
 * reorders in place.
 */
#include "gloss/analysis/readings.hpp"

namespace gloss {

void orderReadings(const WordResult& result, std::vector<Reading>& readings) {
  readings.clear();
  for (const FormLine& l : result.lines) {
    if (l.mark != translator::Mark::found || l.readings == nullptr) continue;
    // The reading keeps a pointer to the line itself, not a copy, so it must not outlive result's
    // lines.
    readings.push_back({&l, l.readings});
    for (const Gloss& h : l.readings->homographs) readings.push_back({&l, &h});
  }
}

OrderClasses orderReadings(const WordResult& result, Ranker* ranker, WordText word, WordContext context,
                           std::vector<Reading>& readings) {
  orderReadings(result, readings);
  if (ranker == nullptr) return {};
  return ranker->rank(result, word, context, readings);
}

}  // namespace gloss
