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
      std::uint8_t& next = after_[static_cast<std::size_t>(k)];
      if (p.pattern.size() == 0 || p.replacement.size() == 0) {
        next = marksNext;
        continue;
      }
      const unsigned char patternLast = p.pattern.byte(p.pattern.size() - 1);
      const unsigned char replacementLast = p.replacement.byte(p.replacement.size() - 1);
      bool endsMarks = false;
      for (std::uint32_t b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const bool afterPattern = twoByte_.mayMatch(TwoByteTable::keyOf(patternLast, byte));
        const bool afterReplacement = twoByte_.mayMatch(TwoByteTable::keyOf(replacementLast, byte));
        if (afterPattern != afterReplacement) next = marksNext;
        endsMarks = endsMarks || afterReplacement;
      }
      // A clean end: no pattern runs across it, and none ends at the byte
      // after it, so a search there needs no more than the input gives.
      if (!endsMarks && !twoByte_.insidePattern(patternLast) && !twoByte_.insidePattern(replacementLast)) {
        next |= TwoByteTable::probeSpan - 2;
      }
    }
  }

  // Passes one block of input through the window, by the road that suited
  // the block before it.
  void take(std::string_view block) {
    if (dense_mode_) {
      if (dense_.empty()) makeDense();
      takeDense(block);
    } else if (twoByte_.probeBits() == TwoByteTable::narrowBits) {
      takeRuns<TwoByteTable::narrowBits>(block);
    } else {
      takeRuns<TwoByteTable::wideBits>(block);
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
  // The block goes through in chunks of up to 64 bytes. The bytes of a
  // chunk where a pattern may end are marked in one word first, without a
  // branch; only the marked bytes are then searched, so a text in which
  // matches are few costs no guessed branch per byte and one in which most
  // words match none per word end beyond the search.
  //
  // A search reads the input rather than the window wherever the input
  // tells the window's end: since the last replacement (or the block's
  // start) the window has grown by the input's own bytes, and a replacement
  // whose pattern and replacement end in bytes that stand nowhere but last in
  // a pattern, and after which no pattern can end at the next byte (a word and
  // its blank turned into a code, say), leaves an end that no pattern runs
  // across, either in the window or in the input. Such searches need no byte
  // of the window, so they are all made first and what they found put in
  // afterwards, by copying the input between the matches and each
  // replacement in turn: no search waits for the replacement before it, and
  // none branches on what it finds. A search that needs the window, and a
  // replacement after which the next byte's mark may change, first put in
  // what was found before them.
  template <int ProbeBits>
  [[gnu::noinline]] void takeRuns(std::string_view block) {
    std::size_t searches = 0;
    const TwoByteTable& twoByte = twoByte_;
    const std::uint8_t* const after = after_.data();
    const auto* in = reinterpret_cast<const unsigned char*>(block.data());
    const unsigned char* const inEnd = in + block.size();
    // The input from `own` to the byte searched is the window's end, own
    // being the block's start or the byte after the last match; after a
    // clean end the probes may read headStart = probeSpan - 2 bytes more in
    // front of it, which no pattern they find can take in. ownStart is own -
    // headStart.
    auto ownStart = reinterpret_cast<std::uintptr_t>(in);
    Chunk c;
    while (in != inEnd) {
      if (begin_ >= lead + callSize_) writeOut();
      const std::size_t n = std::min<std::size_t>(chunk, static_cast<std::size_t>(inEnd - in));
      // The first byte meets the window's own last byte, which may come from
      // a replacement; an empty window is always searched.
      std::uint64_t marks =
          end_ == begin_ || twoByte.mayMatch(TwoByteTable::keyOf(buffer_[end_ - 1], in[0])) ? 1U : 0U;
      for (std::size_t i = 1; i < n; ++i) {
        marks |= std::uint64_t{twoByte.mayMatch(TwoByteTable::keyOf(in[i - 1], in[i]))} << i;
      }
      c.in = in;
      c.copied = 0;
      c.top = end_;
      std::size_t pending = 0;
      while (marks != 0) {
        const auto i = static_cast<std::size_t>(static_cast<unsigned>(std::countr_zero(marks)));
        marks &= marks - 1;
        ++searches;
        const unsigned char* const at = in + i;
        std::uint16_t lastTwo = 0;  // keyOf(at[-1], at[0])
        std::memcpy(&lastTwo, at - 1, 2);
        if constexpr (std::endian::native == std::endian::big) {
          lastTwo = static_cast<std::uint16_t>(lastTwo >> 8 | lastTwo << 8);
        }
        const std::uint32_t entry = twoByte.entry(lastTwo);
        std::uint32_t k = TwoByteTable::lookCloser;
        if (reinterpret_cast<std::uintptr_t>(at + 1) - ownStart >= TwoByteTable::spanOf(entry)) [[likely]] {
          k = twoByte.template probe<ProbeBits>(entry, at + 1);
        }
        if (k == TwoByteTable::lookCloser) [[unlikely]] {
          c.pending = pending;
          k = searchWindow(c, i);
          pending = 0;
        }
        const std::uint32_t slot = k & slotMask;
        c.where[pending] = static_cast<std::uint8_t>(i);
        c.slots[pending] = static_cast<std::uint16_t>(slot);
        pending += slot != noPairSlot ? 1 : 0;
        // A miss keeps what the input and the window share.
        const std::uint8_t next = after[slot];
        ownStart = whereEqual(slot, noPairSlot, ownStart,
                              reinterpret_cast<std::uintptr_t>(at + 1) - (next & headStartMask));
        // The next byte meets the replacement's end, or an empty window,
        // where its mark may differ from the one the input gave it.
        if ((next & marksNext) != 0 && i + 1 < n) [[unlikely]] {
          c.pending = pending;
          marks = markAgain(c, i, marks);
          pending = 0;
        }
      }
      c.pending = pending;
      if (pending == 0 && c.copied == 0) [[likely]] {
        // No match in the chunk: it goes in whole.
        unsigned char* const to = buffer_.data() + end_;
        std::memcpy(to, in, gapPiece);
        std::memcpy(to + gapPiece, in + gapPiece, gapPiece);
        end_ += n;
      } else {
        putIn(c, n);
      }
      if (end_ - begin_ > windowKeep) begin_ = end_ - windowKeep;
      in += n;
    }
    dense_mode_ = searches * denseShare >= block.size();
  }

  // The first pair that matches the window from begin to end, which holds at
  // least one byte, or noPair.
  std::uint16_t search(const unsigned char* buf, std::size_t begin, std::size_t end) const {
    if (end - begin == 1) return twoByte_.forOneByte(buf[begin]);
    const std::size_t length = end - begin;
    const std::uint32_t entry = twoByte_.entry(TwoByteTable::keyOf(buf[end - 2], buf[end - 1]));
    if (!TwoByteTable::looksFurther(entry)) return TwoByteTable::firstOf(entry);
    return twoByte_.hasRows(entry) ? twoByte_.searchRows(entry, buf + end, length)
                                   : trie_.firstMatch(buf + begin, length);
  }

  // The dense entries, made when the dense road is first taken: what a byte
  // does to a window whose last byte is known, and that last byte afterwards;
  // an empty window, the row past the byte values, always takes the general
  // step.
  void makeDense() {
    dense_.assign(257U << 8, slowEntry);
    shortBytes_.assign(slotMask + 1, {});
    for (std::uint32_t last = 0; last < 256; ++last) {
      for (std::uint32_t b = 0; b < 256; ++b) {
        const std::uint32_t entry = twoByte_.entry(
            TwoByteTable::keyOf(static_cast<unsigned char>(last), static_cast<unsigned char>(b)));
        const std::uint16_t k = TwoByteTable::firstOf(entry);
        std::uint32_t& e = dense_[last << 8 | b];
        if (TwoByteTable::looksFurther(entry)) continue;
        if (k == TwoByteTable::noPair) {
          e = noPairSlot | b << denseLastShift;
        } else if (replacements_[k].length != 0 && replacements_[k].length <= shortReplacement) {
          const Replacement& r = replacements_[k];
          e = k | std::uint32_t{r.patternLength} << densePatternShift |
              std::uint32_t{r.bytes[r.length - 1U]} << denseLastShift |
              std::uint32_t{r.length} << denseLengthShift;
          std::memcpy(shortBytes_[k].data(), r.bytes.data(), shortReplacement);
        }
      }
    }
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
  static constexpr unsigned chunkBits = 6;
  static_assert(chunk == std::size_t{1} << chunkBits);
  // The replacements are kept in slotMask + 1 slots, a pair's at its index;
  // a search that finds no pair takes the last one, a replacement of nothing
  // by nothing, as noPair does with the mask.
  static constexpr std::uint32_t slotMask = 0x3FF;
  static constexpr std::uint32_t noPairSlot = TwoByteTable::noPair & slotMask;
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
  struct alignas(64) Replacement {
    std::uint8_t patternLength = 0;
    std::uint8_t length = 0;
    std::array<unsigned char, 48> bytes{};
  };
  // What the chunked road needs to know after a pair matched, in a byte by
  // slot: whether the next byte's mark may differ from the one the input gave
  // it, and the bytes before the window's new end that a probe may read as if
  // they were the window's own (headStart: probeSpan - 2 at a clean end).
  static constexpr std::uint8_t marksNext = 0x80;
  static constexpr std::uint8_t headStartMask = 0x0F;
  // The pieces in which the input between two matches is copied.
  static constexpr std::size_t gapPiece = 32;
  // A chunk on the chunked road: its matches not yet put in, by the byte's
  // index and the pair's slot, and how far it is in the window, which has had
  // `top` as its highest end with a byte just in.
  struct Chunk {
    const unsigned char* in = nullptr;
    std::size_t copied = 0;
    std::size_t top = 0;
    std::size_t pending = 0;
    std::array<std::uint8_t, chunk> where;
    std::array<std::uint16_t, chunk> slots;
  };

  // Puts the chunk's matches found so far into the window and its bytes up to
  // `upTo`, by copying the input between them and each replacement in turn.
  [[gnu::noinline]] void putIn(Chunk& c, std::size_t upTo) {
    // Kept in locals: the byte stores below could otherwise alias them.
    unsigned char* const buf = buffer_.data();
    const unsigned char* const in = c.in;
    std::size_t end = end_;
    std::size_t copied = c.copied;
    std::size_t top = c.top;
    const std::size_t pending = c.pending;
    const std::uint8_t* const where = c.where.data();
    const std::uint16_t* const slots = c.slots.data();
    auto copyUpTo = [&](std::size_t to) {
      const std::size_t length = to - copied;
      std::memcpy(buf + end, in + copied, gapPiece);
      for (std::size_t piece = gapPiece; piece < length; piece += gapPiece) [[unlikely]] {
          std::memcpy(buf + end + piece, in + copied + piece, gapPiece);
        }
      end += length;
      copied = to;
      top = std::max(top, end);
    };
    for (std::size_t f = 0; f < pending; ++f) {
      copyUpTo(std::size_t{where[f]} + 1);
      replace(buf, end, slots[f]);
    }
    copyUpTo(upTo);
    end_ = end;
    c.copied = copied;
    c.top = top;
    c.pending = 0;
    // The window as it stood when its last byte came in.
    begin_ = std::max(begin_ + windowKeep + 1, top) - windowKeep - 1;
  }

  // The search of byte i of the chunk in the window itself, once what was
  // found before it is in.
  [[gnu::noinline]] std::uint32_t searchWindow(Chunk& c, std::size_t i) {
    putIn(c, i + 1);
    return search(buffer_.data(), begin_, end_);
  }

  // The marks after byte i of the chunk matched a pair after which the next
  // byte's mark may differ from the one the input gave it.
  [[gnu::noinline]] std::uint64_t markAgain(Chunk& c, std::size_t i, std::uint64_t marks) {
    putIn(c, i + 1);
    const std::uint64_t bit = std::uint64_t{1} << (i + 1);
    const bool again =
        end_ == begin_ || twoByte_.mayMatch(TwoByteTable::keyOf(buffer_[end_ - 1], c.in[i + 1]));
    return again ? marks | bit : marks & ~bit;
  }

  static_assert(maxPairs < noPairSlot && slotMask <= denseSlotMask && maxPairLength <= denseLengthMask);

  // The pattern of the pair in slot k at the window's end becomes its
  // replacement.
  void replace(unsigned char* buf, std::size_t& end, std::uint32_t k) {
    const Replacement& r = replacements_[k];
    end -= r.patternLength;
    // Whole pieces are copied, which the buffer always has room for.
    std::memcpy(buf + end, r.bytes.data(), 16);
    if (r.length > 16) [[unlikely]]
      std::memcpy(buf + end + 16, r.bytes.data() + 16, r.bytes.size() - 16);
    end += r.length;
    ++hits_[k];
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
  std::array<Replacement, slotMask + 1> replacements_{};
  std::array<std::uint8_t, slotMask + 1> after_{};
  std::array<std::uint64_t, slotMask + 1> hits_{};
  std::vector<std::uint32_t> dense_;
  std::vector<std::array<unsigned char, shortReplacement>> shortBytes_;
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
