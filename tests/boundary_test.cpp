// The file is read in blocks; a line cut by a block boundary must convert as the whole line does.
// Every build is run with the line under test shifted across each byte position of a boundary:
// the tiny-block builds have a boundary every few bytes, the released build at 256 KiB.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "run.hpp"

namespace {

using run::LineCase;
using run::Programs;

const LineCase kLines[] = {
    {"Digit", "7", 7},
    {"EightDigits", "-12345678", -12345678},
    {"EightBytes", "-1000000", -1000000},
    {"NineBytes", "-10000000", -10000000},
    {"NineDigits", "100000000", 100000000},
    {"Plus", "+5", 5},
    {"MinusAlone", "-", 0},
    {"Empty", "", 0},
    {"BlanksThenNegative", "   -42", -42},
    {"EveryWhiteSpace", " \t\v\f\r+9", 9},
    {"SignThenBlank", "- 5", 0},
    {"TrailingJunk", "12abc-5", 12},
    {"JunkFirst", "abc-5", 0},
    {"PointFirst", ".5", 0},
    {"LeadingZeros", "-0000000000000000000000000000042", -42},
    {"Clamped", "2147483648", 2147483647},
    {"ClampedNegative", "-2147483649", -2147483648LL},
    {"ManyDigits", "99999999999999999999999", 2147483647},
    {"LongJunk", "5" + std::string(40, 'x') + "-3", 5},
    {"LongBlanks", std::string(40, ' ') + "-3", -3},
    {"RightAlignedMinCr", "   -2147483648\r", -2147483648LL},
    {"ZerosThenTenDigitsClamped", "-000000002147483649\r", -2147483648LL},
    {"ZerosThenTenDigitsThenColumns", "+0000002147483648;2026-12-20", 2147483647},
    // Bytes of 0x80 and above, which are negative where char is signed (x86-64) and not where it
    // is unsigned (ARM64): none of them is white space, a sign or a digit.
    {"HighByteFirst", "\xA0-5", 0},
    {"HighByteAfterDigits", "-5\xFF", -5},
    {"ByteOrderMark", "\xEF\xBB\xBF-5", 0},
    {"HighBytesAfterBlanks", "  \x80\x8B-5", 0},
    {"ByteOrderMarkAfterNumber",
     "+7\xEF\xBB\xBF"
     "9",
     7},
};

using run::Pad;

// The line is tried in three files: after it -1, before it 1 and the end of the file without a
// line feed, and with CR LF line ends between 1 and -1. Lines of 0 in `tail`, which cannot make a
// pair, follow each; the second file's line then ends with its line feed.
void AddAt(std::vector<run::SweepFile>& files, const std::string& where, const std::string& pad,
           const std::string& text, std::int64_t value, const std::string& tail = "") {
  files.push_back({pad + text + "\n-1\n" + tail, value > 0, where});
  files.push_back({pad + "1\n" + text + (tail.empty() ? "" : "\n" + tail), value < 0, where});
  files.push_back({pad + "1\r\n" + text + "\r\n-1\r\n" + tail, value != 0, where});
}

// Each of those three files is a shape that the program itself runs once in a sweep.
constexpr std::size_t kShapes = 3;

// Shifts around the first boundary: the line, "1\n" and "1\r\n" each cross it at every byte.
void EveryShift(const run::Program& p, const LineCase& line, const std::string& tail) {
  const std::size_t first = p.block > 24 ? p.block - 24 : 0;
  std::vector<run::SweepFile> files;
  for (std::size_t o = first; o <= p.block + 8; ++o) {
    for (const bool blank : {true, false}) {
      AddAt(files, "shift " + std::to_string(o) + (blank ? " after a blank line" : ""),
            Pad(o, blank), line.text, line.value, tail);
    }
  }
  run::ExpectSweep(p, files, kShapes);
}

class BoundaryTest : public testing::TestWithParam<std::tuple<std::size_t, LineCase>> {};

// The line near the end of the file: where the file is mapped, in the last bytes, which are
// copied out of the mapping and carried in a buffer as when reading.
TEST_P(BoundaryTest, EveryShift) {
  const auto& [program, line] = GetParam();
  EveryShift(Programs()[program], line, "");
}

// The line with a block and more than the copied last bytes after it, on the builds that map the
// file: each block that cuts the line ends in the mapping, and the line is carried where it lies.
class InPlaceBoundaryTest : public testing::TestWithParam<std::tuple<std::size_t, LineCase>> {};

TEST_P(InPlaceBoundaryTest, EveryShift) {
  const auto& [program, line] = GetParam();
  const run::Program& p = Programs()[program];
  std::string tail;
  while (tail.size() < p.block + 128) tail += "0\n";
  EveryShift(p, line, tail);
}

// Under an emulator, only the builds whose blocks are a few bytes: the released build's files
// here are a quarter of a megabyte each.
bool NativeOrTinyBlocks(const run::Program& p) {
  return run::Native(p) || p.block < 1000;
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, BoundaryTest,
                         testing::Combine(testing::ValuesIn(run::Builds(NativeOrTinyBlocks)),
                                          testing::ValuesIn(kLines)),
                         run::BuildAndCase<LineCase>);

INSTANTIATE_TEST_SUITE_P(MappingBuilds, InPlaceBoundaryTest,
                         testing::Combine(testing::ValuesIn(run::Builds([](const run::Program& p) {
                                            return p.maps && NativeOrTinyBlocks(p);
                                          })),
                                          testing::ValuesIn(kLines)),
                         run::BuildAndCase<LineCase>);

// A mapped file's last 64 bytes (as many as a load may read past the end) are copied out of the
// mapping: the line under test starts j bytes before them, for every j across it, with its pair
// line before or after it and lines of 0 up to the end.
class CopiedEndTest : public testing::TestWithParam<std::size_t> {};

TEST_P(CopiedEndTest, LineAcrossTheCopiedLastBytes) {
  const run::Program& p = Programs()[GetParam()];
  constexpr std::size_t kCopied = 64;
  const LineCase lines[] = {{"Min", "-2147483648", -2147483648LL},
                            {"NineDigits", "123456789", 123456789},
                            {"Blanks", "      -7", -7},
                            {"SixteenDigitsNegative", "-1000000000000000", -2147483648LL},
                            {"JunkAfterNumber", "12;-5", 12}};
  std::vector<run::SweepFile> files;
  for (const LineCase& c : lines) {
    for (std::size_t j = 0; j <= c.text.size() + 1; ++j) {
      const std::string where =
          "line \"" + c.text + "\" " + std::to_string(j) + " bytes before the copied end";
      const std::size_t rest = kCopied - (c.text.size() + 1 - j);  // after the line's feed
      files.push_back({Pad(100) + c.text + "\n-1\n" + Pad(rest - 3), c.value > 0, where});
      files.push_back({Pad(98) + "1\n" + c.text + "\n" + Pad(rest), c.value < 0, where});
    }
  }
  run::ExpectSweep(p, files, 2);
}

INSTANTIATE_TEST_SUITE_P(MappingBuilds, CopiedEndTest,
                         testing::ValuesIn(run::Builds([](const run::Program& p) {
                           return p.maps && !run::Windows(p);
                         })),
                         [](const auto& info) { return Programs()[info.param].name; });

// A line whose number has ended before a block boundary, while the line goes on past it, is
// carried into the next block as a short rewrite of its value: every length of number, up to the
// 11 characters of -2147483648, and the clamped ones. After each comes ";-9", and a boundary
// falls just after its last digit (its end not yet seen), after the ';', and in the "-9".
const LineCase kEndedNumbers[] = {
    {"1", "7", 7},
    {"Minus1", "-7", -7},
    {"2", "12", 12},
    {"Minus2", "-12", -12},
    {"3", "123", 123},
    {"Minus3", "-123", -123},
    {"4", "1234", 1234},
    {"Minus4", "-1234", -1234},
    {"5", "12345", 12345},
    {"Minus5", "-12345", -12345},
    {"6", "123456", 123456},
    {"Minus6", "-123456", -123456},
    {"7", "1234567", 1234567},
    {"Minus7", "-1234567", -1234567},
    {"8", "12345678", 12345678},
    {"Minus8", "-12345678", -12345678},
    {"9", "123456789", 123456789},
    {"Minus9", "-123456789", -123456789},
    {"10", "1234567890", 1234567890},
    {"Minus10", "-1234567890", -1234567890},
    {"Max", "+2147483647", 2147483647},
    {"Min", "-2147483648", -2147483648LL},
    {"Clamped", "99999999999", 2147483647},
    {"ClampedNegative", "-99999999999", -2147483648LL},
};

// The builds that carry such a line: those of tiny blocks, and those that read the released
// blocks rather than map them: Windows, and the released build where the mapping is refused (by
// the library of the fault tests), as it is where a file system cannot map.
std::vector<std::tuple<std::size_t, bool>> CarryingBuilds() {
  std::vector<std::tuple<std::size_t, bool>> builds = {{0, true}};
  for (std::size_t i = 0; i < Programs().size(); ++i) {
    const run::Program& p = Programs()[i];
    if (p.block < 1000 || (run::Windows(p) && !p.maps)) builds.emplace_back(i, false);
  }
  return builds;
}

class EndedNumberTest : public testing::TestWithParam<std::tuple<std::size_t, bool>> {};

TEST_P(EndedNumberTest, CarriedWithItsValue) {
  const auto& [program, refuse_map] = GetParam();
  const run::Program& p = Programs()[program];
  run::Options o;
  if (refuse_map) o.env = run::Preloaded({"FAILMAP=refuse"});
  std::vector<run::SweepFile> files;
  for (const LineCase& number : kEndedNumbers) {
    const std::string text = number.text + ";-9";
    const std::size_t n = number.text.size();
    // The first boundary with room before it for "1\n" and the line up to 3 bytes past its number.
    const std::size_t boundary = (n + 5 + p.block - 1) / p.block * p.block;
    for (std::size_t after = 0; after <= 3; ++after) {
      const std::string where =
          "line \"" + text + "\", boundary " + std::to_string(after) + " bytes after the number";
      const std::size_t at = boundary - n - after;  // where the line starts
      files.push_back({Pad(at) + text + "\n-1\n", number.value > 0, where});
      files.push_back({Pad(at - 2) + "1\n" + text + "\n", number.value < 0, where});
    }
  }
  run::ExpectSweep(p, files, 2, o);
}

INSTANTIATE_TEST_SUITE_P(CarryingBuilds, EndedNumberTest, testing::ValuesIn(CarryingBuilds()),
                         [](const auto& info) {
                           return Programs()[std::get<0>(info.param)].name +
                                  (std::get<1>(info.param) ? "_MappingRefused" : "");
                         });

// Lines longer than any block: what they convert to must not depend on where the blocks end. Native
// and Windows builds only: each file is a third of a megabyte. Each line is made when its test
// runs: as a table of texts, every test process would hold them all.
constexpr std::size_t kLong = 300'000;

struct LongLine {
  const char* name;
  const char* head;
  char fill;  // kLong of it after the head
  const char* tail;
  std::int64_t value;
};

const LongLine kLongLines[] = {
    {"Blanks", "", ' ', "-5", -5},
    {"LeadingZeros", "-", '0', "5", -5},
    {"Zeros", "", '0', "", 0},
    {"Digits", "+", '9', "", 2147483647},
    {"DigitsNegative", "-1", '0', "", -2147483648LL},
    {"JunkAfterNumber", "5", 'x', "-3", 5},
    {"JunkFirst", "", 'x', "-3", 0},
    {"CrLfLong", "", '\r', "-3\r", -3},
};

void PrintTo(const LongLine& l, std::ostream* os) {
  *os << l.name;
}

bool NativeOrWindows(const run::Program& p) {
  return run::Native(p) || run::Windows(p);
}

class LongLineTest : public testing::TestWithParam<std::tuple<std::size_t, LongLine>> {};

TEST_P(LongLineTest, ConvertsAsWhole) {
  const auto& [program, line] = GetParam();
  const run::Program& p = Programs()[program];
  const std::string text = line.head + std::string(kLong, line.fill) + line.tail;
  std::vector<run::SweepFile> files;
  for (const std::size_t o : {std::size_t{0}, std::size_t{5}}) {
    AddAt(files, "shift " + std::to_string(o), Pad(o), text, line.value);
  }
  run::ExpectSweep(p, files, kShapes);
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, LongLineTest,
                         testing::Combine(testing::ValuesIn(run::Builds(NativeOrWindows)),
                                          testing::ValuesIn(kLongLines)),
                         run::BuildAndCase<LongLine>);

// A run of zeros or blanks in a line that a block's end cuts is passed 64 bytes at a time where
// the line is rewritten: the byte that ends the run must count at each place of those 64, also
// where more of the line follows it in the same block. The builds of 100-byte blocks, with runs
// of two blocks and more, one of each length up to three, which puts their end at every byte of a
// block from the line's start (the line is carried from there). A sign after zeros ends the
// number, and so does a blank after a sign: a sign that a block ends with, carried alone, then
// 64 blanks and a digit in the next block, is 0.
struct Run {
  const char* name;
  std::string before;
  char fill;
  std::string after;
  std::int64_t value;
};

const Run kRuns[] = {
    {"ZerosThenDigit", "-", '0', "7" + std::string(80, 'x'), -7},
    {"BlanksThenNumber", "", ' ', "-7" + std::string(80, 'x'), -7},
    {"ZerosThenSign", "", '0', "-5;" + std::string(80, 'x'), 0},
    {"SignThenBlanks", "", ' ', "-" + std::string(64, ' ') + "5;" + std::string(80, 'x'), 0},
};

void PrintTo(const Run& r, std::ostream* os) {
  *os << r.name;
}

class RunAcrossBlocksTest : public testing::TestWithParam<std::tuple<std::size_t, Run>> {};

TEST_P(RunAcrossBlocksTest, EndCounts) {
  const auto& [program, run] = GetParam();
  const run::Program& p = Programs()[program];
  std::vector<run::SweepFile> files;
  for (std::size_t n = 2 * p.block; n < 3 * p.block; ++n) {
    AddAt(files, "a run of " + std::to_string(n), "",
          run.before + std::string(n, run.fill) + run.after, run.value);
  }
  run::ExpectSweep(p, files, kShapes);
}

INSTANTIATE_TEST_SUITE_P(HundredByteBlocks, RunAcrossBlocksTest,
                         testing::Combine(testing::ValuesIn(run::Builds([](const run::Program& p) {
                                            return p.block == 100;
                                          })),
                                          testing::ValuesIn(kRuns)),
                         [](const auto& info) {
                           return Programs()[std::get<0>(info.param)].name + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
