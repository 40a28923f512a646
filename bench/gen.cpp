// Writes the benchmark's data files, the same bytes on every run.
//   gen w1 FILE    50,000,000 lines, values uniform in -1,000,000..1,000,000
//   gen w2 FILE    100,000,000 lines, values uniform in -9..9
//   gen w3 FILE    one line of 1 GiB of digits, then -1
//   gen w4 FILE    50,000,000 lines, values uniform over the whole 32-bit range
//   gen w5 FILE    50,000,000 lines, values in -10,000,000..10,000,000 right-aligned in 12
//                  columns with blanks, CR LF line ends
//   gen w6 FILE    50,000,000 lines, readings with two decimals in -10,000.00..10,000.00
//   gen w7 FILE    50,000,000 lines, each in one of the shapes above or W1's, or with a plus sign;
//                  CR LF in a quarter of them
//   gen w8 FILE    50,000,000 lines, values in W1's range after white space: a tab on half of
//                  them, a mix of one to eight tabs and blanks on the rest
//   gen w9 FILE    50,000,000 lines of a semicolon-separated file, three to five columns: a
//                  value in W1's range, a date, then times, amounts and codes; 16 to 64 bytes a
//                  line
//   gen w10 FILE   50,000,000 lines, values in -9,999,999..9,999,999 right-aligned in 8 columns
//                  with blanks, CR LF line ends
//   gen w11 FILE   50,000,000 short lines of a semicolon-separated file: a value in
//                  -9,999..9,999, a date and a one-letter code; about 19 bytes a line
//   gen w12 FILE   50,000,000 lines, values in -10,000,000..10,000,000 zero-padded to 12 columns
//                  after the sign, CR LF line ends (gen zeros 12)
//   gen column N FILE  as w10, N columns wide, values as wide as fit (at most W5's range)
//   gen zeros N FILE   the same padded with zeros after the sign, as printf's %0Nd writes them
//   gen huge FILE  2^31 + 1 lines of 1, then -1
// No positive value is directly followed by a negative one, so the program reads the whole file.
// In w1 and w2, where the next value drawn would make such a pair, its sign is turned, so the
// magnitudes, and so the line lengths, stay uniform. From w4 on, 0 is written instead, in the
// line's shape, which keeps a quarter of the lines negative.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::uint64_t state = 0x9E3779B97F4A7C15U;

std::uint64_t Next() {  // splitmix64
  std::uint64_t z = (state += 0x9E3779B97F4A7C15U);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9U;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBU;
  return z ^ (z >> 31);
}

enum class Shape { kPlain, kCrLf, kPlus, kColumnCrLf, kZerosCrLf, kReading };

class Out {
 public:
  explicit Out(const char* path) : f_(std::fopen(path, "wb")), buf_(1 << 20) {}
  ~Out() { Flush(); }
  bool ok() const { return f_ != nullptr && good_; }
  void Put(const char* s, std::size_t n) {
    if (n_ + n > buf_.size()) Flush();
    std::memcpy(buf_.data() + n_, s, n);
    n_ += n;
  }
  void Line(std::int64_t v) { Line(v, Shape::kPlain); }

  // v written in the shape; a reading's v is in hundredths.
  void Line(std::int64_t v, Shape shape) { Line(v, shape, 12); }

  // The same, a column's shape the width wide.
  void Line(std::int64_t v, Shape shape, int width) {
    char s[40];
    char* e = s + sizeof s;
    char* p = e;
    *--p = '\n';
    const bool column = shape == Shape::kColumnCrLf || shape == Shape::kZerosCrLf;
    if (shape == Shape::kCrLf || column) *--p = '\r';
    const char* digits_end = p;
    const bool neg = v < 0;
    std::uint64_t m = neg ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    if (shape == Shape::kReading) {
      *--p = static_cast<char>('0' + m % 10);
      *--p = static_cast<char>('0' + m / 10 % 10);
      *--p = '.';
      m /= 100;
    }
    do *--p = static_cast<char>('0' + m % 10);
    while ((m /= 10) != 0);
    if (shape == Shape::kZerosCrLf) {
      while (digits_end - p < width - static_cast<int>(neg)) *--p = '0';
    }
    if (neg) *--p = '-';
    if (shape == Shape::kPlus && !neg) *--p = '+';
    if (shape == Shape::kColumnCrLf) {
      while (digits_end - p < width) *--p = ' ';
    }
    Put(p, static_cast<std::size_t>(e - p));
  }
  bool Close() {
    Flush();
    const bool closed = f_ != nullptr && std::fclose(f_) == 0;
    f_ = nullptr;
    return closed && good_;
  }

