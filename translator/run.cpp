#include "translator/run.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/buffered_io.hpp"
#include "platform/file_system.hpp"
#include "translator/code_table.hpp"
#include "translator/dictionary/dictionary.hpp"
#include "translator/input_bytes.hpp"
#include "translator/messages.hpp"
#include "translator/page.hpp"
#include "translator/rules/rule_file.hpp"
#include "translator/run_log.hpp"
#include "translator/translate_word.hpp"

namespace translator {

namespace {

constexpr std::string_view dataFiles[] = {codeSourceFile, codeTargetFile, dictionaryFile, ruleFile};

// Creating the page empties it; were it one of the files still to be read,
// that file would be lost before a byte of it was read.
bool pageIsAnInput(TranslatorState& s, const std::string& inName, const std::string& pageName) {
  if (platform::sameFile(s.env.fs, pageName, inName)) return true;
  for (const std::string_view name : dataFiles) {
    if (platform::sameFile(s.env.fs, pageName, s.dataDir + std::string(name))) return true;
  }
  return false;
}

// Raw bytes that are word bytes, mapped or not: the bytes the mapping
// changes all become separators.
constexpr std::array<bool, 256> wordBytes = [] {
  std::array<bool, 256> t{};
  for (int b = 0; b < 256; ++b) t[b] = isWordByte(mapInputByte(static_cast<unsigned char>(b)));
  return t;
}();

// False when the analysis of a word ended the run. The text is gone through
// a buffered block at a time, a run of word bytes at once; the progress
// lines come where they would byte by byte, before the byte they count.
// The writer is of one known type, so its calls here are direct ones.
template <typename Writer>
bool readText(TranslatorState& s, WordAnalyzer& analyzer, Writer& writer) {
  platform::BufferedReader& in = *s.inFile;
  // 64 bits wide, so an input past 2 GB keeps counting.
  std::int64_t byteCount = 0;  // bytes before the chunk
  Word word;
  for (std::string_view chunk = in.nextChunk(); !chunk.empty(); chunk = in.nextChunk()) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(chunk.data());
    const auto* const end = begin + chunk.size();
    const auto* p = begin;
    while (p != end) {
      const std::int64_t read = byteCount + (p - begin);
      if (read % 1000 == 0) writer.progress(read + 1);
      // Up to the byte that the next progress line counts.
      const std::int64_t room = 1000 - read % 1000;
      const auto* const segmentEnd = end - p > room ? p + room : end;
      while (p != segmentEnd) {
        if (wordBytes[*p]) {
          const auto* const from = p;
          while (++p != segmentEnd && wordBytes[*p]) {
          }
          word.append({reinterpret_cast<const char*>(from), static_cast<std::size_t>(p - from)});
          continue;
        }
        if (!word.empty() && !translateWord(s, analyzer, writer, writer, word)) return false;
        writer.separator(static_cast<char>(mapInputByte(*p++)));
      }
    }
    byteCount += static_cast<std::int64_t>(chunk.size());
  }
  return word.empty() || translateWord(s, analyzer, writer, writer, word);
}

}  // namespace

int run(TranslatorState& s, const std::vector<std::string>& args) {
  return platform::guardedRun(s.env.console, [&] {
    if (args.size() != 2 && args.size() != 3) {
      s.env.console.line(usageLine);
      return 0;
    }
    const std::string& inName = args[0];
    const std::string& pageName = args[1];
    s.debugMode = args.size() == 3;

    if (pageIsAnInput(s, inName, pageName)) {
      s.env.console.line(sameFileLine);
      return 0;
    }
    s.outPage = std::make_unique<platform::BufferedWriter>(
        platform::createOrStop(s.env.fs, pageName, pageName), pageName);
    writePageHeader(*s.outPage);
    loadCodeTable(s.env, s.dataDir, s.codeTable);
    loadDictionary(s.env, s.dataDir, s.dictionary);
    loadRules(s.env, s.dataDir, s.ruleTable, s.debugMode ? s.outPage.get() : nullptr);
    s.wordCount = 0;
    s.translatedCount = 0;
    s.inFile = std::make_unique<platform::BufferedReader>(platform::openReadOrStop(s.env.fs, inName, inName),
                                                          inName);

    // The tables stay as loaded from here on: their indexes are worked out once.
    const auto analyzer = std::make_unique<WordAnalyzer>(s);
    PageWriter writer(*s.outPage, s.env.console);
    const bool complete = readText(s, *analyzer, writer);

    // An unknown procedure ends the run with the page and the input closed
    // but without a run log.
    s.outPage->close();
    s.inFile->close();
    if (complete) writeProtocol(s);
    return 0;
  });
}

int run(const std::vector<std::string>& args, platform::Env& env) {
  // The tables are too large to sit on the stack comfortably.
  auto state = std::make_unique<TranslatorState>(env);
  return run(*state, args);
}

}  // namespace translator
