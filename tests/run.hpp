// Runs the built program as a user would: in a fresh directory of its own that holds the case's
// "adat.txt", with its standard output and error stream captured.
#pragma once

#include <sys/resource.h>

#include <functional>
#include <string>
#include <vector>

namespace run {

struct Result {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or 128 + the signal that ended the process
};

// kBrokenPipe: a pipe whose reader has gone before the program starts.
enum class Stdout { kCaptured, kDevFull, kClosed, kBrokenPipe };

struct Options {
  Stdout stdout_mode = Stdout::kCaptured;
  rlim_t address_space = 0;           // RLIMIT_AS in the child; 0 leaves it alone
  std::vector<std::string> env;       // "NAME=value" added to the child's environment
  bool fifo = false;                  // "adat.txt" is a named pipe the test writes the content into
  bool setup_starts_helpers = false;  // setup starts processes of its own: it is never run twice
};

// A fresh temporary directory, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// One program build: the released one or a test build with a tiny read block, run natively or
// under an emulator.
struct Program {
  std::string name;
  std::string path;
  std::size_t block;
  bool maps = true;                        // reads a regular file through a mapping where it can
  std::vector<std::string> launcher = {};  // the emulator and its arguments; empty: natively
  // The line reader that the program chooses on the emulated processor, as the probe names it;
  // empty where the probe does not run under the launcher. Natively it is NativeReader().
  std::string reader = {};
  std::vector<std::string> env = {};  // "NAME=value" the launcher needs
  std::string eol = "\n";             // how the program's lines end: "\r\n" on Windows
};

// The program p run with `content` as the bytes of "adat.txt".
Result Run(const Program& p, const std::string& content, const Options& options = {});

// The program run in a directory that `setup` prepares (for a missing or odd "adat.txt").
Result RunIn(const Program& p, const std::function<void(const std::string& dir)>& setup,
             const Options& options = {});

// Every build the tests run: the native ones first, the released program at index 0, then those
// run under an emulator (ARM64, and x86-64 without AVX-512) where the emulators were found.
const std::vector<Program>& Programs();

inline bool Native(const Program& p) {
  return p.launcher.empty();
}

// A Windows build, run through wine.
inline bool Windows(const Program& p) {
  return p.eol == "\r\n";
}

// The line the program p writes for the text.
inline std::string Says(const Program& p, const std::string& text) {
  return text + p.eol;
}

// The indices in Programs() of the builds that keep takes.
std::vector<std::size_t> Builds(bool (*keep)(const Program&));

// The line reader that the program takes on the processor that the launcher gives it, as the
// probe, a build of the program itself, names it: "avx512", "avx2", "sse2", "neon" or "cpp".
std::string Probe(const std::vector<std::string>& launcher);

// The reader that this machine's processor should get, by the features that /proc/cpuinfo lists.
const std::string& NativeReader();

// The reader that the program must choose on the processor that p's launcher gives it:
// NativeReader() natively, else p.reader (empty: not known).
std::string ExpectedReader(const Program& p);

// Address-space limits and the address sanitizer's shadow memory do not mix.
constexpr bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

// The bytes as a C string literal would show them, for failure messages.
std::string Escaped(const std::string& bytes, std::size_t max = 400);

}  // namespace run
