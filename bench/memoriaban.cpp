// A line reader of the program alone, over a data file held in memory (memoriaban: in memory):
// no mapping, no page faults, no values into x, so that what a reader's conversion costs is seen
// apart from what the operating system's part does.
//   memoriaban FILE READER [PASSES [LINES]]
// READER is a name of the program's reader table (avx512, avx2, sse2, as the tests' probe prints
// them); "padlo": the floor's loop, every line feed found 64 bytes at a time and one value a
// line, its length, stored as bench/padlo.cpp does; or "avx2-vegek": the AVX2 reader without its
// conversion, each line's digit end stored as its value, so that the masks and the line-end
// records (on long lines, the long-line algorithm's) are timed apart from the batch kernel;
// "avx2-tiszta": the same with the cleaned stream written, on every file of short or medium
// lines; or "sorvegek": the line feeds alone, found by one AVX-512 compare a 64 bytes and counted,
// no value written, what any reader of them must at least do in memory.
// The text is the first LINES lines of FILE (all of them where LINES is 0 or left out), given a
// line feed at the end where it has none, and handed to the reader in the program's blocks, each
// going on from the unfinished line of the last, as the program reads a mapped file. One pass
// checks and sums the values; then PASSES passes (default 11) are timed. It prints the lines, the
// sum, and the least and the median nanoseconds a line of the timed passes.
// Instructions a line, as bench/README.md gives them: the count of a run of 2 passes less that of
// a run of 1, under valgrind --tool=cachegrind --cache-sim=no, divided by the lines.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#define main elojelvaltas_main
#include "../main.cpp"  // NOLINT(bugprone-suspicious-include): the readers are the program's
#undef main

namespace {

// The floor's loop as a line reader: the length of each line that ends in [p, e).
__attribute__((target("avx2"))) std::size_t Padlo(const char*& p, const char* e, std::int32_t* ki) {
  const __m256i lf = _mm256_set1_epi8('\n');
  const char* start = p;
  std::size_t k = 0;
  for (const char* c = p; c < e && Fer(k, 64); c += 64) {
    const auto lo = static_cast<std::uint32_t>(_mm256_movemask_epi8(
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(c)), lf)));
    const auto hi = static_cast<std::uint32_t>(_mm256_movemask_epi8(
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(c + 32)), lf)));
    std::uint64_t bits = (std::uint64_t{hi} << 32) | lo;
    if (e - c < 64) bits &= Elsok(e - c);
    for (; bits != 0; bits &= bits - 1) {
      const char* v = c + __builtin_ctzll(bits);
      ki[k++] = static_cast<std::int32_t>(v - start);
      start = v + 1;
    }
  }
  p = start;
  return k;
}

#ifdef OLVASO_AVX2
// A batch kernel that converts nothing: each line's digit end as its value.
void Vegek(const char* /*p*/, const std::uint32_t* vegek, std::size_t db, std::int32_t* ki) {
  for (std::size_t i = 0; i < db; ++i) ki[i] = static_cast<std::int32_t>(vegek[i]);
}

CEL_AVX2 std::size_t Avx2vegek(const char*& p, const char* e, std::int32_t* ki) {
  return Hosszszerint<avx2::Sorvegek, avx2::Maszkol, Vegek, avx2::Legalso, avx2::Vegei>(p, e, ki);
}

// The cleaned stream's kernel that converts nothing, as Vegek.
void Tisztavegek(const char* p, const std::int8_t* /*t*/, std::ptrdiff_t /*alap*/,
                 const std::uint32_t* vegek, std::size_t db, std::int32_t* ki) {
  Vegek(p, vegek, db, ki);
}

// The AVX2 reader's cleaned stream, every line's digit values written beside the text, converting
// nothing, wherever the reader takes Feldolgoz.
CEL_AVX2 std::size_t Avx2tiszta(const char*& p, const char* e, std::int32_t* ki) {
  if (Hosszuak<avx2::Sorvegek>(p, e, hosszusor)) {
    return Hosszusorok<avx2::Sorvegek, avx2::Vegei, Vegek>(p, e, ki);
  }
  return Feldolgoz<avx2::Maszkol, Vegek, avx2::Legalso, true, avx2::Minuszok, avx2::Tisztit,
                   Tisztavegek>(p, e, ki);
}

#ifdef OLVASO_AVX512
CEL_AVX512 std::size_t Sorvegek(const char*& p, const char* e, std::int32_t* /*ki*/) {
  const char* s = p;
  std::size_t k = 0;
  for (const char* c = p; c < e && Fer(k, 64); c += 64) {
    std::uint64_t lf = 0;
    (void)avx512::Betolt(c, e, lf);
    if (lf != 0) {
      s = c + 64 - __builtin_clzll(lf);
      k += static_cast<std::size_t>(__builtin_popcountll(lf));
    }
  }
  p = s;
  return k;
}
#endif
#endif

