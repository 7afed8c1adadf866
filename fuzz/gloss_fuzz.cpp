// Fuzz target of gloss's text-to-page path: the job that turns one text into
// one page, over the shipped data (code table, rules, strip table, the
// large dictionary and its fixed expressions), loaded once as gloss loads it. One input is one text:
//
//   byte 0, bits 0-2: how the text is read: 0 told by its bytes, 1 utf-8,
//                     2 windows-1256, 3 utf-16le, 4 utf-16be (any other, or
//                     one the options do not know yet: told by its bytes)
//           bit 3:    the debug page (every derived form)
//           bit 4:    the marks kept (no strip table)
//           bit 5:    a list of known words (--known) and the vocabulary
//                     (--vocab), whose every line must have its six fields,
//                     a count of at least 1, a sentence of at most 200
//                     characters, and whose counts add up to no more words
//                     than the text has
//   the rest:         the text
//
// The page must be valid UTF-8 and hold only the writer's own markup: every
// element one of its set, where the writer puts it (a word block in a
// paragraph or in the unit of a fixed expression), closed in order, with
// the text in between escaped (no raw '<' or '>', every '&' a character
// reference, no character HTML does not allow in text), and as many word
// blocks as the job counted words. A text read as windows-1256 must give the
// same page body as the same characters in UTF-8 (and in UTF-16 when the
// options know it), converted here with tables of the target's own.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "gloss/command/data_load.hpp"
#include "gloss/command/host_access.hpp"
#include "gloss/command/job.hpp"
#include "gloss/command/messages.hpp"
#include "gloss/command/options.hpp"
#include "gloss/page/html_text.hpp"
#include "platform/memory_file_system.hpp"

