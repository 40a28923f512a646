// elojelvaltas: reads "adat.txt" from the current directory, one whole number per line, and says
// "Volt" when a positive value stands directly before a negative one, "Nem volt" when none does.
//
// A line's value: leading blanks, tabs, vertical tabs, form feeds and carriage returns are
// skipped, then one optional + or -, then decimal digits up to the first non-digit; no digit gives
// 0, and a number outside 32 bits is clamped to the nearest end. Only a line feed ends a line.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool Feladat() {
  bool l = false;
  std::int64_t i = 1;
  while (!l && static_cast<std::uint64_t>(i) < x.size()) {
    const auto j = static_cast<std::size_t>(i);
    l = x[j] < 0 && x[j - 1] > 0;
    ++i;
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
#define BLOKK (256 * 1024)
#endif
constexpr std::size_t blokk = BLOKK;
// Room before a block for the carried start of a line, and after it for the 8-byte loads.
constexpr std::size_t elore = 16;
constexpr std::size_t utana = 16;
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
  while (p < e && Jegy(*p)) m = std::min(m * 10 + (*p++ - '0'), hatar);
  v = static_cast<std::int32_t>(neg ? -m : std::min(m, hatar - 1));
  return p;
}

// The value of the line at p, whose line feed lies before e; returns the start of the next line.
// A sign, one to eight digits and LF or CR LF, the usual line, is converted from one 8-byte load
// without a branch per digit; any other line takes the byte-wise path.
const char* Sor(const char* p, const char* e, std::int32_t& v) {
  const bool neg = *p == '-';
  const char* q = p + static_cast<int>(neg || *p == '+');
  std::uint64_t w = 0;
  std::memcpy(&w, q, 8);
  const std::uint64_t d = w ^ 0x3030303030303030U;  // digits become 0 to 9, all else 10 or more
  const std::uint64_t nem = ((d + 0x7676767676767676U) | d) & 0x8080808080808080U;
  const int n = nem != 0 ? __builtin_ctzll(nem) / 8 : 8;  // digits before the first non-digit
  const char c = q[n];
  if (n > 0 && (c == '\n' || (c == '\r' && q[n + 1] == '\n'))) {
    std::uint64_t t = d << (64 - 8 * n);  // leading zero digits in front
    t = t * 10 + (t >> 8);
    t = (((t & 0x000000FF000000FFU) * (100 + (1000000ULL << 32))) +
         (((t >> 16) & 0x000000FF000000FFU) * (1 + (10000ULL << 32)))) >>
        32;
    const auto m = static_cast<std::int32_t>(t);
    v = neg ? -m : m;
    return q + n + 1 + static_cast<int>(c == '\r');
  }
  const char* k = Ertek(p, e, v);
  return static_cast<const char*>(std::memchr(k, '\n', static_cast<std::size_t>(e - k))) + 1;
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

// Huge pages cut the page faults of filling a large value sequence by a factor of 512.
void Nagylapok(void* p, std::size_t n) {
  constexpr std::uintptr_t lap = std::uintptr_t{2} << 20;
  const auto a = (reinterpret_cast<std::uintptr_t>(p) + lap - 1) & ~(lap - 1);
  const auto b = (reinterpret_cast<std::uintptr_t>(p) + n) & ~(lap - 1);
  if (a < b) madvise(reinterpret_cast<void*>(a), b - a, MADV_HUGEPAGE);
}

// Room for exactly as many values as the file has lines: growth by doubling would peak near twice
// the values. Only a regular file can be read twice; a pipe grows as it goes.
void Foglal(int f, char* sor) {
  struct stat st {};
  if (fstat(f, &st) != 0 || !S_ISREG(st.st_mode)) return;
  std::size_t db = 1;  // the last line may lack its line feed
  while (const std::size_t k = Olvas(f, sor))
    db += static_cast<std::size_t>(std::count(sor, sor + k, '\n'));
  if (lseek(f, 0, SEEK_SET) != 0) Leall("hibas fajl\n");
  x.reserve(db);
  Nagylapok(x.data(), x.capacity() * sizeof x[0]);
}

void Fajlbeolvas() {
  const int f = open("adat.txt", O_RDONLY | O_CLOEXEC);
  if (f < 0) Leall("hibas fajl\n");
  std::vector<char> sor(elore + blokk + utana);
  Foglal(f, sor.data());
  std::size_t n = 0;  // bytes at the front of sor: the rewritten start of an unfinished line
  while (const std::size_t k = Olvas(f, sor.data() + n)) {
    const char* p = sor.data();
    const char* e = p + n + k;
    const void* lf = memrchr(p, '\n', n + k);
    while (lf != nullptr && p <= lf) {
      std::int32_t v = 0;
      p = Sor(p, e, v);
      x.push_back(v);
    }
    char kezdet[elore];
    n = Tomorit(p, e, kezdet);
    std::memcpy(sor.data(), kezdet, n);
  }
  if (n > 0) {
    sor[n] = '\n';
    std::int32_t v = 0;
    Sor(sor.data(), sor.data() + n + 1, v);
    x.push_back(v);
  }
  close(f);
}

int main() {
  std::set_new_handler(Elfogyott);
  Fajlbeolvas();
  return Kiir(Feladat() ? "Volt\n" : "Nem volt\n") ? 0 : 1;
}
