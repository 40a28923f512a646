// elojelvaltas: reads "adat.txt" from the current directory, one whole number per line, and says
// "Volt" when a positive value stands directly before a negative one, "Nem volt" when none does.
//
// A line's value: leading blanks, tabs, vertical tabs, form feeds and carriage returns are
// skipped, then one optional + or -, then decimal digits up to the first non-digit; no digit gives
// 0, and a number outside 32 bits is clamped to the nearest end. Only a line feed ends a line.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the 8-digit conversion assumes it");

std::vector<std::int32_t> x;

// Pairs are tested a stretch at a time: a loop with no exit in it is one the compiler vectorises.
bool Feladat() {
  bool l = false;
  std::int64_t i = 1;
  while (!l && static_cast<std::uint64_t>(i) < x.size()) {
    const auto vege = std::min(static_cast<std::int64_t>(x.size()), i + 4096);
    int talalt = 0;
    for (; i < vege; ++i) {
      const auto j = static_cast<std::size_t>(i);
      talalt |= static_cast<int>(x[j] < 0) & static_cast<int>(x[j - 1] > 0);
    }
    l = talalt != 0;
  }
  return l;
}

// Standard output is written with write(2) so that a failed or short write is seen at once.
bool Kiir(const char* s) {
  std::size_t n = std::strlen(s);
  while (n > 0) {
    const ssize_t k = write(STDOUT_FILENO, s, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    s += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

[[noreturn]] void Leall(const char* uzenet) {
  Kiir(uzenet);
  std::exit(1);
}

void Elfogyott() {
  Leall("nincs eleg memoria\n");
}

#ifndef BLOKK
#define BLOKK 262144
#endif
constexpr std::size_t blokk = BLOKK;
// Room before a block for the carried start of a line, and after it for the 64-byte loads.
constexpr std::size_t elore = 16;
constexpr std::size_t utana = 64;
constexpr std::size_t tar = 16384;
constexpr std::int64_t hatar = 2147483648;  // magnitudes are clamped here; + then takes one less

// The next block of the file into p; 0 at the end. A failed read stops the run: a verdict on
// part of the data would be a wrong verdict.
std::size_t Olvas(int f, char* p) {
  ssize_t k = 0;
  do k = read(f, p, blokk);
  while (k < 0 && errno == EINTR);
  if (k < 0) Leall("hibas fajl\n");
  return static_cast<std::size_t>(k);
}

bool Ures(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}
bool Jegy(char c) {
  return static_cast<unsigned char>(c - '0') < 10;
}

// The value of the text from p, looked at no further than e; returns where the digits stopped.
const char* Ertek(const char* p, const char* e, std::int32_t& v) {
  while (p < e && Ures(*p)) ++p;
  const bool neg = p < e && *p == '-';
  if (p < e && (*p == '-' || *p == '+')) ++p;
  std::int64_t m = 0;
  while (p < e && Jegy(*p) && m < hatar) m = std::min(m * 10 + (*p++ - '0'), hatar);
  while (p < e && Jegy(*p)) ++p;  // past the clamp only where the digits end matters
  v = static_cast<std::int32_t>(neg ? -m : std::min(m, hatar - 1));
  return p;
}

// The value of the line [p, e). A line whose sign and one to eight digits start it, as most do,
// is converted from one 8-byte load without a branch per digit: whatever follows the digits, the
// line feed at e at the latest, is ignored anyway. Any other line takes the byte-wise path.
std::int32_t Szam(const char* p, const char* e) {
  const bool neg = *p == '-';
  const char* q = p + static_cast<int>(neg || *p == '+');
  std::uint64_t w = 0;
  std::memcpy(&w, q, 8);
  const std::uint64_t d = w ^ 0x3030303030303030U;  // digits become 0 to 9, all else 10 or more
  const std::uint64_t nem = ((d + 0x7676767676767676U) | d) & 0x8080808080808080U;
  // b is the top bit of the byte after the n digits, 8 n + 7; 71 when all eight are digits.
  const unsigned b = nem != 0 ? static_cast<unsigned>(__builtin_ctzll(nem)) : 71;
  if (b == 7 || (b == 71 && Jegy(q[8]))) {  // no digit, or more than eight
    std::int32_t v = 0;
    Ertek(p, e, v);
    return v;
  }
  std::uint64_t t = d << (71 - b);  // the digits to the top, leading zero digits in front
  t = t * 10 + (t >> 8);
  t = (((t & 0x000000FF000000FFU) * (100 + (1000000ULL << 32))) +
       (((t >> 16) & 0x000000FF000000FFU) * (1 + (10000ULL << 32)))) >>
      32;
  const auto v = static_cast<std::int32_t>(t);
  return neg ? -v : v;
}

// Bit i set where p[i] is a line feed, for the 64 bytes from p. Finding the line ends apart from
// converting them lets the conversions of neighbouring lines overlap in the processor. BAJTONKENT
// picks the portable loop on any machine, so that the tests can reach it.
std::uint64_t Sorvegek(const char* p) {
  std::uint64_t m = 0;
#if defined(__SSE2__) && !defined(BAJTONKENT)
  const __m128i lf = _mm_set1_epi8('\n');
  for (std::ptrdiff_t i = 0; i < 4; ++i) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, lf)));
    m |= std::uint64_t{bits} << (16 * i);
  }
#else
  for (int i = 0; i < 64; ++i) m |= std::uint64_t{p[i] == '\n'} << i;
#endif
  return m;
}

