// Words analysed once and reported again from what was kept: a text uses the
// same words over and over, and the analysis of a word depends on nothing
// but the word and the tables. The cache is a layer around the engine's
// analysis of a word: the first time it records what the analysis reports
// and what it leaves, the next times it plays both back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "translator/dictionary/table.hpp"
#include "translator/rules/analysis_events.hpp"
#include "translator/rules/engine.hpp"

namespace translator {

inline constexpr int cachedWords = 16384;  // records, eight to a set
inline constexpr int cacheWays = 8;
// The bytes a record keeps of a word's events and of what its analysis left:
// four lines of the usual size, as many as a debug run's short words have.
inline constexpr std::size_t cachedBytes = 176;

// One word's kept analysis: its events packed one after the other (an
// analysis line is 20 bytes and its form's word and tags), then the
// entries it reported. Only analyses that fit are kept.
struct alignas(64) CachedRecord {  // its head, which every use reads or writes, in one cache line
  DictKey key;
  bool everyForm = false;
  std::uint8_t eventBytes = 0;  // where the events end and the entries begin
  std::uint8_t length = 0;
  std::array<unsigned char, cachedBytes> bytes{};
};

// Passes a word's events on and packs them into its record as long as they fit.
class AnalysisRecorder final : public AnalysisEvents {
 public:
  AnalysisRecorder(CachedRecord& record, AnalysisEvents& next) : record_(record), next_(next) {}
  void analysis(const AnalysisLine& line) override;
  void notice(const Notice& notice) override;
  // Whether the record is complete: every event fit, the entries too, and
  // the analysis went to its end.
  bool finish(const WordAnalysis& result);

 private:
  unsigned char* room(std::size_t n);

  CachedRecord& record_;
  AnalysisEvents& next_;
  bool fits_ = true;
};

// Eight records to each set a hash of the word picks: a new word pushes out
// the one of the set used longest ago, so the memory stays the same
// whatever the length of the text. A cache starts empty, and belongs to one
// set of loaded tables.
class AnalysisCache {
 public:
  // What analyze(report) reports and gives back for key: the kept analysis
  // when there is one, else analyze's, kept when it fits.
  template <typename Analyze>
  WordAnalysis analyze(const DictKey& key, bool everyForm, AnalysisEvents& report, Analyze analyze) {
    const std::uint32_t h = wordHash(key.word);
    if (const int kept = find(key, everyForm, h); kept >= 0) return replay(kept, report);
    const int room = makeRoom(key, everyForm, h);
    AnalysisRecorder recorder(records_[room], report);
    const WordAnalysis result = analyze(static_cast<AnalysisEvents&>(recorder));
    if (recorder.finish(result)) sets_[room / cacheWays].marks[room % cacheWays] = markOf(h);
    return result;
  }

 private:
  static constexpr int sets = cachedWords / cacheWays;
  static_assert((sets & (sets - 1)) == 0);

  // 0 marks an empty record; a kept one has its word's hash bits from the
  // top, which the set's place does not use.
  static std::uint16_t markOf(std::uint32_t h) { return static_cast<std::uint16_t>((h >> 16) | 1); }
  static int setOf(std::uint32_t h) { return static_cast<int>(h & (sets - 1)); }

  int find(const DictKey& key, bool everyForm, std::uint32_t h);
  WordAnalysis replay(int record, AnalysisEvents& report) const;
  int makeRoom(const DictKey& key, bool everyForm, std::uint32_t h);

  // What find and makeRoom look at of a set, apart from the records and in
  // one cache line: on a text of ever new words each word is a miss, and
  // the lines it touches are most of what the miss costs.
  struct alignas(64) Set {
    std::array<std::uint16_t, cacheWays> marks{};
    // Of the records of a set, the one used longest ago makes room.
    std::array<std::uint32_t, cacheWays> lastUse{};
  };

  std::uint32_t uses_ = 0;
  std::array<Set, sets> sets_{};
  std::array<CachedRecord, cachedWords> records_{};
};

}  // namespace translator
