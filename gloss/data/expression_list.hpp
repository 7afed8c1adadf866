// The fixed expressions: runs of words that a reader takes as one unit with
// one gloss (لا بد "непременно", على الرغم من "несмотря на", الأمم المتحدة
// "ООН"). A file of them holds one expression a line, three fields between
// TABs (see examples/large/README.md):
//
//   على الرغم من<TAB>على =الرغم من<TAB>несмотря на
//
// the expression as it is written (what the table of words gives each of
// its words as their unit), its items, one for each word, and its Russian
// gloss. An item is a lemma, matched on a word's readings: the headword of
// one of them after the code table's folding, with the proclitics the
// reading took off among those the item allows, written before it with a
// "+" each (ب+ال+نسبة: ب and ال allowed); the first item allows و and ف as
// well. An item may also match the word as written: one that begins with
// "=" only so (=الرغم, =ﷺ), and it needs no headword.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gloss/data/load_report.hpp"
#include "platform/file_system.hpp"
#include "translator/code_table.hpp"

namespace gloss {

// The proclitics a reading can take off the front of a word, as bits.
namespace proclitic {
inline constexpr std::uint8_t wa = 1;       // و
inline constexpr std::uint8_t fa = 2;       // ف
inline constexpr std::uint8_t bi = 4;       // ب
inline constexpr std::uint8_t li = 8;       // ل (لل is ل and ال)
inline constexpr std::uint8_t ka = 16;      // ك
inline constexpr std::uint8_t al = 32;      // ال
inline constexpr std::uint8_t sa = 64;      // س of the future
inline constexpr std::uint8_t other = 128;  // anything else: no item allows it
}  // namespace proclitic

// The most words an expression has: what the matching looks ahead at most.
inline constexpr std::size_t mostExpressionWords = 8;
// The most expressions a file holds (their keys fit in 16 bits).
inline constexpr std::size_t mostExpressions = 8000;

// One item of a parsed line, its letters in the code table's working alphabet.
struct ParsedItem {
  std::string coded;
  std::string letters;          // UTF-8, as the file writes the lemma or the form
  std::uint8_t proclitics = 0;  // allowed before a lemma
  bool written = false;         // "=": the word as written, not a lemma
  friend bool operator==(const ParsedItem&, const ParsedItem&) = default;
};

struct ParsedExpression {
  std::string written;
  std::vector<ParsedItem> items;
  std::string gloss;
};

enum class LineVerdict { expression, skip, damaged };

// One line of an expressions file (without its line end): an expression, a
// comment or blank line to skip, or a damaged line with the reason.
LineVerdict parseExpressionLine(std::string_view line, const translator::CodeTable& table,
                                ParsedExpression& out, std::string& reason);

struct ExpressionItem {
  std::uint16_t key = 0;  // ExpressionList::keyOf
  std::uint8_t proclitics = 0;
};

struct Expression {
  std::string written;
  std::string gloss;
  std::vector<ExpressionItem> items;
  std::string file;
  int line = 0;
};

class ExpressionList {
 public:
  enum class Added { added, sameItems, sameWritten, full };
  // Adds an expression unless one of the same items or the same written
  // form is there (its line in firstLine) or the list is full.
  Added add(const ParsedExpression& e, const std::string& file, int line, int& firstLine);

  // The key of a lemma's (written false) or a written form's letters in the
  // working alphabet, or -1 when no item has them.
  [[nodiscard]] int keyOf(std::string_view coded, bool written) const;
  // The expressions whose first item has the key, in the file's order.
  [[nodiscard]] const std::vector<std::uint32_t>& startingWith(std::uint16_t key) const;

  [[nodiscard]] const std::vector<Expression>& expressions() const { return expressions_; }
  [[nodiscard]] bool empty() const { return expressions_.empty(); }
  // The most words of an expression the list has.
  [[nodiscard]] std::size_t longest() const { return longest_; }
  // The letters (UTF-8) and the kind of each key, for the check of lemmas.
  struct Key {
    std::string coded;
    std::string letters;
    bool written = false;
  };
  [[nodiscard]] const std::vector<Key>& keys() const { return keys_; }

 private:
  std::uint16_t keyFor(const ParsedItem& item);

  std::vector<Expression> expressions_;
  std::vector<Key> keys_;
  std::unordered_map<std::string, std::uint16_t> lemmaKeys_;
  std::unordered_map<std::string, std::uint16_t> writtenKeys_;
  std::vector<std::vector<std::uint32_t>> starting_;
  std::unordered_map<std::string, int> itemsSeen_;    // the items' keys and proclitics: the first line
  std::unordered_map<std::string, int> writtenSeen_;  // the written forms: the first line
  std::size_t longest_ = 0;
};

// The name of the expressions file in a data folder.
inline constexpr const char* expressionsName = "expressions.txt";

// Reads the expressions file at path into list: damaged lines and lines not
// valid UTF-8 are errors of their line and left out; a second line of the
// same items or the same written form is a warning (only the first is
// used); a line past the most a file holds is an error, and the reading
// ends there.
LoadReport loadExpressions(platform::FileSystem& fs, const std::string& path,
                           const translator::CodeTable& table, ExpressionList& list);

}  // namespace gloss
