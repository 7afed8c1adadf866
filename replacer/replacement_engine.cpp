#include "replacer/replacement_engine.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

namespace replacer {
namespace {

// The window is the end of the output buffer: bytes that leave it from the
// front only move its start, and go out to the file together once a call's
// worth of them has gathered, so no byte is shifted on its way through.
class Window {
 public:
  Window(ByteSink& out, const ReplacementTable& table, const SuffixTrie& trie,
         std::array<std::uint64_t, maxPairs>& pairHits)
      : out_(out), trie_(trie), twoByte_(trie.twoByte()), pairHits_(pairHits) {
    for (int k = 0; k < table.pairCount; ++k) {
      const ReplacementPair& p = table.pairs[static_cast<std::size_t>(k)];
      Replacement& r = replacements_[static_cast<std::size_t>(k)];
      r.patternLength = static_cast<std::uint8_t>(p.pattern.size());
      r.length = static_cast<std::uint8_t>(p.replacement.size());
      std::memcpy(r.bytes.data(), p.replacement.data(), p.replacement.size());
    }
    // The dense entries: what a byte does to a window whose last byte is
    // known, and that last byte afterwards; an empty window, the row past the
    // byte values, always takes the general step.
    dense_.fill(slowEntry);
    for (std::uint32_t last = 0; last < 256; ++last) {
      for (std::uint32_t b = 0; b < 256; ++b) {
        const std::uint16_t k = twoByte_.entry(
            TwoByteTable::keyOf(static_cast<unsigned char>(last), static_cast<unsigned char>(b)));
        std::uint32_t& e = dense_[last << 8 | b];
        if (k == TwoByteTable::noPair) {
          e = noPairSlot | b << denseLastShift;
        } else if ((k & TwoByteTable::searchFurther) == 0 && replacements_[k].length != 0 &&
                   replacements_[k].length <= shortReplacement) {
          const Replacement& r = replacements_[k];
          e = k | std::uint32_t{r.patternLength} << densePatternShift |
              std::uint32_t{r.bytes[r.length - 1U]} << denseLastShift |
              std::uint32_t{r.length} << denseLengthShift;
          std::memcpy(shortBytes_[k].data(), r.bytes.data(), shortReplacement);
        }
      }
    }
  }

  // Passes one block of input through the window, by the road that suited
  // the block before it.
  void take(std::string_view block) {
    if (dense_mode_) {
      takeDense(block);
    } else {
      takeRuns(block);
    }
  }

  // At the end of the input every pending byte goes out unsearched.
  void drain() {
    begin_ = end_;
    while (begin_ > lead + callSize_) writeOut();
    callSize_ = begin_ - lead;
    writeOut();
    for (std::size_t k = 0; k < pairHits_.size(); ++k) pairHits_[k] += hits_[k];
  }

 private:
  // The block goes through in chunks of up to 64 bytes. Each chunk is
  // copied on whole and its bytes where a pattern may end are marked in one
  // word first, without a branch; only the marked bytes are then searched,
  // so a text in which matches are few costs no guessed branch per byte and
  // one in which most words match none per word end beyond the search.
  [[gnu::noinline]] void takeRuns(std::string_view block) {
    std::size_t searches = 0;
    // Kept in locals: the byte stores below could otherwise alias them.
    unsigned char* const buf = buffer_.data();
    std::size_t begin = begin_;
    std::size_t end = end_;
    const auto* in = reinterpret_cast<const unsigned char*>(block.data());
    const unsigned char* const inEnd = in + block.size();
    while (in != inEnd) {
      if (begin >= lead + callSize_) {
        begin_ = begin;
        end_ = end;
        writeOut();
        begin = begin_;
        end = end_;
      }
      const std::size_t n = std::min<std::size_t>(chunk, static_cast<std::size_t>(inEnd - in));
      // The first byte meets the window's own last byte, which may come from
      // a replacement; an empty window is always searched.
      std::uint64_t marks =
          end == begin || twoByte_.mayMatch(TwoByteTable::keyOf(buf[end - 1], in[0])) ? 1U : 0U;
      for (std::size_t i = 1; i < n; ++i) {
        marks |= std::uint64_t{twoByte_.mayMatch(TwoByteTable::keyOf(in[i - 1], in[i]))} << i;
      }
      // Byte i of the chunk stands at base + i; a replacement moves the rest.
      std::memcpy(buf + end, in, chunk);
      std::size_t base = end;
      std::size_t resume = 0;
      unsigned char resumeByte = end != begin ? buf[end - 1] : 0;
      while (marks != 0) {
        const auto i = static_cast<std::size_t>(std::countr_zero(marks));
        marks &= marks - 1;
        end = base + i + 1;
        // The window as it stood when byte i came in.
        if (end - begin > windowKeep + 1) begin = end - 1 - windowKeep;
        ++searches;
        // The key's bytes from the input where they came from it, as the
        // window's copy of them may still be on its way to memory.
        const unsigned char before = i == resume ? resumeByte : in[i - 1];
        const std::uint16_t k = end - begin == 1
                                    ? twoByte_.forOneByte(in[i])
                                    : search(buf, begin, end, TwoByteTable::keyOf(before, in[i]));
        if (k == TwoByteTable::noPair) continue;
        const Replacement& r = replace(buf, end, k);
        if (end - begin > windowKeep) begin = end - windowKeep;
        std::memcpy(buf + end, in + i + 1, chunk);
        base = end - i - 1;
        resume = i + 1;
        resumeByte = r.length != 0 ? r.bytes[r.length - 1U] : end != begin ? buf[end - 1] : 0;
        // The next byte meets the replacement's end, or an empty window.
        if (i + 1 < n) {
          const std::uint64_t next = std::uint64_t{1} << (i + 1);
          const bool again = end == begin || twoByte_.mayMatch(TwoByteTable::keyOf(resumeByte, in[i + 1]));
          marks = (marks & ~next) | (again ? next : 0);
        }
      }
      end = base + n;
      if (end - begin > windowKeep) begin = end - windowKeep;
      in += n;
    }
    begin_ = begin;
    end_ = end;
    dense_mode_ = searches * denseShare >= block.size();
  }

