#include "gloss/text/text_decoder.hpp"

#include <array>
#include <cstdint>
#include <cstring>

#include "gloss/text/windows1256.hpp"

namespace gloss {

namespace {

constexpr std::string_view replacementUtf8 = "\xEF\xBF\xBD";
constexpr char32_t byteOrderMark = 0xFEFF;

bool mayTakeSign(char32_t c) {
  if (c < 0x0600 || c > 0x06FF) return false;
  return composeWithSign(c, 0x0653) != 0 || composeWithSign(c, 0x0654) != 0 ||
         composeWithSign(c, 0x0655) != 0;
}

// What the decoder does with a character the direct table covers.
enum class Kind : std::uint8_t {
  direct,  // windows-1256 has it: its byte, shown as that byte shows
  base,    // the same, and a following hamza or madda sign may join it
  sign,    // a hamza or madda sign that may join the letter before it
  other,   // folded, dropped or a blank: its bytes are given with its own display
};

struct Cell {
  Kind kind = Kind::other;
  char byte = 0;  // of a direct or base character
  std::uint8_t size = 0;
  std::uint16_t offset = 0;  // of its windows-1256 bytes in the table's pool
};

// Every character of one and two bytes, the general punctuation and the
// presentation forms: the characters of nearly every Arabic text.
constexpr char32_t punctuationFrom = 0x2000;
constexpr char32_t punctuationTo = 0x2080;
constexpr char32_t formsFrom = 0xFB00;
constexpr char32_t formsTo = 0xFF00;
constexpr std::size_t twoByteCells = 0x800;
constexpr std::size_t punctuationCells = punctuationTo - punctuationFrom;
constexpr std::size_t cellCount = twoByteCells + punctuationCells + (formsTo - formsFrom);

struct DirectTable {
  std::array<Cell, cellCount> cells{};
  std::string pool;

  DirectTable() {
    std::string bytes;
    const auto fill = [&](char32_t from, char32_t to, std::size_t at) {
      for (char32_t c = from; c < to; ++c) {
        bytes.clear();
        appendWindows1256(c, bytes);
        Cell& cell = cells[at + (c - from)];
        cell.offset = static_cast<std::uint16_t>(pool.size());
        cell.size = static_cast<std::uint8_t>(bytes.size());
        pool.append(bytes);
        if (c == 0x0653 || c == 0x0654 || c == 0x0655) {
          cell.kind = Kind::sign;
        } else if (bytes.size() == 1 && fromWindows1256(static_cast<unsigned char>(bytes[0])) == c) {
          cell.kind = mayTakeSign(c) ? Kind::base : Kind::direct;
          cell.byte = bytes[0];
        }
      }
    };
    fill(0, twoByteCells, 0);
    fill(punctuationFrom, punctuationTo, twoByteCells);
    fill(formsFrom, formsTo, twoByteCells + punctuationCells);
  }
  [[nodiscard]] std::string_view bytesOf(const Cell& cell) const {
    return {pool.data() + cell.offset, cell.size};
  }
};

const DirectTable& directTable() {
  static const DirectTable table;
  return table;
}

}  // namespace

void CharSink::takeWindows1256(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i)
    take(windows1256Utf8(static_cast<unsigned char>(bytes[i])), bytes.substr(i, 1));
}

const char* encodingName(Encoding e) {
  switch (e) {
    case Encoding::utf8:
      return "utf-8";
    case Encoding::windows1256:
      return "windows-1256";
    case Encoding::utf16le:
      return "utf-16le";
    case Encoding::utf16be:
      return "utf-16be";
  }
  return "";
}

TextDecoder::TextDecoder(Encoding encoding, CharSink& sink)
    : encoding_(encoding), sink_(sink), utf16_(encoding == Encoding::utf16be) {}

void TextDecoder::setEncoding(Encoding encoding) {
  encoding_ = encoding;
  utf16_ = Utf16Decoder(encoding == Encoding::utf16be);
}

void TextDecoder::feed(std::string_view bytes) {
  if (bytes.empty()) return;
  switch (encoding_) {
    case Encoding::windows1256:
      atStart_ = false;
      sink_.takeWindows1256(bytes);
      return;
    case Encoding::utf8:
      feedUtf8(bytes);
      return;
    case Encoding::utf16le:
    case Encoding::utf16be:
      fromUtf16_.clear();
      utf16_.feed(bytes, fromUtf16_);
      feedUtf8(fromUtf16_);
      return;
  }
}

void TextDecoder::feedUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::string_view rest = bytes.substr(i);
    std::size_t used = 0;
    if (utf8_.idle() && held_ == 0 && !atStart_) used = feedFast(rest.substr(0, longestRun));
    i += used != 0 ? used : feedSlowly(rest);
  }
}

std::size_t TextDecoder::feedSlowly(std::string_view bytes) {
  std::size_t i = 0;
  do {
    utf8_.feed(bytes.substr(i, 1), [this](char32_t c, std::string_view raw) { code(c, raw); });
    ++i;
  } while (i < bytes.size() && !utf8_.idle());
  return i;
}