namespace {

[[noreturn]] void fail(const std::string& what, std::string_view page = {}, std::size_t at = 0) {
  std::fprintf(stderr, "gloss fuzz: %s\n", what.c_str());
  if (!page.empty()) {
    const std::size_t from = at > 120 ? at - 120 : 0;
    const std::string around(page.substr(from, 240));
    std::fprintf(stderr, "gloss fuzz: at byte %zu of the page: ...%s...\n", at, around.c_str());
  }
  std::abort();
}

std::string readSourceFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// ---------------------------------------------------------------------------
// The text in other encodings, by tables of the target's own.

// windows-1256 bytes 0x80 to 0xFF: those whose character is not the Latin-1
// one of the same number.
char32_t unicodeOf1256(unsigned char b) {
  static const std::array<char32_t, 32> low = {
      0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0679,
      0x2039, 0x0152, 0x0686, 0x0698, 0x0688, 0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA};
  if (b < 0x80) return b;
  if (b < 0xA0) return low[b - 0x80];
  // The letters hamza to dad, then tah to ghain, tatweel, feh to kaf.
  if (b >= 0xC1 && b <= 0xD6) return 0x0621 + (b - 0xC1);
  if (b >= 0xD8 && b <= 0xDB) return 0x0637 + (b - 0xD8);
  if (b >= 0xDC && b <= 0xDF) return 0x0640 + (b - 0xDC);
  switch (b) {
    case 0xA1:
      return 0x060C;  // comma
    case 0xAA:
      return 0x06BE;  // heh doachashmee
    case 0xBA:
      return 0x061B;  // semicolon
    case 0xBF:
      return 0x061F;  // question mark
    case 0xC0:
      return 0x06C1;  // heh goal
    case 0xE1:
      return 0x0644;  // lam
    case 0xE3:
      return 0x0645;  // meem
    case 0xE4:
      return 0x0646;  // noon
    case 0xE5:
      return 0x0647;  // heh
    case 0xE6:
      return 0x0648;  // waw
    case 0xEC:
      return 0x0649;  // alef maksura
    case 0xED:
      return 0x064A;  // yeh
    case 0xF0:
      return 0x064B;  // fathatan
    case 0xF1:
      return 0x064C;  // dammatan
    case 0xF2:
      return 0x064D;  // kasratan
    case 0xF3:
      return 0x064E;  // fatha
    case 0xF5:
      return 0x064F;  // damma
    case 0xF6:
      return 0x0650;  // kasra
    case 0xF8:
      return 0x0651;  // shadda
    case 0xFA:
      return 0x0652;  // sukun
    case 0xFD:
      return 0x200E;  // left-to-right mark
    case 0xFE:
      return 0x200F;  // right-to-left mark
    case 0xFF:
      return 0x06D2;  // yeh barree
    default:
      return b;  // Latin-1: no-break space, signs, the French letters
  }
}

void putUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The code points of strict UTF-8 (no overlong form, surrogate or code point
// past U+10FFFF, nothing broken off), or nothing when s is not that.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (b < 0x80) {
      n = 1;
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      n = 2;
      c = b & 0x1F;
      least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      n = 3;
      c = b & 0x0F;
      least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      n = 4;
      c = b & 0x07;
      least = 0x10000;
    } else {
      return std::nullopt;
    }
    if (s.size() - i < n) return std::nullopt;
    for (std::size_t k = 1; k < n; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (t & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    out.push_back(c);
    i += n;
  }
  return out;
}

std::string utf16Of(const std::vector<char32_t>& text, bool bigEndian) {
  std::string out;
  const auto unit = [&](unsigned u) {
    const char hi = static_cast<char>(u >> 8);
    const char lo = static_cast<char>(u & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  };
  for (const char32_t c : text) {
    if (c < 0x10000) {
      unit(c);
    } else {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// The page's markup.

enum : unsigned {
  voidElement = 1,  // no end tag
  rawText = 2,      // its content is not markup (the style sheet)
  textInside = 4,   // text may stand in it; elsewhere only white space
};

struct ElementRule {
  std::string_view name;
  std::vector<std::string_view> parents;  // "" for the root
  std::vector<std::string_view> attributes;
  unsigned flags = 0;
};

// Every element the page writer writes, where it writes it, and with which
// attributes.
const std::vector<ElementRule>& writerElements() {
  static const std::vector<ElementRule> rules = {
      {"html", {""}, {"lang", "dir"}},
      {"head", {"html"}, {}},
      {"meta", {"head"}, {"charset", "name", "content"}, voidElement},
      {"title", {"head"}, {}, textInside},
      {"style", {"head"}, {}, rawText | textInside},
      {"body", {"html"}, {}},
      {"header", {"body"}, {"lang", "dir"}},
      {"h1", {"header"}, {}, textInside},
      {"p", {"header", "section"}, {"class"}, textInside},
      {"a", {"p"}, {"href"}, textInside},
      {"label", {"p"}, {}, textInside},
      {"input", {"label"}, {"type", "id"}, voidElement},
      {"main", {"body"}, {}},
      {"section", {"main", "body"}, {"class", "id", "lang", "dir"}},
      {"br", {"p"}, {}, voidElement},
      // A word block, in a paragraph or in the unit of a fixed expression.
      {"span", {"p", "span"}, {"class", "tabindex", "dir", "title"}},
      {"b", {"span"}, {}, textInside},
      {"i", {"span"}, {}, textInside},
      {"small", {"span"}, {}},
      {"em", {"small"}, {"class"}, textInside},
      {"cite", {"small"}, {"style"}, textInside},
      {"bdi", {"cite", "em"}, {}, textInside},
      {"h2", {"section"}, {}, textInside},
      {"h3", {"section"}, {}, textInside},
      {"table", {"section"}, {}},
      {"thead", {"table"}, {}},
      {"tbody", {"table"}, {}},
      {"tr", {"thead", "tbody"}, {}},
      {"th", {"tr"}, {}, textInside},
      {"td", {"tr"}, {"class", "lang"}, textInside},
  };
  return rules;
}

// A span without a class is a left-to-right run of the text: text stands in it.
const ElementRule& leftToRightRun() {
  static const ElementRule rule{"span", {"p"}, {"dir"}, textInside};
  return rule;
}

// A span of class x is the unit of a fixed expression: word blocks and the
// blanks between them, then its gloss in an <i>.
const ElementRule& expressionUnit() {
  static const ElementRule rule{"span", {"p"}, {"class", "title"}};
  return rule;
}

const ElementRule* elementNamed(std::string_view name) {
  for (const ElementRule& r : writerElements()) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

template <typename T>
bool contains(const std::vector<T>& v, std::string_view s) {
  for (const auto& x : v) {
    if (x == s) return true;
  }
  return false;
}

bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The length of the character reference at s (which begins with '&'), or 0
// when it is none.
std::size_t referenceAt(std::string_view s) {
  static const std::vector<std::string_view> named = {"amp", "lt", "gt", "quot", "nbsp"};
  std::size_t i = 1;
  if (i < s.size() && s[i] == '#') {
    ++i;
    const bool hex = i < s.size() && (s[i] == 'x' || s[i] == 'X');
    if (hex) ++i;
    const std::size_t from = i;
    while (i < s.size() && (hex ? isHexDigit(s[i]) : isAsciiDigit(s[i]))) ++i;
    if (i == from || i - from > 7) return 0;
  } else {
    const std::size_t from = i;
    while (i < s.size() && isAsciiAlpha(s[i])) ++i;
    if (!contains(named, s.substr(from, i - from))) return 0;
  }
  return i < s.size() && s[i] == ';' ? i + 1 : 0;
}

// Characters HTML does not allow to stand in a page: the controls but for
// tab and the line ends, and the noncharacters.
bool forbiddenInHtml(char32_t c) {
  if (c < 0x20) return c != '\t' && c != '\n' && c != '\r';
  if (c >= 0x7F && c <= 0x9F) return true;
  if (c >= 0xFDD0 && c <= 0xFDEF) return true;
  return (c & 0xFFFE) == 0xFFFE;
}

struct PageShape {
  std::int64_t blocks = 0;            // word blocks
  std::int64_t translatedBlocks = 0;  // those with class w
};

// Checks the markup of the whole page and counts its word blocks.
PageShape checkMarkup(const std::string& page) {
  const std::string_view p(page);
  constexpr std::string_view doctype = "<!DOCTYPE html>\n";
  if (!p.starts_with(doctype)) fail("the page does not begin with its doctype", p, 0);
  std::vector<const ElementRule*> open;
  bool rootSeen = false;
  PageShape shape;
  std::size_t i = doctype.size();
  while (i < p.size()) {
    const char c = p[i];
    if (c == '<') {
      const std::size_t tagAt = i;
      ++i;
      const bool closing = i < p.size() && p[i] == '/';
      if (closing) ++i;
      const std::size_t nameFrom = i;
      while (i < p.size() && (isAsciiAlpha(p[i]) || isAsciiDigit(p[i]))) ++i;
      const std::string_view name = p.substr(nameFrom, i - nameFrom);
      const ElementRule* rule = elementNamed(name);
      if (rule == nullptr) fail("a '<' that opens no element of the writer", p, tagAt);
      if (closing) {
        if (i >= p.size() || p[i] != '>') fail("an end tag with more than its name", p, tagAt);
        ++i;
        if (open.empty() || open.back()->name != rule->name)
          fail("an end tag of " + std::string(name) + " that does not close the element open last", p, tagAt);
        open.pop_back();
        continue;
      }
      const std::string_view parent = open.empty() ? std::string_view() : open.back()->name;
      if (!contains(rule->parents, parent))
        fail("a " + std::string(name) + " element inside " +
                 (parent.empty() ? "nothing" : std::string(parent)),
             p, tagAt);
      if (parent.empty()) {
        if (rootSeen) fail("a second root element", p, tagAt);
        rootSeen = true;
      }
      // Attributes: name="value" or name=value.
      std::string_view classValue;
      std::string_view dirValue;
      for (;;) {
        if (i >= p.size()) fail("a tag that never ends", p, tagAt);
        if (p[i] == '>') {
          ++i;
          break;
        }
        if (p[i] != ' ') fail("a tag with something other than a blank before an attribute", p, i);
        ++i;
        const std::size_t attrFrom = i;
        while (i < p.size() && (isAsciiAlpha(p[i]) || p[i] == '-')) ++i;
        const std::string_view attr = p.substr(attrFrom, i - attrFrom);
        if (!contains(rule->attributes, attr))
          fail("an attribute '" + std::string(attr) + "' the writer does not give " + std::string(name), p,
               attrFrom);
        if (i >= p.size() || p[i] != '=') fail("an attribute without a value", p, i);
        ++i;
        std::string_view value;
        if (i < p.size() && p[i] == '"') {
          const std::size_t end = p.find('"', i + 1);
          if (end == std::string_view::npos) fail("an attribute value that never ends", p, i);
          value = p.substr(i + 1, end - i - 1);
          for (std::size_t k = 0; k < value.size(); ++k) {
            if (value[k] == '<' || value[k] == '>') fail("a '<' or '>' in an attribute value", p, i + 1 + k);
            if (value[k] == '&' && referenceAt(value.substr(k)) == 0)
              fail("a '&' in an attribute value that is no character reference", p, i + 1 + k);
          }
          i = end + 1;
        } else {
          const std::size_t from = i;
          while (i < p.size() && (isAsciiAlpha(p[i]) || isAsciiDigit(p[i]) || p[i] == '-')) ++i;
          if (i == from) fail("an empty attribute value without quotes", p, i);
          value = p.substr(from, i - from);
        }
        if (attr == "class") classValue = value;
        if (attr == "dir") dirValue = value;
      }
      if (name == "span" && classValue.empty() && dirValue == "ltr") {
        if (parent != "p") fail("a left-to-right run inside a span", p, tagAt);
        open.push_back(&leftToRightRun());
        continue;
      }
      if (name == "span" && classValue == "x") {
        if (parent != "p") fail("a unit of a fixed expression inside a span", p, tagAt);
        open.push_back(&expressionUnit());
        continue;
      }
      if (name == "span") {
        if (classValue != "w" && classValue != "u" && classValue != "w k")
          fail("a span that is not a word block", p, tagAt);
        if (parent == "span" && open.back() != &expressionUnit())
          fail("a word block inside a span other than a unit", p, tagAt);
        if (!dirValue.empty()) fail("a word block with a direction of its own", p, tagAt);
        ++shape.blocks;
        if (classValue != "u") ++shape.translatedBlocks;
      }
      if ((rule->flags & voidElement) != 0) continue;
      if ((rule->flags & rawText) != 0) {
        const std::string end = "</" + std::string(name) + ">";
        const std::size_t at = p.find(end, i);
        if (at == std::string_view::npos)
          fail("a " + std::string(name) + " element that never ends", p, tagAt);
        if (p.substr(i, at - i).find('<') != std::string_view::npos)
          fail("a '<' inside the " + std::string(name) + " element", p, i);
        i = at + end.size();
        continue;
      }
      open.push_back(rule);
      continue;
    }
    // Text.
    if (c == '>') fail("a '>' in the text", p, i);
    if (c == '&') {
      const std::size_t n = referenceAt(p.substr(i));
      if (n == 0) fail("a '&' in the text that is no character reference", p, i);
      if (open.empty() || (open.back()->flags & textInside) == 0)
        fail("text where the writer puts none", p, i);
      i += n;
      continue;
    }
    if (c != ' ' && c != '\n' && c != '\t' && c != '\r' &&
        (open.empty() || (open.back()->flags & textInside) == 0))
      fail("text where the writer puts none", p, i);
    ++i;
  }
  if (!open.empty())
    fail("the page ends with " + std::string(open.back()->name) + " still open", p, p.size());
  if (!rootSeen) fail("a page without its root element");
  return shape;
}

void checkCharacters(const std::string& page) {
  const auto chars = decodeUtf8(page);
  if (!chars) fail("the page is not valid UTF-8");
  std::size_t at = 0;
  for (const char32_t c : *chars) {
    if (forbiddenInHtml(c)) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
      fail(std::string("the page holds ") + hex + ", which HTML does not allow", page, at);
    }
    std::string u;
    putUtf8(c, u);
    at += u.size();
  }
}

// The part of the page the text alone defines: the text and the table of
// untranslated forms (the header and the summary's wording may name more).
std::string bodyOf(const std::string& page) {
  const std::size_t from = page.find("<main>");
  const std::size_t to = page.find("</main>");
  if (from == std::string::npos || to == std::string::npos || to < from)
    fail("a page without its text", page);
  std::string body = page.substr(from, to - from);
  const std::size_t table = page.find("<table>", to);
  if (table != std::string::npos) {
    const std::size_t end = page.find("</table>", table);
    if (end == std::string::npos) fail("a table that never ends", page, table);
    body += page.substr(table, end - table);
  }
  return body;
}

// ---------------------------------------------------------------------------
// The data, loaded once, and the job.

struct Data {
  platform::MemoryFileSystem fs;
  gloss::RunData run;
  gloss::KnownWords known;  // common words of the shipped dictionary, some with marks or other alef forms
};

std::unique_ptr<platform::File> memoryStream(platform::MemoryFileSystem& fs, platform::Stream s) {
  std::unique_ptr<platform::File> f;
  const int rc = s == platform::Stream::input
                     ? fs.openRead("<stdin>", f)
                     : fs.create(s == platform::Stream::output ? "<stdout>" : "<stderr>", f);
  if (rc != 0) fail("a standard stream of the in-memory host cannot be opened");
  return f;
}

// gloss's own load of its data folder, with the shipped files in memory.
Data& shippedData() {
  static Data* const data = [] {
    auto* d = new Data;
    const std::string examples = GLOSS_EXAMPLES_DIR;
    for (const char* name : {"arab0.r", "arab1.r", "pravila.txt", "slovarh.txt"})
      d->fs.put(std::string("data/") + name, readSourceFile(examples + "/" + name));
    d->fs.put("data/slovarh-large.txt", readSourceFile(examples + "/large/slovarh-large.txt"));
    d->fs.put("data/expressions.txt", readSourceFile(examples + "/large/expressions.txt"));
    d->fs.put("data/1256-strip.zam", readSourceFile(GLOSS_STRIP_TABLE));
    d->fs.put("<stdin>", "");
    gloss::Host host{d->fs, [d](platform::Stream s) { return memoryStream(d->fs, s); },
                     [](const std::string&) { return false; }, false, "/usr/bin/gloss"};
    gloss::Options o;
    o.dataDir = "data/";
    bool loaded = false;
    {
      gloss::Messages messages(host);
      loaded = gloss::loadRunData(o, host, messages, d->run);
    }
    const std::string said = d->fs.get("<stderr>");
    if (!loaded) fail("the shipped data does not load:\n" + said);
    if (d->run.tables->format != gloss::DictFormat::readable) fail("the large dictionary was not chosen");
    if (!said.empty()) std::fprintf(stderr, "gloss fuzz: the load said:\n%s", said.c_str());
    std::vector<gloss::SkippedLine> skipped;
    d->known.read("# known\nفي\nمِن\nقال\nإلى\nكتاب\nعلى الرغم من\n\xFF\n", d->run.tables->codeTable, skipped);
    if (skipped.size() != 1) fail("the known words' line that is not UTF-8 is not the one left out");
    return d;
  }();
  return *data;
}

// The reading of a text, as --encoding names it; nothing: told by its bytes.
struct Reading {
  std::string name;
  std::optional<gloss::Encoding> encoding;
  bool known = false;  // the options know the name
};

Reading readingNamed(const std::string& name) {
  Reading r{name, std::nullopt, false};
  if (name.empty()) {
    r.known = true;
    return r;
  }
  gloss::Options o;
  std::string error;
  if (gloss::parseOptions({"--encoding=" + name, "text.txt"}, o, error) && o.encoding) {
    r.encoding = o.encoding;
    r.known = true;
  }
  return r;
}

const std::array<Reading, 5>& readings() {
  static const std::array<Reading, 5> all = {readingNamed(""), readingNamed("utf-8"),
                                             readingNamed("windows-1256"), readingNamed("utf-16le"),
                                             readingNamed("utf-16be")};
  return all;
}

struct Page {
  gloss::JobResult result;
  std::string page;
  std::string vocab;
};

std::size_t charactersOf(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// The vocabulary's head lines, then lines of six fields.
void checkVocab(const std::string& vocab, std::int64_t words) {
  constexpr std::string_view head =
      "#separator:tab\n#html:false\n#columns:lemma\tvocalised\tclass\tgloss\tcount\tsentence\n";
  if (!std::string_view(vocab).starts_with(head))
    fail("the vocabulary does not begin with its head lines", vocab);
  if (!decodeUtf8(vocab)) fail("the vocabulary is not valid UTF-8", vocab);
  std::string_view rest = std::string_view(vocab).substr(head.size());
  std::int64_t counted = 0;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) fail("the vocabulary's last line has no end", vocab);
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    std::vector<std::string_view> fields;
    for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos; line.remove_prefix(tab + 1))
      fields.push_back(line.substr(0, tab));
    fields.push_back(line);
    if (fields.size() != 6) fail("a line of the vocabulary without its six fields", vocab);
    if (fields[0].empty()) fail("a line of the vocabulary without its lemma", vocab);
    if (fields[2] != "noun" && fields[2] != "verb" && fields[2] != "adjective" && fields[2] != "name")
      fail("a line of the vocabulary of the class " + std::string(fields[2]), vocab);
    std::int64_t count = 0;
    for (const char c : fields[4]) {
      if (!isAsciiDigit(c) || count > 1000000000) fail("a count of the vocabulary that is no number", vocab);
      count = count * 10 + (c - '0');
    }
    if (count < 1) fail("a line of the vocabulary with no word", vocab);
    counted += count;
    if (charactersOf(fields[5]) > 200)
      fail("a sentence of the vocabulary of more than 200 characters", vocab);
  }
  if (counted > words) fail("the vocabulary counts more words than the text has", vocab);
}

Page makePage(const std::string& text, const Reading& reading, bool debug, bool keepMarks, bool learner) {
  Data& data = shippedData();
  platform::MemoryFileSystem fs;
  fs.put("text.txt", text);
  gloss::Host host{fs, [&fs](platform::Stream s) { return memoryStream(fs, s); },
                   [](const std::string&) { return false; }, false, "/usr/bin/gloss"};
  const gloss::JobSettings settings{.tables = *data.run.tables,
                                    .strip = data.run.strip,
                                    .glossText = [](std::string_view t) { return gloss::validUtf8(t); },
                                    .encoding = reading.encoding,
                                    .keepMarks = keepMarks,
                                    .debug = debug,
                                    .letters = gloss::wordLettersOf(data.run.tables->format),
                                    .expressions = &data.run.expressions,
                                    .known = learner ? &data.known : nullptr};
  Page out;
  out.result = gloss::runJob(
      host, settings, gloss::JobTarget{"text.txt", "page.html", "text", learner ? "page.vocab.tsv" : ""}, {});
  if (out.result.ok) {
    if (!fs.has("page.html")) fail("a job that succeeded left no page");
    out.page = fs.get("page.html");
    if (learner) {
      if (!fs.has("page.vocab.tsv")) fail("a job that succeeded left no vocabulary");
      out.vocab = fs.get("page.vocab.tsv");
      checkVocab(out.vocab, out.result.words);
    }
  }
  if (fs.get("text.txt") != text) fail("the job changed its input");
  return out;
}

// A page made and checked; nothing when the job refused the text, which only
// a text whose encoding was to be told may be.
std::optional<Page> checkedPage(const std::string& text, const Reading& reading, bool debug, bool keepMarks,
                                bool learner) {
  Page p = makePage(text, reading, debug, keepMarks, learner);
  if (!p.result.ok) {
    if (reading.encoding)
      fail("a job over an in-memory file failed as " + reading.name + ": " + p.result.error);
    if (p.result.error.empty()) fail("a job failed without a reason");
    return std::nullopt;
  }
  checkCharacters(p.page);
  const PageShape shape = checkMarkup(p.page);
  if (shape.blocks != p.result.words)
    fail("the page has " + std::to_string(shape.blocks) + " word blocks for " +
         std::to_string(p.result.words) + " words counted");
  if (shape.translatedBlocks != p.result.translated)
    fail("the page has " + std::to_string(shape.translatedBlocks) + " translated blocks for " +
         std::to_string(p.result.translated) + " counted");
  return p;
}

void checkSameText(const Page& a, const Page& b, const std::string& what) {
  if (a.result.words != b.result.words || a.result.translated != b.result.translated)
    fail(what + ": the figures differ");
  const std::string x = bodyOf(a.page);
  const std::string y = bodyOf(b.page);
  if (a.vocab != b.vocab) fail(what + ": the vocabularies differ");
  if (x == y) return;
  std::size_t at = 0;
  while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
  std::fprintf(stderr, "gloss fuzz: %s: the page bodies differ from byte %zu\n", what.c_str(), at);
  const std::size_t from = at > 120 ? at - 120 : 0;
  std::fprintf(stderr, "-- first:  ...%s...\n-- second: ...%s...\n", x.substr(from, 240).c_str(),
               y.substr(from, 240).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  shippedData();
  for (const Reading& r : readings()) {
    if (!r.known)
      std::fprintf(stderr, "gloss fuzz: the options do not know --encoding=%s yet\n", r.name.c_str());
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return -1;
  const unsigned mode = data[0];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t choice = mode & 7;
  const Reading& chosen =
      choice < readings().size() && readings()[choice].known ? readings()[choice] : readings()[0];
  const bool debug = (mode & 8) != 0;
  const bool keepMarks = (mode & 16) != 0;
  const bool learner = (mode & 32) != 0;
  const auto page = checkedPage(text, chosen, debug, keepMarks, learner);
  if (!page) return 0;

  const Reading& utf8 = readings()[1];
  const Reading& windows1256 = readings()[2];
  std::optional<std::vector<char32_t>> chars;
  if (chosen.encoding && chosen.encoding == windows1256.encoding) {
    // The same characters in UTF-8 give the same page.
    std::string asUtf8;
    chars.emplace();
    for (const char c : text) {
      const char32_t u = unicodeOf1256(static_cast<unsigned char>(c));
      putUtf8(u, asUtf8);
      chars->push_back(u);
    }
    const auto other = checkedPage(asUtf8, utf8, debug, keepMarks, learner);
    checkSameText(*page, *other, "windows-1256 and its UTF-8 form");
  } else if (chosen.encoding && chosen.encoding == utf8.encoding) {
    chars = decodeUtf8(text);
  }
  // And in UTF-16, once the options know it.
  if (chars) {
    for (const std::size_t k : {std::size_t{3}, std::size_t{4}}) {
      const Reading& r = readings()[k];
      if (!r.known) continue;
      const auto other = checkedPage(utf16Of(*chars, k == 4), r, debug, keepMarks, learner);
      checkSameText(*page, *other, chosen.name + " and its " + r.name + " form");
    }
  }
  return 0;
}
