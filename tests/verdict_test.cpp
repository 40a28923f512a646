// What a user sees: the verdict for whole files, the value each kind of line stands for, and what
// happens when the file, the memory or standard output fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "run.hpp"

namespace {

using run::Options;
using run::Programs;
using run::Result;

const std::string kVolt = "Volt";
const std::string kNemVolt = "Nem volt";
const std::string kHibasFajl = "hibas fajl";
const std::string kNincsMemoria = "nincs eleg memoria";

// The run of p wrote the one line `word`, with p's line end, and nothing on the error stream.
void ExpectRun(const run::Program& p, const Result& r, const std::string& word, int status) {
  EXPECT_EQ(r.out, run::Says(p, word));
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
  const run::Program& exe = Programs()[program];
  ExpectRun(exe, run::Run(exe, c.content, o), c.expected, 0);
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
    {"ControlAndHighBytesBeforeLineFeed", "5;\t\x01\x8B\xFF;\x0B\x8A\t", 5},
    {"TabThenLongColumn", "5\t" + std::string(20, 'x'), 5},
    {"HighByteThenDigitsThenControl",
     "-5\x8B"
     "123456789\x0B",
     -5},
    {"Utf8AfterNumber",
     "7;\xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p", 7},
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class LineTest : public testing::TestWithParam<std::tuple<std::size_t, LineCase>> {};

TEST_P(LineTest, SignOfValue) {
  const auto& [program, c] = GetParam();
  const run::Program& exe = Programs()[program];
  SCOPED_TRACE("line \"" + run::Escaped(c.text) + "\"");
  ExpectRun(exe, run::Run(exe, c.text + "\n-1\n"), c.value > 0 ? kVolt : kNemVolt, 0);
  ExpectRun(exe, run::Run(exe, "1\n" + c.text + "\n"), c.value < 0 ? kVolt : kNemVolt, 0);
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, LineTest,
                         testing::Combine(testing::ValuesIn(AllPrograms()),
                                          testing::ValuesIn(kLineCases)),
                         [](const auto& info) {
                           return ProgramName(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name;
                         });

// The sign of the line c's value, with before and after around it: it before -1 makes a pair
// where it is positive, 1 before it where it is negative. c is a LineCase or a ShortLinesCase.
template <typename Case>
void ExpectSignBetween(const run::Program& exe, const std::string& before, const Case& c,
                       const std::string& after) {
  ExpectRun(exe, run::Run(exe, std::string(before).append(c.text).append("\n-1\n").append(after)),
            c.value > 0 ? kVolt : kNemVolt, 0);
  ExpectRun(
      exe,
      run::Run(exe, std::string(before).append("1\n").append(c.text).append("\n").append(after)),
      c.value < 0 ? kVolt : kNemVolt, 0);
}

// The same lines among lines of 34 bytes, for which the AVX2 and NEON readers take their
// algorithm for long lines (the AVX-512 reader hands such lines to the AVX2 one): it judges the
// lines of a block by those in its first 128 bytes, and the long lines after keep the line in the
// first block of the mapping, not in its copied last bytes. On the native builds and the ARM64 ones
// that have it.
class AmongLongLinesTest : public testing::TestWithParam<std::size_t> {};

TEST_P(AmongLongLinesTest, SignOfValue) {
  const run::Program& exe = Programs()[GetParam()];
  std::string hosszu;
  for (int i = 0; i < 4; ++i) hosszu += "0;2026-12-20;12:30:05;ABC123;0.25\n";
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE("line \"" + run::Escaped(c.text) + "\"");
    ExpectSignBetween(exe, hosszu, c, hosszu);
  }
}

INSTANTIATE_TEST_SUITE_P(LongLineReaders, AmongLongLinesTest,
                         testing::ValuesIn(run::Builds([](const run::Program& p) {
                           return p.reader == "neon" || run::Native(p);
                         })),
                         [](const auto& info) { return ProgramName(info.param); });

// Only blank, tab, vertical tab, form feed and carriage return are white space: every other byte
// (the line feed aside) after white space of any length, at any place in an 8-byte word, stops
// it, so that the "-5" after it does not count; a byte taken for white space shows as 1, then -5.
class WhiteSpaceTest : public testing::TestWithParam<std::size_t> {};

TEST_P(WhiteSpaceTest, NoOtherByteIsWhiteSpace) {
  const run::Program& exe = Programs()[GetParam()];
  const std::string white = " \t\v\f\r";
  for (const std::string& before :
       {std::string(), std::string(" "), std::string("\t"), std::string(7, ' '),
        std::string(8, ' '), std::string(" \t\v\f\r  \t"), std::string(15, '\t')}) {
    SCOPED_TRACE("after \"" + run::Escaped(before) + "\"");
    std::string other;
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      if (c != '\n' && white.find(c) == std::string::npos) other += "1\n" + before + c + "-5\n";
    }
    ExpectRun(exe, run::Run(exe, other), kNemVolt, 0);
    std::string ures;
    for (const char c : white) ures += "1\n" + before + c + "-5\n";
    ExpectRun(exe, run::Run(exe, ures), kVolt, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, WhiteSpaceTest, testing::ValuesIn(AllPrograms()),
                         [](const auto& info) { return ProgramName(info.param); });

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
      ExpectRun(Released(), run::Run(Released(), pad + c.text + "\n-1\n"),
                c.value > 0 ? kVolt : kNemVolt, 0);
      ExpectRun(Released(), run::Run(Released(), pad + "1\n" + c.text + "\n"),
                c.value < 0 ? kVolt : kNemVolt, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Released, LaneTest, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Among short lines the readers take 64 bytes at a time, or windows of 128 bytes from a line's
// start in two halves of 64, and convert the lines that end there in lanes of four or eight. The
// line under test starts after o bytes of lines of 0, with short lines after it, at every o of
// the row: white space from 0 to 140, so that the line and the line feed before it take every
// byte of both halves and of the next 64 bytes; long numbers from 0 to 31, so that each takes
// every lane with short ones in the lanes before it. Under an emulator, ten times slower, o goes
// to 70 at most: across the first 64 bytes.
struct ShortLinesCase {
  const char* name;
  std::string text;
  std::int64_t value;
  std::size_t last;  // the largest o
};

const ShortLinesCase kShortLinesCases[] = {
    {"Negative", "-5", -5, 140},
    {"Positive", "7", 7, 140},
    {"Blank", " -5", -5, 140},
    {"Tab", "\t+7", 7, 140},
    {"ControlWhiteSpace", "\v\f\r-3", -3, 140},
    {"CrAfterDigits", "-5\r", -5, 140},
    {"BlanksOnly", "   ", 0, 140},
    {"NineDigitsNegative", "-100000000", -100000000, 31},
    {"NineDigits", "100000000", 100000000, 31},
    {"Min", "-2147483648", -2147483648LL, 31},
    {"SixteenDigits", "1000000000000000", 2147483647, 31},
    {"SixteenDigitsNegative", "-1000000000000000", -2147483648LL, 31},
    {"SeventeenDigits", "10000000000000000", 2147483647, 31},
    {"SeventeenDigitsNegative", "-10000000000000000", -2147483648LL, 31},
    {"ZerosThenSixteenDigitsNegative", "-0001000000000000000", -2147483648LL, 31},
    {"ZerosThenSeventeenDigits", "+00010000000000000000", 2147483647, 31},
};

void PrintTo(const ShortLinesCase& c, std::ostream* os) {
  *os << c.name;
}

class ShortLinesTest : public testing::TestWithParam<std::tuple<std::size_t, ShortLinesCase>> {};

TEST_P(ShortLinesTest, SignOfValueAtEveryByte) {
  const auto& [program, c] = GetParam();
  const run::Program& exe = Programs()[program];
  std::string after;
  for (int i = 0; i < 64; ++i) after += "0\n";
  SCOPED_TRACE("line \"" + run::Escaped(c.text) + "\"");
  const std::size_t last = run::Native(exe) ? c.last : std::min<std::size_t>(c.last, 70);
  for (std::size_t o = 0; o <= last; ++o) {
    SCOPED_TRACE("after " + std::to_string(o) + " bytes");
    std::string before(o % 2, '\n');
    for (std::size_t i = 0; i < o / 2; ++i) before += "0\n";
    ExpectSignBetween(exe, before, c, after);
  }
}

// The native builds of the released blocks, each with its reader, and the ARM64 one, the NEON
// reader.
INSTANTIATE_TEST_SUITE_P(Readers, ShortLinesTest,
                         testing::Combine(testing::ValuesIn(run::Builds([](const run::Program& p) {
                                            return p.block == Programs()[0].block &&
                                                   (run::Native(p) || p.reader == "neon");
                                          })),
                                          testing::ValuesIn(kShortLinesCases)),
                         [](const auto& info) {
                           return ProgramName(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name;
                         });

// "adat.txt" that cannot be read as a file.
struct FileErrorCase {
  const char* name;
  void (*setup)(const std::string& dir);
  bool opened_on_windows = false;  // file names there are the same in any case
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
       std::ofstream(dir + "/adat.txt.bak") << "5\n-1\n";
       std::ofstream(dir + "/adat") << "5\n-1\n";
     }},
    {"OtherCase", [](const std::string& dir) { std::ofstream(dir + "/Adat.TXT") << "5\n-1\n"; },
     true},
};

void PrintTo(const FileErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class FileErrorTest : public testing::TestWithParam<std::tuple<std::size_t, FileErrorCase>> {};

TEST_P(FileErrorTest, HibasFajl) {
  const auto& [program, c] = GetParam();
  const run::Program& p = Programs()[program];
  if (c.opened_on_windows && run::Windows(p)) {
    ExpectRun(p, run::RunIn(p, c.setup), kVolt, 0);
  } else {
    ExpectRun(p, run::RunIn(p, c.setup), kHibasFajl, 1);
  }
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
struct OutputErrorCase {
  const char* name;
  run::Stdout mode;
  const char* content;
};

const OutputErrorCase kOutputErrorCases[] = {
    {"DevFull_Volt", run::Stdout::kDevFull, "5\n-1\n"},
    {"DevFull_NemVolt", run::Stdout::kDevFull, "-1\n5\n"},
    {"Closed_Volt", run::Stdout::kClosed, "5\n-1\n"},
    {"Closed_NemVolt", run::Stdout::kClosed, "-1\n5\n"},
    {"BrokenPipe_Volt", run::Stdout::kBrokenPipe, "5\n-1\n"},
    {"BrokenPipe_NemVolt", run::Stdout::kBrokenPipe, "-1\n5\n"},
};

void PrintTo(const OutputErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class OutputErrorTest : public testing::TestWithParam<std::tuple<std::size_t, OutputErrorCase>> {};

TEST_P(OutputErrorTest, ExitOne) {
  const auto& [program, c] = GetParam();
  Options o;
  o.stdout_mode = c.mode;
  const Result r = run::Run(Programs()[program], c.content, o);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 1);
}

// The released build, natively and on Windows.
bool ReleasedNativeOrWindows(const run::Program& p) {
  return LikeReleased(p) && (run::Native(p) || run::Windows(p));
}

INSTANTIATE_TEST_SUITE_P(Released, OutputErrorTest,
                         testing::Combine(testing::ValuesIn(run::Builds(ReleasedNativeOrWindows)),
                                          testing::ValuesIn(kOutputErrorCases)),
                         [](const auto& info) {
                           return ProgramName(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name;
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
  ExpectRun(Released(), run::Run(Released(), Ones(8'000'000), o), kNincsMemoria, 1);
}

// The run of p with what it did with "adat.txt" written down by the preloaded library: "read N"
// for the bytes of reads in a row, "seek N" for a move to offset N, "map N" for a mapping.
Result Traced(const run::Program& p, const std::string& content, Options o, std::string& trace) {
  const run::TempDir dir;
  const std::string path = dir.path() + "/trace";
  o.env.insert(o.env.end(), {"LD_PRELOAD=" FAILREAD_LIBRARY, "FAILREAD_TRACE=" + path});
  Result r = run::Run(p, content, o);
  std::ifstream in(path);
  trace.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return r;
}

std::string Bytes(const std::string& what, std::size_t n) {
  return what + " " + std::to_string(n) + "\n";
}

// Read once: mapped where it is a regular file, read as it comes from a pipe.
TEST_P(MemoryTest, SmallFileUnderTheSameLimitGetsItsVerdict) {
  if (run::UnderAddressSanitizer()) GTEST_SKIP() << "address-space limits cannot run under ASan";
  Options o;
  o.address_space = kTightAddressSpace;
  o.fifo = GetParam();
  const std::string content = Ones(100'000);
  std::string trace;
  ExpectRun(Released(), Traced(Released(), content, o, trace), kVolt, 0);
  EXPECT_EQ(trace, Bytes(o.fifo ? "read" : "map", content.size()));
}

INSTANTIATE_TEST_SUITE_P(Released, MemoryTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Fifo" : "RegularFile"; });

// A file so large beside the limit that room for as many values as it has bytes, 4 bytes a
// value and its byte of the file, would take more than half the memory: 24 MiB / 2 / 5 is
// 2,516,582 bytes. The only pair is on the last two lines, so a reading that stops early says
// "Nem volt".
std::string LargeBesideTheLimit() {
  std::string s;
  for (int i = 0; i < 750'000; ++i) s += "7\n0\n";
  s += "5\n-1\n";
  EXPECT_GT(s.size(), kTightAddressSpace / 2 / 5);
  return s;
}

// The released build, which maps a regular file, and the one that reads it block by block.
std::vector<std::size_t> MappingAndReading() {
  return run::Builds([](const run::Program& p) {
    return run::Native(p) && (p.name == Programs()[0].name || !p.maps);
  });
}

class CountingTest : public testing::TestWithParam<std::size_t> {};

// Its lines are counted first, by reading it whole, and it is read again from its start.
TEST_P(CountingTest, LargeRegularFileIsCountedThenReadWhole) {
  if (run::UnderAddressSanitizer()) GTEST_SKIP() << "address-space limits cannot run under ASan";
  const run::Program& p = Programs()[GetParam()];
  Options o;
  o.address_space = kTightAddressSpace;
  const std::string content = LargeBesideTheLimit();
  std::string trace;
  ExpectRun(p, Traced(p, content, o, trace), kVolt, 0);
  EXPECT_EQ(trace, Bytes("read", content.size()) + "seek 0\n" +
                       Bytes(p.maps ? "map" : "read", content.size()));
}

// The same without a final line feed, whose last line counts too: its 2,200,002 values take
// 8.8 MB of the 24 MiB, and room for them counted one short would grow to twice as much beside
// them, which does not fit.
TEST_P(CountingTest, LargeFileWithoutFinalLineFeedIsCountedWithItsLastLine) {
  if (run::UnderAddressSanitizer()) GTEST_SKIP() << "address-space limits cannot run under ASan";
  const run::Program& p = Programs()[GetParam()];
  Options o;
  o.address_space = kTightAddressSpace;
  std::string content;
  for (int i = 0; i < 1'100'000; ++i) content += "7\n0\n";
  content += "5\n-1";
  std::string trace;
  ExpectRun(p, Traced(p, content, o, trace), kVolt, 0);
  EXPECT_EQ(trace, Bytes("read", content.size()) + "seek 0\n" +
                       Bytes(p.maps ? "map" : "read", content.size()));
}

// A pipe can be read only once: its values grow as they come, and it is never counted.
TEST_P(CountingTest, LargePipeIsReadOnceUncounted) {
  if (run::UnderAddressSanitizer()) GTEST_SKIP() << "address-space limits cannot run under ASan";
  const run::Program& p = Programs()[GetParam()];
  Options o;
  o.address_space = kTightAddressSpace;
  o.fifo = true;
  const std::string content = LargeBesideTheLimit();
  std::string trace;
  ExpectRun(p, Traced(p, content, o, trace), kVolt, 0);
  EXPECT_EQ(trace, Bytes("read", content.size()));
}

INSTANTIATE_TEST_SUITE_P(Native, CountingTest, testing::ValuesIn(MappingAndReading()),
                         [](const auto& info) { return ProgramName(info.param); });

// A file of more than 4 GiB whose verdict stands on its last two lines: a size, an offset or a
// count kept in 32 bits anywhere would lose them. All but those lines is a hole, which takes no
// disk and reads as NUL bytes: one line of value 0.
void Sparse(const std::string& dir, const std::string& tail) {
  const std::string path = dir + "/adat.txt";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const off_t hole = (off_t{1} << 32) + 1000;
  ASSERT_EQ(pwrite(fd, tail.data(), tail.size(), hole), static_cast<ssize_t>(tail.size()));
  ASSERT_EQ(close(fd), 0);
}

class LargeFileTest : public testing::TestWithParam<std::size_t> {};

TEST_P(LargeFileTest, VerdictOnTheLastLines) {
  const run::Program& p = Programs()[GetParam()];
  ExpectRun(p, run::RunIn(p, [](const std::string& dir) { Sparse(dir, "\n5\n-1\n"); }), kVolt, 0);
  ExpectRun(p, run::RunIn(p, [](const std::string& dir) { Sparse(dir, "\n-1\n5\n"); }), kNemVolt,
            0);
}

// And on the 32-bit build, whose size_t does not hold such a size (emulated, a run reads the 4 GiB
// in about 7 s).
bool LargeFileBuilds(const run::Program& p) {
  return ReleasedNativeOrWindows(p) || p.name == "armhf";
}

INSTANTIATE_TEST_SUITE_P(Released, LargeFileTest, testing::ValuesIn(run::Builds(LargeFileBuilds)),
                         [](const auto& info) { return ProgramName(info.param); });

#ifdef WINDOWS_KEEPER
// On Windows a program may hold a file open shared with no one; then "adat.txt" cannot be opened,
// and the run must say so, not read it. One that holds it open for writing, sharing reading and
// writing, as a logger does, leaves it to be read, and the run gives its verdict. The keeper is a
// Windows program of the tests' own, run through wine beside the program; without it, the same
// content gets its verdict.
class SharingTest : public testing::TestWithParam<std::size_t> {};

// The keeper started in dir with the arguments `how`; returns once it holds the file. It lets the
// file go when `release`, its standard input, is closed.
pid_t Hold(const run::Program& p, const std::string& dir, const std::vector<std::string>& how,
           int& release) {
  std::vector<std::string> strings = {p.launcher[0], WINDOWS_KEEPER};
  strings.insert(strings.end(), how.begin(), how.end());
  std::vector<char*> argv;
  for (std::string& a : strings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = p.env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  int fds[2];
  int in[2];
  if (pipe(fds) != 0 || pipe(in) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    // Not the test's error stream: where the keeper is the first Windows program of a run, wine
    // starts its services from it, and they would hold that stream, and ctest's wait, open.
    const int null = open("/dev/null", O_WRONLY);
    if (chdir(dir.c_str()) != 0 || dup2(fds[1], 1) < 0 || dup2(in[0], 0) < 0 || null < 0 ||
        dup2(null, 2) < 0) {
      _exit(120);
    }
    for (const int fd : {fds[0], fds[1], in[0], in[1]}) close(fd);
    execve(argv[0], argv.data(), envp.data());
    _exit(124);
  }
  close(fds[1]);
  close(in[0]);
  release = in[1];
  std::string said;
  char c = 0;
  while (said.find('\n') == std::string::npos && read(fds[0], &c, 1) == 1) said += c;
  close(fds[0]);
  EXPECT_EQ(said, "kesz\r\n") << "the keeper does not hold the file";
  return pid;
}

// The run of p while the keeper, given `how`, holds "adat.txt", which holds content.
Result WhileHeld(const run::Program& p, const std::string& content,
                 const std::vector<std::string>& how) {
  int release = -1;
  pid_t keeper = -1;
  Options o;
  o.setup_starts_helpers = true;
  const Result held = run::RunIn(
      p,
      [&](const std::string& dir) {
        std::ofstream(dir + "/adat.txt") << content;
        keeper = Hold(p, dir, how, release);
      },
      o);
  EXPECT_GT(keeper, 0);
  if (keeper <= 0) return held;
  close(release);
  int status = 0;
  EXPECT_EQ(waitpid(keeper, &status, 0), keeper);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return held;
}

TEST_P(SharingTest, FileHeldWithoutSharingIsHibasFajl) {
  const run::Program& p = Programs()[GetParam()];
  ExpectRun(p, WhileHeld(p, "5\n-1\n", {}), kHibasFajl, 1);
  const Result freed =
      run::RunIn(p, [](const std::string& dir) { std::ofstream(dir + "/adat.txt") << "5\n-1\n"; });
  ExpectRun(p, freed, kVolt, 0);
}

TEST_P(SharingTest, FileHeldForWritingSharedGetsItsVerdict) {
  const run::Program& p = Programs()[GetParam()];
  ExpectRun(p, WhileHeld(p, "5\n-1\n", {"irasra"}), kVolt, 0);
  ExpectRun(p, WhileHeld(p, "-1\n5\n", {"irasra"}), kNemVolt, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, SharingTest, testing::ValuesIn(run::Builds(run::Windows)),
                         [](const auto& info) { return ProgramName(info.param); });
#endif

#ifdef WINDOWS_STARTER
// A Windows program may start another with no standard output handle at all (CreateProcess with
// STARTF_USESTDHANDLES and a null hStdOutput): the verdict cannot be written, and the exit status
// must say so. The starter, a Windows program of the tests' own, starts the program so and prints
// its exit status; given "kimenettel", it hands on its own standard output, which then holds the
// verdict first.
class NoStdoutHandleTest : public testing::TestWithParam<std::size_t> {};

// The program p as the starter runs it, given `how`, under p's launcher; the starter takes the
// program's path as Windows names it, on drive Z:, the root of the file system under wine.
run::Program Started(const run::Program& p, const std::vector<std::string>& how) {
  run::Program s = p;
  s.launcher = {p.launcher[0], WINDOWS_STARTER};
  s.launcher.insert(s.launcher.end(), how.begin(), how.end());
  s.path = "Z:" + p.path;
  std::replace(s.path.begin(), s.path.end(), '/', '\\');
  return s;
}

TEST_P(NoStdoutHandleTest, ExitOne) {
  const run::Program& p = Programs()[GetParam()];
  for (const char* content : {"5\n-1\n", "-1\n5\n"}) {
    SCOPED_TRACE(run::Escaped(content));
    ExpectRun(p, run::Run(Started(p, {}), content), "1", 0);
  }
  const Result handed = run::Run(Started(p, {"kimenettel"}), "5\n-1\n");
  EXPECT_EQ(handed.out, run::Says(p, kVolt) + run::Says(p, "0"));
  EXPECT_EQ(handed.err, "");
  EXPECT_EQ(handed.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, NoStdoutHandleTest, testing::ValuesIn(run::Builds(run::Windows)),
                         [](const auto& info) { return ProgramName(info.param); });
#endif

// Every run first has the probe, a build of the program itself, name the reader that the program
// chooses under its launcher, and stops where that is not the one the processor should get: the
// AVX-512 reader where this machine's /proc/cpuinfo lists all it needs, else the AVX2 one where it
// lists AVX2 and BMI1; the AVX2 one on the emulated x86-64 processor without AVX-512; the NEON one
// on the emulated ARM64 processor. This asks once for each launcher on its own.
TEST(ReaderTest, EachProcessorGetsItsReader) {
  std::vector<std::vector<std::string>> asked;
  for (const run::Program& p : Programs()) {
    const std::string expected = run::ExpectedReader(p);
    if (expected.empty() || std::find(asked.begin(), asked.end(), p.launcher) != asked.end()) {
      continue;
    }
    asked.push_back(p.launcher);
    const std::string chosen = run::Probe(p.launcher);
    EXPECT_EQ(chosen, expected) << p.name;
    testing::Test::RecordProperty(run::Native(p) ? "native" : p.name, chosen);
  }
  EXPECT_FALSE(asked.empty());
}

}  // namespace
