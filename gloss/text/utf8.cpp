#include "gloss/text/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace gloss {

bool Utf8Decoder::lead(unsigned char b) {
  // The second byte's range rules out overlong forms, surrogates and code
  // points past U+10FFFF.
  if (b >= 0xC2 && b <= 0xDF) {
    need_ = 1;
    cp_ = b & 0x1F;
    low_ = 0x80;
    high_ = 0xBF;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need_ = 2;
    cp_ = b & 0x0F;
    low_ = b == 0xE0 ? 0xA0 : 0x80;
    high_ = b == 0xED ? 0x9F : 0xBF;
  } else if (b >= 0xF0 && b <= 0xF4) {
    need_ = 3;
    cp_ = b & 0x07;
    low_ = b == 0xF0 ? 0x90 : 0x80;
    high_ = b == 0xF4 ? 0x8F : 0xBF;
  } else {
    return false;
  }
  return true;
}

namespace {

// What sequenceAt makes of the bytes at p besides a whole sequence.
constexpr std::size_t invalidSequence = 0;
constexpr std::size_t brokenOff = SIZE_MAX;

// The size of the sequence of more than one byte at p, with its code point
// in c; invalidSequence, or brokenOff when the bytes end before it does.
std::size_t sequenceAt(const unsigned char* p, const unsigned char* end, char32_t& c) {
  std::size_t n = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (*p >= 0xC2 && *p <= 0xDF) {
    n = 2;
    c = *p & 0x1F;
  } else if (*p >= 0xE0 && *p <= 0xEF) {
    n = 3;
    c = *p & 0x0F;
    low = *p == 0xE0 ? 0xA0 : 0x80;
    high = *p == 0xED ? 0x9F : 0xBF;
  } else if (*p >= 0xF0 && *p <= 0xF4) {
    n = 4;
    c = *p & 0x07;
    low = *p == 0xF0 ? 0x90 : 0x80;
    high = *p == 0xF4 ? 0x8F : 0xBF;
  } else {
    return invalidSequence;
  }
  if (static_cast<std::size_t>(end - p) < n) return brokenOff;
  if (p[1] < low || p[1] > high) return invalidSequence;
  c = (c << 6) | (p[1] & 0x3F);
  for (std::size_t k = 2; k < n; ++k) {
    if ((p[k] & 0xC0) != 0x80) return invalidSequence;
    c = (c << 6) | (p[k] & 0x3F);
  }
  return n;
}

}  // namespace

void EncodingSniffer::feed(std::string_view bytes) {
  fed_ += bytes.size();
  if (!valid_) return;  // an invalid sequence has decided it
  const auto take = [this](char32_t c, std::string_view raw) {
    decoded_ += raw.size();
    if (c == replacementCharacter && raw != "\xEF\xBF\xBD") valid_ = false;
    if (isArabicLetter(c)) arabic_ = true;
  };
  std::size_t i = 0;
  // A sequence that the last piece broke off.
  for (; i < bytes.size() && !decoder_.idle(); ++i) decoder_.feed(bytes.substr(i, 1), take);
  // Whole sequences checked in place; only a sequence broken off at the
  // end goes through the decoder.
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* p = begin + i;
  const unsigned char* const end = begin + bytes.size();
  // Kept in locals: the bytes read could otherwise be the members themselves.
  bool valid = valid_;
  bool arabic = arabic_;
  while (valid && p < end) {
    if (*p < 0x80) {
      // Eight bytes at a time through ASCII.
      std::uint64_t eight = 0;
      while (end - p >= 8 && (std::memcpy(&eight, p, 8), (eight & 0x8080808080808080u) == 0)) p += 8;
      while (p < end && *p < 0x80) ++p;
      continue;
    }
    // Nearly every character of an Arabic text: two bytes, with ASCII
    // between them eight bytes at a time once an Arabic letter has been seen.
    if (arabic) {
      for (std::size_t n = 0; end - p >= 8 && (n = shortCharacters(p)) != 0;) p += n;
      if (p == end || *p < 0x80) continue;
    }
    if (*p >= 0xC2 && *p <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
      if (!arabic && isArabicLetter((static_cast<char32_t>(*p & 0x1F) << 6) | (p[1] & 0x3F))) arabic = true;
      p += 2;
      continue;
    }
    char32_t c = 0;
    const std::size_t n = sequenceAt(p, end, c);
    if (n == brokenOff) break;
    valid = n != invalidSequence;
    if (!valid) break;
    if (!arabic && isArabicLetter(c)) arabic = true;
    p += n;
  }
  valid_ = valid;
  arabic_ = arabic;
  if (!valid_) return;
  decoded_ += static_cast<std::uint64_t>(p - begin) - i;
  decoder_.feed(bytes.substr(static_cast<std::size_t>(p - begin)), take);
}

namespace {

// The length of the sequence the lead b begins and the range of its second
// byte; false when b begins none.
bool leadOf(unsigned char b, std::size_t& n, unsigned char& low, unsigned char& high) {
  low = 0x80;
  high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    low = b == 0xE0 ? 0xA0 : 0x80;
    high = b == 0xED ? 0x9F : 0xBF;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    low = b == 0xF0 ? 0x90 : 0x80;
    high = b == 0xF4 ? 0x8F : 0xBF;
  } else {
    return false;
  }
  return true;
}

}  // namespace

Utf8Tally tallyUtf8(std::string_view bytes, bool complete) {
  Utf8Tally t;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = p + bytes.size();
  while (p < end) {
    if (*p < 0x80) {
      ++t.characters;
      ++p;
      continue;
    }
    // The common cases first: a byte not followed by a continuation (nearly
    // every letter of windows-1256) is invalid alone; a lead of two bytes
    // followed by one (nearly every letter of Arabic UTF-8) is a character.
    if (end - p >= 2) {
      if ((p[1] & 0xC0) != 0x80) {
        ++t.characters;
        ++t.invalid;
        ++p;
        continue;
      }
      if (*p >= 0xC2 && *p <= 0xDF) {
        ++t.characters;
        ++t.longer;
        p += 2;
        continue;
      }
    }
    std::size_t n = 0;
    unsigned char low = 0;
    unsigned char high = 0;
    // The lead and the continuations that fit it, as the decoder holds them.
    std::size_t k = 1;
    if (leadOf(*p, n, low, high)) {
      while (k < n && p + k < end && p[k] >= (k == 1 ? low : 0x80) && p[k] <= (k == 1 ? high : 0xBF)) ++k;
    }
    if (k == n) {
      ++t.characters;
      ++t.longer;
    } else if (n != 0 && p + k == end) {
      // Broken off by the end: invalid only if the text ends there.
      if (complete) {
        ++t.characters;
        ++t.invalid;
      }
      break;
    } else {
      ++t.characters;
      ++t.invalid;
    }
    p += k;
  }
  return t;
}

bool EncodingSniffer::isUtf8(bool complete) const {
  if (!valid_ || !arabic_) return false;
  return !complete || decoded_ == fed_;
}

bool isArabicLetter(char32_t c) {
  return (c >= 0x0620 && c <= 0x064A) || (c >= 0x066E && c <= 0x06D3) || c == 0x06D5 ||
         (c >= 0x06EE && c <= 0x06FF && !(c >= 0x06F0 && c <= 0x06F9)) || (c >= 0x0750 && c <= 0x077F) ||
         (c >= 0x08A0 && c <= 0x08C9) || (c >= 0xFB50 && c <= 0xFDFB) || (c >= 0xFE70 && c <= 0xFEFC);
}

void appendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace gloss
