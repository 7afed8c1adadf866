/*
 * An append-only hash table with linear probing: each used slot leads to a record, which says
 * where the form, display and readings lie in two shared arrays. Nothing is removed, so a probe
 * can stop at the first empty slot. The views find gives out point into those arrays and may
 * dangle after the next successful add.
 */
#include "gloss/page/written_details.hpp"

#include <bit>
#include <cstring>

namespace gloss {

// For 3 forms, bit_ceil(6) gives 8 slots and the key budget is 12; at least half the slots stay
// empty, so slotOf's endless loop ends.
WrittenDetails::WrittenDetails(std::size_t forms, std::size_t bytes)
    : capacity_(forms), byteBudget_(bytes), keyBudget_(4 * forms), slots_(std::bit_ceil(2 * forms)) {}

std::size_t WrittenDetails::slotOf(std::string_view form, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
    if (slots_[s] == 0) return s;
    const Record& r = records_[slots_[s] - 1];
    // Sizes are compared before the bytes, so memcmp stays within both forms.
    if (r.hash == hash && r.formSize == form.size() &&
        std::memcmp(bytes_.data() + r.at, form.data(), form.size()) == 0)
      return s;
  }
}

bool WrittenDetails::find(std::string_view form, std::uint64_t hash, Written& written) const {
  const std::size_t s = slotOf(form, hash);
  if (slots_[s] == 0) return false;
  const Record& r = records_[slots_[s] - 1];
  const char* at = bytes_.data() + r.at + r.formSize;
  written.id = r.id;
  written.display = std::string_view(at, r.displaySize);
  written.readings = {keys_.data() + r.keysAt, r.readings};
  return true;
}

bool WrittenDetails::add(std::string_view form, std::uint64_t hash, std::string_view display,
                         std::span<const std::uint32_t> readings, std::uint32_t id) {
  if (records_.size() >= capacity_ || form.size() > 0xFFFF || display.size() > 0xFFFF ||
      readings.size() > 0xFFFF)
    return false;
  const std::size_t text = form.size() + display.size();
  // Subtracting from the budget cannot wrap, as neither array outgrows its own: with 8 of 10 bytes
  // used, 3 more are refused.
  if (text > byteBudget_ - bytes_.size() || readings.size() > keyBudget_ - keys_.size()) return false;
  const std::size_t s = slotOf(form, hash);
  if (slots_[s] != 0) return false;
  // Both offsets are taken before the inserts below move the ends.
  records_.push_back({hash, static_cast<std::uint32_t>(bytes_.size()),
                      static_cast<std::uint32_t>(keys_.size()), id, static_cast<std::uint16_t>(form.size()),
                      static_cast<std::uint16_t>(display.size()),
                      static_cast<std::uint16_t>(readings.size())});
  bytes_.insert(bytes_.end(), form.begin(), form.end());
  bytes_.insert(bytes_.end(), display.begin(), display.end());
  keys_.insert(keys_.end(), readings.begin(), readings.end());
  slots_[s] = static_cast<std::uint32_t>(records_.size());
  return true;
}

}  // namespace gloss
