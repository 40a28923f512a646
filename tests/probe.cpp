// Says whether this processor has what the program's AVX-512 reader asks for, by the same
// feature tests; the test harness runs it under an emulator to confirm that the emulated
// processor lacks them before it trusts a run there to have taken the line-by-line reader.
#include <cstdio>

int main() {
  const bool all =
#if defined(__x86_64__)
      __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
      __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
      __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
      __builtin_cpu_supports("popcnt");
#else
      false;
#endif
  return std::puts(all ? "avx512" : "none") < 0 ? 1 : 0;
}
