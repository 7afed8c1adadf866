#include "gloss/command/job.hpp"

#include <memory>

#include "gloss/command/page_file.hpp"
#include "gloss/data/data_file.hpp"
#include "gloss/page/html_text.hpp"
#include "gloss/page/word_blocks.hpp"
#include "gloss/text/text_splitter.hpp"
#include "gloss/text/utf8.hpp"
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

// One text to one page; the first failure of a host call ends it.
class Job {
 public:
  Job(Host& host, const JobSettings& settings, const JobTarget& target)
      : host_(host), settings_(settings), target_(target), pageFile_(host, target.page) {}

  JobResult run(const Progress& progress);

 private:
  // Records r as the job's failure, for file, unless it is a success.
  bool failed(platform::IoResult r, const std::string& file) {
    if (r.ok()) return false;
    failure_ = {r, file, {}};
    return true;
  }
  bool openText();
  bool openInput(std::unique_ptr<platform::CheckedReader>& in);
  bool sniffFile();
  bool readHead();
  bool openPage();
  bool finishPage();
  bool translate(PageWriter& page, WordBlocks& blocks, const Progress& progress);
  bool pageFailed(const PageWriter& page) { return failed(page.failure(), target_.page); }

  Host& host_;
  const JobSettings& settings_;
  const JobTarget& target_;
  Encoding encoding_ = Encoding::windows1256;
  std::string head_;  // standard input read ahead to tell its encoding
  std::uint64_t size_ = 0;
  std::unique_ptr<platform::CheckedReader> in_;
  PageFile pageFile_;
  std::unique_ptr<platform::CheckedWriter> out_;
  JobFailure failure_;
};

JobResult Job::run(const Progress& progress) {
  JobResult result;
  if (openText() && openPage()) {
    PageWriter page(*out_, settings_.tables, settings_.glossText, settings_.debug);
    WordBlocks blocks(settings_.tables, settings_.debug, page);
    if (translate(page, blocks, progress)) {
      result.ok = true;
      result.words = blocks.figures().words;
      result.translated = blocks.figures().translated;
      addWarnings(blocks.warnings(), result);
      return result;
    }
  }
  result.error = failureText(failure_, target_.page);
  return result;
}

bool Job::openInput(std::unique_ptr<platform::CheckedReader>& in) {
  std::unique_ptr<platform::File> file;
  if (target_.input == "-") {
    file = host_.stream(platform::Stream::input);
  } else if (failed(platform::openRead(host_.fs, target_.input, file), target_.input)) {
    return false;
  }
  in = std::make_unique<platform::CheckedReader>(std::move(file));
  return true;
}

// The text opened and its encoding told: as given, else by all the bytes
// of a file, read once for that alone, or by the first of standard input.
bool Job::openText() {
  if (settings_.encoding) {
    encoding_ = *settings_.encoding;
  } else if (target_.input != "-" && !sniffFile()) {
    return false;
  }
  if (!openInput(in_)) return false;
  if (!settings_.encoding && target_.input == "-" && !readHead()) return false;
  size_ = in_->sizeOrZero();
  return true;
}

bool Job::sniffFile() {
  std::unique_ptr<platform::CheckedReader> in;
  if (!openInput(in)) return false;
  EncodingSniffer sniffer;
  std::string_view chunk;
  for (;;) {
    if (failed(in->nextChunk(chunk), target_.input)) return false;
    if (chunk.empty() || sniffer.ruledOut()) break;
    sniffer.feed(chunk);
  }
  if (failed(in->close(), target_.input)) return false;
  encoding_ = sniffer.isUtf8(true) ? Encoding::utf8 : Encoding::windows1256;
  return true;
}

bool Job::readHead() {
  bool ended = false;
  while (head_.size() < sniffedInputBytes && !ended) {
    std::string_view chunk;
    if (failed(in_->nextChunk(chunk), target_.input)) return false;
    ended = chunk.empty();
    head_.append(chunk);
  }
  EncodingSniffer sniffer;
  sniffer.feed(head_);
  encoding_ = sniffer.isUtf8(ended) ? Encoding::utf8 : Encoding::windows1256;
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

// The page closed and put in place, once the text was read to its end.
bool Job::finishPage() {
  if (failed(out_->close(), target_.page)) return false;
  std::string reason;
  if (pageFile_.putInPlace(reason)) return true;
  failure_ = {{}, target_.page, reason};
  return false;
}

bool Job::translate(PageWriter& page, WordBlocks& blocks, const Progress& progress) {
  TextSplitter splitter(settings_.keepMarks ? nullptr : &settings_.strip, blocks);
  TextDecoder decoder(encoding_, splitter);
  page.begin(target_.title);
  std::uint64_t done = head_.size();
  decoder.feed(head_);
  if (pageFailed(page)) return false;
  std::string_view chunk;
  for (;;) {
    if (failed(in_->nextChunk(chunk), target_.input)) return false;
    if (chunk.empty()) break;
    decoder.feed(chunk);
    // A page that can no longer be written ends the reading.
    if (pageFailed(page)) return false;
    done += chunk.size();
    if (progress) progress(done, size_);
  }
  decoder.finish();
  splitter.finish();
  page.end(blocks.figures(), blocks.untranslated());
  return !failed(in_->close(), target_.input) && finishPage();
}

}  // namespace

JobResult runJob(Host& host, const JobSettings& settings, const JobTarget& target, const Progress& progress) {
  return Job(host, settings, target).run(progress);
}

}  // namespace gloss
