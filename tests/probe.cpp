// The program itself, built as it is, with a main of the probe's own: it names the line reader
// that the program's start-up choice gives on this processor, or on the one an emulator shows it.
// What each reader needs of the processor is thus written in main.cpp alone. The tests check the
// name against the reader that processor should get; bench/measure.py prints it.
#include <cstdio>
#include <utility>

#define main elojelvaltas_main
#include "../main.cpp"  // NOLINT(bugprone-suspicious-include): the probe is the program
#undef main

int main() {
  const std::pair<Olvaso, const char*> readers[] = {
#ifdef VEKTOR
      {Sorok512, "avx512"},
#endif
#ifdef VEKTOR256
      {Sorok256, "avx2"},
#endif
#ifdef NEON
      {Sorok16, "neon"},
#elif defined(__SSE2__) && !defined(CSAK_CPP)
      {Sorok, "sse2"},
#else
      {Sorok, "cpp"},
#endif
  };
  const Olvaso chosen = Valaszt();
  for (const auto& [reader, name] : readers) {
    if (reader == chosen) return std::puts(name) < 0 ? 1 : 0;
  }
  (void)std::fputs("probe: the reader chosen is not in the probe's table\n", stderr);
  return 1;
}
