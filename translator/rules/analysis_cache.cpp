#include "translator/rules/analysis_cache.hpp"

#include <cstring>

#include "translator/rules/procedures.hpp"

namespace translator {

std::string_view engineLineText(EngineLine line) {
  return line == EngineLine::guard ? "analyzeForm: predel razbora !!!" : literalTemplateLine;
}

void clearCache(AnalysisCache& cache) {
  for (CachedAnalysis& c : cache.words) {
    c.used = false;
    c.lastUse = 0;
  }
  cache.uses = 0;
}

int cachePlace(const DictKey& key) {
  // The tags are most often those of every word of the text: the word decides.
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < key.word.size(); ++i) h = (h ^ key.word.byte(i)) * 16777619u;
  return static_cast<int>(((h * 0x9E3779B1u) >> 16) % (cachedWords / 2)) * 2;
}

bool replayCached(TranslatorState& s, int place, const DictKey& key) {
  CachedAnalysis* found = nullptr;
  for (int way = place; way < place + 2 && found == nullptr; ++way) {
    CachedAnalysis& c = s.analysisCache.words[way];
    if (c.used && c.debugMode == s.debugMode && c.key.word == key.word && c.key.tags == key.tags) found = &c;
  }
  if (found == nullptr) return false;
  CachedAnalysis& c = *found;
  c.lastUse = ++s.analysisCache.uses;
  std::size_t written = 0;
  for (std::size_t i = 0; i < c.consoleCount; ++i) {
    s.outPage->write({c.page.data() + written, c.consoleAt[i] - written});
    written = c.consoleAt[i];
    s.env.console.line(engineLineText(static_cast<EngineLine>(c.consoleLine[i])));
  }
  s.outPage->write({c.page.data() + written, c.pageLength - written});

  EngineState& e = s.engine;
  for (std::size_t i = 0; i < c.hitCount; ++i) {
    e.hitList[++e.hitCount] = c.hits[i];
    ++s.dictionary.useCount[c.hits[i]];
  }
  if (c.hitCount != 0) s.wordTranslated = true;
  e.formsThisWord = c.forms;
  e.guardReported = c.guardReported;
  return true;
}

void startRecording(TranslatorState& s, int place, const DictKey& key) {
  AnalysisCache& cache = s.analysisCache;
  const int slot = cache.words[place + 1].lastUse < cache.words[place].lastUse ? place + 1 : place;
  EngineState& e = s.engine;
  e.recording = true;
  e.recordFits = true;
  e.recordSlot = slot;
  CachedAnalysis& r = cache.words[slot];
  r.used = false;
  r.lastUse = ++cache.uses;
  r.key = key;
  r.debugMode = s.debugMode;
  r.pageLength = 0;
  r.consoleCount = 0;
}

void recordPage(TranslatorState& s, std::string_view bytes) {
  EngineState& e = s.engine;
  CachedAnalysis& r = s.analysisCache.words[e.recordSlot];
  if (!e.recordFits || bytes.size() > static_cast<std::size_t>(cachedPageBytes - r.pageLength)) {
    e.recordFits = false;
    return;
  }
  std::memcpy(r.page.data() + r.pageLength, bytes.data(), bytes.size());
  r.pageLength = static_cast<std::uint8_t>(r.pageLength + bytes.size());
}

void recordConsoleLine(TranslatorState& s, EngineLine line) {
  EngineState& e = s.engine;
  CachedAnalysis& r = s.analysisCache.words[e.recordSlot];
  if (!e.recordFits || r.consoleCount == cachedConsoleLines) {
    e.recordFits = false;
    return;
  }
  r.consoleAt[r.consoleCount] = r.pageLength;
  r.consoleLine[r.consoleCount] = static_cast<std::uint8_t>(line);
  ++r.consoleCount;
}

void finishRecording(TranslatorState& s) {
  EngineState& e = s.engine;
  e.recording = false;
  if (!e.recordFits) return;
  CachedAnalysis& r = s.analysisCache.words[e.recordSlot];
  r.hitCount = static_cast<std::uint8_t>(e.hitCount);
  for (int i = 0; i < e.hitCount; ++i) r.hits[i] = static_cast<std::int16_t>(e.hitList[i + 1]);
  r.forms = e.formsThisWord;
  r.guardReported = e.guardReported;
  r.used = true;
}

}  // namespace translator
