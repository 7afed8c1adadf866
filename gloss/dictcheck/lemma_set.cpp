/*
 * Turns the bytes of a lemma set into words and problem lines in one pass. A line is cut off the
 * front, then taken as a break, a problem or a word; the flag carried from line to line tells a
 * word whether it opens a sentence. A bad line is recorded with its number and the pass goes on.
 */
#include "gloss/dictcheck/lemma_set.hpp"

#include "gloss/data/tab_fields.hpp"

namespace gloss {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string classList() {
  std::string list;
  for (const std::string_view name : wordClassNames) list.append(list.empty() ? "" : ", ").append(name);
  return list;
}

// The register a comment line of the head names, if it names one: the
// words after "register:", without what a parenthesis adds.
std::optional<std::string> registerOf(std::string_view comment) {
  // The comment must hold at least its '#', since substr(1) throws on an empty view; the caller
  // tests for that.
  constexpr std::string_view key = "register:";
  const std::string_view text = trimmed(comment.substr(1));
  if (text.substr(0, key.size()) != key) return std::nullopt;
  const std::string_view name = text.substr(key.size());
  return std::string(trimmed(name.substr(0, name.find('('))));
}

}  // namespace

// The index found is cast to the class, so wordClassNames must keep the order of WordClass. Case
// counts: "Noun" finds nothing.
std::optional<WordClass> wordClassNamed(std::string_view name) {
  for (std::size_t c = 0; c < wordClassNames.size(); ++c) {
    if (wordClassNames[c] == name) return static_cast<WordClass>(c);
  }
  return std::nullopt;
}

LemmaSet readLemmaSet(std::string_view bytes) {
  LemmaSet set;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  bool sentenceStart = true;
  for (int number = 1; !bytes.empty(); ++number) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') {
      // The first register named stays; a comment that names none leaves the field empty for a
      // later one.
      if (!line.empty() && set.words.empty() && set.registerName.empty())
        set.registerName = registerOf(line).value_or("");
      sentenceStart = true;
      continue;
    }
    const std::vector<std::string_view> f = tabFields(line);
    if (f.size() != 3) {
      set.problems.push_back({number, "a word is form<TAB>lemma<TAB>class; the line has " +
                                          std::to_string(f.size()) + (f.size() == 1 ? " field" : " fields")});
      // sentenceStart stays as it was, so after a bad first line the next good word still opens
      // the sentence.
      continue;
    }
    const std::optional<WordClass> c = wordClassNamed(f[2]);
    if (!c) {
      set.problems.push_back({number, "the class '" + std::string(f[2]) + "' is none of " + classList()});
      continue;
    }
    set.words.push_back({number, std::string(f[0]), std::string(f[1]), *c, sentenceStart});
    sentenceStart = false;
  }
  return set;
}

}  // namespace gloss
