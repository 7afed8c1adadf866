#include "translator/rules/analysis_cache.hpp"

namespace translator {

namespace {

// The place where key's analysis is kept, if it is: the first of its two records.
int placeOf(const DictKey& key) {
  // The tags are most often those of every word of the text: the word decides.
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < key.word.size(); ++i) h = (h ^ key.word.byte(i)) * 16777619u;
  return static_cast<int>(((h * 0x9E3779B1u) >> 16) % (cachedWords / 2)) * 2;
}

}  // namespace

CachedEvent* AnalysisRecorder::nextEvent() {
  if (!fits_ || word_.eventCount == cachedEvents) {
    fits_ = false;
    return nullptr;
  }
  return &analysis_.events[word_.eventCount++];
}

void AnalysisRecorder::analysis(const AnalysisLine& line) {
  next_.analysis(line);
  if (CachedEvent* e = nextEvent()) {
    e->isNotice = false;
    e->mark = line.mark;
    e->level = static_cast<std::uint8_t>(line.level);
    e->rule = line.rule;
    e->entry = line.entry;
    e->form = line.form;
    e->translation = line.translation;
  }
}

void AnalysisRecorder::notice(const Notice& notice) {
  next_.notice(notice);
  if (CachedEvent* e = nextEvent()) {
    e->isNotice = true;
    e->notice = notice.kind;
  }
}

void AnalysisRecorder::finish(const WordAnalysis& result) {
  if (!fits_ || result.unknownProcedure) return;
  analysis_.result = result;
  word_.used = true;
}

int AnalysisCache::find(const DictKey& key, bool everyForm) {
  const int place = placeOf(key);
  for (int way = place; way < place + 2; ++way) {
    CachedWord& c = words_[way];
    if (c.used && c.everyForm == everyForm && sameWord(c.key.word, key.word) &&
        sameTags(c.key.tags, key.tags)) {
      c.lastUse = ++uses_;
      return way;
    }
  }
  return -1;
}

WordAnalysis AnalysisCache::replay(int record, Report& report) const {
  const CachedAnalysis& kept = analyses_[record];
  for (std::size_t i = 0; i < words_[record].eventCount; ++i) {
    const CachedEvent& e = kept.events[i];
    if (e.isNotice) {
      report.notice({e.notice, 0, {}});
    } else {
      report.analysis({e.level, e.mark, e.rule, e.form, e.entry, e.translation});
    }
  }
  return kept.result;
}

int AnalysisCache::makeRoom(const DictKey& key, bool everyForm) {
  const int place = placeOf(key);
  const int way = words_[place + 1].lastUse < words_[place].lastUse ? place + 1 : place;
  CachedWord& r = words_[way];
  r.used = false;
  r.lastUse = ++uses_;
  r.key = key;
  r.everyForm = everyForm;
  r.eventCount = 0;
  return way;
}

}  // namespace translator
