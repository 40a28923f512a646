// The program itself, built as it is, with a main of the probe's own: on its first line it names
// the line reader that the program's start-up choice gives on this processor, or on the one an
// emulator shows it; then, a line each, every reader of the build with what it needs of the
// processor. What each reader needs is thus written in main.cpp alone. The tests check the name
// against the reader that processor should get; bench/measure.py prints it.
#include <cstdio>

#define main elojelvaltas_main
#include "../main.cpp"  // NOLINT(bugprone-suspicious-include): the probe is the program
#undef main

int main() {
  const Olvaso chosen = Valaszt();
  const char* name = nullptr;
  for (const auto& [nev, igeny, van, olvaso] : olvasok) {
    if (olvaso == chosen) name = nev;
  }
  if (name == nullptr || std::printf("%s\n", name) < 0) return 1;
  for (const auto& [nev, igeny, van, olvaso] : olvasok) {
    if (std::printf("%s:%s\n", nev, igeny) < 0) return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
