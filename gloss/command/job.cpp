#include "gloss/command/job.hpp"

#include <memory>

#include "gloss/command/page_file.hpp"
#include "gloss/data/data_file.hpp"
#include "gloss/page/html_text.hpp"
#include "gloss/page/page_writer.hpp"
#include "gloss/page/tsv_writer.hpp"
#include "gloss/page/vocab_list.hpp"
#include "gloss/page/word_blocks.hpp"
#include "gloss/text/encoding_window.hpp"
#include "gloss/text/text_splitter.hpp"
#include "platform/checked_io.hpp"
#include "platform/failure_text.hpp"
#include "platform/stop.hpp"

namespace gloss {

namespace {

// The failure that ended a job, and the name of the file it befell; the
// page's failures come worded, with the folder named where it is the cause.
struct JobFailure {
  platform::IoResult result;
  std::string file;
  std::string pageReason;
};

// A failure as the messages word it. It is told as the page's by the name of
// the file it befell, so a failure of standard input ("-") is told as one of
// a page on standard output ("-") too.
std::string failureText(const JobFailure& failure, const std::string& page) {
  const std::string reason =
      failure.pageReason.empty() ? platform::failureText(failure.result) : failure.pageReason;
  if (failure.file != page) return reason;
  return "cannot write the page " + (page == "-" ? std::string("to standard output") : page) + ": " + reason;
}

// The vocabulary's failures are told by its name as well.
std::string failureText(const JobFailure& failure, const JobTarget& target) {
  if (target.vocab.empty() || failure.file != target.vocab) return failureText(failure, target.page);
  const std::string reason =
      failure.pageReason.empty() ? platform::failureText(failure.result) : failure.pageReason;
  return "cannot write the vocabulary " + target.vocab + ": " + reason;
}

void addWarnings(const AnalysisWarnings& w, JobResult& r) {
  if (w.wordsAtLimit > 0)
    r.warnings.push_back(std::to_string(w.wordsAtLimit) +
                         " words reached the bounds of a derivation (64 levels, 100000 forms); "
                         "their analysis stopped there");
  if (w.literalTemplates > 0)
    r.warnings.push_back(
        std::to_string(w.literalTemplates) +
        " times a rule whose template has neither '*' nor '1' gave its template as it stands");
  if (!w.unknownProcedure.empty())
    r.warnings.push_back("a rule with the procedure '" + validUtf8(w.unknownProcedure) +
                         "' fits some word; only '.' is carried out, so their analysis stopped there");
}

void addDecodingWarning(Encoding encoding, std::int64_t invalid, JobResult& r) {
  if (invalid == 0) return;
  const bool utf8 = encoding == Encoding::utf8;
  r.warnings.push_back(std::to_string(invalid) +
                       (utf8 ? " invalid UTF-8 sequence" : " invalid UTF-16 sequence") +
                       (invalid == 1 ? "" : "s") + ", each shown as U+FFFD");
}

// One text to one page; the first failure of a host call ends it. The text
// is read once, whatever it is (a file, a pipe, a FIFO), its encoding told
// from its first bytes unless it is given.
class Job {
 public:
  Job(Host& host, const JobSettings& settings, const JobTarget& target)
      : host_(host),
        settings_(settings),
        target_(target),
        pageFile_(host, target.page),
        vocabFile_(host, target.vocab) {}

  JobResult run(const Progress& progress);

 private:
  // Records r as the job's failure, for file, unless it is a success.
  bool failed(platform::IoResult r, const std::string& file) {
    if (r.ok()) return false;
    failure_ = {r, file, {}};
    return true;
  }
  bool openInput();
  bool readHead();
  bool judge();
  bool feedWindow(TextDecoder& decoder);
  bool openPage();
  bool openVocab();
  bool finishPage();
  bool writeVocab(const VocabList& vocab);
  bool putVocabInPlace();
  bool translate(Face& page, WordBlocks& blocks, const Progress& progress);
  bool pageFailed(const Face& page) { return failed(page.failure(), target_.page); }

