// Where gloss finds its data: a folder given on the command line, or the
// one installed with it, ../share/<project>/ from the folder of its own
// executable (the build keeps the same layout), never a path fixed when it
// was built.
#pragma once

#include <string>

#include "gloss/data/analysis_tables.hpp"
#include "platform/file_system.hpp"

namespace gloss {

inline constexpr const char* largeDictionaryName = "slovarh-large.txt";
inline constexpr const char* translatorDictionaryName = "slovarh.txt";
inline constexpr const char* stripTableName = "1256-strip.zam";

// The data folder of the program at ownPath, ending with "/".
std::string installedDataDir(const std::string& ownPath);

// The files of the folder dir: its large dictionary when it has one, else
// its slovarh.txt, unless dictionary names a file (its format is told when
// it is loaded).
DataFiles chooseDataFiles(platform::FileSystem& fs, std::string dir, const std::string& dictionary);

// The expressions file of a run: given names it (none: no file), else the
// folder dir's expressions.txt when it has one; empty for none.
std::string chooseExpressionsFile(platform::FileSystem& fs, const std::string& dir, const std::string& given);

}  // namespace gloss
