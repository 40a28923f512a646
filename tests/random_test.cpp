// Random files built from the pieces that break number parsers, each judged by the program and by
// an independent model: split on line feed, strtoll, clamp to 32 bits, test every pair.
//   ELOJELVALTAS_RANDOM_SEED   another seed (default 20261220)
//   ELOJELVALTAS_RANDOM_CASES  small files per build (default 300)
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "run.hpp"

namespace {

using run::Programs;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::strtoull(v, nullptr, 10) : fallback;
}

std::int64_t ModelValue(const std::string& line) {
  const long long v = std::strtoll(line.c_str(), nullptr, 10);  // stops at a NUL, as at junk
  return std::clamp<long long>(v, INT32_MIN, INT32_MAX);
}

std::vector<std::int64_t> ModelValues(const std::string& content) {
  std::vector<std::int64_t> values;
  std::size_t start = 0;
  while (start < content.size()) {
    const std::size_t lf = content.find('\n', start);
    const std::size_t end = lf == std::string::npos ? content.size() : lf;
    values.push_back(ModelValue(content.substr(start, end - start)));
    start = end + 1;
  }
  return values;
}

bool ModelVerdict(const std::string& content) {
  const std::vector<std::int64_t> v = ModelValues(content);
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (v[i - 1] > 0 && v[i] < 0) return true;
  }
  return false;
}

// Lines of one of three kinds: every piece above mixed freely; the short signed numbers of a
// large data file, some files with CR LF; or the shapes that exported data files have, line by
// line (values over the whole 32-bit range and past it, right-aligned in columns of blanks, of
// any white space or of zeros, readings with decimals, plus signs, more columns after the value,
// CR LF in some files); or those shapes always with more columns after the value, as in a
// semicolon-separated export, whose long lines the released reader takes another way; the last
// three with an odd line now and then.
enum class Kind { kMixed, kShort, kShaped, kExported };

class Lines {
 public:
  explicit Lines(std::uint64_t seed, Kind kind = Kind::kMixed) : rng_(seed), kind_(kind) {}

  std::string Line() {
    if (kind_ == Kind::kMixed || Chance(40)) return Mixed();
    return kind_ == Kind::kShort ? Short() : Shaped();
  }

  std::string Mixed() {
    std::string s;
    if (Chance(30)) s += "\xEF\xBB\xBF";
    s += Blanks();
    s += Pick({"", "", "", "+", "-", "-", "--", "+-", "-+"});
    if (Chance(15)) s += Chance(3) ? Pick({"/", ":", "x"}) : Blanks();
    if (!Chance(10)) s += Number();
    if (Chance(4)) s += Junk();
    if (Chance(6)) s += '\r';
    return s;
  }

