// The console lines of the run and of the engine's notices, exactly as users
// and their scripts see them. Each loader of a data file has its own beside it.
#pragma once

#include <string_view>

namespace translator {

inline constexpr std::string_view usageLine = "Obr.: progr infile outfile [/otlad].";
inline constexpr std::string_view sameFileLine = "Whodnoj i wyhodnoj fajl odin !!!";
inline constexpr std::string_view codeTableStopLine = "!!!";

inline constexpr std::string_view analysisLimitLine = "analyzeForm: predel razbora !!!";
inline constexpr std::string_view literalTemplateLine = "podozr. prawilo !!!";
inline constexpr std::string_view unknownProcedurePrefix = "apply: neizw. procedura:/";

}  // namespace translator
