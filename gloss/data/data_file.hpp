// Whole data files read through the platform's checked reading, with a
// failure as a value rather than a stop, and the translator's text lines
// cut from bytes already in memory.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/file_system.hpp"
#include "platform/short_string.hpp"

namespace gloss {

// Reads the file at path into bytes; 0, or the DOS code of the failure.
int readWholeFile(platform::FileSystem& fs, const std::string& path, std::string& bytes);

// The last failure of this thread's host calls, which gave code, in words
// (platform/failure_text.hpp): called right after the call that failed.
std::string failureReason(int code);

// Calls each(line number, line) for the lines of a translator text file
// (CR, LF or CR LF; the first 255 bytes; a byte 26 where a line would begin
// ends the file), cut by the translator's own line reader so the format has
// one reading. It reads the bytes in memory, which cannot fail, so the
// reader never stops the run.
void forEachTextLine(std::string_view bytes,
                     const std::function<void(int, const platform::ShortString<255>&)>& each);

}  // namespace gloss
