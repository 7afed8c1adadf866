/*
 * Gathers the pieces of a text and searches each byte once for the first that is not plain ASCII.
 */
#include "gloss/text/encoding_window.hpp"

namespace gloss {

void EncodingWindow::take(std::string_view bytes) {
  if (bytes.empty()) {
    ended_ = true;
    return;
  }
  const std::size_t at = held_.size();
  held_.append(bytes);
  if (other_ != npos) return;
  for (std::size_t i = at; i < held_.size(); ++i) {
    if (!isPlainAscii(static_cast<unsigned char>(held_[i]))) {
      other_ = i;
      return;
    }
  }
}

std::string EncodingWindow::takePlain() {
  if (!plainGoesOn()) return {};
  std::string plain;
  plain.swap(held_);
  // Keeps from_ at the place of the next byte taken, since held_ is now empty.
  from_ += plain.size();
  return plain;
}

}  // namespace gloss
