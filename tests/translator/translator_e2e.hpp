// What the translator's end-to-end tests share: the program, a small data
// folder and the fixed lines every run writes.
#pragma once

#include <string>

#include "tests/harness/sandbox.hpp"

namespace translator_e2e {

inline const std::string program = PROGRAM_PATH;

inline const std::string header =
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1256\">\r\n"
    "<!-- font size=+3 face=\"Times New Roman\" -->\r\n"
    "<font size=+3>\r\n"
    "<pre>\r\n"
    "\r\n";

inline const std::string summaryPrefix = "Wsego slow, slow s perew., otno[.: ";

inline std::string loaderLines(int entries, int rules) {
  return "n_slov=" + std::to_string(entries) + "\r\nOtsortir. slovarh.\r\nProwerili nesowpadenie slow.\r\n" +
         "n_pravil=" + std::to_string(rules) + "\r\n";
}

// The windows-1256 letters alef, beh and teh become the code page 866
// letters a, b and t of the working alphabet.
inline void putCodeTable(const harness::Sandbox& box) {
  box.write("arab0.r", "Arabic to the working alphabet\r\n^$^\r\n\xC7\xC8\xCA\r\n");
  box.write("arab1.r", "^$^\r\n\xA0\xA1\xE2\r\n");
}

}  // namespace translator_e2e
