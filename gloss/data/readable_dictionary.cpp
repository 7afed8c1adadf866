#include "gloss/data/readable_dictionary.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <utility>

#include "gloss/data/tab_fields.hpp"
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

// The letters of one character of a headword in the working alphabet,
// appended to coded, or false with the reason it has none.
bool codeCharacter(char32_t c, const translator::CodeTable& table, std::string& coded, std::string& reason) {
  if (!isArabicLetter(c) || c == tatweel) {
    reason = quoted(c) + " in the headword is not an Arabic letter";
    return false;
  }
  std::string bytes;
  appendWindows1256(c, bytes);
  for (const char b : bytes) {
    const unsigned char letter = table[static_cast<unsigned char>(b)];
    if (!isWorkingLetter(letter)) {
      reason = quoted(c) + " has no letter in the code table";
      return false;
    }
    coded.push_back(static_cast<char>(letter));
  }
  return true;
}

// The headword in the working alphabet, or an empty word and the reason.
bool codeHeadword(std::string_view arabic, const translator::CodeTable& table, translator::DictKey& key,
                  std::string& reason) {
  std::string coded;
  Utf8Decoder decoder;
  decoder.feed(arabic, [&](char32_t c, std::string_view) {
    if (reason.empty()) codeCharacter(c, table, coded, reason);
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

// codeHeadword with the letters of the two-byte characters of the Arabic
// block worked out once for a whole file: nearly every headword is made of
// them alone. Any other headword, and every one that fails, takes the way
// above, which gives the reason.
class HeadwordCoder {
 public:
  explicit HeadwordCoder(const translator::CodeTable& table) : table_(table) {
    for (std::size_t i = 0; i < block_.size(); ++i) {
      std::string coded;
      std::string reason;
      if (codeCharacter(static_cast<char32_t>(first + i), table, coded, reason) && coded.size() <= 3) {
        block_[i].size = static_cast<std::uint8_t>(coded.size());
        std::copy(coded.begin(), coded.end(), block_[i].letters.begin());
      }
    }
  }

  bool code(std::string_view arabic, translator::DictKey& key, std::string& reason) const {
    std::array<char, headwordWidth> coded{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < arabic.size(); i += 2) {
      const auto lead = static_cast<unsigned char>(arabic[i]);
      // U+0600 to U+07FF: the leads D8 to DF, each with one continuation.
      if (lead < 0xD8 || lead > 0xDF || i + 1 == arabic.size() ||
          (static_cast<unsigned char>(arabic[i + 1]) & 0xC0) != 0x80)
        return codeHeadword(arabic, table_, key, reason);
      const std::size_t at = ((lead & 0x07u) << 6) | (static_cast<unsigned char>(arabic[i + 1]) & 0x3Fu);
      const Letters& l = block_[at];
      if (l.size == 0 || n + l.size > headwordWidth) return codeHeadword(arabic, table_, key, reason);
      for (std::size_t k = 0; k < l.size; ++k) coded[n++] = l.letters[k];
    }
    if (n == 0) return codeHeadword(arabic, table_, key, reason);
    key.word = std::string_view(coded.data(), n);
    return true;
  }

 private:
  static constexpr char32_t first = 0x0600;
  struct Letters {
    std::uint8_t size = 0;  // 0: no letters, or too many to keep here
    std::array<char, 3> letters{};
  };
  const translator::CodeTable& table_;
  std::array<Letters, 0x200> block_{};
};

// Whether line is plainly valid UTF-8: ASCII and the two- and three-byte
// characters that can never be an overlong form or a surrogate. Whatever
// else it holds, firstInvalidByte decides.
bool plainUtf8(std::string_view line) {
  const auto* p = reinterpret_cast<const unsigned char*>(line.data());
  const unsigned char* const end = p + line.size();
  while (p < end) {
    if (const std::size_t n = end - p >= 8 ? shortCharacters(p) : 0; n != 0) {
      p += n;
    } else if (*p < 0x80) {
      ++p;
    } else if (*p >= 0xC2 && *p <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
      p += 2;
    } else if (((*p >= 0xE1 && *p <= 0xEC) || *p == 0xEE || *p == 0xEF) && end - p >= 3 &&
               (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
      p += 3;
    } else {
      return false;
    }
  }
  return true;
}

// The vowel and other marks a vocalised headword may carry: fathatan to
// sukun, and the superscript alef.
bool isVowelMark(char32_t c) { return (c >= 0x064B && c <= 0x0652) || c == 0x0670; }

// The letters of a vocalised headword without its marks, or false with the
// reason when it holds anything but Arabic letters and marks.
bool vocLetters(std::string_view voc, std::string& letters, std::string& reason) {
  bool letter = false;
  Utf8Decoder decoder;
  decoder.feed(voc, [&](char32_t c, std::string_view raw) {
    if (!reason.empty() || isVowelMark(c)) return;
    if (!isArabicLetter(c) || c == tatweel) {
      reason = "voc=" + std::string(voc) + ": " + quoted(c) + " is not an Arabic letter or vowel mark";
      return;
    }
    letter = true;
    letters.append(raw);
  });
  if (reason.empty() && !letter) reason = "voc=" + std::string(voc) + " has no letter";
  return reason.empty();
}

constexpr std::array<std::pair<std::string_view, PartOfSpeech>, 13> partsOfSpeech{{
    {"noun", PartOfSpeech::noun},
    {"adjective", PartOfSpeech::adjective},
    {"participle", PartOfSpeech::participle},
    {"masdar", PartOfSpeech::masdar},
    {"number", PartOfSpeech::number},
    {"name", PartOfSpeech::name},
    {"verb", PartOfSpeech::verb},
    {"particle", PartOfSpeech::particle},
    {"pronoun", PartOfSpeech::pronoun},
    {"preposition", PartOfSpeech::preposition},
    {"conjunction", PartOfSpeech::conjunction},
    {"adverb", PartOfSpeech::adverb},
    {"interjection", PartOfSpeech::interjection},
}};

constexpr std::array<std::pair<std::string_view, NameKind>, 4> nameKinds{{
    {"person", NameKind::person},
    {"place", NameKind::place},
    {"people", NameKind::people},
    {"organisation", NameKind::organisation},
}};

// The value of a closed list, or false with the reason naming the list.
template <typename T, std::size_t N>
bool listValue(std::string_view key, std::string_view value,
               const std::array<std::pair<std::string_view, T>, N>& list, T& into, std::string& reason) {
  for (const auto& [name, v] : list) {
    if (name == value) {
      into = v;
      return true;
    }
  }
  std::string names;
  for (const auto& [name, v] : list) names += names.empty() ? std::string(name) : ", " + std::string(name);
  reason = std::string(key) + "=" + std::string(value) + " is none of " + names;
  return false;
}

// One key=value column into c; false with the reason for an unknown key or
// a bad value.
bool readColumn(std::string_view key, std::string_view value, const translator::DictKey& headword,
                const HeadwordCoder& coder, Columns& c, std::string& reason) {
  if (key == "voc") {
    std::string letters;
    translator::DictKey coded;
    if (!vocLetters(value, letters, reason)) return false;
    if (!coder.code(letters, coded, reason) || !(coded.word == headword.word)) {
      reason = "voc=" + std::string(value) + " is not a vocalisation of the headword";
      return false;
    }
    c.voc = value;
  } else if (key == "sg") {
    translator::DictKey coded;
    if (!coder.code(value, coded, reason)) {
      reason = "sg=" + std::string(value) + ": " + reason;
      return false;
    }
    c.sg = value;
  } else if (key == "rank") {
    if (value.size() != 1 || value[0] < '1' || value[0] > '5') {
      reason = "rank=" + std::string(value) + " is not 1 to 5";
      return false;
    }
    c.rank = static_cast<std::uint8_t>(value[0] - '0');
  } else if (key == "pos") {
    return listValue(key, value, partsOfSpeech, c.pos, reason);
  } else if (key == "name") {
    return listValue(key, value, nameKinds, c.name, reason);
  } else {
    reason = "unknown column '" + std::string(key) + "' (voc, sg, rank, pos, name)";
    return false;
  }
  return true;
}

// The columns after the three, each key=value and each key once.
bool readColumns(std::span<const std::string_view> extra, const translator::DictKey& headword,
                 const HeadwordCoder& coder, Columns& c, std::string& reason) {
  // Every key but the last read is one of the five known ones, each once.
  std::array<std::string_view, 6> seen;
  std::size_t seenCount = 0;
  for (const std::string_view field : extra) {
    const std::size_t eq = field.find('=');
    const std::string_view key = field.substr(0, eq);
    const std::string_view value = field.substr(eq + 1);
    if (std::find(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(seenCount), key) !=
        seen.begin() + static_cast<std::ptrdiff_t>(seenCount)) {
      reason = "the column " + std::string(key) + " is given twice";
      return false;
    }
    if (seenCount < seen.size()) seen[seenCount++] = key;
    if (value.empty()) {
      reason = "the column " + std::string(key) + " has no value";
      return false;
    }
    if (!readColumn(key, value, headword, coder, c, reason)) return false;
  }
  return true;
}

// Three fields, then only key=value columns.
bool entryShape(const std::vector<std::string_view>& fields) {
  if (fields.size() < 3) return false;
  for (std::size_t i = 3; i < fields.size(); ++i) {
    if (fields[i].find('=') == std::string_view::npos) return false;
  }
  return true;
}

// The entry of one line, or false with the reason it is damaged.
bool readRow(const std::vector<std::string_view>& fields, const HeadwordCoder& coder, const ClassSet& classes,
             std::size_t translationWidth, EntryRow& row, std::string& reason) {
  if (!coder.code(fields[0], row.key, reason)) return false;
  const std::string_view cls = fields[1];
  if (cls.size() != 1 || !classes.test(static_cast<unsigned char>(cls[0]))) {
    reason = "class '" + std::string(cls) + "' is none the rules give (" + classLetters(classes) + ")";
    return false;
  }
  const std::string_view russian = fields[2];
  if (russian.empty() || isSpace(russian.front()) || isSpace(russian.back())) {
    reason = russian.empty() ? "the translation is empty" : "blanks around the translation";
    return false;
  }
  if (!readColumns(std::span(fields).subspan(3), row.key, coder, row.gloss.columns, reason)) return false;
  row.key.tags = translator::entryTags(cls[0]);
  row.shortTranslation = translitFromCyrillic(russian, translationWidth);
  row.gloss.translation = russian;
  row.gloss.headword = fields[0];
  return true;
}

}  // namespace

bool codeReadableHeadword(std::string_view arabic, const translator::CodeTable& table,
                          translator::DictKey& key, std::string& reason) {
  return codeHeadword(arabic, table, key, reason);
}

bool readReadableRows(const std::string& file, std::string_view bytes, const translator::CodeTable& table,
                      const ClassSet& classes, EntryRows& rows, LoadReport& report, Utf8Check check) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // Room for a line of every sixteen bytes: an entry's line is longer (the
  // shipped ones about sixty bytes), and the room of a large table that no
  // entry takes is never touched.
  rows.reserve(bytes.size() / 16 + 1);
  const HeadwordCoder coder(table);
  const SourceFile source(file);
  std::vector<std::string_view> fields;
  int number = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    if (const std::size_t bad =
            check == Utf8Check::doneForAll || plainUtf8(line) ? 0 : firstInvalidByte(line);
        bad != 0) {
      report.add(Problem::invalidUtf8, file, number, "not valid UTF-8 (byte " + std::to_string(bad) + ")");
      continue;
    }
    if (blankLine(line) || line[0] == '#') continue;

    tabFields(line, fields);
    if (!entryShape(fields)) {
      report.add(Problem::damaged, file, number,
                 "an entry is arabic<TAB>class<TAB>Russian; the line has " + std::to_string(fields.size()) +
                     (fields.size() == 1 ? " field" : " fields"));
      continue;
    }
    EntryRow row;
    std::string reason;
    if (!readRow(fields, coder, classes, rows.translationWidth(), row, reason)) {
      report.add(Problem::damaged, file, number, reason);
      continue;
    }
    row.gloss.file = source;
    row.gloss.line = number;
    if (!rows.add(std::move(row))) {
      reportOverCapacity(file, number, rows.capacity(), report);
      return false;
    }
  }
  return true;
}

}  // namespace gloss
