#include "gloss/data/data_file.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/checked_io.hpp"
#include "platform/failure_text.hpp"
#include "platform/stop.hpp"
#include "platform/text_reader.hpp"

namespace gloss {

namespace {

// Bytes already read, as a file that cannot fail, for the line reader.
class BytesFile final : public platform::File {
 public:
  explicit BytesFile(std::string_view bytes) : bytes_(bytes) {}

  int read(char* buf, std::size_t n, std::size_t& got) override {
    got = std::min(n, bytes_.size() - pos_);
    bytes_.copy(buf, got, pos_);
    pos_ += got;
    return 0;
  }
  int write(const char*, std::size_t) override { return platform::dos::writeFault; }
  int size(std::uint64_t& bytes) override {
    bytes = bytes_.size();
    return 0;
  }
  int getTime(platform::FileTime&) override { return 0; }
  int setTime(const platform::FileTime&) override { return platform::dos::writeFault; }
  int close() override { return 0; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace

int readWholeFile(platform::FileSystem& fs, const std::string& path, std::string& bytes) {
  bytes.clear();
  std::unique_ptr<platform::File> file;
  if (const platform::IoResult r = platform::openRead(fs, path, file); !r.ok()) return r.code;
  // Room for all of a file whose size is told at once (a pipe's is not, and
  // a size that fails only leaves the room to grow as the bytes come).
  if (std::uint64_t size = 0; file->size(size) == 0 && size <= (std::uint64_t{1} << 30))
    bytes.reserve(static_cast<std::size_t>(size));
  platform::CheckedReader in(std::move(file));
  std::string_view chunk;
  for (;;) {
    if (const platform::IoResult r = in.nextChunk(chunk); !r.ok()) return r.code;
    if (chunk.empty()) break;
    bytes.append(chunk);
  }
  return in.close().code;
}

std::string failureReason(int code) { return platform::failureText(platform::hostResult(code)); }

void forEachTextLine(std::string_view bytes,
                     const std::function<void(int, const platform::ShortString<255>&)>& each) {
  platform::TextReader in(std::make_unique<BytesFile>(bytes), "");
  platform::TextReader::Line line;
  int number = 0;
  while (!in.atEnd()) {
    in.readLine(line);
    each(++number, line);
  }
}

}  // namespace gloss
