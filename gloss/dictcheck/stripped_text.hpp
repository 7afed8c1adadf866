// A text made ready for the analysis as the shipped job makes it: in
// windows-1256 whatever its encoding, and stripped of its marks by
// replacer's engine with a strip table read as data.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.hpp"

namespace gloss {

// Whether the text as a whole is UTF-8 that holds Arabic letters.
bool looksLikeUtf8(std::string_view bytes);

// The windows-1256 form of a UTF-8 text: a hamza or madda sign after the
// letter it sits on becomes the one letter windows-1256 has for the pair;
// everything else goes through appendWindows1256.
std::string windows1256FromUtf8(std::string_view utf8);

// Runs text through replacer's engine with the replacement table at
// tablePath; false, with the reason, when the table does not load.
bool stripWithTable(platform::FileSystem& fs, const std::string& tablePath, std::string& text,
                    std::string& reason);

}  // namespace gloss