Olvaso Olvasoja(const std::string& nev) {
  if (nev == "padlo") return Padlo;
#ifdef OLVASO_AVX2
  if (nev == "avx2-vegek") return avx2::Futhat() ? Avx2vegek : nullptr;
  if (nev == "avx2-tiszta") return avx2::Futhat() ? Avx2tiszta : nullptr;
#ifdef OLVASO_AVX512
  if (nev == "sorvegek") return avx512::Futhat() ? Sorvegek : nullptr;
#endif
#endif
  for (const auto& [n, igeny, van, olvaso] : olvasok) {
    if (nev == n) return van() ? olvaso : nullptr;
  }
  return nullptr;
}

// The first sorok lines of the file (all where sorok is 0), ending in a line feed, with tulolvas
// bytes of room after them; false where it cannot be read.
bool Betolt(const char* fajl, std::size_t sorok, std::vector<char>& szoveg) {
  std::FILE* f = std::fopen(fajl, "rb");
  if (f == nullptr) return false;
  std::vector<char> puffer(1 << 20);
  std::size_t db = 0;
  bool tele = false;
  while (!tele) {
    const std::size_t n = std::fread(puffer.data(), 1, puffer.size(), f);
    if (n == 0) break;
    std::size_t vege = n;
    for (std::size_t i = 0; sorok != 0 && i < n; ++i) {
      if (puffer[i] == '\n' && ++db == sorok) {
        vege = i + 1;
        tele = true;
        break;
      }
    }
    szoveg.insert(szoveg.end(), puffer.begin(), puffer.begin() + static_cast<std::ptrdiff_t>(vege));
  }
  const bool jo = std::ferror(f) == 0;
  (void)std::fclose(f);
  if (!szoveg.empty() && szoveg.back() != '\n') szoveg.push_back('\n');
  return jo;
}

// One pass over [eleje, vege) in the program's blocks; the sum of the values where osszeg is set.
// Returns the lines read, or 0 where a line is longer than a block.
std::size_t Menet(Olvaso olvaso, const char* eleje, const char* vege, std::int32_t* ki,
                  std::int64_t* osszeg) {
  std::size_t sorok = 0;
  for (const char* b = eleje; b < vege;) {
    const char* e = vege - b > static_cast<std::ptrdiff_t>(blokk) ? b + blokk : vege;
    const char* p = b;
    while (const std::size_t k = olvaso(p, e, ki)) {
      sorok += k;
      if (osszeg != nullptr) {
        for (std::size_t i = 0; i < k; ++i) *osszeg += ki[i];
      }
    }
    if (p == b) return 0;
    b = p;
  }
  return sorok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    (void)std::fputs("usage: memoriaban FILE READER [PASSES [LINES]]\n", stderr);
    return 2;
  }
  const Olvaso olvaso = Olvasoja(argv[2]);
  if (olvaso == nullptr) {
    (void)std::fprintf(stderr, "memoriaban: no reader %s that this processor runs\n", argv[2]);
    return 2;
  }
  const long menetek = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 11;
  const auto sorok = static_cast<std::size_t>(argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 0);
  std::vector<char> szoveg;
  if (!Betolt(argv[1], sorok, szoveg) || szoveg.empty()) {
    std::perror(argv[1]);
    return 1;
  }
  const std::size_t meret = szoveg.size();
  szoveg.resize(meret + tulolvas, '\n');
  std::vector<std::int32_t> ki(tar);
  const char* eleje = szoveg.data();
  std::int64_t osszeg = 0;
  const std::size_t db = Menet(olvaso, eleje, eleje + meret, ki.data(), &osszeg);
  if (db == 0) {
    (void)std::fputs("memoriaban: a line longer than a block, or none\n", stderr);
    return 1;
  }
  std::vector<double> ido;
  for (long i = 0; i < menetek; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    if (Menet(olvaso, eleje, eleje + meret, ki.data(), nullptr) != db) return 1;
    const std::chrono::duration<double, std::nano> t = std::chrono::steady_clock::now() - t0;
    ido.push_back(t.count() / static_cast<double>(db));
  }
  std::sort(ido.begin(), ido.end());
  const double legkisebb = ido.empty() ? 0 : ido.front();
  const double kozep = ido.empty() ? 0 : ido[ido.size() / 2];
  (void)std::printf("%s %s: %zu lines, sum %lld, ns a line: least %.3f, median %.3f\n", argv[1],
                    argv[2], db, static_cast<long long>(osszeg), legkisebb, kozep);
  return 0;
}
