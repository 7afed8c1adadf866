#include "replacer/replacement_engine.hpp"

#include <array>
#include <bit>
#include <cstring>

#include "platform/buffered_io.hpp"
#include "platform/stop.hpp"
#include "replacer/byte_source.hpp"

namespace replacer {
namespace {

// The window lives in a larger buffer: bytes that leave it from the front
// only move its start, and are handed to the sink together when the buffer is
// compacted, so no byte is shifted on its way through.
class Window {
 public:
  explicit Window(platform::BufferedWriter& sink) : sink_(sink) {}

  // Passes one block of input through the window.
  void take(std::string_view block, const ReplacementTable& table, const SuffixTrie& trie,
            std::array<std::uint64_t, maxPairs>& pairHits) {
    // Kept in locals: the byte stores below could otherwise alias them.
    unsigned char* const buf = buffer_.data();
    std::size_t begin = begin_;
    std::size_t end = end_;
    // The window's last bytes, where the search starts, kept up to date byte by
    // byte and read again from the buffer after a replacement.
    const std::uint32_t tailMask = tailMaskFor(trie.tailLength());
    std::uint32_t tail = tail_;
    const auto* in = reinterpret_cast<const unsigned char*>(block.data());
    const unsigned char* const inEnd = in + block.size();
    while (in != inEnd) {
      if (end + 1 + maxPairLength > buffer_.size()) {
        begin_ = begin;
        end_ = end;
        compact();
        begin = begin_;
        end = end_;
      }
      // A run of bytes that no pattern ends with needs no search, and the
      // window's front can be moved once at its end. The run stops short of
      // the room a replacement needs.
      const std::size_t room = buffer_.size() - maxPairLength - end;
      const unsigned char* const runEnd =
          in + std::min<std::size_t>(room, static_cast<std::size_t>(inEnd - in));
      bool search = false;
      while (in != runEnd) {
        const unsigned char b = *in++;
        buf[end++] = b;
        tail = (tail << 8 | b) & tailMask;
        if (trie.mayMatch(tail)) {
          search = true;
          break;
        }
      }
      if (search) {
        // The window as it stood when its last byte came in.
        if (end - 1 - begin > windowKeep) begin = end - 1 - windowKeep;
        // Whether a pair matches is as hard to foresee as the filter: no
        // branch on it, an empty pair stands in for none.
        const std::uint16_t k = trie.firstMatch(buf + begin, end - begin, tail);
        const bool hit = k != SuffixTrie::noPair;
        const ReplacementPair& pair = hit ? table.pairs[k] : noPair_;
        end -= pair.pattern.size();
        // The whole capacity is copied, which the buffer always has room for.
        std::memcpy(buf + end, pair.replacement.data(), maxPairLength);
        end += pair.replacement.size();
        pairHits[hit ? k : 0] += hit ? 1 : 0;
        tail = lastFour(buf + end) & tailMask;
      }
      if (end - begin > windowKeep) begin = end - windowKeep;
    }
    begin_ = begin;
    end_ = end;
    tail_ = tail;
  }

  // Hands the bytes that left the window to the sink.
  void compact() {
    sink_.write({reinterpret_cast<const char*>(buffer_.data() + lead), begin_ - lead});
    // The lead keeps the bytes before the window, which the search reads
    // whatever the window's length; a window shorter than a pattern never
    // matches it, whatever they hold.
    std::memmove(buffer_.data(), buffer_.data() + begin_ - lead, end_ - begin_ + lead);
    end_ -= begin_ - lead;
    begin_ = lead;
  }
  // At the end of the input every pending byte goes out unsearched.
  void drain() {
    begin_ = end_;
    compact();
  }

 private:
  static constexpr std::size_t lead = SuffixTrie::lookBehind;
  // The four bytes before end, the last one lowest.
  static std::uint32_t lastFour(const unsigned char* end) {
    std::uint32_t word = 0;
    std::memcpy(&word, end - 4, 4);
    if constexpr (std::endian::native == std::endian::little) {
      word = (word >> 24) | ((word >> 8) & 0xFF00U) | ((word << 8) & 0xFF0000U) | (word << 24);
    }
    return word;
  }
  static std::uint32_t tailMaskFor(std::size_t length) {
    return length == 4 ? 0xFFFFFFFFU : (std::uint32_t{1} << (8 * length)) - 1;
  }

  platform::BufferedWriter& sink_;
  const ReplacementPair noPair_{};
  std::array<unsigned char, 8192> buffer_{};
  std::size_t begin_ = lead;
  std::size_t end_ = lead;
  std::uint32_t tail_ = 0;
};

}  // namespace

void runReplacement(ReplacerState& state, const std::string& inPath, const std::string& outPath,
                    platform::Env& env) {
  env.console.line("Please wait...");
  ByteSource source(platform::openReadOrStop(env.fs, inPath, inPath), inPath, env.console);
  // Creating the output would empty the input before a byte of it was read.
  if (platform::sameFile(env.fs, inPath, outPath)) {
    env.console.line("Whodnoj i wyhodnoj fajl odin !!!");
    platform::stop();
  }
  platform::BufferedWriter sink(platform::createOrStop(env.fs, outPath, outPath), outPath, ioBlockSize);
  state.pairHits.fill(0);

  Window window(sink);
  while (!source.atEnd()) {
    // Whatever left the window goes out before the next block is read, as
    // byte-by-byte output would have it.
    window.compact();
    window.take(source.nextBytes(), state.table, state.trie, state.pairHits);
  }
  window.drain();
  sink.flush();

  platform::FileTime time;
  if (const int rc = source.file().getTime(time); rc != 0) platform::ioStop(rc, inPath);
  // A stamp refused on another owner's file leaves the bytes complete.
  if (const int rc = sink.file().setTime(time); rc != 0 && rc != platform::stampNotOwned) {
    platform::ioStop(rc, outPath);
  }
  sink.close();
  source.close();
}

}  // namespace replacer
