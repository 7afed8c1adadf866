// The rule loader's console lines, exactly as users and their scripts see
// them.
#pragma once

#include <string_view>

namespace translator {

inline constexpr std::string_view ruleCountPrefix = "n_pravil=";
inline constexpr std::string_view suspiciousRulePrefix = "podozr. prawilo: /";
inline constexpr std::string_view rulesFullLine = "Prawila perepolneny: bolee 200 prawil !!!";

}  // namespace translator
