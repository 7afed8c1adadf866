#include "replacer/table_line_reader.hpp"

namespace replacer {

bool TableLineReader::peek(char& c) {
  if (ended_) return false;
  if (!hasPeek_) {
    if (!in_.next(peeked_) || peeked_ == 26) {
      ended_ = true;  // nothing after a byte 26 is ever read
      return false;
    }
    hasPeek_ = true;
  }
  c = peeked_;
  return true;
}

bool TableLineReader::atEnd() {
  char c = 0;
  return !peek(c);
}

}  // namespace replacer
