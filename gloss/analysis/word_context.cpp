#include "gloss/analysis/word_context.hpp"

namespace gloss {

bool endsClause(std::string_view display) {
  // ASCII signs and line ends, then the Arabic comma, semicolon and
  // question mark (U+060C, U+061B, U+061F).
  static constexpr std::string_view ascii = ".,;:!?\n\r";
  if (display.size() == 1) return ascii.find(display[0]) != std::string_view::npos;
  return display == "\xD8\x8C" || display == "\xD8\x9B" || display == "\xD8\x9F";
}

void ContextTracker::separator(std::string_view display) {
  if (endsClause(display)) context_ = {PreviousWord::other, true};
}

}  // namespace gloss
