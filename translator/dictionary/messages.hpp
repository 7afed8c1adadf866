// The dictionary loader's console lines, exactly as users and their scripts
// see them.
#pragma once

#include <string_view>

namespace translator {

inline constexpr std::string_view dictCountPrefix = "n_slov=";
inline constexpr std::string_view dictSortedLine = "Otsortir. slovarh.";
inline constexpr std::string_view dictCollisionLine = "W dann. wersii treb. ob'ed. w odnu statx; !";
inline constexpr std::string_view dictCheckedLine = "Prowerili nesowpadenie slow.";
inline constexpr std::string_view dictFullLine = "Slowarx perepolnen: bolee 500 statej !!!";
inline constexpr std::string_view dictShortLinePrefix = "podozr. stroka slowarq: /";

}  // namespace translator
