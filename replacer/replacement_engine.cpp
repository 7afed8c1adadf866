#include "replacer/replacement_engine.hpp"

#include <array>
#include <cstring>

#include "platform/stop.hpp"
#include "replacer/byte_io.hpp"

namespace replacer {
namespace {

// The window lives at the end of a larger buffer: bytes that leave it from
// the front only move its start, and are handed to the sink together when the
// buffer is compacted, so no byte is shifted on its way through.
class Window {
 public:
  explicit Window(ByteSink& sink) : sink_(sink) {}

  // Makes room for one byte and the longest replacement after it.
  void reserve() {
    if (end_ + 1 + maxPairLength > buffer_.size()) compact();
  }
  void push(unsigned char b) { buffer_[end_++] = b; }
  [[nodiscard]] const unsigned char* begin() const { return buffer_.data() + begin_; }
  [[nodiscard]] std::size_t size() const { return end_ - begin_; }
  void replaceEnd(std::size_t patternLength, const PairText& replacement) {
    end_ -= patternLength;
    if (!replacement.empty()) std::memcpy(buffer_.data() + end_, replacement.data(), replacement.size());
    end_ += replacement.size();
  }
  // The bytes in front of the last windowKeep leave the window.
  void release() {
    if (end_ - begin_ > windowKeep) begin_ = end_ - windowKeep;
  }
  // Hands the bytes that left the window to the sink.
  void compact() {
    sink_.putBytes({reinterpret_cast<const char*>(buffer_.data()), begin_});
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  // At the end of the input every pending byte goes out unsearched.
  void drain() {
    begin_ = end_;
    compact();
  }

 private:
  ByteSink& sink_;
  std::array<unsigned char, 4096> buffer_{};
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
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
  ByteSink sink(platform::createOrStop(env.fs, outPath, outPath), outPath);
  state.pairHits.fill(0);

  const ReplacementTable& table = state.table;
  const SuffixTrie& trie = state.trie;
  Window window(sink);
  while (!source.atEnd()) {
    // Whatever left the window goes out before the next block is read, as
    // byte-by-byte output would have it.
    window.compact();
    for (const char c : source.nextBytes()) {
      window.reserve();
      window.push(static_cast<unsigned char>(c));
      const std::uint16_t k = trie.firstMatch(window.begin(), window.size());
      if (k != SuffixTrie::noPair) {
        const ReplacementPair& pair = table.pairs[k];
        window.replaceEnd(pair.pattern.size(), pair.replacement);
        ++state.pairHits[k];
      }
      window.release();
    }
  }
  window.drain();
  sink.flushOutput();

  platform::FileTime time;
  if (const int rc = source.file().getTime(time); rc != 0) platform::ioStop(rc, inPath);
  if (const int rc = sink.file().setTime(time); rc != 0) platform::ioStop(rc, outPath);
  if (const int rc = sink.file().close(); rc != 0) platform::ioStop(rc, outPath);
  if (const int rc = source.file().close(); rc != 0) platform::ioStop(rc, inPath);
}

}  // namespace replacer
