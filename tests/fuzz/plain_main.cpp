// A main for the fuzz targets where libFuzzer is not (the ARM64 builds, run under qemu): every
// file of the corpus directories, then `runs` inputs made from them by mutations of the kinds
// that break parsers, the same for the same seed. A target that finds a difference prints it and
// aborts; this says which input it was.
//   usage: target RUNS SEED DIRECTORY...
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::uint64_t state = 0;
std::string which;  // the input under test, named for a failure report

std::uint64_t Next() {  // xorshift64*
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return state * 2685821657736338717ULL;
}

std::size_t Below(std::size_t n) {
  return n == 0 ? 0 : static_cast<std::size_t>(Next() % n);
}

char Interesting() {
  static const char bytes[] = "\n\n\n\r \t\v\f+--0123456789x\xFF";
  return bytes[Below(sizeof bytes)];  // the terminating NUL, a byte of its own, too
}

void Mutate(std::string& s, const std::vector<std::string>& corpus) {
  for (std::size_t m = 1 + Below(4); m > 0; --m) {
    const std::size_t at = Below(s.size() + 1);
    switch (Below(6)) {
      case 0:
        if (at < s.size()) s[at] = Interesting();
        break;
      case 1:
        s.insert(at, 1, Interesting());
        break;
      case 2:
        if (at < s.size()) s.erase(at, 1 + Below(8));
        break;
      case 3:  // a piece of itself again
        s.insert(at, s.substr(Below(s.size()), 1 + Below(64)));
        break;
      case 4: {  // a piece of another input
        const std::string& o = corpus[Below(corpus.size())];
        s.insert(at, o.substr(Below(o.size()), 1 + Below(128)));
        break;
      }
      default:  // a run of one byte: line feeds, digits, blanks
        s.insert(at, 1 + Below(80), Interesting());
        break;
    }
  }
  if (s.size() > 4096) s.resize(4096);
}

void Run(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

extern "C" void Failed(int /*signal*/) {
  (void)std::fprintf(stderr, "failed on %s\n", which.c_str());
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    (void)std::fprintf(stderr, "usage: %s RUNS SEED DIRECTORY...\n", argv[0]);
    return 2;
  }
  const unsigned long long runs = std::strtoull(argv[1], nullptr, 10);
  const unsigned long long seed = std::strtoull(argv[2], nullptr, 10);
  std::vector<std::string> corpus;
  std::vector<std::string> names;
  for (int i = 3; i < argc; ++i) {
    std::vector<std::filesystem::path> files{std::filesystem::directory_iterator(argv[i]),
                                             std::filesystem::directory_iterator()};
    std::sort(files.begin(), files.end());  // the order, and so the runs, of every file system
    for (const auto& f : files) {
      std::ifstream in(f, std::ios::binary);
      corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      names.push_back(f.string());
    }
  }
  if (corpus.empty()) {
    (void)std::fprintf(stderr, "no corpus files\n");
    return 2;
  }
  if (std::signal(SIGABRT, Failed) == SIG_ERR) return 2;
  for (std::size_t i = 0; i < corpus.size(); ++i) {
    which = names[i];
    Run(corpus[i]);
  }
  state = seed * 0x9E3779B97F4A7C15ULL + 1;
  for (unsigned long long r = 0; r < runs; ++r) {
    std::string s = corpus[Below(corpus.size())];
    Mutate(s, corpus);
    which = "mutation " + std::to_string(r) + " of seed " + std::to_string(seed);
    Run(s);
  }
  (void)std::printf("%zu corpus files and %llu mutations: no difference\n", corpus.size(), runs);
  return 0;
}
