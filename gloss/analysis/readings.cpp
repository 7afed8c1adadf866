#include "gloss/analysis/readings.hpp"

namespace gloss {

void orderReadings(const WordResult& result, std::vector<const FormLine*>& readings) {
  readings.clear();
  for (const FormLine& l : result.lines) {
    if (l.mark == translator::Mark::found) readings.push_back(&l);
  }
}

}  // namespace gloss
