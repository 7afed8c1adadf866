#include "translator/rules/analysis_cache.hpp"

#include <cstring>

namespace translator {

namespace {

// The kinds of packed event.
constexpr unsigned char lineEvent = 0;
constexpr unsigned char noticeEvent = 1;

// An analysis line packed: kind, mark, level, rule, entry, the translation's
// address and length, then the form's word and tags, each its length and bytes.
constexpr std::size_t lineHead = 3 + 4 + 4 + sizeof(const char*) + 1;

template <typename T>
unsigned char* put(unsigned char* p, const T& v) {
  std::memcpy(p, &v, sizeof v);
  return p + sizeof v;
}

template <typename T>
const unsigned char* get(const unsigned char* p, T& v) {
  std::memcpy(&v, p, sizeof v);
  return p + sizeof v;
}

template <std::size_t N>
unsigned char* putString(unsigned char* p, const ShortString<N>& s) {
  *p++ = static_cast<unsigned char>(s.size());
  if (!s.empty()) std::memcpy(p, s.data(), s.size());
  return p + s.size();
}

template <std::size_t N>
const unsigned char* getString(const unsigned char* p, ShortString<N>& s) {
  const std::size_t n = *p++;
  s.assign({reinterpret_cast<const char*>(p), n});
  return p + n;
}

}  // namespace

unsigned char* AnalysisRecorder::room(std::size_t n) {
  if (!fits_ || cachedBytes - record_.length < n) {
    fits_ = false;
    return nullptr;
  }
  unsigned char* p = record_.bytes.data() + record_.length;
  record_.length = static_cast<std::uint8_t>(record_.length + n);
  return p;
}

void AnalysisRecorder::analysis(const AnalysisLine& line) {
  next_.analysis(line);
  if (line.translation.size() > 255 || line.level > 255) fits_ = false;  // more than a record keeps
  if (unsigned char* p = room(lineHead + 2 + line.form.word.size() + line.form.tags.size())) {
    *p++ = lineEvent;
    *p++ = static_cast<unsigned char>(line.mark);
    *p++ = static_cast<unsigned char>(line.level);
    p = put(p, static_cast<std::int32_t>(line.rule));
    p = put(p, static_cast<std::int32_t>(line.entry));
    p = put(p, line.translation.data());
    *p++ = static_cast<unsigned char>(line.translation.size());
    p = putString(p, line.form.word);
    putString(p, line.form.tags);
  }
}

void AnalysisRecorder::notice(const Notice& notice) {
  next_.notice(notice);
  if (unsigned char* p = room(2)) {
    p[0] = noticeEvent;
    p[1] = static_cast<unsigned char>(notice.kind);
  }
}

bool AnalysisRecorder::finish(const WordAnalysis& result) {
  if (result.unknownProcedure) return false;
  record_.eventBytes = record_.length;
  if (unsigned char* p = room(1 + sizeof(std::int32_t) * static_cast<std::size_t>(result.hitCount))) {
    *p++ = static_cast<unsigned char>(result.hitCount);
    for (int i = 0; i < result.hitCount; ++i) p = put(p, result.hits[i]);
  }
  return fits_;
}

int AnalysisCache::find(const DictKey& key, bool everyForm, std::uint32_t h) {
  Set& set = sets_[static_cast<std::size_t>(setOf(h))];
  const std::uint16_t mark = markOf(h);
  for (int way = 0; way < cacheWays; ++way) {
    if (set.marks[way] != mark) continue;
    const int record = setOf(h) * cacheWays + way;
    const CachedRecord& c = records_[record];
    if (c.everyForm == everyForm && sameWord(c.key.word, key.word) && sameTags(c.key.tags, key.tags)) {
      set.lastUse[way] = ++uses_;
      return record;
    }
  }
  return -1;
}

WordAnalysis AnalysisCache::replay(int record, AnalysisEvents& report) const {
  const CachedRecord& kept = records_[record];
  const unsigned char* p = kept.bytes.data();
  const unsigned char* const events = p + kept.eventBytes;
  DictKey form;
  while (p != events) {
    if (p[0] == noticeEvent) {
      report.notice({static_cast<NoticeKind>(p[1]), {}});
      p += 2;
      continue;
    }
    const Mark mark = static_cast<Mark>(p[1]);
    const int level = p[2];
    std::int32_t rule = 0;
    std::int32_t entry = 0;
    const char* translation = nullptr;
    p = get(p + 3, rule);
    p = get(p, entry);
    p = get(p, translation);
    const std::size_t translationLength = *p++;
    p = getString(p, form.word);
    p = getString(p, form.tags);
    report.analysis({level, mark, rule, form, entry, {translation, translationLength}});
  }
  WordAnalysis result;
  result.hitCount = *p++;
  for (int i = 0; i < result.hitCount; ++i) p = get(p, result.hits[i]);
  return result;
}

int AnalysisCache::makeRoom(const DictKey& key, bool everyForm, std::uint32_t h) {
  Set& set = sets_[static_cast<std::size_t>(setOf(h))];
  int way = 0;
  for (int w = 0; w < cacheWays; ++w) {
    if (set.marks[w] == 0) {
      way = w;
      break;
    }
    if (set.lastUse[w] < set.lastUse[way]) way = w;
  }
  set.marks[way] = 0;
  set.lastUse[way] = ++uses_;
  const int record = setOf(h) * cacheWays + way;
  CachedRecord& r = records_[record];
  r.key = key;
  r.everyForm = everyForm;
  r.eventBytes = 0;
  r.length = 0;
  return record;
}

}  // namespace translator
