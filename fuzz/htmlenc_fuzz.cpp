// Fuzz target of htmlenc: the whole run over an arbitrary input, in memory,
// checked against a plain byte-at-a-time conversion; and the encoder fed the
// same input in small pieces, which must not change a byte of the result.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "htmlenc/encoder.hpp"
#include "htmlenc/run.hpp"
#include "platform/buffered_io.hpp"
#include "platform/env.hpp"
#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"

namespace {

struct Expected {
  std::string out;
  std::string console;
};

std::string hex(unsigned value, int digits) {
  static const char* const d = "0123456789ABCDEF";
  std::string s(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) s[static_cast<std::size_t>(i)] = d[value & 0xF];
  return s;
}

// The conversion written as plainly as it can be: one byte or sequence at a
// time, with no buffers to cross.
Expected reference(const std::uint8_t* data, std::size_t size) {
  Expected e;
  std::size_t i = 0;
  while (i < size) {
    const unsigned b = data[i];
    if (b < 0x80) {
      e.out += static_cast<char>(b);
      ++i;
      continue;
    }
    const unsigned n = (b & 0xC0) != 0xC0 ? 0 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 10;
    if ((n == 2 || n == 3) && i + n <= size) {
      unsigned v = b & (n == 2 ? 0x1Fu : 0x0Fu);
      for (unsigned k = 1; k < n; ++k) v = (v << 6) | (data[i + k] & 0x3Fu);
      if (v >= 0x410 && v <= 0x43F) {
        e.out += static_cast<char>(0x80 + (v - 0x410));
      } else if (v >= 0x440 && v <= 0x44F) {
        e.out += static_cast<char>(0xE0 + (v - 0x440));
      } else if (v == 0x401) {
        e.out += '\xF0';
      } else if (v == 0x451) {
        e.out += '\xF1';
      } else if (v == 0x2013 || v == 0x2014) {
        e.out += '-';
      } else if (v == 0xAB || v == 0xBB || v == 0x201C || v == 0x201D) {
        e.out += '"';
      } else if (v == 0x2026) {
        e.out += "...";
      } else if (v == 0xA0) {
        e.out += "&nbsp;";
      } else {
        e.out += "&#" + std::to_string(v) + ";";
      }
      i += n;
      continue;
    }
    e.console += "pos,c,n=" + hex(static_cast<unsigned>(i), 8) + " " + hex(b, 2) + " " + std::to_string(n) +
                 " - !!!\r\n";
    e.out += "$" + hex(b, 2);
    ++i;
  }
  return e;
}

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "htmlenc fuzz: %s differs from the plain conversion\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const Expected expected = reference(data, size);

  {
    platform::MemoryFileSystem fs;
    platform::MemoryConsole console;
    fs.put("in.txt", input, {1234, 5678});
    platform::Env env{fs, console, platform::localNow, "/bin/htmlenc"};
    const int code = htmlenc::run({"in.txt", "out.htm"}, env);
    check(code == 0, "exit code");
    check(fs.get("out.htm") == expected.out, "output of the run");
    check(console.output() == expected.console, "console of the run");
    check(fs.get("in.txt") == input, "input after the run");
    check(fs.timeOf("out.htm") == platform::FileTime{1234, 5678}, "time stamp");
  }

  // Pieces of 1 to 4 bytes, in a pattern taken from the input itself, so that
  // sequences are cut at every possible place.
  {
    platform::MemoryFileSystem fs;
    platform::MemoryConsole console;
    std::unique_ptr<platform::File> file;
    fs.create("out.htm", file);
    platform::BufferedWriter out(std::move(file), "out.htm", 7);
    htmlenc::Encoder encoder(out, console);
    std::size_t pos = 0;
    for (std::size_t k = 0; pos < size; ++k) {
      const std::size_t piece = 1 + (data[k % size] + k) % 4;
      const std::size_t n = piece < size - pos ? piece : size - pos;
      encoder.feed(std::string_view(input).substr(pos, n));
      pos += n;
    }
    encoder.finish();
    out.close();
    check(fs.get("out.htm") == expected.out, "output fed in pieces");
    check(console.output() == expected.console, "console fed in pieces");
  }
  return 0;
}
