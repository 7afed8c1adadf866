// Words analysed once and reported again from what was kept: a text uses the
// same words over and over, and the analysis of a word depends on nothing
// but the word and the tables. The cache is a layer around the engine's
// analysis of a word: the first time it records what the analysis reports
// and what it leaves, the next times it plays both back.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "translator/dictionary/table.hpp"
#include "translator/report.hpp"
#include "translator/rules/engine.hpp"

namespace translator {

inline constexpr int cachedWords = 4096;  // two to a place
inline constexpr int cachedEvents = 4;

// One analysis line or notice of a word's analysis, as it was reported.
struct CachedEvent {
  std::string_view translation;  // into the loaded dictionary, which stays as it is for the run
  std::int32_t rule = 0;
  std::int32_t entry = 0;
  DictKey form;
  bool isNotice = false;
  NoticeKind notice = NoticeKind::analysisLimit;
  Mark mark = Mark::found;
  std::uint8_t level = 0;
};

// Which word a record holds: looked at for every word, so kept apart from
// the record's events, which only a word found needs.
struct CachedWord {
  DictKey key;
  bool used = false;
  bool everyForm = false;
  std::uint8_t eventCount = 0;
  std::uint32_t lastUse = 0;  // of the two at a place, the one used longer ago makes room
};

// A word's analysis: its events in their order and what it left. Only
// analyses whose events fit a record are kept.
struct CachedAnalysis {
  WordAnalysis result;
  std::array<CachedEvent, cachedEvents> events{};
};

// Passes a word's events on and notes them in its record as long as they fit.
class AnalysisRecorder final : public Report {
 public:
  AnalysisRecorder(CachedWord& word, CachedAnalysis& analysis, Report& next)
      : word_(word), analysis_(analysis), next_(next) {}
  void separator(char byte) override { next_.separator(byte); }
  void word(std::string_view gathered, const ShortString<25>& coded) override { next_.word(gathered, coded); }
  void analysis(const AnalysisLine& line) override;
  void notice(const Notice& notice) override;
  // Keeps the record when every event fit and the analysis went to its end.
  void finish(const WordAnalysis& result);

 private:
  CachedEvent* nextEvent();

  CachedWord& word_;
  CachedAnalysis& analysis_;
  Report& next_;
  bool fits_ = true;
};

// Two records to each place a hash of the word picks: a new word pushes out
// the one of the two used longer ago, so the memory stays the same whatever
// the length of the text. A cache starts empty, and belongs to one set of
// loaded tables.
class AnalysisCache {
 public:
  // What analyze(report) reports and gives back for key: the kept analysis
  // when there is one, else analyze's, kept when it fits.
  template <typename Analyze>
  WordAnalysis analyze(const DictKey& key, bool everyForm, Report& report, Analyze analyze) {
    if (const int kept = find(key, everyForm); kept >= 0) return replay(kept, report);
    const int room = makeRoom(key, everyForm);
    AnalysisRecorder recorder(words_[room], analyses_[room], report);
    const WordAnalysis result = analyze(static_cast<Report&>(recorder));
    recorder.finish(result);
    return result;
  }

 private:
  int find(const DictKey& key, bool everyForm);
  WordAnalysis replay(int record, Report& report) const;
  int makeRoom(const DictKey& key, bool everyForm);

  std::uint32_t uses_ = 0;
  std::array<CachedWord, cachedWords> words_{};
  std::array<CachedAnalysis, cachedWords> analyses_{};
};

}  // namespace translator
