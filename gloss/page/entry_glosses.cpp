/*
 * Glosses lie end to end in one pool; a new one is escaped straight into the caller's string and
 * copied from there, so one that does not fit is still shown.
 */
#include "gloss/page/entry_glosses.hpp"

#include <cstring>

#include "gloss/page/html_text.hpp"

namespace gloss {

EntryGlosses::EntryGlosses(const Tables& tables, GlossText glossText, std::size_t budget)
    : tables_(tables),
      glossText_(std::move(glossText)),
      budget_(budget),
      pool_(new char[budget]),
      at_(static_cast<std::size_t>(tables.dictionary.n_slov) + 1),
      size_(at_.size()) {}

void EntryGlosses::append(int entry, std::string& out) {
  const auto e = static_cast<std::size_t>(entry);
  if (at_[e] != 0) {
    out.append(pool_.get() + at_[e] - 1, size_[e]);
    return;
  }
  const std::size_t from = out.size();
  appendEscaped(glossText_(tables_.translation(entry)), out);
  const std::size_t n = out.size() - from;
  // used_ never passes budget_, so the difference cannot wrap; a shorter gloss may still fit
  // later.
  if (n > budget_ - used_) return;
  std::memcpy(pool_.get() + used_, out.data() + from, n);
  at_[e] = static_cast<std::uint32_t>(used_ + 1);
  size_[e] = static_cast<std::uint32_t>(n);
  used_ += n;
}

}  // namespace gloss
