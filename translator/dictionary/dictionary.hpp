// Loading slovarh.txt: the entries, their sort and the collision check.
#pragma once

#include <string>
#include <string_view>

#include "translator/dictionary/table.hpp"

namespace platform {
struct Env;
}

namespace translator {

inline constexpr std::string_view dictionaryFile = "slovarh.txt";

// Fills d from dataDir's slovarh.txt, sorts it by word and tags and reports
// colliding entries on the console; a damaged line or an entry past the
// capacity stops the run after the wait for Enter.
void loadDictionary(platform::Env& env, const std::string& dataDir, Dictionary& d);

}  // namespace translator
