// The floor for any reader of the program's design: "adat.txt" mapped and read in 256 KiB blocks,
// the file asked for 8 MiB ahead of the reading, 2 MiB at a time, where the first or the last
// page of those is not in memory, beside the kernel's own read-ahead, every line feed found 64
// bytes at a time, one 32-bit value a line (its length) stored into room reserved for size + 1
// values, whose whole huge pages are taken, and faulted in block by block, the rest on small pages
// after a fault-in that took over 2 ms, the read pages given back as it goes, and the values read
// once more at the end, as the pair test does: all as the program does it. It converts nothing, so
// it prints the number of lines and the sum of their lengths instead of a verdict.
#include <fcntl.h>
#include <immintrin.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numeric>

namespace {

constexpr std::size_t kBlock = 262144;
constexpr std::size_t kAhead = std::size_t{8} << 20;
constexpr std::size_t kStep = std::size_t{2} << 20;
constexpr std::size_t kHuge = std::size_t{2} << 20;
constexpr long long kSlow = 2000000;  // ns

// The whole huge pages in [p, p + n) taken, or no longer.
void HugePages(std::int32_t* x, std::size_t n, bool on) {
  char* p = reinterpret_cast<char*>(x);
  const std::size_t before = (kHuge - reinterpret_cast<std::uintptr_t>(p) % kHuge) % kHuge;
  if (n < before + kHuge) return;
  madvise(p + before, (n - before) / kHuge * kHuge, on ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
}

long long Nanoseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Bit i set where p[i] is a line feed, for the 64 bytes from p.
__attribute__((target("avx2"), always_inline)) inline std::uint64_t LineFeeds(const char* p) {
  const __m256i lf = _mm256_set1_epi8('\n');
  const auto lo = static_cast<std::uint32_t>(_mm256_movemask_epi8(
      _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), lf)));
  const auto hi = static_cast<std::uint32_t>(_mm256_movemask_epi8(
      _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32)), lf)));
  return (std::uint64_t{hi} << 32) | lo;
}

// The length of each line that ends in [c, end) into out, the line feeds found 64 bytes at a time
// where [c, c + 64) lies in the file; start is where the current line began. Returns past the
// last value written.
__attribute__((target("avx2"))) std::int32_t* Lines(const char* c, const char* end,
                                                    const char* file_end, const char*& start,
                                                    std::int32_t* out) {
  for (; c < end; c += 64) {
    std::uint64_t lf = 0;
    if (end - c >= 64 && file_end - c >= 64) {
      lf = LineFeeds(c);
    } else {
      for (std::ptrdiff_t i = 0; c + i < end && i < 64; ++i) {
        lf |= std::uint64_t{c[i] == '\n'} << i;
      }
    }
    for (; lf != 0; lf &= lf - 1) {
      const char* e = c + __builtin_ctzll(lf);
      *out++ = static_cast<std::int32_t>(e - start);
      start = e + 1;
    }
  }
  return out;
}

}  // namespace

int main() {
  const int f = open("adat.txt", O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (f < 0 || fstat(f, &st) != 0 || st.st_size == 0) {
    (void)std::puts("hibas fajl");
    return 1;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, f, 0);
  if (map == MAP_FAILED) return 1;
  const char* m = static_cast<const char*>(map);
  // Room for size + 1 values, left uninitialised as a vector's reserved room is.
  const std::unique_ptr<std::int32_t[]> room(new std::int32_t[size + 1]);
  std::int32_t* const x = room.get();
  HugePages(x, (size + 1) * sizeof x[0], true);
  std::int32_t* out = x;
  const std::size_t page = 4096;
  const char* start = m;  // of the current line
  std::size_t faulted = 0;
  std::size_t asked = 0;
  for (std::size_t at = 0; at < size; at += kBlock) {
    for (; asked < size && asked < at + kAhead; asked += kStep) {
      char* p = const_cast<char*>(m) + asked;
      const std::size_t n = std::min(kStep, size - asked);
      unsigned char first = 0;
      unsigned char last = 0;
      if (mincore(p, 1, &first) != 0 || mincore(p + (n - 1) / 4096 * 4096, 1, &last) != 0 ||
          (first & last & 1) == 0) {
        madvise(p, n, MADV_WILLNEED);
      }
    }
    const std::size_t end = std::min(size, at + kBlock);
    const std::size_t want = std::min(static_cast<std::size_t>(out - x) + (end - at) + 1, size + 1);
    if (want > faulted) {
      char* p = reinterpret_cast<char*>(x + faulted);
      const std::size_t back = reinterpret_cast<std::uintptr_t>(p) % page;
      const long long t0 = Nanoseconds();
      madvise(p - back, (want - faulted) * sizeof x[0] + back, MADV_POPULATE_WRITE);
      if (Nanoseconds() - t0 > kSlow) HugePages(x + want, (size + 1 - want) * sizeof x[0], false);
      faulted = want;
    }
    out = Lines(m + at, m + end, m + size, start, out);
    const std::size_t from = at / page * page;
    const std::size_t to = end / page * page;
    if (to > from) madvise(const_cast<char*>(m) + from, to - from, MADV_DONTNEED);
  }
  if (start < m + size) *out++ = static_cast<std::int32_t>(m + size - start);
  munmap(map, size);
  close(f);
  const long long sum = std::accumulate(x, out, 0LL);
  (void)std::printf("%td lines, %lld bytes in them\n", out - x, sum);
  return 0;
}
