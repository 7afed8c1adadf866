// The built translator against a plain model of it, on many generated jobs:
// random code tables, dictionaries, rule files and texts from fixed seeds,
// each run in both modes. The model below is written straight from the rules
// of the format, as slowly and literally as they read (a linear scan for the
// lookup, every rule tried by the full match), so that whatever the program
// does to go fast, a page, protokol.txt or a line of standard output that
// comes out different shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/harness/sandbox.hpp"

namespace {

const std::string program = PROGRAM_PATH;
const std::string crlf = "\r\n";

// ---------------------------------------------------------------- the model

namespace model {

struct Job {
  std::string arab0, arab1, slovarh, pravila, text;
};

struct Outcome {
  std::string page, console;
  std::optional<std::string> protokol;  // none when the run stopped early
};

char translitChar(unsigned char b) {
  static const char* const rows[4] = {"ABWGDEVZIJKLMNOP", "RSTUFHC~{}\"YX|:Q", "abwgdevzijklmnop",
                                      "rstufhc`[]'yx\\;q"};
  if (b >= 0x80 && b <= 0x8F) return rows[0][b - 0x80];
  if (b >= 0x90 && b <= 0x9F) return rows[1][b - 0x90];
  if (b >= 0xA0 && b <= 0xAF) return rows[2][b - 0xA0];
  if (b >= 0xE0 && b <= 0xEF) return rows[3][b - 0xE0];
  if (b < 128) return static_cast<char>(b);
  return '?';
}

std::string translit(const std::string& s) {
  std::string out;
  for (const char c : s) out += translitChar(static_cast<unsigned char>(c));
  return out;
}

// Right-aligned in width columns, never cut.
std::string column(long v, int width) {
  std::string digits = std::to_string(v);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

// Lines of a text file: CR, LF or CR LF end a line, the first 255 bytes
// count, a byte 26 where a line would begin ends the file.
std::vector<std::string> textLines(const std::string& f) {
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < f.size() && f[i] != '\x1A') {
    std::string line;
    while (i < f.size() && f[i] != '\r' && f[i] != '\n') line += f[i++];
    if (i < f.size() && f[i] == '\r') {
      ++i;
      if (i < f.size() && f[i] == '\n') ++i;
    } else if (i < f.size()) {
      ++i;
    }
    lines.push_back(line.substr(0, 255));
  }
  return lines;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The fields of a line, each with where it starts.
struct Field {
  std::string text;
  std::size_t start;
};
std::vector<Field> fields(const std::string& line, int count) {
  std::vector<Field> out;
  std::size_t p = 0;
  for (int k = 0; k < count; ++k) {
    while (p < line.size() && isBlank(line[p])) ++p;
    const std::size_t start = p;
    while (p < line.size() && !isBlank(line[p])) ++p;
    out.push_back({line.substr(start, p - start), start});
  }
  return out;
}

std::string cut(const std::string& s, std::size_t n) { return s.substr(0, std::min(s.size(), n)); }

int byteCompare(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

struct Entry {
  std::string word, tags, translation;
  int order = 0;
  long uses = 0;
};

struct Rule {
  std::string cond, pattern, newTags, tmpl, proc;
};

struct Form {
  std::string word, tags;
};

struct Stopped {};  // the stop on an unknown procedure

class Translator {
 public:
  Translator(const Job& job, bool debug) : job_(job), debug_(debug) {}

  Outcome run() {
    Outcome o;
    page_ = &o.page;
    console_ = &o.console;
    o.page =
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1256\">\r\n"
        "<!-- font size=+3 face=\"Times New Roman\" -->\r\n<font size=+3>\r\n<pre>\r\n\r\n";
    loadCodeTable();
    loadDictionary();
    loadRules();
    try {
      readText();
    } catch (const Stopped&) {
      return o;
    }
    o.protokol = protokol();
    return o;
  }

 private:
  void loadCodeTable() {
    for (int b = 0; b < 256; ++b) code_[b] = static_cast<unsigned char>(b);
    auto pairs = [](const std::string& file) {
      std::vector<std::string> lines = textLines(file);
      const auto marker = std::find(lines.begin(), lines.end(), "^$^");
      return std::vector<std::string>(marker + 1, lines.end());
    };
    const auto from = pairs(job_.arab0);
    const auto to = pairs(job_.arab1);
    for (std::size_t k = 0; k < from.size(); ++k) {
      for (std::size_t i = 0; i < from[k].size() && k < to.size() && i < to[k].size(); ++i)
        code_[static_cast<unsigned char>(from[k][i])] = static_cast<unsigned char>(to[k][i]);
    }
  }

  void loadDictionary() {
    for (const std::string& line : textLines(job_.slovarh)) {
      if (line.empty() || line[0] == ';') continue;
      const auto f = fields(line, 3);
      Entry e;
      e.word = cut(f[0].text, 25);
      e.tags = std::string(1, f[1].text[0]) + ".........";
      e.translation = cut(line.substr(f[2].start), 25);
      e.order = static_cast<int>(dict_.size()) + 1;
      dict_.push_back(e);
    }
    *console_ += "n_slov=" + std::to_string(dict_.size()) + crlf;
    // The exchange sort, step for step: it decides the order of equal keys.
    for (std::size_t i = 0; i + 1 < dict_.size(); ++i) {
      for (std::size_t j = i + 1; j < dict_.size(); ++j) {
        const int c = byteCompare(dict_[i].word, dict_[j].word);
        if (c > 0 || (c == 0 && byteCompare(dict_[i].tags, dict_[j].tags) > 0)) std::swap(dict_[i], dict_[j]);
      }
    }
    *console_ += "Otsortir. slovarh." + crlf;
    for (std::size_t i = 1; i < dict_.size(); ++i) {
      const Entry& a = dict_[i - 1];
      const Entry& b = dict_[i];
      if (a.word == b.word && a.tags == b.tags) {
        *console_ += a.word + " " + a.tags + " " + a.translation + crlf;
        *console_ += b.word + " " + b.tags + " " + b.translation + crlf;
        *console_ += "W dann. wersii treb. ob'ed. w odnu statx; !" + crlf;
      }
    }
    *console_ += "Prowerili nesowpadenie slow." + crlf;
  }

  void loadRules() {
    for (const std::string& line : textLines(job_.pravila)) {
      if (line.empty() || line[0] == ';') continue;
      const auto f = fields(line, 5);
      const Rule r{cut(f[0].text, 12), cut(f[1].text, 25), cut(f[2].text, 12), cut(f[3].text, 25),
                   cut(f[4].text, 10)};
      rules_.push_back(r);
      if (debug_)
        *page_ += column(static_cast<long>(rules_.size()), 5) + "/" + r.cond + "/" + r.newTags + "/" +
                  r.pattern + "/" + r.tmpl + "/" + r.proc + "/" + crlf;
    }
    *console_ += "n_pravil=" + std::to_string(rules_.size()) + crlf;
  }

  static unsigned char mapInputByte(unsigned char b) {
    switch (b) {
      case 161:
        return ',';
      case 186:
        return ';';
      case 191:
        return '?';
      case '<':
        return '(';
      case '>':
        return ')';
      default:
        return b;
    }
  }

  void readText() {
    long byteCount = 0;
    std::string word;
    for (const char c : job_.text) {
      ++byteCount;
      if (byteCount % 1000 == 1) *console_ += std::to_string(byteCount) + crlf;
      const unsigned char b = mapInputByte(static_cast<unsigned char>(c));
      if (b >= 65) {
        if (word.size() < 255) word += static_cast<char>(b);
        continue;
      }
      if (!word.empty()) translateWord(word);
      *page_ += static_cast<char>(b);
    }
    if (!word.empty()) translateWord(word);
  }

  void translateWord(std::string& word) {
    ++wordCount_;
    wordTranslated_ = false;
    std::string coded;
    bool high = false;
    for (const char c : word) {
      coded += static_cast<char>(code_[static_cast<unsigned char>(c)]);
      high = high || static_cast<unsigned char>(c) >= 128;
    }
    coded = cut(coded, 25);
    *page_ += word;
    if (high) *page_ += " / " + translit(coded) + " /";
    *page_ += crlf;
    depth_ = 0;
    hits_.clear();
    forms_ = 0;
    spent_ = false;
    guardReported_ = false;
    analyzeForm({coded, "x........."}, 0);
    word.clear();
    if (wordTranslated_) ++translatedCount_;
  }

  // The smallest position whose entry has the word and the class letter.
  int findEntry(const Form& f) const {
    for (std::size_t i = 0; i < dict_.size(); ++i) {
      if (dict_[i].word == f.word && dict_[i].tags[0] == f.tags[0]) return static_cast<int>(i) + 1;
    }
    return 0;
  }

  void traceLine(const char* mark, const Form& f, int via, const Entry* e) {
    *page_ += std::string(depth_, ' ') + mark + column(via, 3) + " " + translit(f.word) + " " + f.tags;
    if (e != nullptr) *page_ += " " + e->translation;
    *page_ += crlf;
  }

  void guard() {
    if (guardReported_) return;
    guardReported_ = true;
    *console_ += "analyzeForm: predel razbora !!!" + crlf;
  }

  void analyzeForm(const Form& f, int via) {
    if (forms_ >= 100000) {
      spent_ = true;
      guard();
      return;
    }
    ++forms_;
    ++depth_;
    const int p = findEntry(f);
    if (p != 0) {
      Entry& e = dict_[p - 1];
      if (std::find(hits_.begin(), hits_.end(), p) != hits_.end()) {
        if (debug_) traceLine("-***- ", f, via, &e);
      } else if (hits_.size() < 10) {
        traceLine("-+++- ", f, via, &e);
        wordTranslated_ = true;
        hits_.push_back(p);
        ++e.uses;
      }
    } else if (debug_) {
      traceLine("----- ", f, via, nullptr);
    }
    if (depth_ >= 64) {
      for (std::size_t r = 0; r < rules_.size(); ++r) {
        Form d;
        if (derives(rules_[r], f, d, false)) {
          guard();
          break;
        }
      }
    } else {
      for (std::size_t r = 0; r < rules_.size() && !spent_; ++r) {
        Form d;
        if (derives(rules_[r], f, d, true)) analyzeForm(d, static_cast<int>(r) + 1);
      }
    }
    --depth_;
  }

  // The tag condition and the word match, every pattern position gone
  // through as the format reads.
  static bool matchRule(const Rule& r, const Form& f, std::string& slots, std::string& star) {
    for (std::size_t p = 0; p < 10; ++p) {
      const char want = p < r.cond.size() ? r.cond[p] : '.';
      if (want == '.') continue;
      if (p >= f.tags.size() || f.tags[p] != want) return false;
    }
    slots = "....";
    star.clear();
    bool matched = true;
    const int m = static_cast<int>(r.pattern.size());
    const int n = static_cast<int>(f.word.size());
    int j = 0;
    for (int i = 1; i <= m; ++i) {
      ++j;
      if (j > n) return false;
      const char pc = r.pattern[i - 1];
      const char wc = f.word[j - 1];
      if (pc == wc) continue;
      if (pc >= '1' && pc <= '4') {
        char& slot = slots[pc - '1'];
        if (slot == '.') {
          slot = wc;
        } else if (slot != wc) {
          matched = false;
        }
      } else if (pc == '*') {
        const int len = n - m + 1;
        star = len <= 0 ? std::string() : f.word.substr(j - 1, len);
        j += static_cast<int>(star.size());
        j -= 1;
      } else {
        matched = false;
      }
    }
    if (j != n) matched = false;
    return matched;
  }

  // apply, or (applying false) only whether it would derive a form, for the
  // depth bound: without the warning, and an unknown procedure counts.
  bool derives(const Rule& r, const Form& f, Form& d, bool applying) {
    std::string slots, star;
    if (!matchRule(r, f, slots, star)) return false;
    if (r.proc != ".") {
      if (!applying) return true;
      *console_ += "apply: neizw. procedura:/" + r.proc + "/ !!!" + crlf;
      throw Stopped{};
    }
    d.tags = r.newTags;
    const std::string& t = r.tmpl;
    if (const auto k = t.find('*'); k != std::string::npos) {
      d.word = t.substr(0, k) + star + t.substr(k + 1);
    } else if (t.find('1') != std::string::npos) {
      d.word.clear();
      for (const char c : t) d.word += c >= '1' && c <= '4' ? slots[c - '1'] : c;
    } else {
      if (applying) *console_ += "podozr. prawilo !!!" + crlf;
      d.word = t;
    }
    d.word = cut(d.word, 25);
    return !(d.word == f.word && d.tags == f.tags);
  }

  std::string protokol() const {
    std::string out = "Wsego slow, slow s perew., otno[.: " + column(wordCount_, 5) + " " +
                      column(translatedCount_, 5) + " ";
    std::string ratio = "0.0000";
    if (wordCount_ > 0) {
      const long steps = (translatedCount_ * 20000L + wordCount_) / (2L * wordCount_);
      char buf[32];
      std::snprintf(buf, sizeof buf, "%ld.%04ld", steps / 10000, steps % 10000);
      ratio = buf;
    }
    out += std::string(ratio.size() < 6 ? 6 - ratio.size() : 0, ' ') + ratio + crlf;
    for (int i = 1; i <= static_cast<int>(dict_.size()); ++i) {
      for (const Entry& e : dict_) {
        if (e.order != i) continue;
        std::string text = e.word + " " + e.tags.substr(0, 1) + " " + e.translation;
        if (text.size() < 45) text.append(45 - text.size(), ' ');
        out += text + " " + column(e.order, 4) + " " + column(e.uses, 5) + crlf;
      }
    }
    return out;
  }

  const Job& job_;
  const bool debug_;
  std::string* page_ = nullptr;
  std::string* console_ = nullptr;
  unsigned char code_[256] = {};
  std::vector<Entry> dict_;
  std::vector<Rule> rules_;
  long wordCount_ = 0;
  long translatedCount_ = 0;
  bool wordTranslated_ = false;
  int depth_ = 0;
  std::vector<int> hits_;
  long forms_ = 0;
  bool spent_ = false;
  bool guardReported_ = false;
};

}  // namespace model

// ---------------------------------------------------------------- the jobs

class Lcg {
 public:
  explicit Lcg(std::uint64_t seed) : x_(seed * 2862933555777941757ULL + 3037000493ULL) {}
  unsigned below(unsigned n) {
    x_ = x_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<unsigned>((x_ >> 33) % n);
  }
  bool chance(unsigned percent) { return below(100) < percent; }
  template <typename T>
  const T& pick(const std::vector<T>& v) {
    return v[below(static_cast<unsigned>(v.size()))];
  }
  char pick(const std::string& s) { return s[below(static_cast<unsigned>(s.size()))]; }

 private:
  std::uint64_t x_;
};

// Input letters and the working letters the code table makes of them. Among
// the working letters are "*", "1" and "." (so the pattern's literal-first
// reading and the unbound-slot dot meet real words), a byte without a
// transliteration (0xD5 maps to itself) and a Latin letter.
const std::string inputLetters = "\xC7\xC8\xCA\xCB\xCC\xCD\xCE\xCF\xD5Q";
const std::string workingLetters = "\xA0\xA1\xA2\xE2\xEB*1.\xD5Q";
const std::vector<std::string> separators = {" ",    " ",  " ",  "\r\n", ",", "\xA1", "\xBA",
                                             "\xBF", "<",  ">",  "7",    "@", "\x1A", std::string(1, '\0'),
                                             "\t",   "\n", " - "};

std::string coded(const std::string& input) {
  std::string out;
  for (const char c : input) out += workingLetters[inputLetters.find(c)];
  return out;
}

// How a job is made: the shape of its rules and the size of its parts.
struct Profile {
  const char* name;
  int cases;
  int maxRules;
  int maxEntries;
  int maxWords;
  bool cyclic;         // conditions that accept any class: derivations may loop or explode
  int unknownPercent;  // chance of a rule whose procedure is not "."
  bool longText;       // thousands of bytes: progress lines past 1001
  bool manyClasses;    // one word in many classes: more than ten entries for a word
  bool explosive;      // four ways to drop a letter: long words run into the form budget
  bool chain;          // a chain of tag steps about as long as the depth bound
};

struct Maker {
  Lcg rnd;
  const Profile& p;
  std::vector<std::string> stems, affixes, vocabulary;

  Maker(std::uint64_t seed, const Profile& profile) : rnd(seed), p(profile) {
    const int nStems = 3 + static_cast<int>(rnd.below(8));
    for (int i = 0; i < nStems; ++i) stems.push_back(inputWord(1 + rnd.below(4)));
    for (int i = 0; i < 5; ++i) affixes.push_back(inputWord(1 + rnd.below(2)));
    for (int i = 0; i < 12; ++i) {
      std::string w = rnd.pick(stems);
      if (rnd.chance(50)) w = rnd.pick(affixes) + w;
      if (rnd.chance(60)) w += rnd.pick(affixes);
      if (rnd.chance(20)) w += rnd.pick(affixes);
      vocabulary.push_back(w);
    }
  }

  std::string inputWord(unsigned n) {
    std::string w;
    for (unsigned i = 0; i < n; ++i) w += rnd.pick(inputLetters);
    return w;
  }
  std::string workingWord(unsigned n) {
    std::string w;
    for (unsigned i = 0; i < n; ++i) w += rnd.pick(workingLetters);
    return w;
  }

  std::string codeTables(std::string& arab1) {
    // The last pair line shows that a later line decides and that extra
    // source bytes without a target keep what they had.
    arab1 = "working side\r\n^$^\r\n" + workingLetters.substr(0, 9) + "\r\n\xA0\r\n";
    return "source side\r\nsecond head line\r\n^$^\r\n" + inputLetters.substr(0, 9) + "\r\n\xC7\xCF\r\n";
  }

  std::string classLetter() {
    if (p.manyClasses) return std::string(1, rnd.pick(std::string("abcdefghijklmn")));
    return std::string(1, rnd.pick(std::string(p.cyclic ? "xab" : "xabcnnvN")));
  }

  std::string dictionary() {
    std::string out = "; generated\r\n\r\n";
    if (p.manyClasses) {
      // a few words of the text in every class
      for (int k = 0; k < 3; ++k) {
        const std::string w = coded(rnd.pick(vocabulary));
        for (const char c : std::string("abcdefghijklmn"))
          out += w + " " + c + " " + c + std::to_string(k) + crlf;
      }
    }
    const int n = static_cast<int>(rnd.below(static_cast<unsigned>(p.maxEntries) + 1));
    for (int i = 0; i < n; ++i) {
      std::string word;
      switch (rnd.below(4)) {
        case 0:
          word = coded(rnd.pick(stems));
          break;
        case 1:
          word = coded(rnd.pick(vocabulary));
          break;
        case 2:
          word = workingWord(1 + rnd.below(4));
          break;
        default: {
          const std::string v = coded(rnd.pick(vocabulary));
          word = v.substr(rnd.below(static_cast<unsigned>(v.size())));
        }
      }
      std::string cls = classLetter();
      if (p.maxEntries <= 3 && rnd.chance(60)) {
        // so few entries take another road through the lookup: make them count
        word = coded(rnd.pick(vocabulary));
        cls = "x";
      }
      if (word.empty() || word[0] == ';') word = "Q" + word;
      if (rnd.chance(20)) cls += "oun";
      std::string translation = "t" + std::to_string(i);
      if (rnd.chance(30)) translation += " and more";
      if (rnd.chance(10)) translation += "   ";
      if (rnd.chance(10)) translation += " a translation that is cut at 25";
      const std::string sep = rnd.chance(20) ? " \t " : " ";
      if (rnd.chance(10)) out += " ";
      out += word + sep + cls + sep + translation + crlf;
      if (rnd.chance(5)) out += "; a comment\r\n";
    }
    return out;
  }

  // A class letter and nine more positions, now and then shorter or longer;
  // most conditions look at the class letter alone.
  std::string tags(const std::string& cls, bool condition) {
    std::string t = cls;
    const unsigned len = rnd.chance(15) ? rnd.below(12) : 9;
    const unsigned marks = condition ? (rnd.chance(70) ? 0 : 20) : (rnd.chance(50) ? 0 : 30);
    for (unsigned i = 0; i < len; ++i) t += rnd.chance(marks) ? rnd.pick(std::string("pq")) : '.';
    return t;
  }

  std::string affix() { return coded(rnd.pick(affixes)); }

  std::string pattern() {
    if (p.manyClasses && rnd.chance(40)) return "*";
    switch (rnd.below(20)) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
        return "*" + affix();
      case 6:
      case 7:
      case 8:
        return affix() + "*";
      case 9:
      case 10:
        return "*";
      case 11:
        return rnd.pick(std::vector<std::string>{"1*", "*1", "12*", "1*2", "*12", "2*"});
      case 12:
        return rnd.pick(std::vector<std::string>{"12", "123", "1234", "121", "1" + affix() + "2", "12*34"});
      case 13:
        return coded(rnd.pick(vocabulary));  // a whole word, letter for letter
      case 14:
        return "*" + affix() + "*";
      case 15:
        return affix() + "*" + affix();
      case 16:
        return std::string(1, rnd.pick(std::string("59.*1"))) + "*";
      case 17:
        return "*" + std::string(1, rnd.pick(workingLetters));
      case 18:
        return "*" + coded(rnd.pick(vocabulary)) + workingWord(20);  // cut to 25
      default:
        return "1" + std::string(1, rnd.pick(workingLetters)) + "*";
    }
  }

  std::string templ() {
    if (p.manyClasses && rnd.chance(50)) return "*";
    switch (rnd.below(12)) {
      case 0:
      case 1:
      case 2:
      case 3:
        return "*";
      case 4:
        return affix() + "*";
      case 5:
        return "*" + affix();
      case 6:
        return "21";
      case 7:
        return "1" + std::string(1, rnd.pick(workingLetters)) + "3";
      case 8:
        return "1*2*";
      case 9:
        return rnd.chance(50) ? workingWord(2) : "2";  // literal: the warning
      case 10:
        return "4321";
      default:
        return "*" + workingWord(24);  // cut to 25
    }
  }

  std::string rules() {
    std::string out = "; generated rules\r\n";
    if (p.chain) {
      // x, then t00, t01, ... one step a rule: the chain ends near level 64
      const unsigned steps = 60 + rnd.below(7);
      out += "x......... * t00 * .\r\n";
      char line[64];
      for (unsigned k = 1; k < steps; ++k) {
        std::snprintf(line, sizeof line, "t%02u * t%02u * .\r\n", k - 1, k);
        out += line;
      }
    }
    if (p.explosive) {
      for (const char c : std::string("abcd")) out += ".......... 1* " + std::string(1, c) + " * .\r\n";
      // a warning for every three-letter form, so that whatever is tried
      // after the budget ran out shows on standard output
      out += ".......... 123 a zz .\r\n";
    }
    if (p.manyClasses) {
      for (const char c : std::string("abcdefghijklm")) {
        if (rnd.chance(85)) out += "x * " + std::string(1, c) + "......... * .\r\n";
      }
    }
    const int n = static_cast<int>(rnd.below(static_cast<unsigned>(p.maxRules) + 1));
    const std::string order = "xabcn";  // tiers: a class goes only to a later one
    for (int i = 0; i < n; ++i) {
      std::string cond, newTags;
      if (p.cyclic) {
        cond = rnd.chance(30) ? "." : classLetter();
        newTags = classLetter();
      } else if (p.manyClasses) {
        cond = rnd.chance(70) ? "x" : classLetter();
        newTags = classLetter();
        if (cond >= newTags) cond = "x";
      } else {
        const unsigned from = rnd.below(4);
        cond = std::string(1, order[from]);
        newTags = std::string(1, order[from + 1 + rnd.below(4 - from)]);
      }
      cond = tags(cond, true);
      newTags = tags(newTags, false);
      std::string proc = ".";
      if (rnd.chance(static_cast<unsigned>(p.unknownPercent))) proc = rnd.chance(50) ? "abc" : "Xyz";
      const std::string sep = rnd.chance(20) ? "\t" : " ";
      out += cond + sep + pattern() + sep + newTags + sep + templ() + sep + proc;
      if (rnd.chance(10)) out += " sixth field";
      out += crlf;
      if (rnd.chance(5)) out += "; comment\r\n\r\n";
    }
    return out;
  }

  std::string text() {
    std::string out;
    const int words = p.longText ? 300 + static_cast<int>(rnd.below(500))
                                 : 1 + static_cast<int>(rnd.below(static_cast<unsigned>(p.maxWords)));
    for (int i = 0; i < words; ++i) {
      if (p.explosive)
        out += inputWord(8 + rnd.below(4));
      else if (rnd.chance(3))
        out += inputWord(26 + rnd.below(8));  // longer than a form's word
      else if (rnd.chance(1))
        out += std::string(300, rnd.pick(inputLetters));  // longer than a word
      else if (rnd.chance(10))
        out += "Qa[b" + inputWord(2);  // letters of the text that the code table leaves alone
      else
        out += rnd.pick(vocabulary);
      out += rnd.pick(separators);
    }
    if (rnd.chance(50)) out += rnd.pick(vocabulary);  // the text ends inside a word
    return out;
  }

  model::Job job() {
    model::Job j;
    j.arab0 = codeTables(j.arab1);
    j.slovarh = dictionary();
    j.pravila = rules();
    j.text = text();
    return j;
  }
};

void compareRun(const model::Job& job, bool debug, const std::string& where) {
  SCOPED_TRACE(where + (debug ? " debug" : " normal"));
  harness::Sandbox box;
  box.write("arab0.r", job.arab0);
  box.write("arab1.r", job.arab1);
  box.write("slovarh.txt", job.slovarh);
  box.write("pravila.txt", job.pravila);
  box.write("in.txt", job.text);
  std::vector<std::string> args = {"in.txt", "page.htm"};
  if (debug) args.push_back("x");
  const auto got = box.run(program, args, "", 300);
  const model::Outcome want = model::Translator(job, debug).run();
  ASSERT_FALSE(got.timedOut);
  EXPECT_EQ(got.exitCode, 0);
  EXPECT_EQ(got.out, want.console);
  const std::string page = box.read("page.htm");
  EXPECT_EQ(page.size(), want.page.size());
  if (page != want.page) {
    std::size_t at = 0;
    while (at < page.size() && at < want.page.size() && page[at] == want.page[at]) ++at;
    ADD_FAILURE() << "pages differ from byte " << at << ": got\n"
                  << page.substr(at > 200 ? at - 200 : 0, 400) << "\nwanted\n"
                  << want.page.substr(at > 200 ? at - 200 : 0, 400);
  }
  EXPECT_EQ(box.exists("protokol.txt"), want.protokol.has_value());
  if (want.protokol && box.exists("protokol.txt")) {
    EXPECT_EQ(box.read("protokol.txt"), *want.protokol);
  }
}

const Profile profiles[] = {
    // name, cases, rules, entries, words, cyclic, unknown %, long text, many classes, explosive, chain
    {"small", 60, 8, 12, 12, false, 0, false, false, false, false},
    {"tiny dictionaries", 30, 8, 3, 20, false, 0, false, false, false, false},
    {"tiered", 60, 60, 120, 40, false, 0, false, false, false, false},
    {"full tables", 8, 200, 500, 60, false, 0, false, false, false, false},
    {"long text", 10, 30, 60, 0, false, 0, true, false, false, false},
    {"many entries a word", 30, 60, 200, 20, false, 0, false, true, false, false},
    {"unknown procedures", 40, 20, 40, 30, false, 8, false, false, false, false},
    {"cyclic", 40, 10, 30, 3, true, 0, false, false, false, false},
    {"cyclic with unknown procedures", 20, 10, 20, 3, true, 8, false, false, false, false},
    {"form budget", 12, 6, 30, 2, true, 10, false, false, true, false},
    {"depth bound", 12, 4, 30, 4, false, 0, false, false, false, true},
};

TEST(Differential, GeneratedJobsMatchThePlainModel) {
  std::uint64_t seed = 1;
  for (const Profile& p : profiles) {
    for (int c = 0; c < p.cases; ++c, ++seed) {
      Maker maker(seed, p);
      const model::Job job = maker.job();
      const std::string where = std::string(p.name) + " seed " + std::to_string(seed);
      compareRun(job, false, where);
      compareRun(job, true, where);
      if (HasFailure()) return;  // one broken job tells enough
    }
  }
}

// The model itself, on a job small enough to work out by hand: the word "ab"
// with a suffix rule and an entry for its stem.
TEST(Differential, TheModelOnAHandWorkedJob) {
  model::Job job;
  job.arab0 = "^$^\r\n\xC7\xC8\r\n";
  job.arab1 = "^$^\r\n\xA0\xA1\r\n";
  job.slovarh = "\xA0 n stem\r\n";
  job.pravila = "x......... *\xA1 n......... * .\r\n";
  job.text = "\xC7\xC8 ";
  const model::Outcome o = model::Translator(job, true).run();
  EXPECT_EQ(o.console,
            "n_slov=1\r\nOtsortir. slovarh.\r\nProwerili nesowpadenie slow.\r\nn_pravil=1\r\n1\r\n");
  const std::string body = o.page.substr(o.page.find("<pre>\r\n\r\n") + 9);
  EXPECT_EQ(body,
            "    1/x........./n........./*\xA1/*/./\r\n"
            "\xC7\xC8 / ab /\r\n"
            " -----   0 ab x.........\r\n"
            "  -+++-   1 a n......... stem\r\n"
            " ");
  ASSERT_TRUE(o.protokol.has_value());
  EXPECT_EQ(*o.protokol, "Wsego slow, slow s perew., otno[.:     1     1 1.0000\r\n" +
                             std::string("\xA0 n stem") + std::string(38, ' ') + "   1     1\r\n");
}

}  // namespace
