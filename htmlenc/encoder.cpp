#include "htmlenc/encoder.hpp"

#include <algorithm>
#include <cstring>

#include "htmlenc/code_point.hpp"
#include "htmlenc/hex.hpp"
#include "htmlenc/sequence.hpp"

namespace htmlenc {

void Encoder::feed(std::string_view bytes) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto* const end = p + bytes.size();
  if (pendingSize_ != 0 && !completePending(p, end)) return;
  const std::size_t used = convert(p, end);
  p += used;
  pos_ += used;
  if (p != end) {
    // Only a sequence that runs past the piece stops the conversion early.
    pendingSize_ = static_cast<std::size_t>(end - p);
    std::copy(p, end, pending_.begin());
    pendingPos_ = pos_;
    pos_ += pendingSize_;
  }
}

bool Encoder::completePending(const std::uint8_t*& p, const std::uint8_t* end) {
  const auto n = static_cast<std::size_t>(seqLength(pending_[0]));
  const std::size_t take = std::min(n - pendingSize_, static_cast<std::size_t>(end - p));
  std::copy(p, p + take, pending_.begin() + static_cast<std::ptrdiff_t>(pendingSize_));
  pendingSize_ += take;
  p += take;
  pos_ += take;
  if (pendingSize_ < n) return false;
  pendingSize_ = 0;
  emitSequence(static_cast<int>(n), pending_.data());
  return true;
}

namespace {

// The most a byte of input can become: two bytes make "&#2047;" at most.
constexpr std::size_t maxOutputPerByte = 4;
// Room past the worst case of a slice: its last sequence may end past it,
// and the stores of the fast path and of writeCodePoint run over their count.
constexpr std::size_t sliceSlack = 32;
// ASCII bytes in a row after which the byte-by-byte way hands back to the fast path.
constexpr std::size_t asciiBeforeFastPath = 16;

}  // namespace

std::size_t Encoder::convert(const std::uint8_t* const begin, const std::uint8_t* const end) {
  const std::uint8_t* p = begin;
  while (p < end) {
    // The output room is checked once per slice, the slice cut to what its
    // worst case leaves room for.
    if (outSize - used_ < sliceSlack + maxOutputPerByte) drain();
    const std::size_t take =
        std::min(static_cast<std::size_t>(end - p), (outSize - used_ - sliceSlack) / maxOutputPerByte);
    const std::uint8_t* const stop = p + take;
    char* o = buf_.data() + used_;
    while (p < stop) {
      p = blocks_(p, stop, o);
      if (p == stop) break;
      // What stopped the fast path goes byte by byte, up to a lead that may
      // start a letter, or a few ASCII bytes on: the blanks between words of
      // other scripts are no reason to try the fast path again.
      std::size_t ascii = 0;
      do {
        const std::uint8_t b = *p;
        if (b < 0x80) {
          *o++ = static_cast<char>(b);
          ++p;
          ++ascii;
          continue;
        }
        ascii = 0;
        const int n = seqLength(b);
        if (n == 2 || n == 3) {
          if (end - p < n) {
            used_ = static_cast<std::size_t>(o - buf_.data());
            return static_cast<std::size_t>(p - begin);
          }
          o += writeCodePoint(static_cast<std::uint16_t>(l_iz_arrb(n, p)), o);
          p += n;
        } else {
          used_ = static_cast<std::size_t>(o - buf_.data());
          mark(b, pos_ + static_cast<std::uint64_t>(p - begin));
          o = buf_.data() + used_;
          ++p;
        }
      } while (p < stop && (*p < 0x80 ? ascii < asciiBeforeFastPath : (*p & 0xFE) != 0xD0));
    }
    used_ = static_cast<std::size_t>(o - buf_.data());
  }
  return static_cast<std::size_t>(p - begin);
}

void Encoder::finish() {
  while (pendingSize_ != 0) {
    const std::array<std::uint8_t, 3> cut = pending_;
    const std::size_t size = pendingSize_;
    pendingSize_ = 0;
    mark(cut[0], pendingPos_);
    pos_ = pendingPos_ + 1;
    // A lead byte among the rest may be cut short in turn, hence the loop.
    feed(std::string_view(reinterpret_cast<const char*>(cut.data()) + 1, size - 1));
  }
  drain();
}

void Encoder::emitSequence(int n, const std::uint8_t* seq) {
  if (outSize - used_ < maxCodePointOutput) drain();
  used_ += writeCodePoint(static_cast<std::uint16_t>(l_iz_arrb(n, seq)), buf_.data() + used_);
}

void Encoder::mark(std::uint8_t b, std::uint64_t pos) {
  // Positions past 4 GB show their low 32 bits: the report has eight digits.
  const auto at = hexLong(static_cast<std::uint32_t>(pos));
  const auto hex = hexByte(b);
  const int n = seqLength(b);
  std::array<char, 32> line{};
  std::size_t k = 0;
  auto add = [&](std::string_view s) {
    std::memcpy(line.data() + k, s.data(), s.size());
    k += s.size();
  };
  add("pos,c,n=");
  add(std::string_view(at.data(), at.size()));
  add(" ");
  add(std::string_view(hex.data(), hex.size()));
  add(" ");
  if (n >= 10) line[k++] = static_cast<char>('0' + n / 10);
  line[k++] = static_cast<char>('0' + n % 10);
  add(" - !!!");
  console_.line(std::string_view(line.data(), k));

  if (outSize - used_ < 3) drain();
  buf_[used_++] = '$';
  buf_[used_++] = hex[0];
  buf_[used_++] = hex[1];
}

void Encoder::drain() {
  if (used_ == 0) return;
  out_.write(std::string_view(buf_.data(), used_));
  used_ = 0;
}

void encode(platform::BufferedReader& in, platform::BufferedWriter& out, platform::Console& console) {
  Encoder encoder(out, console);
  for (std::string_view chunk = in.nextChunk(); !chunk.empty(); chunk = in.nextChunk()) encoder.feed(chunk);
  encoder.finish();
}

}  // namespace htmlenc
