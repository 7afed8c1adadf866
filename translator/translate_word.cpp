#include "translator/translate_word.hpp"

#include "translator/rules/engine.hpp"
#include "translator/translit.hpp"

namespace translator {

void translateWord(TranslatorState& s, Word& word) {
  ++s.wordCount;
  s.wordTranslated = false;

  DictKey key;
  const std::size_t n = word.size() < key.word.capacity ? word.size() : key.word.capacity;
  for (std::size_t i = 0; i < n; ++i) key.word.push_back(static_cast<char>(s.codeTable[word.byte(i)]));
  key.tags = "x.........";

  // The word line is on the page before the engine runs, so it is there even
  // when the engine stops the run.
  platform::BufferedWriter& page = *s.outPage;
  page.write(word.view());
  if (hasHighByte(word)) {
    page.write(" / ");
    page.write(translitString(key.word).view());
    page.write(" /");
  }
  page.endLine();

  s.engine.analysisDepth = 0;
  s.engine.hitCount = 0;
  s.engine.formsThisWord = 0;
  s.engine.guardReported = false;
  analyzeForm(s, key, 0);

  word.clear();
  if (s.wordTranslated) ++s.translatedCount;
}

}  // namespace translator