  Host& host_;
  const JobSettings& settings_;
  const JobTarget& target_;
  // The encoding told or given; until it is told, the text's first bytes
  // gather in the window.
  Encoding encoding_ = Encoding::windows1256;
  bool told_ = false;
  EncodingWindow window_;
  std::uint64_t size_ = 0;
  std::uint64_t done_ = 0;
  std::unique_ptr<platform::CheckedReader> in_;
  PageFile pageFile_;
  std::unique_ptr<platform::CheckedWriter> out_;
  PageFile vocabFile_;
  std::unique_ptr<platform::CheckedWriter> vocabOut_;
  JobFailure failure_;
  std::string refusal_;       // why the text was not read, when its encoding fits none
  std::int64_t invalid_ = 0;  // invalid sequences read, each shown as U+FFFD
};

JobResult Job::run(const Progress& progress) {
  JobResult result;
  if (openInput() && readHead() && openPage() && openVocab()) {
    std::unique_ptr<Face> page;
    if (settings_.format == OutputFormat::tsv) {
      page = std::make_unique<TsvWriter>(*out_, settings_.tables, settings_.glossText);
    } else {
      page = std::make_unique<PageWriter>(*out_, settings_.tables, settings_.glossText, settings_.debug);
    }
    std::unique_ptr<VocabList> vocab;
    if (vocabOut_) vocab = std::make_unique<VocabList>(settings_.tables, settings_.glossText);
    WordBlocks blocks(settings_.tables, settings_.debug, *page, settings_.order, settings_.known, vocab.get(),
                      settings_.expressions);
    // The page and its vocabulary are both written whole before either
    // takes its place.
    if (translate(*page, blocks, progress) && (!vocab || writeVocab(*vocab)) && finishPage() &&
        putVocabInPlace()) {
      result.ok = true;
      result.words = blocks.figures().words;
      result.translated = blocks.figures().translated;
      addDecodingWarning(encoding_, invalid_, result);
      addWarnings(blocks.warnings(), result);
      return result;
    }
  }
  result.error = refusal_.empty() ? failureText(failure_, target_) : refusal_;
  return result;
}

bool Job::openInput() {
  std::unique_ptr<platform::File> file;
  if (target_.input == "-") {
    file = host_.stream(platform::Stream::input);
  } else if (failed(platform::openRead(host_.fs, target_.input, file), target_.input)) {
    return false;
  }
  in_ = std::make_unique<platform::CheckedReader>(std::move(file));
  size_ = in_->sizeOrZero();
  return true;
}

// The first bytes, read until they tell the encoding (so a text refused
// leaves no page) or until plain ASCII goes on before it is told.
bool Job::readHead() {
  if (settings_.encoding) {
    encoding_ = *settings_.encoding;
    told_ = true;
    return true;
  }
  while (!window_.full() && !window_.plainGoesOn()) {
    std::string_view chunk;
    if (failed(in_->nextChunk(chunk), target_.input)) return false;
    window_.take(chunk);
    done_ += chunk.size();
  }
  return !window_.full() || judge();
}

bool Job::judge() {
  const EncodingVerdict verdict = window_.verdict();
  if (!verdict.text) {
    refusal_ = verdict.seen + "; --encoding=" + encodingName(verdict.encoding) + " reads it anyway";
    return false;
  }
  encoding_ = verdict.encoding;
  told_ = true;
  return true;
}

// What the window holds goes on: plain ASCII as soon as it may, the rest
// once the encoding is told.
bool Job::feedWindow(TextDecoder& decoder) {
  if (!told_) {
    decoder.feed(window_.takePlain());
    if (!window_.full()) return true;
    if (!judge()) return false;
    decoder.setEncoding(encoding_);
  }
  decoder.feed(window_.held());
  window_.clear();
  return true;
}

bool Job::openPage() {
  std::unique_ptr<platform::File> file;
  std::string reason;
  if (!pageFile_.open(file, reason)) {
    failure_ = {{}, target_.page, reason};
    return false;
  }
  out_ = std::make_unique<platform::CheckedWriter>(std::move(file));
  return true;
}

// The vocabulary's file, made beside the page as the page's is.
bool Job::openVocab() {
  if (target_.vocab.empty()) return true;
  std::unique_ptr<platform::File> file;
  std::string reason;
  if (!vocabFile_.open(file, reason)) {
    failure_ = {{}, target_.vocab, reason};
    return false;
  }
  vocabOut_ = std::make_unique<platform::CheckedWriter>(std::move(file));
  return true;
}

// The vocabulary written and closed, once the text was read to its end.
bool Job::writeVocab(const VocabList& vocab) {
  PageBuffer buffer(*vocabOut_);
  vocab.write(buffer);
  return !failed(buffer.failure(), target_.vocab) && !failed(vocabOut_->close(), target_.vocab);
}

bool Job::putVocabInPlace() {
  if (!vocabOut_) return true;
  std::string reason;
  if (vocabFile_.putInPlace(reason)) return true;
  failure_ = {{}, target_.vocab, reason};
  return false;
}

// The page closed and put in place, once the text was read to its end.
bool Job::finishPage() {
  if (failed(out_->close(), target_.page)) return false;
  std::string reason;
  if (pageFile_.putInPlace(reason)) return true;
  failure_ = {{}, target_.page, reason};
  return false;
}

bool Job::translate(Face& page, WordBlocks& blocks, const Progress& progress) {
  TextSplitter splitter(settings_.keepMarks ? nullptr : &settings_.strip, blocks, settings_.letters);
  TextDecoder decoder(encoding_, splitter);
  page.begin(target_.title);
  if (!feedWindow(decoder) || pageFailed(page)) return false;
  std::string_view chunk;
  do {
    if (failed(in_->nextChunk(chunk), target_.input)) return false;
    if (told_) {
      decoder.feed(chunk);
    } else {
      window_.take(chunk);
      if (!feedWindow(decoder)) return false;
    }
    // A page that can no longer be written ends the reading.
    if (pageFailed(page)) return false;
    done_ += chunk.size();
    if (progress) progress(done_, size_);
  } while (!chunk.empty());
  decoder.finish();
  splitter.finish();
  blocks.finish();
  invalid_ = decoder.invalidSequences();
  page.end(blocks.figures(), blocks.untranslated());
  return !failed(in_->close(), target_.input);
}

}  // namespace

JobResult runJob(Host& host, const JobSettings& settings, const JobTarget& target, const Progress& progress) {
  return Job(host, settings, target).run(progress);
}

}  // namespace gloss
