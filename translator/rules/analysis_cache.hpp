// Words analysed once and written again from what was kept: a text uses
// the same words over and over, and each of them gives the same lines.
#pragma once

#include <cstdint>
#include <string_view>

#include "translator/state.hpp"

namespace translator {

// The lines the engine writes on standard output, which a record notes by number.
enum class EngineLine : std::uint8_t { literalTemplate, guard };

std::string_view engineLineText(EngineLine line);

void clearCache(AnalysisCache& cache);

// The place where key's analysis is kept, if it is: the first of its two records.
int cachePlace(const DictKey& key);

// When the analysis of key from a fresh engine state is kept at its place:
// writes it again, sets the engine state and the counts as the analysis left
// them, and returns true.
bool replayCached(TranslatorState& s, int place, const DictKey& key);

// Notes what the analysis of key writes from now on, until finishRecording,
// in the record at its place that was used longer ago.
void startRecording(TranslatorState& s, int place, const DictKey& key);
void recordPage(TranslatorState& s, std::string_view bytes);
void recordConsoleLine(TranslatorState& s, EngineLine line);
// Keeps the record when it fit.
void finishRecording(TranslatorState& s);

}  // namespace translator
