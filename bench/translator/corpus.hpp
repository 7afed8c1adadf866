// A made-up but rule-heavy job for translator: a code table for 28 Arabic
// letters, 500 dictionary entries, 200 rules in four tiers chained by their
// class letters (x -> a -> b -> c -> n, so no rule fits what it derives and
// a word is taken at most four steps down), and a text of the asked size.
// The same seed always gives the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Corpus {
  std::string arab0, arab1, slovarh, pravila, text;
  long words = 0;
};

class Lcg {
 public:
  explicit Lcg(std::uint64_t seed) : x_(seed) {}
  unsigned below(unsigned n) {
    x_ = x_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<unsigned>((x_ >> 33) % n);
  }

 private:
  std::uint64_t x_;
};

inline Corpus makeCorpus(std::size_t textBytes, std::uint64_t seed = 1) {
  // windows-1256 letters and the working letters (code page 866) they become.
  const std::string arabic =
      "\xC7\xC8\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD8\xD9\xDA\xDB\xDD\xDE\xDF\xE1\xE3\xE4"
      "\xE5\xE6"
      "\xED";
  const std::string working =
      "\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8"
      "\xE9\xEA"
      "\xEB";
  const unsigned letters = static_cast<unsigned>(arabic.size());
  Lcg rnd(seed);
  auto letter = [&] { return working[rnd.below(letters)]; };
  auto randomWord = [&](int n) {
    std::string w;
    for (int i = 0; i < n; ++i) w += letter();
    return w;
  };

  Corpus c;
  c.arab0 = "Generated code table, source side.\r\n^$^\r\n" + arabic + "\r\n";
  c.arab1 = "Generated code table, working side.\r\n^$^\r\n" + working + "\r\n";

  // Four tiers of 50 rules; each tier's new class is the next tier's condition.
  std::vector<std::string> suffixes, prefixes;
  std::set<std::string> seen;
  while (suffixes.size() < 50) {
    const std::string s = randomWord(1 + static_cast<int>(rnd.below(2)));
    if (seen.insert("s" + s).second) suffixes.push_back(s);
  }
  while (prefixes.size() < 50) {
    const std::string p = randomWord(1 + static_cast<int>(rnd.below(2)));
    if (seen.insert("p" + p).second) prefixes.push_back(p);
  }
  c.pravila = "; tier 1: suffixes, x -> a\r\n";
  for (const auto& s : suffixes) c.pravila += "x......... *" + s + " a......... * .\r\n";
  c.pravila += "; tier 2: prefixes, a -> b\r\n";
  for (const auto& p : prefixes) c.pravila += "a......... " + p + "* b......... * .\r\n";
  c.pravila += "; tier 3: a letter dropped inside a four-letter stem, b -> c\r\n";
  for (unsigned k = 0; k < 50; ++k) {
    const char l = working[k % letters];
    c.pravila += k < 25 ? std::string("b......... 1") + l + "23 c......... 123 .\r\n"
                        : std::string("b......... 12") + l + "3 c......... 123 .\r\n";
  }
  c.pravila += "; tier 4: the last letter exchanged, c -> n\r\n";
  for (unsigned k = 0; k < 50; ++k) {
    const char from = working[k % letters];
    const char to = working[(k * 7 + 3) % letters];
    c.pravila += std::string("c......... *") + from + " n......... *" + to + " .\r\n";
  }

  // 500 distinct stems of three letters with a class letter of some tier.
  const std::string classes = "xabcn";
  std::vector<std::string> stems;
  std::set<std::pair<std::string, char>> keys;
  while (stems.size() < 500) {
    const std::string w = randomWord(3);
    const char cls = classes[rnd.below(static_cast<unsigned>(classes.size()))];
    if (!keys.insert({w, cls}).second) continue;
    stems.push_back(w);
    c.slovarh += w + " " + cls + " tr" + std::to_string(stems.size()) + "\r\n";
  }

  auto toArabic = [&](const std::string& w) {
    std::string out;
    for (const char ch : w) out += arabic[working.find(ch)];
    return out;
  };
  int onLine = 0;
  while (c.text.size() < textBytes) {
    std::string w =
        rnd.below(10) < 7 ? stems[rnd.below(500)] : randomWord(3 + static_cast<int>(rnd.below(3)));
    if (rnd.below(4) == 0) w.insert(1 + rnd.below(static_cast<unsigned>(w.size() - 1)), 1, letter());
    if (rnd.below(3) == 0) w = prefixes[rnd.below(50)] + w;
    if (rnd.below(2) == 0) w += suffixes[rnd.below(50)];
    c.text += toArabic(w);
    ++c.words;
    c.text += ++onLine == 10 ? "\r\n" : " ";
    if (onLine == 10) onLine = 0;
  }
  return c;
}

}  // namespace bench