  // The first pair that matches the window from begin to end, which holds at
  // least one byte, or noPair.
  std::uint16_t search(const unsigned char* buf, std::size_t begin, std::size_t end) const {
    if (end - begin == 1) return twoByte_.forOneByte(buf[begin]);
    return search(buf, begin, end, TwoByteTable::keyOf(buf[end - 2], buf[end - 1]));
  }
  // The same for a window of two bytes or more that ends in key.
  std::uint16_t search(const unsigned char* buf, std::size_t begin, std::size_t end,
                       std::uint32_t key) const {
    const std::size_t length = end - begin;
    const std::uint16_t k = twoByte_.entry(key);
    if (k == TwoByteTable::searchFurther) return trie_.firstMatch(buf + begin, length);
    if ((k & TwoByteTable::searchFurther) != 0 && k != TwoByteTable::noPair) {
      return twoByte_.searchRows(k, buf + end, length);
    }
    return k;
  }

  // One byte after another without a branch on whether it matches: the road
  // for text in which most bytes end a match, as in a recoding, where the
  // branches of the other road would be guessed wrong at every other byte.
  // A byte whose entry asks for more, or a window that is empty, takes the
  // general step.
  [[gnu::noinline]] void takeDense(std::string_view block) {
    // Kept in locals: the byte stores below could otherwise alias them.
    unsigned char* const buf = buffer_.data();
    const std::uint32_t* const dense = dense_.data();
    const std::array<unsigned char, shortReplacement>* const shortBytes = shortBytes_.data();
    std::uint64_t* const hits = hits_.data();
    std::size_t begin = begin_;
    std::size_t end = end_;
    std::size_t limit = lead + callSize_;
    const std::uint64_t unmatchedBefore = hits[noPairSlot];
    std::size_t slowUnmatched = 0;
    std::uint32_t last = end != begin ? buf[end - 1] : emptyWindow;
    for (const char c : block) {
      if (begin >= limit) {
        begin_ = begin;
        end_ = end;
        writeOut();
        begin = begin_;
        end = end_;
        limit = lead + callSize_;
      }
      const auto b = static_cast<unsigned char>(c);
      const std::uint32_t e = dense[last << 8 | b];
      if (e == slowEntry) [[unlikely]] {
        slowUnmatched += step(buf, begin, end, b) == TwoByteTable::noPair ? 1 : 0;
        last = end != begin ? buf[end - 1] : emptyWindow;
        continue;
      }
      // Only a general step empties the window.
      buf[end] = b;
      const std::uint32_t k = e & denseSlotMask;
      end = end + 1 - (e >> densePatternShift & denseLengthMask);
      std::memcpy(buf + end, shortBytes[k].data(), shortReplacement);
      end += e >> denseLengthShift;
      ++hits[k];
      last = e >> denseLastShift & 0xFF;
      if (end - begin > windowKeep) begin = end - windowKeep;
    }
    begin_ = begin;
    end_ = end;
    const std::size_t unmatched = hits[noPairSlot] - unmatchedBefore + slowUnmatched;
    dense_mode_ = (block.size() - unmatched) * denseShare >= block.size();
  }