 private:
  void Flush() {
    if (f_ != nullptr && n_ > 0 && std::fwrite(buf_.data(), 1, n_, f_) != n_) good_ = false;
    n_ = 0;
  }
  std::FILE* f_;
  std::vector<char> buf_;
  std::size_t n_ = 0;
  bool good_ = true;
};

void Values(Out& out, std::uint64_t lines, std::int64_t limit) {
  const auto span = static_cast<std::uint64_t>(2 * limit + 1);
  std::int64_t prev = 0;
  for (std::uint64_t i = 0; i < lines; ++i) {
    std::int64_t v = static_cast<std::int64_t>(Next() % span) - limit;
    if (prev > 0 && v < 0) v = -v;
    out.Line(v);
    prev = v;
  }
}

// The value that a line of the shape stands for: a reading's whole part.
std::int64_t Value(std::int64_t v, Shape shape) {
  return shape == Shape::kReading ? v / 100 : v;
}

// Values drawn in -limit..limit (limit 0: the whole 32-bit range), 0 where one would make a pair.
void Shaped(Out& out, std::uint64_t lines, std::int64_t limit, Shape shape, bool mixed) {
  std::int64_t prev = 0;
  for (std::uint64_t i = 0; i < lines; ++i) {
    Shape s = shape;
    std::int64_t lim = limit;
    if (mixed) {
      static constexpr Shape kShapes[] = {Shape::kPlain, Shape::kPlain, Shape::kPlus,
                                          Shape::kColumnCrLf, Shape::kReading};
      static constexpr std::int64_t kLimits[] = {1'000'000, 0, 1'000'000, 10'000'000, 1'000'000};
      const std::uint64_t k = Next() % 5;
      s = kShapes[k];
      lim = kLimits[k];
      if (s == Shape::kPlain && Next() % 4 == 0) s = Shape::kCrLf;
    }
    std::int64_t v =
        lim == 0
            ? static_cast<std::int32_t>(Next())
            : static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(2 * lim + 1)) - lim;
    if (prev > 0 && Value(v, s) < 0) v = 0;
    out.Line(v, s);
    prev = Value(v, s);
  }
}

// A column the width wide, values as wide as fit but no wider than W5's, so that the width is all
// that differs from W5; 0 where one would make a pair.
void Column(Out& out, int width, Shape shape) {
  std::int64_t limit = 1;
  for (int i = 1; i < width && limit <= 10'000'000; ++i) limit *= 10;
  limit = std::min<std::int64_t>(limit - 1, 10'000'000);
  std::int64_t prev = 0;
  for (std::uint64_t i = 0; i < 50'000'000; ++i) {
    std::int64_t v =
        static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(2 * limit + 1)) - limit;
    if (prev > 0 && v < 0) v = 0;
    out.Line(v, shape, width);
    prev = v;
  }
}

// Values in -limit..limit, 0 where one would make a pair, each line as the text before it, the
// value and the text after it.
template <typename Before, typename After>
void Framed(Out& out, Before before, After after, std::int64_t limit = 1'000'000) {
  std::int64_t prev = 0;
  std::string line;
  const auto span = static_cast<std::uint64_t>(2 * limit + 1);
  for (std::uint64_t i = 0; i < 50'000'000; ++i) {
    std::int64_t v = static_cast<std::int64_t>(Next() % span) - limit;
    if (prev > 0 && v < 0) v = 0;
    line.clear();
    before(line);
    line += std::to_string(v);
    after(line);
    line += '\n';
    out.Put(line.data(), line.size());
    prev = v;
  }
}

void Indent(std::string& line) {
  if (Next() % 2 == 0) {
    line += '\t';
    return;
  }
  for (std::uint64_t n = 1 + Next() % 8; n > 0; --n) line += Next() % 2 == 0 ? '\t' : ' ';
}

