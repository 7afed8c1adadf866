/*
 * Builds the paths of a run's data files, asking the file system only whether a default file is
 * there, so a pipe named as the dictionary is still unread when loadTables opens it.
 */
#include "gloss/data/data_folder.hpp"

#include "gloss/data/expression_list.hpp"

namespace gloss {

std::string installedDataDir(const std::string& ownPath) {
  const std::size_t slash = ownPath.find_last_of('/');
  // The slash is kept: "/opt/bin/gloss" gives "/opt/bin/", and a bare name gives "./".
  const std::string bin = slash == std::string::npos ? std::string("./") : ownPath.substr(0, slash + 1);
  return bin + GLOSS_DATA_FROM_BIN + "/";
}

DataFiles chooseDataFiles(platform::FileSystem& fs, std::string dir, const std::string& dictionary) {
  // An empty dir stays empty; a slash added to it would point at the root.
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  DataFiles files;
  files.dir = dir;
  platform::FileId id;
  if (!dictionary.empty()) {
    // Taken as given, neither joined to dir nor looked up.
    files.dictionary = dictionary;
  } else if (fs.identify(dir + largeDictionaryName, id)) {
    files.dictionary = dir + largeDictionaryName;
  } else {
    files.dictionary = dir + translatorDictionaryName;
  }
  return files;
}

std::string chooseExpressionsFile(platform::FileSystem& fs, const std::string& dir,
                                  const std::string& given) {
  if (given == "none") return {};
  if (!given.empty()) return given;
  std::string path = dir;
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path += expressionsName;
  platform::FileId id;
  return fs.identify(path, id) ? path : std::string();
}

}  // namespace gloss
