#include "gloss/data/readable_dictionary.hpp"

#include <cstdio>

#include "gloss/data/translit_reader.hpp"
#include "gloss/text/utf8.hpp"
#include "gloss/text/windows1256.hpp"
#include "translator/dictionary/entry_line.hpp"

namespace gloss {

namespace {

constexpr std::size_t headwordWidth = 25;
constexpr char32_t tatweel = 0x0640;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

bool blankLine(std::string_view line) {
  for (const char c : line) {
    if (!isSpace(c)) return false;
  }
  return true;
}

// The bytes of the working alphabet: the letters the transliteration shows.
bool isWorkingLetter(unsigned char b) { return (b >= 0x80 && b <= 0xAF) || (b >= 0xE0 && b <= 0xEF); }

std::string codePointName(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

std::string quoted(char32_t c) {
  std::string s = "'";
  appendUtf8(c, s);
  return s + "' (" + codePointName(c) + ")";
}

// The place (1-based) of the first byte of an invalid sequence, or 0.
std::size_t firstInvalidByte(std::string_view line) {
  Utf8Decoder decoder;
  std::size_t at = 0;
  std::size_t bad = 0;
  const auto emit = [&](char32_t c, std::string_view raw) {
    if (bad == 0 && c == replacementCharacter && raw != "\xEF\xBF\xBD") bad = at + 1;
    at += raw.size();
  };
  decoder.feed(line, emit);
  decoder.finish(emit);
  return bad;
}

// The headword in the working alphabet, or an empty word and the reason.
bool codeHeadword(std::string_view arabic, const translator::CodeTable& table, translator::DictKey& key,
                  std::string& reason) {
  std::string coded;
  Utf8Decoder decoder;
  decoder.feed(arabic, [&](char32_t c, std::string_view) {
    if (!reason.empty()) return;
    if (!isArabicLetter(c) || c == tatweel) {
      reason = quoted(c) + " in the headword is not an Arabic letter";
      return;
    }
    std::string bytes;
    appendWindows1256(c, bytes);
    for (const char b : bytes) {
      const unsigned char letter = table[static_cast<unsigned char>(b)];
      if (!isWorkingLetter(letter)) {
        reason = quoted(c) + " has no letter in the code table";
        return;
      }
      coded.push_back(static_cast<char>(letter));
    }
  });
  if (!reason.empty()) return false;
  if (coded.empty()) {
    reason = "the headword is empty";
    return false;
  }
  if (coded.size() > headwordWidth) {
    reason = "the headword has " + std::to_string(coded.size()) + " letters; at most " +
             std::to_string(headwordWidth) + " can be looked up";
    return false;
  }
  key.word = coded;
  return true;
}

}  // namespace

void readReadableRows(const std::string& file, std::string_view bytes, const translator::CodeTable& table,
                      const ClassSet& classes, std::vector<EntryRow>& rows, LoadReport& report) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  int number = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    if (const std::size_t bad = firstInvalidByte(line); bad != 0) {
      report.add(Problem::invalidUtf8, file, number, "not valid UTF-8 (byte " + std::to_string(bad) + ")");
      continue;
    }
    if (blankLine(line) || line[0] == '#') continue;

    std::vector<std::string_view> fields;
    for (std::size_t from = 0;;) {
      const std::size_t tab = line.find('\t', from);
      fields.push_back(
          line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
      if (tab == std::string_view::npos) break;
      from = tab + 1;
    }
    if (fields.size() != 3) {
      report.add(Problem::damaged, file, number,
                 "an entry is arabic<TAB>class<TAB>Russian; the line has " + std::to_string(fields.size()) +
                     (fields.size() == 1 ? " field" : " fields"));
      continue;
    }
    EntryRow row;
    std::string reason;
    if (!codeHeadword(fields[0], table, row.key, reason)) {
      report.add(Problem::damaged, file, number, reason);
      continue;
    }
    const std::string_view cls = fields[1];
    if (cls.size() != 1 || !classes.test(static_cast<unsigned char>(cls[0]))) {
      report.add(Problem::damaged, file, number,
                 "class '" + std::string(cls) + "' is none the rules give (" + classLetters(classes) + ")");
      continue;
    }
    const std::string_view russian = fields[2];
    if (russian.empty() || isSpace(russian.front()) || isSpace(russian.back())) {
      report.add(Problem::damaged, file, number,
                 russian.empty() ? "the translation is empty" : "blanks around the translation");
      continue;
    }
    row.key.tags = translator::entryTags(cls[0]);
    row.shortTranslation = translitFromCyrillic(russian);
    row.gloss = {std::string(russian), std::string(fields[0]), file, number};
    rows.push_back(std::move(row));
  }
}

}  // namespace gloss
