// What a user sees: the verdict for whole files, the value each kind of line stands for, and what
// happens when the file, the memory or standard output fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "run.hpp"

namespace {

using run::Options;
using run::Programs;
using run::Result;

const std::string kVolt = "Volt\n";
const std::string kNemVolt = "Nem volt\n";
const std::string kHibasFajl = "hibas fajl\n";
const std::string kNincsMemoria = "nincs eleg memoria\n";

void ExpectRun(const Result& r, const std::string& out, int status) {
  EXPECT_EQ(r.out, out);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, status);
}

std::string ProgramName(std::size_t i) {
  return Programs()[i].name;
}

std::vector<std::size_t> AllPrograms() {
  return run::Builds([](const run::Program&) { return true; });
}

const run::Program& Released() {
  return Programs()[0];
}

// Whole files and their verdicts.
struct FileCase {
  const char* name;
  std::string content;
  const std::string& expected;
};

const FileCase kFileCases[] = {
    {"PositiveThenNegative", "3\n5\n-2\n", kVolt},
    {"NegativeThenPositive", "-2\n5\n", kNemVolt},
    {"EmptyFile", "", kNemVolt},
    {"OneValue", "5\n", kNemVolt},
    {"OnlyLineFeeds", "\n\n\n", kNemVolt},
    {"ZeroBreaksThePair", "5\n0\n-1\n", kNemVolt},
    {"ZeroThenNegative", "0\n-1\n", kNemVolt},
    {"PositiveThenZero", "5\n0\n", kNemVolt},
    {"FirstOfSeveralPairs", "1\n-1\n1\n-1\n", kVolt},
    {"PairAtTheEnd", "-3\n-2\n4\n7\n-1\n", kVolt},
    {"PairAtTheStart", "1\n-1\n-5\n-6\n", kVolt},
    {"Limits", "1\n-2147483648\n", kVolt},
    {"LimitsOtherWay", "2147483647\n-1\n", kVolt},
    {"EmptyLineBetween", "5\n\n-3\n", kNemVolt},
    {"NoFinalLineFeed", "5\n-3", kVolt},
    {"ExtraFinalLineFeed", "5\n-3\n\n", kVolt},
    {"CrLf", "5\r\n-3\r\n", kVolt},
    {"CrLfNoFinalLineFeed", "5\r\n-3", kVolt},
    {"CrLfEmptyLineBetween", "5\r\n\r\n-3\r\n", kNemVolt},
    {"FractionsTruncate", "3.9\n-0.5\n", kNemVolt},
    {"ByteOrderMarkMakesFirstLineZero",
     "\xEF\xBB\xBF"
     "5\n-3\n",
     kNemVolt},
    {"ByteOrderMarkThenPair",
     "\xEF\xBB\xBF"
     "5\n5\n-3\n",
     kVolt},
    {"LoneCrDoesNotEndALine", "5\r-3\n", kNemVolt},
    {"LoneCrIsWhiteSpace", "5\n\r-3\n", kVolt},
    {"TooLargeDoesNotWrap", "5\n2147483648\n", kNemVolt},
    {"NulInLine", std::string("5\n-3\0 7\n", 8), kVolt},
    {"NulBeforeNumber", std::string("5\n\0-3\n", 6), kNemVolt},
    {"PairAfterManyEmptyLines", std::string(70, '\n') + "1\n-1\n", kVolt},
    {"PairAfterManyZeros", std::string(200, '0') + "\n1\n-1\n", kVolt},
};

void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.name;
}

class FileTest : public testing::TestWithParam<std::tuple<std::size_t, FileCase, bool>> {};

