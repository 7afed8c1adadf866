#include "translator/rules/analysis_cache.hpp"

#include <bit>
#include <cstring>

namespace translator {

namespace {

// The kinds of packed event.
constexpr unsigned char lineEvent = 0;
constexpr unsigned char noticeEvent = 1;

// An analysis line packed: kind, mark, level, rule (two bytes), entry, the
// translation's address and length, then the form's word and tags, each its
// length and bytes, then the chain of rules, its length and two bytes a rule.
constexpr std::size_t lineHead = 3 + 2 + 4 + sizeof(const char*) + 1;

// A record's head: where in the set it is named (or noPlace for the filler
// at the ring's end), its length, where its events end, whether it holds
// every form, the lengths of the key's word and tags and the entries found;
// then the key's bytes.
constexpr std::uint32_t noPlace = 0xFFFFFFFF;
constexpr std::size_t recordHead = 12;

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

template <typename T>
T at(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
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

constexpr std::size_t roundUp8(std::size_t n) { return (n + 7) & ~std::size_t{7}; }

}  // namespace

// Every word is kept at once while at least one word in eight comes back.
void AnalysisCache::weigh() {
  keepFirstSight_ = found_ >= lookups_ / 8;
  lookups_ = 0;
  found_ = 0;
}

std::uint16_t& AnalysisCache::markAt(std::size_t slot) {
  return sets_[slot / cacheWays].marks[slot % cacheWays];
}

unsigned char* AnalysisRecorder::room(std::size_t n) {
  if (!fits_ || maxRecordBytes - length_ < n + 1 + sizeof(std::int32_t) * hitsCeiling) {
    fits_ = false;  // the entries found would not fit after it
    return nullptr;
  }
  unsigned char* p = buffer_ + length_;
  length_ += n;
  return p;
}

void AnalysisRecorder::analysis(const AnalysisLine& line) {
  next_.analysis(line);
  // More than a record keeps.
  if (line.translation.size() > 255 || line.level > 255 || line.rule < 0 || line.rule > 0xFFFF ||
      line.chain.size() > maxAnalysisDepth)
    fits_ = false;
  for (const int r : line.chain) {
    if (r < 0 || r > 0xFFFF) fits_ = false;
  }
  if (unsigned char* p =
          room(lineHead + 3 + line.form.word.size() + line.form.tags.size() + 2 * line.chain.size())) {
    *p++ = lineEvent;
    *p++ = static_cast<unsigned char>(line.mark);
    *p++ = static_cast<unsigned char>(line.level);
    p = put(p, static_cast<std::uint16_t>(line.rule));
    p = put(p, static_cast<std::int32_t>(line.entry));
    p = put(p, line.translation.data());
    *p++ = static_cast<unsigned char>(line.translation.size());
    p = putString(p, line.form.word);
    p = putString(p, line.form.tags);
    *p++ = static_cast<unsigned char>(line.chain.size());
    for (const int r : line.chain) p = put(p, static_cast<std::uint16_t>(r));
  }
}

void AnalysisRecorder::notice(const Notice& notice) {
  next_.notice(notice);
  if (unsigned char* p = room(2)) {
    p[0] = noticeEvent;
    p[1] = static_cast<unsigned char>(notice.kind);
  }
}

std::size_t AnalysisRecorder::finish(const WordAnalysis& result, std::size_t& eventsEnd) {
  if (result.unknownProcedure || !fits_) return 0;
  eventsEnd = length_;
  unsigned char* p = buffer_ + length_;  // room() left space for them
  for (int i = 0; i < result.hitCount; ++i) p = put(p, result.hits[i]);
  return length_ + sizeof(std::int32_t) * static_cast<std::size_t>(result.hitCount);
}

AnalysisCache::AnalysisCache(std::size_t words, std::size_t bytes)
    : setMask_(words / cacheWays - 1),
      ringBytes_(bytes),
      sets_(std::make_unique<Set[]>(words / cacheWays)),
      at_(new std::uint32_t[words]),      // set with its mark
      ring_(new unsigned char[bytes]) {}  // written before it is read

int AnalysisCache::find(std::size_t set, const DictKey& key, bool everyForm, std::uint16_t mark) const {
  const std::uint16_t* const marks = sets_[set].marks.data();
  unsigned ways = 0;  // those with the word's mark, one bit each
  for (int w = 0; w < cacheWays; ++w) ways |= static_cast<unsigned>(marks[w] == mark) << w;
  for (; ways != 0; ways &= ways - 1) {
    const int slot = static_cast<int>(set * cacheWays) + std::countr_zero(ways);
    const unsigned char* r = ring_.get() + at_[slot];
    const std::size_t n = key.word.size();
    const std::size_t t = key.tags.size();
    if (r[8] == static_cast<unsigned char>(everyForm) && r[9] == n && r[10] == t &&
        std::memcmp(r + recordHead, key.word.data(), n) == 0 &&
        std::memcmp(r + recordHead + n, key.tags.data(), t) == 0)
      return slot;
  }
  return -1;
}

WordAnalysis AnalysisCache::replay(int slot, AnalysisEvents& report) {
  const std::uint32_t place = at_[slot];
  const unsigned char* const record = ring_.get() + place;
  const std::size_t length = at<std::uint16_t>(record + 4);
  const unsigned char* p = record + recordHead + record[9] + record[10];
  const unsigned char* const events = record + at<std::uint16_t>(record + 6);
  DictKey form;
  std::array<int, maxAnalysisDepth> chain;  // filled as far as each line's chain goes
  while (p != events) {
    if (p[0] == noticeEvent) {
      report.notice({static_cast<NoticeKind>(p[1]), {}});
      p += 2;
      continue;
    }
    const Mark mark = static_cast<Mark>(p[1]);
    const int level = p[2];
    std::uint16_t rule = 0;
    std::int32_t entry = 0;
    const char* translation = nullptr;
    p = get(p + 3, rule);
    p = get(p, entry);
    p = get(p, translation);
    const std::size_t translationLength = *p++;
    p = getString(p, form.word);
    p = getString(p, form.tags);
    const std::size_t chainLength = *p++;
    for (std::size_t i = 0; i < chainLength; ++i) {
      std::uint16_t r = 0;
      p = get(p, r);
      chain[i] = r;
    }
    report.analysis(
        {level, mark, rule, form, entry, {translation, translationLength}, {chain.data(), chainLength}});
  }
  WordAnalysis result;
  result.hitCount = record[11];
  for (int i = 0; i < result.hitCount; ++i) p = get(p, result.hits[i]);

  // A word still in use moves away from the end where records are
  // forgotten, once the ring is nearly full.
  if (used_ >= ringBytes_ - ringBytes_ / 4 && age(place) < ringBytes_ / 4) {
    const std::uint16_t mark = markAt(slot);
    std::memcpy(scratch_.data(), record, length);
    const std::uint32_t moved = this->place(length);  // may forget the old copy, and so empty the way
    std::memcpy(ring_.get() + moved, scratch_.data(), length);
    markAt(slot) = mark;
    at_[slot] = moved;
  }
  return result;
}

std::size_t AnalysisCache::startRecord(const DictKey& key, bool everyForm) {
  unsigned char* r = scratch_.data();
  r[8] = static_cast<unsigned char>(everyForm);
  r[9] = static_cast<unsigned char>(key.word.size());
  r[10] = static_cast<unsigned char>(key.tags.size());
  unsigned char* p = r + recordHead;
  if (!key.word.empty()) std::memcpy(p, key.word.data(), key.word.size());
  p += key.word.size();
  if (!key.tags.empty()) std::memcpy(p, key.tags.data(), key.tags.size());
  return recordHead + key.word.size() + key.tags.size();
}

void AnalysisCache::keep(std::size_t set, std::uint16_t mark, std::size_t length, std::size_t eventsEnd,
                         int hitCount) {
  const std::size_t padded = roundUp8(length);
  const std::uint32_t where = place(padded);  // forgets what it must, from this set too
  const std::size_t first = set * cacheWays;
  std::size_t slot = first;
  for (std::size_t s = first; s < first + cacheWays; ++s) {
    if (markAt(s) == 0) {
      slot = s;
      break;
    }
    if (age(at_[s]) < age(at_[slot])) slot = s;
  }
  unsigned char* r = scratch_.data();
  put(r, static_cast<std::uint32_t>(slot));
  put(r + 4, static_cast<std::uint16_t>(padded));
  put(r + 6, static_cast<std::uint16_t>(eventsEnd));
  r[11] = static_cast<unsigned char>(hitCount);
  std::memcpy(ring_.get() + where, r, length);
  markAt(slot) = mark;
  at_[slot] = where;
}

// Room for length bytes at the ring's head, made by forgetting the oldest
// records; a record never runs over the ring's end, where a filler takes
// the bytes left.
std::uint32_t AnalysisCache::place(std::size_t length) {
  for (;;) {
    if (used_ == 0) head_ = tail_ = 0;
    const bool around = used_ != 0 && head_ <= tail_;  // the free bytes are those from head_ to tail_
    if (around) {
      if (tail_ - head_ >= length) break;
      forgetOldest();
    } else if (ringBytes_ - head_ >= length) {
      break;
    } else {
      const std::size_t rest = ringBytes_ - head_;
      if (rest != 0) {
        put(ring_.get() + head_, noPlace);
        put(ring_.get() + head_ + 4, static_cast<std::uint16_t>(rest));
        used_ += rest;
      }
      head_ = 0;
    }
  }
  const std::size_t where = head_;
  head_ += length;
  used_ += length;
  if (head_ == ringBytes_) head_ = 0;
  return static_cast<std::uint32_t>(where);
}

void AnalysisCache::forgetOldest() {
  const unsigned char* r = ring_.get() + tail_;
  const std::uint32_t slot = at<std::uint32_t>(r);
  const std::size_t length = at<std::uint16_t>(r + 4);
  // Unless the word took another record since, or its way another word.
  if (slot != noPlace && markAt(slot) != 0 && at_[slot] == tail_) markAt(slot) = 0;
  tail_ += length;
  used_ -= length;
  if (tail_ == ringBytes_) tail_ = 0;
}

std::size_t AnalysisCache::age(std::uint32_t place) const {
  return place >= tail_ ? place - tail_ : place + ringBytes_ - tail_;
}

}  // namespace translator
