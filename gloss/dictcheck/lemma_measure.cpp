#include "gloss/dictcheck/lemma_measure.hpp"

#include <algorithm>
#include <utility>

#include "gloss/analysis/readings.hpp"
#include "gloss/text/text_decoder.hpp"
#include "gloss/text/text_splitter.hpp"
#include "translator/word_key.hpp"

namespace gloss {

namespace {

// The words of a text as the analysis takes them.
class WordCollector final : public TextSink {
 public:
  void word(const translator::Word& analysed, std::string_view, bool) override {
    words.emplace_back(analysed.view());
  }
  void separator(std::string_view) override {}
  std::vector<std::string> words;
};

std::string notOneWord(std::string_view what, std::size_t words) {
  return "the " + std::string(what) + " is " + std::to_string(words) + (words == 1 ? " word" : " words") +
         " of a text, not one";
}

// What follows a word in the text the set is read as: a blank, or a full
// stop and a line end where a sentence ends.
std::string_view separatorAfter(const std::vector<AnnotatedWord>& words, std::size_t i) {
  return i + 1 == words.size() || words[i + 1].sentenceStart ? ".\n" : " ";
}

}  // namespace

// The stage between the text path and the figures, in the place the page's
// word blocks have: each word of the text analysed, its readings ordered as
// the page orders them, kept until the measure takes them.
class LemmaMeasure::Readings final : public TextSink {
 public:
  Readings(WordAnalyzer& analyzer, Ranker* ranker, const translator::CodeTable& table)
      : analyzer_(analyzer), ranker_(ranker), table_(table) {}

  void word(const translator::Word& analysed, std::string_view display, bool) override {
    const WordResult& r = analyzer_.analyze(analysed);
    const WordText text{analysed.view(), display};
    orderReadings(r, ranker_, text, context_.context(), ordered_);
    if (ranker_ != nullptr)
      context_.word(ranker_->kindOf(text, r, ordered_.empty() ? nullptr : &ordered_[0]));
    Word& w = words_.emplace_back();
    w.form = translator::wordKey(analysed.view(), table_).word.str();
    for (const Reading& l : ordered_) w.entries.push_back(l.line->entry);
  }
  void separator(std::string_view display) override { context_.separator(display); }

  struct Word {
    CodedWord form;
    std::vector<int> entries;  // in the order the page shows them
  };
  std::vector<Word> take() { return std::exchange(words_, {}); }

 private:
  WordAnalyzer& analyzer_;
  Ranker* ranker_;
  const translator::CodeTable& table_;
  ContextTracker context_;
  std::vector<Reading> ordered_;
  std::vector<Word> words_;
};

LemmaMeasure::LemmaMeasure(const Tables& tables, const StripMap* strip, ReadingOrder order)
    : tables_(tables),
      strip_(strip),
      analyzer_(std::make_unique<WordAnalyzer>(tables, false)),
      ranker_(order == ReadingOrder::ranked ? std::make_unique<Ranker>(tables) : nullptr) {
  mapping_ = std::make_unique<LemmaMapping>([this](std::string_view utf8) {
    const std::vector<CodedWord> w = codedWords(utf8);
    return w.size() == 1 ? w[0] : CodedWord();
  });
  const Dictionary& d = tables.dictionary;
  for (int p = 1; p <= d.n_slov; ++p)
    headwords_.add(d.entries[p].key.word.view(), static_cast<char>(d.entries[p].key.tags.byte(0)));
}

LemmaMeasure::~LemmaMeasure() = default;

std::vector<CodedWord> LemmaMeasure::codedWords(std::string_view utf8) const {
  WordCollector words;
  TextSplitter splitter(strip_, words);
  TextDecoder decoder(Encoding::utf8, splitter);
  decoder.feed(utf8);
  decoder.finish();
  splitter.finish();
  for (std::string& w : words.words) w = translator::wordKey(w, tables_.codeTable).word.str();
  return std::move(words.words);
}

LemmaResult LemmaMeasure::measure(const LemmaSet& set) {
  LemmaResult result;
  result.problems = set.problems;
  Readings readings(*analyzer_, ranker_.get(), tables_.codeTable);
  TextSplitter splitter(strip_, readings);
  TextDecoder decoder(Encoding::utf8, splitter);
  for (std::size_t i = 0; i < set.words.size(); ++i) {
    const AnnotatedWord& w = set.words[i];
    decoder.feed(w.form);
    // The separator ends the word: its readings are there once it is fed.
    decoder.feed(separatorAfter(set.words, i));
    const std::vector<Readings::Word> cut = readings.take();
    if (cut.size() != 1) {
      result.problems.push_back({w.line, notOneWord("form", cut.size())});
      continue;
    }
    judge(w, cut[0].form, cut[0].entries, result);
  }
  decoder.finish();
  splitter.finish();
  std::sort(result.problems.begin(), result.problems.end(),
            [](const LemmaLineProblem& a, const LemmaLineProblem& b) { return a.line < b.line; });
  return result;
}

EntryReading LemmaMeasure::entryReading(int entry) const {
  const auto& key = tables_.dictionary.entries[entry].key;
  // The singular a plural's entry names: the data has no column for it yet,
  // so a plural's entry is judged by its letters alone (pluralOfLemma). A
  // loader that reads one hands it on here.
  return {key.word.view(), static_cast<char>(key.tags.byte(0)), std::nullopt};
}

void LemmaMeasure::judge(const AnnotatedWord& w, std::string_view form, const std::vector<int>& entries,
                         LemmaResult& result) const {
  const std::vector<CodedWord> lemma = codedWords(w.lemma);
  if (lemma.size() != 1) {
    result.problems.push_back({w.line, notOneWord("lemma", lemma.size())});
    return;
  }
  const CodedAnnotation a{form, lemma[0], w.wordClass};
  const auto right = [&](int entry) { return mapping_->names(a, entryReading(entry)); };
  LemmaFigures f;
  f.words = 1;
  f.firstRight = !entries.empty() && right(entries[0]) ? 1 : 0;
  f.anyRight = std::any_of(entries.begin(), entries.end(), right) ? 1 : 0;
  f.inDictionary = f.anyRight != 0 || headwords_.hasLemma(*mapping_, a.lemma, a.wordClass) ? 1 : 0;
  result.figures.all.add(f);
  result.figures.byClass[static_cast<std::size_t>(w.wordClass)].add(f);
  if (f.firstRight != 0) return;
  const MissedLemma where = f.anyRight != 0       ? MissedLemma::amongTheOthers
                            : f.inDictionary != 0 ? MissedLemma::notAmongTheReadings
                                                  : MissedLemma::notInTheDictionary;
  result.misses.push_back({&w, entries.empty() ? 0 : entries[0], where});
}

}  // namespace gloss
