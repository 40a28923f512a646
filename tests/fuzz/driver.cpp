// Fuzz target: the whole reading of a file, in the process: the fuzzed bytes written as
// "adat.txt" in a directory of the target's own, Fajlbeolvas and Feladat, and every value of x
// and the verdict checked against the model. Built with tiny blocks (BLOKK), where lines, signs,
// digits and CR LF cross block boundaries at every byte, mapped and read (CSAK_OLVAS).
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model.hpp"

#define main elojelvaltas_main
#include "../../main.cpp"  // NOLINT(bugprone-suspicious-include): the reading under test
#undef main

namespace {

std::string directory;

void RemoveDirectory() {
  (void)std::remove((directory + "/adat.txt").c_str());
  (void)rmdir(directory.c_str());
}

// The run's own directory, made once, and the current directory from then on: the program opens
// "adat.txt" there.
void EnterDirectory() {
  if (!directory.empty()) return;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/fuzzXXXXXX";
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
    std::perror("fuzz directory");
    std::abort();
  }
  directory = pattern;
  (void)std::atexit(RemoveDirectory);
}

// A new file each run: ext4 writes a file out to the disk when it is cut to nothing and written
// again, which took three quarters of the time of a run.
void WriteFile(const std::uint8_t* data, std::size_t size) {
  (void)std::remove("adat.txt");
  std::FILE* f = std::fopen("adat.txt", "wb");
  if (f == nullptr || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) {
    std::perror("adat.txt");
    std::abort();
  }
}

void Check(const std::uint8_t* data, std::size_t size) {
  EnterDirectory();
  WriteFile(data, size);
  const auto* text = reinterpret_cast<const char*>(data);
  const std::vector<std::int32_t> expected = model::FileValues(text, size);
  std::vector<std::int32_t>().swap(x);  // as a new process has it
  // The mapping's handler of SIGBUS replaces the fuzzer's; it is put back after each run.
  struct sigaction fuzzer {};
  sigaction(SIGBUS, nullptr, &fuzzer);
  Fajlbeolvas();
  sigaction(SIGBUS, &fuzzer, nullptr);
  char what[160];
  if (x.size() != expected.size()) {
    (void)std::snprintf(what, sizeof what, "%zu values, should be %zu", x.size(), expected.size());
    model::Fail(what, text, size);
  }
  if (const std::size_t i = model::Mismatch(x.data(), x.size(), expected, 0); i < x.size()) {
    (void)std::snprintf(what, sizeof what, "line %zu: %d, should be %d", i, x[i], expected[i]);
    model::Fail(what, text, size);
  }
  if (Feladat() != model::Verdict(expected)) model::Fail("the verdict differs", text, size);
  std::vector<std::int32_t>().swap(x);  // so that no memory outlives the run
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(data, size);
  return 0;
}
