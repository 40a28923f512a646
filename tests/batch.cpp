// The program itself, built as it is, with a main of the batch's own: for each directory named on
// its command line, in turn, "adat.txt" there read into x by Fajlbeolvas and judged by Feladat, as
// the program does, x emptied before each as a new process has it. A line each: the count of
// values, V or N for the verdict, and the place and value of every value that is not 0; then
// "end". The tests check each line against their model of the line rule, so that a sweep of many
// files costs one process, where under an emulator a process costs more than the file.
#include <cstdio>

#define main elojelvaltas_main
#include "../main.cpp"  // NOLINT(bugprone-suspicious-include): the reading under test
#undef main

namespace {

bool Enter(const char* dir) {
#ifdef _WIN32
  return SetCurrentDirectoryA(dir) != 0;
#else
  return chdir(dir) == 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::set_new_handler(Elfogyott);
  for (int i = 1; i < argc; ++i) {
    if (!Enter(argv[i])) return 2;
    std::vector<std::int32_t>().swap(x);
    Fajlbeolvas();
    const bool volt = Feladat();
    if (std::printf("%llu %c", static_cast<unsigned long long>(x.size()), volt ? 'V' : 'N') < 0) {
      return 1;
    }
    for (std::size_t j = 0; j < x.size(); ++j) {
      if (x[j] != 0 && std::printf(" %llu:%lld", static_cast<unsigned long long>(j),
                                   static_cast<long long>(x[j])) < 0) {
        return 1;
      }
    }
    if (std::printf("\n") < 0 || !Enter("..")) return 1;
  }
  return std::printf("end\n") >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
