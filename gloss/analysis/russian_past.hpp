// The Russian past tense of a verb, made from its infinitive as a
// dictionary gives it: -ть to -л, -ла, -ли (-лся, -лась, -лись for a
// reflexive verb), with the verbs whose past is made otherwise written out
// (идти: шёл, мочь: мог, умереть: умер, нести: нёс, ...), each with its
// prefixed forms (прийти: пришёл, помочь: помог).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gloss {

// The past tense has a form for each gender in the singular and one for the
// plural; the neuter is not needed to gloss an Arabic verb.
enum class PastForm : std::uint8_t { masculine, feminine, plural };

// Whether word ends as a Russian infinitive: -ть, -ти, -чь, or one of them
// with -ся or -сь.
bool isInfinitive(std::string_view word);

// The past tense of infinitive in form; empty when infinitive is not an
// infinitive whose past is known (an -ти or -чь verb off the written list).
std::string russianPast(std::string_view infinitive, PastForm form);

}  // namespace gloss
