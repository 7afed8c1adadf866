/*
 * Turns the text of an expressions file into an ExpressionList that can be searched by first item.
 * loadExpressions cuts the file into lines, parseExpressionLine checks each and fills a
 * ParsedExpression, and ExpressionList::add refuses repeats and replaces the items' letters with
 * small numeric keys. The checks share one reason string, which has to be empty when a line's
 * parsing begins, because several of them take an empty reason as success. A bad line costs only
 * itself, except that a full list ends the reading.
 */
#include "gloss/data/expression_list.hpp"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "gloss/data/data_file.hpp"
#include "gloss/data/readable_dictionary.hpp"
#include "gloss/data/tab_fields.hpp"
#include "gloss/text/utf8.hpp"

namespace gloss {

namespace {

constexpr char32_t tatweel = 0x0640;

std::string quoted(char32_t c) {
  // The longest name is "U+" with eight hex digits and the closing zero, 11 bytes. Shorter codes
  // are padded to four digits, so tatweel shows as U+0640.
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  std::string s = "'";
  appendUtf8(c, s);
  return s + "' (" + name + ")";
}

std::string joined(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (const std::string_view p : parts) size += p.size();
  std::string s;
  s.reserve(size);
  for (const std::string_view p : parts) s.append(p);
  return s;
}

bool blankOnly(std::string_view line) {
  for (const char c : line) {
    if (c != ' ' && c != '\t') return false;
  }
  return true;
}

bool isComment(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  // The npos test has to come first, since a line of blanks has no character to index.
  return first != std::string_view::npos && line[first] == '#';
}

// The words of a field, cut at single blanks; false when a blank stands at
// either end or beside another.
bool splitWords(std::string_view field, std::vector<std::string_view>& words) {
  words.clear();
  // For "a b" the first turn takes "a" and moves from to 2, and the second finds no blank, takes
  // "b" and ends. For "a " from reaches the field's size, where substr still gives an empty view,
  // so the trailing blank is refused. An empty field fails likewise, so success means at least one
  // word. The words are views into the field and live no longer than its bytes.
  for (std::size_t from = 0;;) {
    const std::size_t blank = field.find(' ', from);
    const std::string_view w = field.substr(from, blank == std::string_view::npos ? blank : blank - from);
    if (w.empty()) return false;
    words.push_back(w);
    if (blank == std::string_view::npos) return true;
    from = blank + 1;
  }
}

// Arabic letters only; false with the reason naming the first other character.
bool arabicLetters(std::string_view word, std::string_view what, std::string& reason) {
  // The reason must come in empty: otherwise no character is checked and the word counts as bad.
  // Once set it is not replaced, so the first wrong character is the one named. An empty word
  // passes, and callers test for that themselves.
  Utf8Decoder decoder;
  const auto check = [&](char32_t c, std::string_view) {
    if (reason.empty() && (!isArabicLetter(c) || c == tatweel))
      reason = quoted(c) + " in " + std::string(what) + " is not an Arabic letter";
  };
  decoder.feed(word, check);
  decoder.finish(check);
  return reason.empty();
}

// A part must equal an entry in full, so ل and لل cannot be confused and the order of the rows is
// free. The row لل sets two bits, 8 | 32 = 40.
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 8> proclitics{{
    {"و", proclitic::wa},
    {"ف", proclitic::fa},
    {"ب", proclitic::bi},
    {"ل", proclitic::li},
    {"ك", proclitic::ka},
    {"لل", proclitic::li | proclitic::al},
    {"ال", proclitic::al},
    {"س", proclitic::sa},
}};

bool parseItem(std::string_view item, const translator::CodeTable& table, ParsedItem& out,
               std::string& reason) {
  // The caller must pass a fresh out, because the bits below are added to it and written is only
  // ever set to true. After a failure it may be half filled.
  const std::string quotedItem = "the item '" + std::string(item) + "'";
  std::string_view lemma = item;
  if (!item.empty() && item[0] == '=') {
    out.written = true;
    lemma = item.substr(1);
    // Without this test the "+" would reach the letter check and be reported as a character that
    // is not Arabic.
    if (lemma.find('+') != std::string_view::npos) {
      reason = quotedItem + " is a form as written and takes no proclitics";
      return false;
    }
  } else {
    // Each turn cuts off the part before the next "+". For ب+ال+نسبة the parts ب and ال give 4 |
    // 32 = 36, and نسبة is left as the lemma.
    for (std::size_t plus; (plus = lemma.find('+')) != std::string_view::npos;) {
      const std::string_view p = lemma.substr(0, plus);
      bool known = false;
      for (const auto& [letters, bit] : proclitics) {
        if (p == letters) {
          out.proclitics |= bit;
          known = true;
        }
      }
      if (!known) {
        if (p.empty()) {
          reason = "an empty part in " + quotedItem;
        } else {
          reason = joined({"'", p, "' in ", quotedItem, " is no proclitic (و, ف, ب, ل, ك, لل, ال, س)"});
        }
        return false;
      }
      lemma = lemma.substr(plus + 1);
    }
  }
  // Reached by "=" alone and by an item ending in "+", such as ال+, where the loop has cut
  // everything away.
  if (lemma.empty()) {
    reason = quotedItem + " has no letters";
    return false;
  }
  if (!arabicLetters(lemma, quotedItem, reason)) return false;
  translator::DictKey key;
  std::string why;
  // Written forms go through the same coding as lemmas, so both are held in one alphabet and only
  // the written flag tells them apart. The coding can still refuse a word of Arabic letters, for
  // instance one that is too long.
  if (!codeReadableHeadword(lemma, table, key, why)) {
    reason = quotedItem + ": " + why;
    return false;
  }
  // The view points into the local key, so the letters are copied before it goes.
  out.coded = std::string(key.word.view());
  out.letters = std::string(lemma);
  return true;
}

bool isLatinLetter(char32_t c) {
  // U+00D7 and U+00F7, the signs × and ÷, lie inside the range but are not letters, so a gloss may
  // contain them.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

bool isCyrillicLetter(char32_t c) { return c >= 0x0400 && c <= 0x04FF; }

// A gloss in Russian: Cyrillic letters, with signs and digits between them.
bool checkGloss(std::string_view gloss, std::string& reason) {
  if (gloss.empty()) {
    reason = "the gloss is empty";
    return false;
  }
  if (gloss.front() == ' ' || gloss.back() == ' ') {
    reason = "blanks around the gloss";
    return false;
  }
  bool cyrillic = false;
  Utf8Decoder decoder;
  // Digits, punctuation, dashes and quotation marks fall through both branches and are accepted.
  // They don't set cyrillic, so a gloss such as "1, 2" fails only at the end.
  const auto check = [&](char32_t c, std::string_view) {
    if (!reason.empty()) return;
    if (isCyrillicLetter(c)) {
      cyrillic = true;
    } else if (isLatinLetter(c) || isArabicLetter(c) || c < 0x20 || c == replacementCharacter) {
      reason = quoted(c) + " in the gloss is not Cyrillic";
    }
  };
  decoder.feed(gloss, check);
  decoder.finish(check);
  if (reason.empty() && !cyrillic) reason = "the gloss has no Cyrillic letter";
  return reason.empty();
}

}  // namespace

LineVerdict parseExpressionLine(std::string_view line, const translator::CodeTable& table,
                                ParsedExpression& out, std::string& reason) {
  // The carriage return goes first, so that a line holding nothing else counts as blank and the
  // gloss doesn't end in a control character.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (blankOnly(line) || isComment(line)) return LineVerdict::skip;
  // Cleared only after the skip test: a skipped line leaves out as it was, and a damaged one may
  // leave it partly filled. Callers may use it only when the verdict is expression.
  out = {};
  const std::vector<std::string_view> fields = tabFields(line);
  if (fields.size() != 3) {
    reason = "a line is the expression<TAB>its items<TAB>its gloss, not " + std::to_string(fields.size()) +
             (fields.size() == 1 ? " field" : " fields");
    return LineVerdict::damaged;
  }
  if (fields[0].empty() || fields[1].empty()) {
    reason = fields[0].empty() ? "the expression is empty" : "the items are empty";
    return LineVerdict::damaged;
  }
  std::vector<std::string_view> words;
  if (!splitWords(fields[0], words)) {
    reason = "the words of the expression '" + std::string(fields[0]) + "' are not one blank apart";
    return LineVerdict::damaged;
  }
  if (words.size() > mostExpressionWords) {
    reason = "the expression has " + std::to_string(words.size()) + " words; at most " +
             std::to_string(mostExpressionWords);
    return LineVerdict::damaged;
  }
  for (const std::string_view w : words) {
    if (!arabicLetters(w, "the expression", reason)) return LineVerdict::damaged;
  }
  std::vector<std::string_view> items;
  if (!splitWords(fields[1], items)) {
    reason = "the items '" + std::string(fields[1]) + "' are not one blank apart";
    return LineVerdict::damaged;
  }
  // Items and words pair up by position, so their numbers must agree.
  if (items.size() != words.size()) {
    reason = std::to_string(items.size()) + (items.size() == 1 ? " item" : " items") + " for " +
             std::to_string(words.size()) + (words.size() == 1 ? " word" : " words") + " of the expression";
    return LineVerdict::damaged;
  }
  for (const std::string_view i : items) {
    // A new item each turn keeps the proclitics of one from leaking into the next.
    ParsedItem item;
    if (!parseItem(i, table, item, reason)) return LineVerdict::damaged;
    out.items.push_back(std::move(item));
  }
  if (!checkGloss(fields[2], reason)) return LineVerdict::damaged;
  // A conjunction may stand before any expression: ولا بد, وفي حين.
  if (!out.items.front().written) out.items.front().proclitics |= proclitic::wa | proclitic::fa;
  out.written = std::string(fields[0]);
  out.gloss = std::string(fields[2]);
  return LineVerdict::expression;
}

std::uint16_t ExpressionList::keyFor(const ParsedItem& item) {
  // Separate maps give a lemma and a written form different keys even when their coded letters are
  // equal.
  auto& keys = item.written ? writtenKeys_ : lemmaKeys_;
  if (const auto found = keys.find(item.coded); found != keys.end()) return found->second;
  // The key is the item's index in both keys_ and starting_, so the two must grow together. With
  // at most 8000 × 8 = 64000 keys the cast loses nothing.
  const auto key = static_cast<std::uint16_t>(keys_.size());
  keys.emplace(item.coded, key);
  keys_.push_back({item.coded, item.letters, item.written});
  starting_.emplace_back();
  return key;
}

ExpressionList::Added ExpressionList::add(const ParsedExpression& e, const std::string& file, int line,
                                          int& firstLine) {
  std::string same;
  // Each item adds its kind mark, its coded letters and a separator, so neighbouring items cannot
  // run together and "=بد" differs from "بد".
  for (const ParsedItem& i : e.items) same.append(i.written ? "=" : "-").append(i.coded).push_back('\x01');
  // Both searches come before anything is stored, so a refused expression leaves the list
  // unchanged. They also precede the capacity test, so a repeat is reported as one even when the
  // list is full. Where both match, sameItems wins.
  if (const auto found = itemsSeen_.find(same); found != itemsSeen_.end()) {
    firstLine = found->second;
    return Added::sameItems;
  }
  if (const auto found = writtenSeen_.find(e.written); found != writtenSeen_.end()) {
    firstLine = found->second;
    return Added::sameWritten;
  }
  // Each expression takes at most eight keys, so the keys never pass 16 bits.
  if (expressions_.size() >= mostExpressions) return Added::full;
  itemsSeen_.emplace(std::move(same), line);
  writtenSeen_.emplace(e.written, line);
  Expression x{e.written, e.gloss, {}, file, line};
  for (const ParsedItem& i : e.items) x.items.push_back({keyFor(i), i.proclitics});
  // The size is the index x is about to get, so this has to run before the push_back. The keys
  // must exist by now too, since keyFor makes the slot in starting_. The length is likewise read
  // before x is moved from.
  starting_[x.items.front().key].push_back(static_cast<std::uint32_t>(expressions_.size()));
  if (x.items.size() > longest_) longest_ = x.items.size();
  expressions_.push_back(std::move(x));
  return Added::added;
}

int ExpressionList::keyOf(std::string_view coded, bool written) const {
  const auto& keys = written ? writtenKeys_ : lemmaKeys_;
  const auto found = keys.find(std::string(coded));
  // Test for -1 before narrowing the result to the 16 bits startingWith takes.
  return found == keys.end() ? -1 : found->second;
}

const std::vector<std::uint32_t>& ExpressionList::startingWith(std::uint16_t key) const {
  // Being static, the empty vector outlives the call that returns a reference to it. A reference
  // into starting_ lasts only until an add that brings a new key.
  static const std::vector<std::uint32_t> none;
  return key < starting_.size() ? starting_[key] : none;
}

LoadReport loadExpressions(platform::FileSystem& fs, const std::string& path,
                           const translator::CodeTable& table, ExpressionList& list) {
  LoadReport report;
  std::string bytes;
  if (const int code = readWholeFile(fs, path, bytes); code != 0) {
    report.add(Problem::unreadable, path, 0, failureReason(code));
    return report;
  }
  std::string_view rest = bytes;
  // Left in place, the byte order mark would stand before the first character, and a "#" there
  // would no longer open a comment.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  ParsedExpression e;
  std::string reason;
  // Blank, skipped and damaged lines all advance n, so reports give the line's place in the file.
  // A final line end leaves rest empty and makes no extra line.
  for (int n = 1; !rest.empty(); ++n) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (firstInvalidByte(line) != 0) {
      report.add(Problem::invalidUtf8, path, n, "the line is not valid UTF-8");
      continue;
    }
    // The buffer is shared by all lines. A reason left from a damaged line would make the next
    // good one fail its letter check.
    reason.clear();
    const LineVerdict v = parseExpressionLine(line, table, e, reason);
    if (v == LineVerdict::damaged) report.add(Problem::damaged, path, n, reason);
    if (v != LineVerdict::expression) continue;
    int first = 0;
    const ExpressionList::Added added = list.add(e, path, n, first);
    if (added == ExpressionList::Added::sameItems) {
      report.add(Problem::collision, path, n,
                 "the same items as line " + std::to_string(first) + "; only the first is used");
    } else if (added == ExpressionList::Added::sameWritten) {
      report.add(Problem::collision, path, n,
                 "the same expression as line " + std::to_string(first) + "; only the first is used");
    } else if (added == ExpressionList::Added::full) {
      report.add(Problem::overCapacity, path, n,
                 "more than " + std::to_string(mostExpressions) + " expressions, the list's capacity");
      // The remaining lines are not examined, so an overfull file gives one capacity error rather
      // than one for each further line.
      break;
    }
  }
  return report;
}

}  // namespace gloss
