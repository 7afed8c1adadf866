// The code table: which working-alphabet byte each input byte becomes. It is
// read from the pair files arab0.r (the bytes to map) and arab1.r (what they
// become).
#pragma once

#include <array>
#include <cstddef>

#include "platform/short_string.hpp"

namespace translator {

using CodeTable = std::array<unsigned char, 256>;

struct TranslatorState;

// Builds s.codeTable from the data folder's arab0.r and arab1.r; may stop the run.
void loadCodeTable(TranslatorState& s);

template <std::size_t N>
platform::ShortString<N> applyCodeTable(const CodeTable& table, const platform::ShortString<N>& s) {
  platform::ShortString<N> out;
  for (std::size_t i = 0; i < s.size(); ++i) out.push_back(static_cast<char>(table[s.byte(i)]));
  return out;
}

}  // namespace translator