// The line feeds of [p, e), the bytes after e ignored.
std::uint64_t Sorvegek(const char* p, const char* e) {
  const std::uint64_t m = Sorvegek(p);
  return e - p >= 64 ? m : m & ((std::uint64_t{1} << (e - p)) - 1);
}

// Appends the value of every whole line of [p, e) to x; returns the start of the unfinished line.
// The values gather in ertekek, which holds tar of them, and go to x a few thousand at a time.
const char* Sorok(const char* p, const char* e, std::int32_t* ertekek) {
  const char* s = p;
  std::size_t k = 0;
  for (const char* c = p; c < e; c += 64) {
    for (std::uint64_t m = Sorvegek(c, e); m != 0; m &= m - 1) {
      const char* lf = c + __builtin_ctzll(m);
      ertekek[k++] = Szam(s, lf);
      s = lf + 1;
    }
    if (k > tar - 64) {
      x.insert(x.end(), ertekek, ertekek + k);
      k = 0;
    }
  }
  x.insert(x.end(), ertekek, ertekek + k);
  return s;
}

// The unfinished line [p, e) at the end of a block, rewritten into ki as at most 12 bytes that
// convert the same whatever follows them, so a line of any length needs no more memory. Returns
// their count: 0 only when there is no unfinished line.
std::size_t Tomorit(const char* p, const char* e, char* ki) {
  if (p == e) return 0;
  while (p < e && Ures(*p)) ++p;
  if (p == e) {
    ki[0] = ' ';
    return 1;
  }
  std::int32_t v = 0;
  char* o = ki;
  if (Ertek(p, e, v) < e) {  // the number has ended: nothing after it counts
    o = std::to_chars(o, ki + 11, v).ptr;
    *o++ = 'x';
  } else {  // a sign alone is kept as the sign and 0
    if (*p == '-' || *p == '+') *o++ = *p;
    o = std::to_chars(o, ki + 12, std::abs(std::int64_t{v})).ptr;
  }
  return static_cast<std::size_t>(o - ki);
}

// Faults in the pages that the next n values may fill, one call for many pages rather than one
// fault a page, and only up to the room reserved; kesz counts the values whose pages are in.
// Huge pages would take fewer faults still, but where the memory was just freed by another
// process a virtual machine can take longer to hand them out than the whole run.
void Lapok(std::size_t& kesz, std::size_t n) {
  const std::size_t kell = std::min(x.size() + n, x.capacity());
  if (kell <= kesz) return;
#ifdef MADV_POPULATE_WRITE
  char* p = reinterpret_cast<char*>(x.data() + kesz);
  const std::size_t vissza = reinterpret_cast<std::uintptr_t>(p) % 4096;  // to the page start
  madvise(p - vissza, (kell - kesz) * sizeof x[0] + vissza, MADV_POPULATE_WRITE);
#endif
  kesz = kell;
}

// The line feeds in the whole file, plus one for a last line without one.
std::size_t Sorszam(int f, char* sor) {
  std::size_t db = 1;
  while (const std::size_t k = Olvas(f, sor)) {
    for (const char* c = sor; c < sor + k; c += 64) {
      db += static_cast<std::size_t>(__builtin_popcountll(Sorvegek(c, sor + k)));
    }
  }
  if (lseek(f, 0, SEEK_SET) != 0) Leall("hibas fajl\n");
  return db;
}

// Room for the values in one allocation: growth by doubling would peak near twice the values. A
// regular file of n bytes has at most n + 1 lines, and room reserved is not memory used until
// values fill it; but a reservation far beyond the values could be refused though they fit, so
// for a file large beside the memory the lines are counted first, reading the file twice. A pipe
// can be read only once: its values grow as they come.
void Foglal(int f, char* sor) {
  struct stat st {};
  if (fstat(f, &st) != 0 || !S_ISREG(st.st_mode)) return;
  const std::size_t most = static_cast<std::size_t>(st.st_size) + 1;
  std::size_t szabad = static_cast<std::size_t>(sysconf(_SC_PHYS_PAGES)) *
                       static_cast<std::size_t>(sysconf(_SC_PAGE_SIZE));
  rlimit lim{};
  if (getrlimit(RLIMIT_AS, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) {
    szabad = std::min<std::size_t>(szabad, lim.rlim_cur);
  }
  x.reserve(most <= szabad / 4 / sizeof x[0] ? most : Sorszam(f, sor));
}

void Fajlbeolvas() {
  const int f = open("adat.txt", O_RDONLY | O_CLOEXEC);
  if (f < 0) Leall("hibas fajl\n");
  std::vector<char> sor(elore + blokk + utana);
  std::vector<std::int32_t> ertekek(tar);
  Foglal(f, sor.data());
  std::size_t kesz = 0;
  std::size_t n = 0;  // bytes at the front of sor: the rewritten start of an unfinished line
  while (const std::size_t k = Olvas(f, sor.data() + n)) {
    Lapok(kesz, n + k + 1);
    const char* e = sor.data() + n + k;
    char kezdet[elore];
    n = Tomorit(Sorok(sor.data(), e, ertekek.data()), e, kezdet);
    std::memcpy(sor.data(), kezdet, n);
  }
  if (n > 0) {  // the last line had no line feed
    sor[n] = '\n';
    x.push_back(Szam(sor.data(), sor.data() + n));
  }
  close(f);
}

int main() {
  std::set_new_handler(Elfogyott);
  Fajlbeolvas();
  return Kiir(Feladat() ? "Volt\n" : "Nem volt\n") ? 0 : 1;
}
