// Writes the generated job into a folder: arab0.r, arab1.r, slovarh.txt,
// pravila.txt and text.txt; prints the number of words of the text.
//   make_corpus FOLDER [BYTES]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/translator/corpus.hpp"

namespace {

bool writeFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_corpus FOLDER [BYTES]\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  const std::size_t bytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1000000;
  const bench::Corpus c = bench::makeCorpus(bytes);
  const bool ok = writeFile(dir + "arab0.r", c.arab0) && writeFile(dir + "arab1.r", c.arab1) &&
                  writeFile(dir + "slovarh.txt", c.slovarh) && writeFile(dir + "pravila.txt", c.pravila) &&
                  writeFile(dir + "text.txt", c.text);
  if (!ok) {
    std::perror(dir.c_str());
    return 1;
  }
  std::printf("%ld\n", c.words);
  return 0;
}