  // Lines that together hold no pair, but for one put in with even odds: every line's sign
  // then decides the verdict.
  std::string File(std::size_t lines) {
    crlf_ = kind_ != Kind::kMixed && Chance(3);  // the mixed kind keeps its own sequence
    if (kind_ == Kind::kShaped) width_ = 1 + rng_() % 40;
    std::vector<std::string> text;
    for (std::size_t i = 0; i < lines; ++i) text.push_back(Line());
    std::size_t pair = text.size() + 1;  // index of the later line of the one pair kept
    if (Chance(2)) {
      pair = rng_() % (text.size() + 1);
      text.insert(text.begin() + static_cast<std::ptrdiff_t>(pair), {With(1), With(-1)});
      ++pair;
    }
    std::string out;
    std::int64_t prev = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::int64_t v = ModelValue(text[i]);
      if (prev > 0 && v < 0 && i != pair) {
        out += Pick({"0", "", "-", " +x", "\r", "\xEF\xBB\xBF-5", "- 7", "+", "-0"}) + "\n";
      }
      out += text[i];
      if (i + 1 < text.size() || Chance(2)) out += '\n';
      prev = v;
    }
    return out;
  }

 private:
  bool Chance(std::uint64_t one_in) { return rng_() % one_in == 0; }

  // A random line whose value has the given sign.
  std::string With(int sign) {
    for (;;) {
      std::string s = Line();
      const std::int64_t v = ModelValue(s);
      if ((sign > 0 && v > 0) || (sign < 0 && v < 0)) return s;
    }
  }

  // A sign and up to nine digits, zeros common among them: nine with a sign is one byte more than
  // the eight that the fast conversion takes.
  std::string Short() {
    std::string s = Pick({"", "", "", "-", "-", "+"});
    const std::size_t n = rng_() % 10;
    for (std::size_t i = 0; i < n; ++i) s += Chance(4) ? '0' : static_cast<char>('0' + rng_() % 10);
    if (crlf_) s += '\r';
    return s;
  }

  // A value in one of the shapes of exported files: a whole 32-bit one, one of up to 17 digits
  // (past the 16 that the fast readers take), a reading with decimals, or a short one with a plus
  // sign; right-aligned in the file's column width half of the time, up to 40 wide; other
  // columns after it on a third of the lines.
  std::string Shaped() {
    std::string s;
    switch (rng_() % 4) {
      case 0:
        s = std::to_string(static_cast<std::int32_t>(rng_()));
        break;
      case 1:
        s = Pick({"", "-", "+"}) + Digits(9 + rng_() % 9);
        break;
      case 2:
        s = Pick({"", "-"}) + std::to_string(rng_() % 100000) + "." + Digits(1 + rng_() % 3);
        break;
      default:
        s = "+" + std::to_string(rng_() % 1000000);
        break;
    }
    if (Chance(2) && s.size() < width_) Pad(s);
    if (kind_ == Kind::kExported || Chance(3)) s += Fields();
    if (crlf_) s += '\r';
    return s;
  }

  // s right-aligned in the file's column width: with blanks, with any white space, or with zeros
  // after the sign as printf's %0Nd writes them.
  void Pad(std::string& s) {
    const std::size_t n = width_ - s.size();
    switch (rng_() % 3) {
      case 0:
        s.insert(0, n, ' ');
        break;
      case 1:
        s.insert(0, White(n));
        break;
      default:
        s.insert(s[0] == '-' || s[0] == '+' ? 1 : 0, n, '0');
        break;
    }
  }

  // The columns after the value in an exported file: most lines 16 to 64 bytes long then.
  std::string Fields() {
    std::string s;
    const std::string sep = Pick({";", ",", "\t", " ", " ; "});
    for (std::size_t n = 1 + rng_() % 4; n > 0; --n) {
      s += sep +
           Pick({"2026-12-20", "12:30:05", "-7", "+3", "0.25", "kg", "# note", "ABC123", "\"x;y\"",
                 ""}) +
           (Chance(3) ? Digits(rng_() % 12) : "");
    }
    return s;
  }

  std::string Pick(std::initializer_list<std::string> options) {
    return *(options.begin() + rng_() % options.size());
  }

  std::string Blanks() { return White(Chance(20) ? rng_() % 40 : rng_() % 3); }

  // n bytes of white space of every kind in any mix, or of one kind alone.
  std::string White(std::size_t n) {
    static const char kWhite[] = {' ', '\t', '\v', '\f', '\r'};
    const std::size_t one = Chance(3) ? rng_() % sizeof kWhite : sizeof kWhite;
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
      s += kWhite[one < sizeof kWhite ? one : rng_() % sizeof kWhite];
    return s;
  }

  std::string Digits(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('0' + rng_() % 10);
    return s;
  }

  std::string Number() {
    std::string s(Chance(5) ? rng_() % 30 : 0, '0');
    switch (rng_() % 6) {
      case 0:
        return s + Pick({"2147483646", "2147483647", "2147483648", "2147483649", "4294967295",
                         "4294967296", "4294967297", "9223372036854775807", "9223372036854775808",
                         "18446744073709551615", "18446744073709551616", "0"});
      case 1:
        return s + Digits(10 + rng_() % 21);
      default:
        return s + Digits(1 + rng_() % 9);
    }
  }

  std::string Junk() {
    switch (rng_() % 8) {
      case 0:
        return std::string(1, '\0') + Digits(2);
      case 1:
        return std::string(1, static_cast<char>(0x80 + rng_() % 128)) + Digits(1);
      case 2:
        return "\r" + Digits(1 + rng_() % 3);  // a lone CR inside the line
      case 3:
        return " -" + Digits(2) + " " + Digits(1);  // several numbers
      case 4:
        return "." + Digits(3);
      default:
        return Pick({"x", "abc", "-", "+", "e5", "\xEF\xBB\xBF", "/", ":", "/5", ":5"});
    }
  }

  std::mt19937_64 rng_;
  Kind kind_;
  bool crlf_ = false;
  std::size_t width_ = 12;
};

