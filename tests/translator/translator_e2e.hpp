// What the translator's end-to-end tests share: the program, a small data
// folder and the fixed lines every run writes.
#pragma once

#include <string>

#include "tests/harness/sandbox.hpp"
#include "tests/translator/expected_output.hpp"

namespace translator_e2e {

inline const std::string program = PROGRAM_PATH;

using translator_expected::entryLine;
using translator_expected::guardLine;
using translator_expected::header;
using translator_expected::loaderLines;
using translator_expected::summary;
using translator_expected::summaryPrefix;

// The windows-1256 letters alef, beh and teh become the code page 866
// letters a, b and t of the working alphabet.
inline void putCodeTable(const harness::Sandbox& box) {
  box.write("arab0.r", "Arabic to the working alphabet\r\n^$^\r\n\xC7\xC8\xCA\r\n");
  box.write("arab1.r", "^$^\r\n\xA0\xA1\xE2\r\n");
}

}  // namespace translator_e2e
