// The translator's console lines, exactly as users and their scripts see them.
#pragma once

#include <string_view>

namespace translator {

inline constexpr std::string_view usageLine = "Obr.: progr infile outfile [/otlad].";
inline constexpr std::string_view sameFileLine = "Whodnoj i wyhodnoj fajl odin !!!";
inline constexpr std::string_view codeTableStopLine = "!!!";

inline constexpr std::string_view dictCountPrefix = "n_slov=";
inline constexpr std::string_view dictSortedLine = "Otsortir. slovarh.";
inline constexpr std::string_view dictCollisionLine = "W dann. wersii treb. ob'ed. w odnu statx; !";
inline constexpr std::string_view dictCheckedLine = "Prowerili nesowpadenie slow.";
inline constexpr std::string_view dictFullLine = "Slowarx perepolnen: bolee 500 statej !!!";
inline constexpr std::string_view dictShortLinePrefix = "podozr. stroka slowarq: /";

inline constexpr std::string_view ruleCountPrefix = "n_pravil=";
inline constexpr std::string_view suspiciousRulePrefix = "podozr. prawilo: /";
inline constexpr std::string_view rulesFullLine = "Prawila perepolneny: bolee 200 prawil !!!";

inline constexpr std::string_view lineStopSuffix = "/ !!!";

inline constexpr std::string_view analysisLimitLine = "analyzeForm: predel razbora !!!";
inline constexpr std::string_view literalTemplateLine = "podozr. prawilo !!!";
inline constexpr std::string_view unknownProcedurePrefix = "apply: neizw. procedura:/";

}  // namespace translator
