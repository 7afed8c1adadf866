#include "translator/run.hpp"

#include <memory>

#include "platform/buffered_io.hpp"
#include "platform/file_system.hpp"
#include "translator/code_table.hpp"
#include "translator/columns.hpp"
#include "translator/dictionary/dictionary.hpp"
#include "translator/input_bytes.hpp"
#include "translator/messages.hpp"
#include "translator/page.hpp"
#include "translator/report.hpp"
#include "translator/rules/rule_file.hpp"
#include "translator/run_log.hpp"
#include "translator/translate_word.hpp"

namespace translator {

namespace {

constexpr const char* dataFiles[] = {"arab0.r", "arab1.r", "slovarh.txt", "pravila.txt"};

// Creating the page empties it; were it one of the files still to be read,
// that file would be lost before a byte of it was read.
bool pageIsAnInput(TranslatorState& s, const std::string& inName, const std::string& pageName) {
  if (platform::sameFile(s.env.fs, pageName, inName)) return true;
  for (const char* name : dataFiles) {
    if (platform::sameFile(s.env.fs, pageName, s.dataDir + name)) return true;
  }
  return false;
}

// False when the analysis of a word ended the run.
bool readText(TranslatorState& s, WordAnalyzer& analyzer, Report& report) {
  platform::BufferedReader& in = *s.inFile;
  // 64 bits wide, so an input past 2 GB keeps counting.
  std::int64_t byteCount = 0;
  Word word;
  char c = 0;
  while (in.next(c)) {
    ++byteCount;
    if (byteCount % 1000 == 1) report.notice({NoticeKind::progress, byteCount, {}});
    const unsigned char b = mapInputByte(static_cast<unsigned char>(c));
    if (isWordByte(b)) {
      word.push_back(static_cast<char>(b));  // past 255 bytes the rest of the word is lost
      continue;
    }
    if (!word.empty() && !translateWord(s, analyzer, report, word)) return false;
    report.separator(static_cast<char>(b));
  }
  return word.empty() || translateWord(s, analyzer, report, word);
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
    loadCodeTable(s);
    loadDictionary(s);
    loadRules(s);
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
