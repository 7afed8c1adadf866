#include "gloss/page/written_details.hpp"

#include <bit>
#include <cstring>

namespace gloss {

WrittenDetails::WrittenDetails(std::size_t forms, std::size_t bytes)
    : capacity_(forms),
      byteBudget_(bytes),
      bytes_(new char[bytes]),
      keyBudget_(4 * forms),
      keys_(new std::uint32_t[4 * forms]),
      slots_(std::bit_ceil(2 * forms + 1)) {
  records_.reserve(forms);
}

std::size_t WrittenDetails::slotOf(std::string_view form, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
    if (slots_[s] == 0) return s;
    const Record& r = records_[slots_[s] - 1];
    if (r.hash == hash && r.formSize == form.size() &&
        std::memcmp(bytes_.get() + r.at, form.data(), form.size()) == 0)
      return s;
  }
}

bool WrittenDetails::find(std::string_view form, std::uint64_t hash, Written& written) const {
  const std::size_t s = slotOf(form, hash);
  if (slots_[s] == 0) return false;
  const Record& r = records_[slots_[s] - 1];
  const char* at = bytes_.get() + r.at + r.formSize;
  written.id = r.id;
  written.display = std::string_view(at, r.displaySize);
  written.readings = {keys_.get() + r.keysAt, r.readings};
  return true;
}

bool WrittenDetails::add(std::string_view form, std::uint64_t hash, std::string_view display,
                         std::span<const std::uint32_t> readings, std::uint32_t id) {
  if (records_.size() >= capacity_ || form.size() > 0xFFFF || display.size() > 0xFFFF ||
      readings.size() > 0xFFFF)
    return false;
  const std::size_t text = form.size() + display.size();
  if (text > byteBudget_ - used_ || readings.size() > keyBudget_ - keysUsed_) return false;
  const std::size_t s = slotOf(form, hash);
  if (slots_[s] != 0) return false;
  char* at = bytes_.get() + used_;
  std::memcpy(at, form.data(), form.size());
  if (!display.empty()) std::memcpy(at + form.size(), display.data(), display.size());
  if (!readings.empty()) std::memcpy(keys_.get() + keysUsed_, readings.data(), 4 * readings.size());
  records_.push_back({hash, static_cast<std::uint32_t>(used_), static_cast<std::uint32_t>(keysUsed_), id,
                      static_cast<std::uint16_t>(form.size()), static_cast<std::uint16_t>(display.size()),
                      static_cast<std::uint16_t>(readings.size())});
  slots_[s] = static_cast<std::uint32_t>(records_.size());
  used_ += text;
  keysUsed_ += readings.size();
  return true;
}

}  // namespace gloss