TEST_P(FileTest, Verdict) {
  const auto& [program, c, fifo] = GetParam();
  Options o;
  o.fifo = fifo;
  ExpectRun(run::Run(Programs()[program], c.content, o), c.expected, 0);
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, FileTest,
                         testing::Combine(testing::ValuesIn(AllPrograms()),
                                          testing::ValuesIn(kFileCases), testing::Bool()),
                         [](const auto& info) {
                           return ProgramName(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name +
                                  (std::get<2>(info.param) ? "_Fifo" : "");
                         });

// The value of one line. Only a value's sign can reach the verdict, so each line is shown in two
// files: after it -1 (Volt exactly when the line is positive) and before it 1 (Volt exactly when
// it is negative).
struct LineCase {
  const char* name;
  std::string text;
  std::int64_t value;
};

const std::string kZeros(1000, '0');

const LineCase kLineCases[] = {
    {"Empty", "", 0},
    {"BlanksThenNegative", "  -7", -7},
    {"Plus", "+4", 4},
    {"SignBlankDigit", "- 5", 0},
    {"TrailingJunk", "12abc", 12},
    {"OnlyFirstNumberCounts", "3 -4", 3},
    {"OnlyFirstNumberCountsNegative", "-3 4", -3},
    {"Decimal", "3.9", 3},
    {"NegativeFraction", "-0.5", 0},
    {"Word", "abc", 0},
    {"MinusAlone", "-", 0},
    {"PlusAlone", "+", 0},
    {"BlanksAlone", "   ", 0},
    {"EveryWhiteSpace", " \t\v\f\r-3", -3},
    {"WhiteSpaceAfterSign", "+ 3", 0},
    {"DoubleMinus", "--5", 0},
    {"PlusMinus", "+-5", 0},
    {"MinusPlus", "-+5", 0},
    {"Zero", "0", 0},
    {"MinusZero", "-0", 0},
    {"LeadingZeros", "-0000000000000000000000000000042", -42},
    {"ThousandLeadingZeros", "-" + kZeros + "1", -1},
    {"ThousandZeros", kZeros, 0},
    {"EightDigits", "-12345678", -12345678},
    {"NineDigits", "123456789", 123456789},
    {"EightBytes", "-1000000", -1000000},
    {"EightDigitsPlain", "10000000", 10000000},
    {"NineDigitsLastEightZero", "100000000", 100000000},
    {"NineBytesLastEightPositive", "-10000000", -10000000},
    {"SignAfterDigits", "1-5", 1},
    {"PlusZeros", "+0000000", 0},
    {"Max", "2147483647", 2147483647},
    {"Min", "-2147483648", -2147483648LL},
    {"MaxPlusOne", "2147483648", 2147483647},
    {"MinMinusOne", "-2147483649", -2147483648LL},
    {"Wraps32ToMinusOne", "4294967295", 2147483647},
    {"Wraps32ToZero", "-4294967296", -2147483648LL},
    {"Wraps32ToOne", "+4294967297", 2147483647},
    {"Wraps64ToMinusOne", "18446744073709551615", 2147483647},
    {"Wraps64ToZero", "-18446744073709551616", -2147483648LL},
    {"ThirtyDigits", "999999999999999999999999999999", 2147483647},
    {"ThirtyDigitsNegative", "-100000000000000000000000000000", -2147483648LL},
    {"ThousandDigits", "7" + kZeros, 2147483647},
    {"NulFirst", std::string("\0-5", 3), 0},
    {"NulAfterDigits", std::string("-5\0", 3), -5},
    {"HighByteFirst", "\xA0-5", 0},
    {"HighByteAfterDigits", "-5\xFF", -5},
    {"ByteOrderMark", "\xEF\xBB\xBF-5", 0},
    {"CrFirst", "\r-5", -5},
    {"CrAfterDigits", "-5\r7", -5},
    {"CrAtEnd", "5\r", 5},
    {"CrAfterEightBytes", "-1000000\r", -1000000},
    {"CrAlone", "\r", 0},
    {"MinusCr", "-\r", 0},
    {"TwoCrsAtEnd", "-5\r\r", -5},
    {"RightAlignedMin", "  -2147483648\r", -2147483648LL},
    {"RightAlignedPlusMax", "    +2147483647", 2147483647},
    {"BlanksTabThenNumber", "   \t -12", -12},
    {"TenDigitsClamped", "-9999999999", -2147483648LL},
    {"FifteenDigits", "123456789012345", 2147483647},
    {"SixteenDigitsLeadingZeros", "-000000000000001", -1},
    {"SixteenZerosThenDigit", "00000000000000007", 7},
    {"SeventeenDigitsNegative", "-10000000000000000", -2147483648LL},
    {"Reading", "-123.45", -123},
    {"ReadingTenDigits", "1234567890.12", 1234567890},
    {"NineDigitsThenJunk", "-123456789x1", -123456789},
    {"DigitsAfterNumberIgnored", "12 345678901234567890", 12},
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class LineTest : public testing::TestWithParam<std::tuple<std::size_t, LineCase>> {};

TEST_P(LineTest, SignOfValue) {
  const auto& [program, c] = GetParam();
  const run::Program& exe = Programs()[program];
  SCOPED_TRACE("line \"" + run::Escaped(c.text) + "\"");
  ExpectRun(run::Run(exe, c.text + "\n-1\n"), c.value > 0 ? kVolt : kNemVolt, 0);
  ExpectRun(run::Run(exe, "1\n" + c.text + "\n"), c.value < 0 ? kVolt : kNemVolt, 0);
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, LineTest,
                         testing::Combine(testing::ValuesIn(AllPrograms()),
                                          testing::ValuesIn(kLineCases)),
                         [](const auto& info) {
                           return ProgramName(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name;
                         });

// Lines are converted several at a time, each in a lane of its own: the line is shown after 0 to
// 16 short lines, so that it takes every lane, beside short neighbours and long ones.
class LaneTest : public testing::TestWithParam<LineCase> {};

TEST_P(LaneTest, SignOfValueInEveryLane) {
  const LineCase& c = GetParam();
  SCOPED_TRACE("line \"" + run::Escaped(c.text) + "\"");
  for (const std::string& before : {std::string("0\n"), std::string("-1000000000\n")}) {
    std::string pad;
    for (int k = 0; k <= 16; ++k, pad += before) {
      SCOPED_TRACE(std::to_string(k) + " lines of " + run::Escaped(before) + " before");
      ExpectRun(run::Run(Released(), pad + c.text + "\n-1\n"), c.value > 0 ? kVolt : kNemVolt, 0);
      ExpectRun(run::Run(Released(), pad + "1\n" + c.text + "\n"), c.value < 0 ? kVolt : kNemVolt,
                0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Released, LaneTest, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// "adat.txt" that cannot be read as a file.
struct FileErrorCase {
  const char* name;
  void (*setup)(const std::string& dir);
};

const FileErrorCase kFileErrorCases[] = {
    {"Missing", [](const std::string&) {}},
    {"Directory", [](const std::string& dir) { mkdir((dir + "/adat.txt").c_str(), 0755); }},
    {"DanglingSymlink",
     [](const std::string& dir) {
       ASSERT_EQ(symlink("nowhere.txt", (dir + "/adat.txt").c_str()), 0);
     }},
    {"OnlyOtherNames",
     [](const std::string& dir) {
       std::ofstream(dir + "/Adat.txt") << "5\n-1\n";
       std::ofstream(dir + "/adat.txt.bak") << "5\n-1\n";
     }},
};

void PrintTo(const FileErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class FileErrorTest : public testing::TestWithParam<std::tuple<std::size_t, FileErrorCase>> {};

TEST_P(FileErrorTest, HibasFajl) {
  const auto& [program, c] = GetParam();
  ExpectRun(run::RunIn(Programs()[program], c.setup), kHibasFajl, 1);
}

// The released build, natively and under each emulator.
bool LikeReleased(const run::Program& p) {
  return p.block == Programs()[0].block;
}

INSTANTIATE_TEST_SUITE_P(Released, FileErrorTest,
                         testing::Combine(testing::ValuesIn(run::Builds(LikeReleased)),
                                          testing::ValuesIn(kFileErrorCases)),
                         [](const auto& info) {
                           return ProgramName(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name;
                         });

// A verdict nobody received is not a success.
class OutputErrorTest
    : public testing::TestWithParam<std::tuple<run::Stdout, const char*, const char*>> {};

TEST_P(OutputErrorTest, ExitOne) {
  const auto& [mode, mode_name, content] = GetParam();
  Options o;
  o.stdout_mode = mode;
  const Result r = run::Run(Released(), content, o);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Released, OutputErrorTest,
    testing::Values(std::make_tuple(run::Stdout::kDevFull, "DevFull", "5\n-1\n"),
                    std::make_tuple(run::Stdout::kDevFull, "DevFull", "-1\n5\n"),
                    std::make_tuple(run::Stdout::kClosed, "Closed", "5\n-1\n"),
                    std::make_tuple(run::Stdout::kClosed, "Closed", "-1\n5\n")),
    [](const auto& info) {
      return std::string(std::get<1>(info.param)) +
             (std::get<2>(info.param)[0] == '5' ? "_Volt" : "_NemVolt");
    });

constexpr rlim_t kTightAddressSpace = rlim_t{24} << 20;

std::string Ones(std::size_t lines) {
  std::string s;
  s.reserve(lines * 2 + 3);
  for (std::size_t i = 0; i < lines; ++i) s += "1\n";
  return s + "-1\n";
}

class MemoryTest : public testing::TestWithParam<bool> {};

TEST_P(MemoryTest, ValuesThatDoNotFitStopTheRun) {
  if (run::UnderAddressSanitizer()) GTEST_SKIP() << "address-space limits cannot run under ASan";
  Options o;
  o.address_space = kTightAddressSpace;
  o.fifo = GetParam();
  // 8 million values need 32 MiB, more than the whole limit.
  ExpectRun(run::Run(Released(), Ones(8'000'000), o), kNincsMemoria, 1);
}

TEST_P(MemoryTest, SmallFileUnderTheSameLimitGetsItsVerdict) {
  if (run::UnderAddressSanitizer()) GTEST_SKIP() << "address-space limits cannot run under ASan";
  Options o;
  o.address_space = kTightAddressSpace;
  o.fifo = GetParam();
  ExpectRun(run::Run(Released(), Ones(100'000), o), kVolt, 0);
}

// A file large beside the limit has its lines counted first and is then read again, to its end:
// the only pair is on its last two lines.
TEST_P(MemoryTest, FileLargeBesideTheLimitIsCountedThenReadWhole) {
  if (run::UnderAddressSanitizer()) GTEST_SKIP() << "address-space limits cannot run under ASan";
  Options o;
  o.address_space = kTightAddressSpace;
  o.fifo = GetParam();
  std::string content;
  for (int i = 0; i < 500'000; ++i) content += "7\n0\n";
  ExpectRun(run::Run(Released(), content + "5\n-1\n", o), kVolt, 0);
}

INSTANTIATE_TEST_SUITE_P(Released, MemoryTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Fifo" : "RegularFile"; });

// Each run on an emulated processor without AVX-512 first has the probe confirm that it lacks
// what the AVX-512 reader needs; this says so once more on its own, beside what the probe says of
// this machine.
TEST(EmulatorTest, EmulatedProcessorLacksTheAvx512ReadersNeeds) {
  bool any = false;
  for (const run::Program& p : Programs()) {
    if (!p.without_avx512) continue;
    any = true;
    EXPECT_EQ(run::Probe(p.launcher), "none") << p.name;
  }
  testing::Test::RecordProperty("native", run::Probe({}));
  if (!any) GTEST_SKIP() << "no emulated x86-64 build: qemu-x86_64 was not found";
}

}  // namespace
