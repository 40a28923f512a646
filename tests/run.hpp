// Runs the built program as a user would: in a fresh directory of its own that holds the case's
// "adat.txt", with its standard output and error stream captured.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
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
  std::vector<std::string> args;      // the command line after the program's path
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
  // The line reader that the build is for, as its probe names it: the one it forces, or the one it
  // chooses on the emulated processor. Empty natively where it forces none: then it is the one
  // that this machine's processor should get (ExpectedReader).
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

// The name of a test of a build (an index in Programs()) and a case: "build_case".
template <typename Case>
std::string BuildAndCase(const testing::TestParamInfo<std::tuple<std::size_t, Case>>& info) {
  return Programs()[std::get<0>(info.param)].name + "_" + std::get<1>(info.param).name;
}

// The builds of the released blocks, not of tiny ones.
inline bool ReleasedBlocks(const Program& p) {
  return p.block == Programs()[0].block;
}

// The path of p's own probe, a build of the program itself with p's definitions and a main that
// names the reader it chooses; empty where p has none (Windows).
std::string ProbeOf(const Program& p);

// The line reader that p takes on the processor that its launcher gives it, as its probe names it:
// "avx512", "avx2", "sse2", "neon" or "cpp". Asked once in a ctest run.
std::string Probe(const Program& p);

// The reader that p must take there: p.reader where it names one that the processor runs, else the
// first of p's readers whose needs this machine's /proc/cpuinfo lists all of.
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

// Ends a test that limits the address space, in a build under the address sanitizer.
#define SKIP_UNDER_ADDRESS_SANITIZER()                                             \
  if (run::UnderAddressSanitizer()) {                                              \
    GTEST_SKIP() << "address-space limits cannot run under the address sanitizer"; \
  }

// The environment that preloads the fault tests' library (failread.cpp) with its settings; in a
// sanitizer build the library comes before the sanitizer's runtime, which otherwise refuses to
// start.
std::vector<std::string> Preloaded(std::vector<std::string> settings);

// The run of p with what it did with "adat.txt" written down by the preloaded library into trace
// (failread.cpp says how), beside the settings of o.env.
Result Traced(const Program& p, const std::string& content, Options o, std::string& trace);

// The run of p wrote the one line `word`, with p's line end, nothing on the error stream, and
// ended with status.
void ExpectRun(const Program& p, const Result& r, const std::string& word, int status = 0);

// "Volt" where volt, else "Nem volt".
inline std::string Verdict(bool volt) {
  return volt ? "Volt" : "Nem volt";
}

// o bytes that make up lines of value 0, so that what follows starts at byte o: short clean
// lines ("0\n"), or one long blank line.
std::string Pad(std::size_t o, bool blank = false);

// A line and its value, as the program must read it.
struct LineCase {
  const char* name;
  std::string text;
  std::int64_t value;
  // Where the lane tables also start the line after every byte up to this one: 0 for none.
  std::size_t last = 0;
};

void PrintTo(const LineCase& c, std::ostream* os);

// The sign of the line c's value seen by p with before and after around it: c before -1 makes a
// pair where it is positive, 1 before c where it is negative.
void ExpectSignBetween(const Program& p, const std::string& before, const LineCase& c,
                       const std::string& after);

// A file of a sweep: its bytes, the verdict it must get, and where in the sweep it stands.
struct SweepFile {
  std::string content;
  bool volt;
  std::string where;
};

// The path of p's batch, the program's reading of many files in one process (batch.cpp); empty
// where p has none.
std::string BatchOf(const Program& p);

// The files of a sweep on p: the first `shapes` of them each run as the program itself (its
// output exactly, nothing on the error stream, its status), then all of them through p's batch,
// a few processes for the lot, each file's verdict and every value checked against the model of
// the line rule (tests/fuzz/model.cpp). Where p has no batch, every file runs as the program.
void ExpectSweep(const Program& p, const std::vector<SweepFile>& files, std::size_t shapes,
                 const Options& options = {});

// The two files of ExpectSignBetween, added to a sweep.
void AddSignBetween(std::vector<SweepFile>& files, const std::string& before, const LineCase& c,
                    const std::string& after, const std::string& where);

// The bytes as a C string literal would show them, for failure messages.
std::string Escaped(const std::string& bytes, std::size_t max = 400);

}  // namespace run