  // The general step for one byte: appended, searched, replaced.
  std::uint16_t step(unsigned char* buf, std::size_t& begin, std::size_t& end, unsigned char b) {
    buf[end++] = b;
    if (end - begin > windowKeep + 1) begin = end - 1 - windowKeep;
    const std::uint16_t k = search(buf, begin, end);
    if (k != TwoByteTable::noPair) replace(buf, end, k);
    if (end - begin > windowKeep) begin = end - windowKeep;
    return k;
  }

  // The bytes in front of the window that the searches may read.
  static constexpr std::size_t lead = SuffixTrie::lookBehind;
  // A block in which at least one byte in denseShare ended a match sends the
  // next one down the dense road.
  static constexpr std::size_t denseShare = 4;
  // The bytes the chunked road marks in one word.
  static constexpr std::size_t chunk = 64;
  // The dense entry of a byte that ends no match points at a replacement of
  // nothing by nothing, kept after the pairs'.
  static constexpr std::uint32_t noPairSlot = maxPairs;
  // A dense entry: the pair's slot, its pattern's length, the window's last
  // byte afterwards and the replacement's length, in that order from the
  // lowest bits; or slowEntry for a byte that needs the general step.
  static constexpr std::uint32_t denseSlotMask = 0x3FF;
  static constexpr int densePatternShift = 10;
  static constexpr std::uint32_t denseLengthMask = 0x3F;
  static constexpr int denseLastShift = 16;
  static constexpr int denseLengthShift = 24;
  static constexpr std::uint32_t slowEntry = 0xFFFFFFFF;
  static constexpr std::uint32_t emptyWindow = 256;
  // The dense road copies replacements of up to this many bytes, in one piece.
  static constexpr std::size_t shortReplacement = 16;
  struct Replacement {
    std::uint8_t patternLength = 0;
    std::uint8_t length = 0;
    std::array<unsigned char, 48> bytes{};
  };
  static_assert(maxPairs <= denseSlotMask && maxPairLength <= denseLengthMask);

  // Pair k's pattern at the window's end becomes its replacement.
  const Replacement& replace(unsigned char* buf, std::size_t& end, std::uint16_t k) {
    const Replacement& r = replacements_[k];
    end -= r.patternLength;
    // Whole pieces are copied, which the buffer always has room for.
    std::memcpy(buf + end, r.bytes.data(), 16);
    if (r.length > 16) std::memcpy(buf + end + 16, r.bytes.data() + 16, r.bytes.size() - 16);
    end += r.length;
    ++hits_[k];
    return r;
  }

  // Writes the first callSize_ bytes that left the window and moves the rest
  // to the front, behind the lead.
  void writeOut() {
    if (callSize_ != 0) out_.write(reinterpret_cast<const char*>(buffer_.data() + lead), callSize_);
    written_ += callSize_;
    std::memmove(buffer_.data(), buffer_.data() + callSize_, end_ - callSize_);
    begin_ -= callSize_;
    end_ -= callSize_;
    callSize_ = hostCallSize(written_);
  }

  ByteSink& out_;
  const SuffixTrie& trie_;
  const TwoByteTable& twoByte_;
  std::array<std::uint64_t, maxPairs>& pairHits_;
  std::array<Replacement, maxPairs + 1> replacements_{};
  std::array<std::uint64_t, maxPairs + 1> hits_{};
  std::array<std::uint32_t, 257U << 8> dense_{};
  std::array<std::array<unsigned char, shortReplacement>, maxPairs + 1> shortBytes_{};
  bool dense_mode_ = false;
  // A call's worth, the window after it, and a chunk that every byte of
  // grows by a replacement, with a chunk copied beyond that.
  std::vector<unsigned char> buffer_ = std::vector<unsigned char>(
      lead + maxBlocksPerCall * ioBlockSize + windowKeep + chunk * (maxPairLength + 1) + 2 * chunk);
  std::size_t begin_ = lead;
  std::size_t end_ = lead;
  std::size_t callSize_ = ioBlockSize;
  std::uint64_t written_ = 0;
};

}  // namespace

void replaceBytes(ReplacerState& state, ByteSource& in, ByteSink& out) {
  state.pairHits.fill(0);
  const auto window = std::make_unique<Window>(out, state.table, state.trie, state.pairHits);
  while (!in.atEnd()) window->take(in.nextBytes());
  window->drain();
}

}  // namespace replacer
