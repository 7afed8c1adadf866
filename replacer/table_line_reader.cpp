#include "replacer/table_line_reader.hpp"

namespace replacer {

bool TableLineReader::refill() {
  std::size_t got = 0;
  if (const int rc = file_.read(buf_.data(), buf_.size(), got); rc != 0) {
    failure_ = rc;
    return false;
  }
  pos_ = 0;
  count_ = got;
  return got != 0;
}

bool TableLineReader::peek(char& c) {
  if (ended_) return false;
  if (!hasPeek_) {
    if ((pos_ == count_ && !refill()) || buf_[pos_] == 26) {
      ended_ = true;  // nothing after a byte 26 or a failed read is ever read
      return false;
    }
    peeked_ = buf_[pos_++];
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
