// The fixed lines of the translator's page, console and protokol.txt, as the
// format gives them, for every test that compares whole outputs.
#pragma once

#include <cstdio>
#include <string>

namespace translator_expected {

inline const std::string header =
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1256\">\r\n"
    "<!-- font size=+3 face=\"Times New Roman\" -->\r\n"
    "<font size=+3>\r\n"
    "<pre>\r\n"
    "\r\n";

inline const std::string guardLine = "analyzeForm: predel razbora !!!\r\n";

inline const std::string summaryPrefix = "Wsego slow, slow s perew., otno[.: ";

// What the loaders print on a run that gets as far as the text.
inline std::string loaderLines(int entries, int rules) {
  return "n_slov=" + std::to_string(entries) + "\r\nOtsortir. slovarh.\r\nProwerili nesowpadenie slow.\r\n" +
         "n_pravil=" + std::to_string(rules) + "\r\n";
}

// The summary line of protokol.txt; ratio as it must read.
inline std::string summary(long words, long translated, const std::string& ratio) {
  char line[128];
  std::snprintf(line, sizeof line, "%s%5ld %5ld %6s\r\n", summaryPrefix.c_str(), words, translated,
                ratio.c_str());
  return line;
}

// One entry line of protokol.txt: the text padded to 45, ordinal, use count.
inline std::string entryLine(const std::string& text, long ordinal, long uses) {
  std::string line = text;
  if (line.size() < 45) line.append(45 - line.size(), ' ');
  char numbers[48];
  std::snprintf(numbers, sizeof numbers, " %4ld %5ld\r\n", ordinal, uses);
  return line + numbers;
}

}  // namespace translator_expected
