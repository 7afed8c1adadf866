#include "gloss/data/load_report.hpp"

namespace gloss {

std::string Diagnostic::text() const {
  std::string out = file;
  if (line > 0) {
    out.push_back(':');
    out.append(std::to_string(line));
  }
  out.append(isWarning() ? ": warning: " : ": ");
  out.append(reason);
  return out;
}

bool LoadReport::ok() const {
  for (const Diagnostic& d : diagnostics) {
    if (!d.isWarning()) return false;
  }
  return true;
}

int LoadReport::count(Problem p) const {
  int n = 0;
  for (const Diagnostic& d : diagnostics) n += d.problem == p ? 1 : 0;
  return n;
}

}  // namespace gloss