void Columns(std::string& line) {
  char field[24];
  const std::uint64_t day = Next();
  (void)std::snprintf(field, sizeof field, ";20%02u-%02u-%02u", static_cast<unsigned>(day % 30),
                      static_cast<unsigned>(day / 30 % 12 + 1),
                      static_cast<unsigned>(day / 360 % 28 + 1));
  line += field;
  for (std::uint64_t n = 1 + Next() % 3; n > 0; --n) {
    const std::uint64_t r = Next();
    switch (r % 3) {
      case 0:
        (void)std::snprintf(field, sizeof field, ";%02u:%02u:%02u",
                            static_cast<unsigned>(r / 3 % 24), static_cast<unsigned>(r / 72 % 60),
                            static_cast<unsigned>(r / 4320 % 60));
        break;
      case 1:
        (void)std::snprintf(field, sizeof field, ";%u.%02u", static_cast<unsigned>(r / 3 % 100000),
                            static_cast<unsigned>(r / 300000 % 100));
        break;
      default: {
        const std::size_t len = 2 + r / 3 % 11;
        field[0] = ';';
        for (std::size_t j = 1; j <= len; ++j)
          field[j] = static_cast<char>('A' + (r >> (j + 8)) % 26);
        field[len + 1] = '\0';
      }
    }
    line += field;
  }
}

void DateAndCode(std::string& line) {
  char field[24];
  const std::uint64_t r = Next();
  (void)std::snprintf(field, sizeof field, ";20%02u-%02u-%02u;%c", static_cast<unsigned>(r % 30),
                      static_cast<unsigned>(r / 30 % 12 + 1),
                      static_cast<unsigned>(r / 360 % 28 + 1),
                      static_cast<char>('A' + r / 10080 % 26));
  line += field;
}

void Digits(Out& out, std::uint64_t count) {
  std::vector<char> block(1 << 16);
  while (count > 0) {
    std::generate(block.begin(), block.end(), [] { return static_cast<char>('0' + Next() % 10); });
    if (block[0] == '0') block[0] = '7';
    const std::size_t n = count < block.size() ? count : block.size();
    out.Put(block.data(), n);
    count -= n;
  }
  out.Put("\n-1\n", 4);
}

constexpr const char* kUsage = "usage: gen w1|...|w12|huge FILE, gen column|zeros WIDTH FILE\n";

}  // namespace

int main(int argc, char** argv) {
  const bool wide =
      argc == 4 && (std::strcmp(argv[1], "column") == 0 || std::strcmp(argv[1], "zeros") == 0);
  if (argc != 3 && !wide) {
    (void)std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string what = argv[1];
  const char* path = argv[argc - 1];
  Out out(path);
  if (!out.ok()) {
    std::perror(path);
    return 1;
  }
  if (what == "w1") {
    Values(out, 50'000'000, 1'000'000);
  } else if (what == "w2") {
    Values(out, 100'000'000, 9);
  } else if (what == "w4") {
    Shaped(out, 50'000'000, 0, Shape::kPlain, false);
  } else if (what == "w5") {
    Shaped(out, 50'000'000, 10'000'000, Shape::kColumnCrLf, false);
  } else if (what == "w6") {
    Shaped(out, 50'000'000, 1'000'000, Shape::kReading, false);
  } else if (what == "w7") {
    Shaped(out, 50'000'000, 0, Shape::kPlain, true);
  } else if (what == "w8") {
    Framed(out, Indent, [](std::string&) {});
  } else if (what == "w9") {
    Framed(
        out, [](std::string&) {}, Columns);
  } else if (what == "w11") {
    Framed(
        out, [](std::string&) {}, DateAndCode, 9'999);
  } else if (what == "w10") {
    Column(out, 8, Shape::kColumnCrLf);
  } else if (what == "w12") {
    Column(out, 12, Shape::kZerosCrLf);
  } else if (what == "w3") {
    Digits(out, std::uint64_t{1} << 30);
  } else if (what == "huge") {
    for (std::uint64_t i = 0; i < (std::uint64_t{1} << 31) + 1; ++i) out.Put("1\n", 2);
    out.Put("-1\n", 3);
  } else if (wide) {
    const long width = std::strtol(argv[2], nullptr, 10);
    if (width < 1 || width > 30) {
      (void)std::fputs(kUsage, stderr);
      return 2;
    }
    Column(out, static_cast<int>(width), what == "zeros" ? Shape::kZerosCrLf : Shape::kColumnCrLf);
  } else {
    (void)std::fputs(kUsage, stderr);
    return 2;
  }
  if (!out.Close()) {
    std::perror(path);
    return 1;
  }
  return 0;
}