void CheckAgainstModel(const run::Program& p, const std::string& content, std::uint64_t seed,
                       std::uint64_t index) {
  const bool volt = ModelVerdict(content);
  const run::Result r = run::Run(p, content);
  ASSERT_EQ(r.out, run::Says(p, volt ? "Volt" : "Nem volt"))
      << "exit status " << r.status << ", error stream \"" << run::Escaped(r.err) << "\"; seed "
      << seed << ", case " << index << ", " << content.size() << " bytes: \""
      << run::Escaped(content, 2000) << '"';
  ASSERT_EQ(r.err, "");
  ASSERT_EQ(r.status, 0);
}

// The files of one kind: cases small files of 1 to `most` lines, or 4 large ones of `lines` each;
// the seed is the run's seed plus the kind's offset.
struct RandomCase {
  const char* name;
  Kind kind;
  std::uint64_t seed_offset;
  std::size_t lines;
};

void PrintTo(const RandomCase& c, std::ostream* os) {
  *os << c.name;
}

// Small files; the short lines enough that many of them share the 64 bytes the fast reader takes
// at once.
const RandomCase kSmallCases[] = {
    {"SmallFilesMatchTheModel", Kind::kMixed, 0, 12},
    {"ShortLinesMatchTheModel", Kind::kShort, 2, 150},
    {"ShapedLinesMatchTheModel", Kind::kShaped, 4, 60},
};

// Files of several megabytes, so that lines straddle the released block size's boundaries (the
// tiny-block builds meet theirs in the small files), for every reader.
const RandomCase kLargeCases[] = {
    {"MatchesTheModel", Kind::kMixed, 1, 300'000},
    {"MatchesTheModelOnShortLines", Kind::kShort, 3, 300'000},
    {"MatchesTheModelOnShapedLines", Kind::kShaped, 5, 200'000},
    {"MatchesTheModelOnExportedLines", Kind::kExported, 6, 100'000},
};

std::uint64_t Seed(const RandomCase& c) {
  return EnvNumber("ELOJELVALTAS_RANDOM_SEED", 20261220) + c.seed_offset;
}

class RandomTest : public testing::TestWithParam<std::tuple<std::size_t, RandomCase>> {};

TEST_P(RandomTest, SmallFiles) {
  const auto& [program, c] = GetParam();
  const std::uint64_t cases = EnvNumber("ELOJELVALTAS_RANDOM_CASES", 300);
  const std::uint64_t seed = Seed(c);
  Lines gen(seed, c.kind);
  std::size_t volt = 0;
  std::vector<run::SweepFile> files;
  for (std::uint64_t i = 0; i < cases; ++i) {
    std::string content = gen.File(1 + i % c.lines);
    const bool v = ModelVerdict(content);
    volt += v ? 1 : 0;
    files.push_back(
        {std::move(content), v, "seed " + std::to_string(seed) + ", case " + std::to_string(i)});
  }
  // The first files, of one line to a few, run as the program itself too.
  run::ExpectSweep(Programs()[program], files, 3);
  // Both verdicts among the files, or a program stuck on one would pass half the time.
  if (cases >= 100) {
    EXPECT_GT(volt, 0U);
    EXPECT_LT(volt, cases);
  }
  testing::Test::RecordProperty("cases", static_cast<int>(cases));
  testing::Test::RecordProperty("volt", static_cast<int>(volt));
}

class RandomLargeTest : public testing::TestWithParam<std::tuple<std::size_t, RandomCase>> {};

TEST_P(RandomLargeTest, LargeFiles) {
  const auto& [program, c] = GetParam();
  const std::uint64_t seed = Seed(c);
  Lines gen(seed, c.kind);
  for (std::uint64_t i = 0; i < 4; ++i) {
    CheckAgainstModel(Programs()[program], gen.File(c.lines), seed, i);
  }
}

// The native builds in the released block size, each with its reader.
INSTANTIATE_TEST_SUITE_P(ReleasedBlocks, RandomLargeTest,
                         testing::Combine(testing::ValuesIn(run::Builds([](const run::Program& p) {
                                            return run::Native(p) && run::ReleasedBlocks(p);
                                          })),
                                          testing::ValuesIn(kLargeCases)),
                         run::BuildAndCase<RandomCase>);

INSTANTIATE_TEST_SUITE_P(AllBuilds, RandomTest,
                         testing::Combine(testing::Range<std::size_t>(0, Programs().size()),
                                          testing::ValuesIn(kSmallCases)),
                         run::BuildAndCase<RandomCase>);

}  // namespace
