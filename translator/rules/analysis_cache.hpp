// Words analysed once and reported again from what was kept: a text uses the
// same words over and over, and the analysis of a word depends on nothing
// but the word and the tables. The cache is a layer around the engine's
// analysis of a word: the first time it records what the analysis reports
// and what it leaves, the next times it plays both back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "translator/dictionary/table.hpp"
#include "translator/rules/analysis_events.hpp"
#include "translator/rules/engine.hpp"

namespace translator {

// The words a cache finds again, eight to a set of a hash of the word: room
// for the vocabulary of a long text. The records themselves take
// cachedRecordBytes, whatever the length of the text.
inline constexpr int cachedWords = 65536;
inline constexpr int cacheWays = 8;
inline constexpr std::size_t cachedRecordBytes = std::size_t{4} << 20;
// The longest record kept: a plain analysis's lines all fit, and so do
// those of a debug run's usual word.
inline constexpr std::size_t maxRecordBytes = 2048;

// Passes a word's events on and packs them, as long as they fit, into a
// buffer of maxRecordBytes: a record's head (what the cache keeps of the
// key), then the events one after the other (an analysis line is 22 bytes,
// its form's word and tags and two bytes a rule of its chain), then the
// entries reported.
class AnalysisRecorder final : public AnalysisEvents {
 public:
  AnalysisRecorder(unsigned char* buffer, std::size_t start, AnalysisEvents& next)
      : buffer_(buffer), length_(start), next_(next) {}
  void analysis(const AnalysisLine& line) override;
  void notice(const Notice& notice) override;
  // The length of the whole record with the entries after the events, or 0
  // when it is not to be kept: an event did not fit, or the analysis met an
  // unknown procedure and ended the run there.
  std::size_t finish(const WordAnalysis& result, std::size_t& eventsEnd);

 private:
  unsigned char* room(std::size_t n);

  unsigned char* buffer_;
  std::size_t length_;
  AnalysisEvents& next_;
  bool fits_ = true;
};

// The records lie one after another in a ring of bytes, each as long as its
// events need; a set names the place of each of its words' records. A new
// record goes where the ring's oldest ones were, and those are forgotten; a
// word found among the oldest quarter is written again at the new end, so a
// word in use stays. A new word in a full set takes the place of the one
// whose record is the oldest. A cache starts empty, and belongs to one set
// of loaded tables.
class AnalysisCache {
 public:
  // words: a multiple of eight, a power of two; bytes: a multiple of eight,
  // at least four records of maxRecordBytes, below 4 GB.
  explicit AnalysisCache(std::size_t words = cachedWords, std::size_t bytes = cachedRecordBytes);

  // What analyze(report) reports and gives back for key: the kept analysis
  // when there is one, else analyze's, kept when it fits.
  template <typename Analyze>
  WordAnalysis analyze(const DictKey& key, bool everyForm, AnalysisEvents& report, Analyze analyze) {
    const std::uint32_t h = wordHash(key.word);
    const std::size_t set = h & setMask_;
    const std::uint16_t mark = markOf(h);
    if (++lookups_ == window) weigh();
    if (const int slot = find(set, key, everyForm, mark); slot >= 0) {
      ++found_;
      return replay(slot, report);
    }
    // While few words come back, a word is kept the second time it is seen:
    // on a text of ever new words the ring is then not written at all.
    std::uint16_t& seen = sets_[set].seen[(h >> 13) % cacheWays];
    if (!keepFirstSight_ && seen != mark) {
      seen = mark;
      return analyze(report);
    }
    // The next record's place, to be written at the end: its lines are on
    // their way while the engine works.
    __builtin_prefetch(ring_.get() + head_, 1);
    if (head_ + 64 < ringBytes_) __builtin_prefetch(ring_.get() + head_ + 64, 1);
    const std::size_t start = startRecord(key, everyForm);
    AnalysisRecorder recorder(scratch_.data(), start, report);
    const WordAnalysis result = analyze(static_cast<AnalysisEvents&>(recorder));
    std::size_t eventsEnd = 0;
    if (const std::size_t length = recorder.finish(result, eventsEnd); length != 0)
      keep(set, mark, length, eventsEnd, result.hitCount);
    return result;
  }

 private:
  // 0 marks an empty way; a kept word has its hash's top bits, which the
  // set's place does not use.
  static std::uint16_t markOf(std::uint32_t h) { return static_cast<std::uint16_t>((h >> 16) | 1); }

  // A slot is a set's way: set * cacheWays + way.
  // The words looked up between two looks at how many came back.
  static constexpr std::uint32_t window = 4096;
  void weigh();

  std::uint16_t& markAt(std::size_t slot);
  int find(std::size_t set, const DictKey& key, bool everyForm, std::uint16_t mark) const;
  WordAnalysis replay(int slot, AnalysisEvents& report);
  std::size_t startRecord(const DictKey& key, bool everyForm);
  void keep(std::size_t set, std::uint16_t mark, std::size_t length, std::size_t eventsEnd, int hitCount);
  std::uint32_t place(std::size_t length);
  void forgetOldest();
  std::size_t age(std::uint32_t at) const;  // 0 for the oldest record

  std::size_t setMask_;
  std::size_t ringBytes_;
  // What a lookup reads first, apart from the rest: on a text of ever new
  // words each word is a miss, and the marks of a vocabulary's words, two
  // bytes each, stay near the processor where the places would not. Beside
  // them the marks of words seen once, one of each eight in a set.
  struct alignas(32) Set {
    std::array<std::uint16_t, cacheWays> marks{};
    std::array<std::uint16_t, cacheWays> seen{};
  };
  std::unique_ptr<Set[]> sets_;
  std::unique_ptr<std::uint32_t[]> at_;  // each record's place in the ring
  std::unique_ptr<unsigned char[]> ring_;
  // The live records are the used_ bytes from tail_ on, to head_, around the end.
  std::size_t head_ = 0;
  std::size_t tail_ = 0;
  std::size_t used_ = 0;
  std::uint32_t lookups_ = 0;  // since the last look
  std::uint32_t found_ = 0;    // of them
  bool keepFirstSight_ = true;
  alignas(64) std::array<unsigned char, maxRecordBytes> scratch_{};
};

}  // namespace translator