namespace {

// A character of the direct table: where its cell lies and how many bytes
// it was written with.
struct DirectChar {
  char32_t code = 0;
  std::size_t size = 0;
  std::size_t cell = 0;
};

// The character at p when the direct table covers it (p holds no ASCII).
bool directCharAt(const unsigned char* p, const unsigned char* end, DirectChar& d) {
  if (*p >= 0xC2 && *p <= 0xDF) {
    if (end - p < 2 || (p[1] & 0xC0) != 0x80) return false;
    d.code = (static_cast<char32_t>(*p & 0x1F) << 6) | (p[1] & 0x3F);
    d.size = 2;
    d.cell = d.code;
  } else if (*p == 0xE2 && end - p >= 3 && (p[1] == 0x80 || p[1] == 0x81) && (p[2] & 0xC0) == 0x80) {
    d.code = 0x2000 | (static_cast<char32_t>(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    d.size = 3;
    d.cell = twoByteCells + (d.code - punctuationFrom);
  } else if (*p == 0xEF && end - p >= 3 && p[1] >= 0xAC && p[1] <= 0xBB && (p[2] & 0xC0) == 0x80) {
    d.code = 0xF000 | (static_cast<char32_t>(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    d.size = 3;
    d.cell = twoByteCells + punctuationCells + (d.code - formsFrom);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void TextDecoder::flushRun(std::size_t size) {
  if (size != 0) sink_.takeWindows1256(std::string_view(run_.data(), size));
}

void TextDecoder::takeJoined(const unsigned char* from, const unsigned char* to, char32_t joined) {
  analysed_.clear();
  appendWindows1256(joined, analysed_);
  sink_.take(std::string_view(reinterpret_cast<const char*>(from), static_cast<std::size_t>(to - from)),
             analysed_);
}

// What code does for each character, for those of the direct table: the
// characters windows-1256 has go on together as its bytes, as a text in
// windows-1256 does. The loop that nearly every byte of a UTF-8 text goes
// through, written out in one piece so it keeps its state in registers.
std::size_t TextDecoder::feedFast(std::string_view bytes) {
  const DirectTable& table = directTable();
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = begin + bytes.size();
  const unsigned char* p = begin;
  const unsigned char* base = nullptr;  // the letter just before, when a sign may join it
  char32_t baseCode = 0;
  // No character gives more than one byte of the run.
  if (run_.size() < bytes.size()) run_.resize(bytes.size());
  char* const run = run_.data();
  std::size_t size = 0;
  while (p < end) {
    if (*p < 0x80) {
      const unsigned char* q = p;
      do ++q;
      while (q < end && *q < 0x80);
      std::memcpy(run + size, p, static_cast<std::size_t>(q - p));
      size += static_cast<std::size_t>(q - p);
      base = nullptr;
      p = q;
      continue;
    }
    DirectChar d;
    if (!directCharAt(p, end, d)) break;
    const Cell& k = table.cells[d.cell];
    switch (k.kind) {
      case Kind::direct:
        run[size++] = k.byte;
        base = nullptr;
        break;
      case Kind::base:
        run[size++] = k.byte;
        base = p;
        baseCode = d.code;
        break;
      case Kind::sign:
        if (const char32_t joined = base != nullptr ? composeWithSign(baseCode, d.code) : 0; joined != 0) {
          flushRun(size - 1);  // the letter leaves the run
          size = 0;
          takeJoined(base, p + d.size, joined);
          base = nullptr;
          break;
        }
        [[fallthrough]];
      case Kind::other:
        flushRun(size);
        size = 0;
        sink_.take(std::string_view(reinterpret_cast<const char*>(p), d.size), table.bytesOf(k));
        base = nullptr;
        break;
    }
    p += d.size;
  }
  // A letter at the end of the run waits for what follows, as code holds it.
  if (base != nullptr) {
    --size;
    held_ = baseCode;
    heldDisplay_.assign(reinterpret_cast<const char*>(base), static_cast<std::size_t>(p - base));
  }
  flushRun(size);
  return static_cast<std::size_t>(p - begin);
}

void TextDecoder::finish() {
  if (encoding_ == Encoding::windows1256) return;
  if (encoding_ != Encoding::utf8) {
    fromUtf16_.clear();
    utf16_.finish(fromUtf16_);
    feedUtf8(fromUtf16_);
  }
  utf8_.finish([this](char32_t c, std::string_view raw) { code(c, raw); });
  flushHeld();
}

void TextDecoder::flushHeld() {
  if (held_ == 0) return;
  analysed_.clear();
  appendWindows1256(held_, analysed_);
  held_ = 0;
  sink_.take(heldDisplay_, analysed_);
}

void TextDecoder::code(char32_t c, std::string_view raw) {
  const bool start = atStart_;
  atStart_ = false;
  if (start && c == byteOrderMark) return;  // a mark of the encoding, not of the text
  // An invalid sequence shows as the replacement character, not as its bytes.
  if (c == replacementCharacter && raw != replacementUtf8) ++invalid_;
  const std::string_view display = c == replacementCharacter ? replacementUtf8 : raw;
  if (held_ != 0) {
    if (const char32_t joined = composeWithSign(held_, c); joined != 0) {
      heldDisplay_.append(display);
      analysed_.clear();
      appendWindows1256(joined, analysed_);
      held_ = 0;
      sink_.take(heldDisplay_, analysed_);
      return;
    }
    flushHeld();
  }
  if (mayTakeSign(c)) {
    held_ = c;
    heldDisplay_.assign(display);
    return;
  }
  analysed_.clear();
  appendWindows1256(c, analysed_);
  sink_.take(display, analysed_);
}

}  // namespace gloss
