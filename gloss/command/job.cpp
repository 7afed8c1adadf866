#include "gloss/command/job.hpp"

#include <memory>

#include "gloss/analysis/word_analyzer.hpp"
#include "gloss/data/data_file.hpp"
#include "gloss/page/html_text.hpp"
#include "gloss/page/recent_blocks.hpp"
#include "gloss/page/untranslated_forms.hpp"
#include "gloss/text/text_splitter.hpp"
#include "gloss/text/utf8.hpp"
#include "platform/buffered_io.hpp"
#include "platform/stop.hpp"

namespace gloss {

namespace {

// Words to the engine and the page, and the figures of the page.
class PageSink final : public TextSink {
 public:
  PageSink(WordAnalyzer& analyzer, PageWriter& page) : analyzer_(analyzer), page_(page) {}

  void word(const translator::Word& analysed, std::string_view display, bool cut) override {
    const std::string_view key = analysed.view();
    const std::uint64_t hash = hashWord(key);
    KeptBlocks::Block b;
    if (kept_.find(key, hash, b)) {
      if (!b.translated && b.untranslatedCount != nullptr)
        UntranslatedForms::countAgain(*b.untranslatedCount);
    } else {
      const WordResult& r = analyzer_.analyze(analysed);
      if (r.reachedLimit) ++limitWords;
      literalTemplates += r.literalTemplates;
      if (!r.unknownProcedure.empty() && unknownProcedure.empty()) unknownProcedure = r.unknownProcedure;
      tail_.clear();
      page_.wordTail(r, tail_);
      b.tail = tail_;
      b.translated = r.hitCount > 0;
      if (!b.translated) b.untranslatedCount = untranslated.add(key);
      // A word whose analysis warned is analysed again, so every time counts.
      if (!r.reachedLimit && r.literalTemplates == 0 && r.unknownProcedure.empty()) kept_.keep(key, hash, b);
    }
    ++figures.words;
    if (b.translated) ++figures.translated;
    page_.word(display, cut, b.translated, b.tail);
  }
  void separator(std::string_view display) override { page_.separator(display); }

  PageFigures figures;
  UntranslatedForms untranslated;
  std::int64_t limitWords = 0;
  std::int64_t literalTemplates = 0;
  std::string unknownProcedure;

 private:
  WordAnalyzer& analyzer_;
  PageWriter& page_;
  KeptBlocks kept_;
  std::string tail_;
};

std::unique_ptr<platform::BufferedReader> openInput(Host& host, const std::string& input) {
  if (input == "-")
    return std::make_unique<platform::BufferedReader>(host.stream(platform::Stream::input), "-");
  return std::make_unique<platform::BufferedReader>(platform::openReadOrStop(host.fs, input, input), input);
}

std::uint64_t sizeOf(platform::BufferedReader& in) {
  std::uint64_t size = 0;
  return in.file().size(size) == 0 ? size : 0;
}

// Tells the encoding of a file by all of its bytes.
Encoding sniffFile(Host& host, const std::string& input) {
  auto in = openInput(host, input);
  EncodingSniffer sniffer;
  for (std::string_view chunk = in->nextChunk(); !chunk.empty() && !sniffer.ruledOut();
       chunk = in->nextChunk())
    sniffer.feed(chunk);
  in->close();
  return sniffer.isUtf8(true) ? Encoding::utf8 : Encoding::windows1256;
}

void addWarnings(const PageSink& sink, JobResult& r) {
  if (sink.limitWords > 0)
    r.warnings.push_back(std::to_string(sink.limitWords) +
                         " words reached the bounds of a derivation (64 levels, 100000 forms); "
                         "their analysis stopped there");
  if (sink.literalTemplates > 0)
    r.warnings.push_back(
        std::to_string(sink.literalTemplates) +
        " times a rule whose template has neither '*' nor '1' gave its template as it stands");
  if (!sink.unknownProcedure.empty())
    r.warnings.push_back("a rule with the procedure '" + validUtf8(sink.unknownProcedure) +
                         "' fits some word; only '.' is carried out, so their analysis stopped there");
}

}  // namespace

JobResult runJob(Host& host, const JobSettings& settings, const JobTarget& target, const Progress& progress) {
  JobResult result;
  try {
    Encoding encoding = Encoding::windows1256;
    std::string head;  // standard input read ahead to tell its encoding
    std::unique_ptr<platform::BufferedReader> in;
    if (settings.encoding) {
      encoding = *settings.encoding;
    } else if (target.input != "-") {
      encoding = sniffFile(host, target.input);
    }
    in = openInput(host, target.input);
    if (!settings.encoding && target.input == "-") {
      bool ended = false;
      while (head.size() < sniffedInputBytes && !ended) {
        const std::string_view chunk = in->nextChunk();
        ended = chunk.empty();
        head.append(chunk);
      }
      EncodingSniffer sniffer;
      sniffer.feed(head);
      encoding = sniffer.isUtf8(ended) ? Encoding::utf8 : Encoding::windows1256;
    }
    const std::uint64_t size = sizeOf(*in);

    auto out = target.page == "-"
                   ? std::make_unique<platform::BufferedWriter>(host.stream(platform::Stream::output), "-")
                   : std::make_unique<platform::BufferedWriter>(
                         platform::createOrStop(host.fs, target.page, target.page), target.page);
    auto analyzer = std::make_unique<WordAnalyzer>(settings.tables, settings.debug);
    PageWriter page(*out, settings.tables, settings.glossText, settings.debug);
    PageSink sink(*analyzer, page);
    TextSplitter splitter(settings.keepMarks ? nullptr : &settings.strip, sink);
    TextDecoder decoder(encoding, splitter);

    page.begin(target.title);
    std::uint64_t done = head.size();
    decoder.feed(head);
    for (std::string_view chunk = in->nextChunk(); !chunk.empty(); chunk = in->nextChunk()) {
      decoder.feed(chunk);
      done += chunk.size();
      if (progress) progress(done, size);
    }
    decoder.finish();
    splitter.finish();
    page.end(sink.figures, sink.untranslated);
    out->close();
    in->close();
    result.ok = true;
    result.words = sink.figures.words;
    result.translated = sink.figures.translated;
    addWarnings(sink, result);
  } catch (const platform::Stop& s) {
    result.ok = false;
    const std::string reason = s.exitCode == platform::dos::writeFault ? std::string("write error")
                               : s.exitCode == platform::dos::accessDenied
                                   ? std::string("access denied, or a folder")
                                   : failureReason(s.exitCode);
    if (s.fileName == target.page) {
      result.error = "cannot write the page " +
                     (target.page == "-" ? std::string("to standard output") : target.page) + ": " + reason;
    } else {
      result.error = reason;
    }
  }
  return result;
}

}  // namespace gloss
