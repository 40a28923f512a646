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
#include <utility>
#include <vector>

#include "run.hpp"

namespace {

using run::AddSignBetween;
using run::ExpectRun;
using run::ExpectSignBetween;
using run::LineCase;
using run::Options;
using run::Programs;
using run::Result;

const std::string kVolt = "Volt";
const std::string kNemVolt = "Nem volt";
const std::string kHibasFajl = "hibas fajl";
const std::string kNincsMemoria = "nincs eleg memoria";

std::string ProgramName(std::size_t i) {
  return Programs()[i].name;
}

std::vector<std::size_t> AllPrograms() {
  return run::Builds([](const run::Program&) { return true; });
}

const run::Program& Released() {
  return Programs()[0];
}

// The two files of a line between its neighbours (a pair made after it, and one before it): each
// a shape that the program itself runs once in a sweep.
constexpr std::size_t kSignShapes = 2;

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
    {"OneByte", "7", kNemVolt},
    {"OneByteNegative", "-", kNemVolt},
    {"SixtyThreeBytes", run::Pad(59) + "1\n-1", kVolt},
    {"SixtyFourBytes", run::Pad(59) + "1\n-1\n", kVolt},
    {"SixtyFourBytesNoPair", run::Pad(59) + "-1\n1\n", kNemVolt},
    {"SixtyFiveBytes", run::Pad(61) + "1\n-1", kVolt},
    {"SixtyFiveBytesPairFirst", "1\n-1\n" + run::Pad(60), kVolt},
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
    {"PointFirst", ".5", 0},
    {"CommaFirst", ",5", 0},
    {"Word", "abc", 0},
    {"MinusAlone", "-", 0},
    {"PlusAlone", "+", 0},
    {"BlanksAlone", "   ", 0, 140},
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
    {"NineDigitsLastEightZero", "100000000", 100000000, 31},
    {"NineBytesLastEightPositive", "-10000000", -10000000},
    {"SignAfterDigits", "1-5", 1},
    {"PlusZeros", "+0000000", 0},
    {"Max", "2147483647", 2147483647},
    {"Min", "-2147483648", -2147483648LL, 31},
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
    {"SeventeenDigitsNegative", "-10000000000000000", -2147483648LL, 31},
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
    {"ShortNegative", "-5", -5, 140},
    {"ShortPositive", "7", 7, 140},
    {"BlankNegative", " -5", -5, 140},
    {"TabPlus", "\t+7", 7, 140},
    {"ControlWhiteSpace", "\v\f\r-3", -3, 140},
    {"NegativeCr", "-5\r", -5, 140},
    {"NineDigitsNegative", "-100000000", -100000000, 31},
    {"SixteenDigits", "1000000000000000", 2147483647, 31},
    {"SixteenDigitsNegative", "-1000000000000000", -2147483648LL, 31},
    {"SeventeenDigits", "10000000000000000", 2147483647, 31},
    {"ZerosThenSixteenDigitsNegative", "-0001000000000000000", -2147483648LL, 31},
    {"ZerosThenSeventeenDigits", "+00010000000000000000", 2147483647, 31},
    // Medium lines, as right-aligned, zero-padded and semicolon exports write them: 15 to 21 bytes
    // with CR LF, a sign right after the blanks, 10 digits at either clamp, zeros then 10 digits;
    // and lines of exactly 16 and 32 bytes and one byte more.
    {"CrLfFifteenBytesMin", "   -2147483648\r", -2147483648LL, 31},
    {"CrLfSixteenBytesMaxPlusOne", "    +2147483648\r", 2147483647, 31},
    {"CrLfSeventeenBytesMinMinusOne", "     -2147483649\r", -2147483648LL, 31},
    {"CrLfTwentyBytesSignAfterBlanks", "        +2147483647\r", 2147483647, 31},
    {"CrLfTwentyOneBytesSignAfterBlanks", "         -2147483647\r", -2147483647, 31},
    {"ZerosThenTenDigitsMax", "00000002147483647\r", 2147483647, 31},
    {"ZerosThenTenDigitsMaxPlusOne", "+0000002147483648\r", 2147483647, 31},
    {"ZerosThenTenDigitsMin", "-00000002147483648\r", -2147483648LL, 31},
    {"ZerosThenTenDigitsMinMinusOne", "-000000002147483649\r", -2147483648LL, 31},
    {"SixteenBytesZerosThenTenDigits", "+000002147483647", 2147483647, 31},
    {"SeventeenBytesZerosThenTenDigits", "-0000002147483648", -2147483648LL, 31},
    {"SixteenBytesBlanksThenDigit", std::string(15, ' ') + "7", 7, 31},
    {"SeventeenBytesBlanksThenDigit", std::string(15, ' ') + "-7", -7, 31},
    {"ThirtyTwoBytesBlanksThenMin", std::string(21, ' ') + "-2147483648", -2147483648LL, 31},
    {"ThirtyThreeBytesBlanksThenMax", std::string(22, ' ') + "2147483647", 2147483647, 31},
    {"SemicolonRowTenDigits", "-2147483648;2026-12-20;A\r", -2147483648LL, 31},
    {"SemicolonRowClampedAfterBlanks", "  2147483648;2026-12-20;A", 2147483647, 31},
    {"ZerosThenTenDigitsPastMin", "-00002147483649", -2147483648LL, 31},
    {"ZerosThenTenDigitsPastMax", "00002147483648", 2147483647, 31},
    {"SixteenBytesZerosThenMin", "-000002147483648", -2147483648LL},
    {"SixteenBytesZerosThenMax", "+000002147483647", 2147483647},
    {"SixteenZerosThenTenDigits", "0000002147483647", 2147483647},
    {"BlanksThenZerosThenTenDigits", "  -0002147483647\r", -2147483647},
};

class LineTest : public testing::TestWithParam<std::tuple<std::size_t, LineCase>> {};

TEST_P(LineTest, SignOfValue) {
  const auto& [program, c] = GetParam();
  const run::Program& exe = Programs()[program];
  SCOPED_TRACE("line \"" + run::Escaped(c.text) + "\"");
  ExpectSignBetween(exe, "", c, "");
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, LineTest,
                         testing::Combine(testing::ValuesIn(AllPrograms()),
                                          testing::ValuesIn(kLineCases)),
                         run::BuildAndCase<LineCase>);

// n lines of `line`.
std::string Lines(const std::string& line, std::size_t n) {
  std::string s;
  s.reserve(line.size() * n);
  for (std::size_t i = 0; i < n; ++i) s += line;
  return s;
}

// Lines of 34 bytes, for which the AVX2 and NEON readers take their algorithm for long lines.
const std::string kLongLine = "0;2026-12-20;12:30:05;ABC123;0.25\n";

// The builds that have that algorithm: the native ones (the AVX-512 reader hands such lines to
// the AVX2 one) and the ARM64 ones of the NEON reader.
bool LongLineReader(const run::Program& p) {
  return p.reader == "neon" || run::Native(p);
}

// The line cases among those lines: the algorithm judges the lines of a block by those in its
// first 128 bytes, and the long lines after keep the line in the first block of the mapping, not
// in its copied last bytes.
class AmongLongLinesTest : public testing::TestWithParam<std::size_t> {};

TEST_P(AmongLongLinesTest, SignOfValue) {
  const run::Program& exe = Programs()[GetParam()];
  const std::string hosszu = Lines(kLongLine, 4);
  std::vector<run::SweepFile> files;
  for (const LineCase& c : kLineCases) {
    AddSignBetween(files, hosszu, c, hosszu, "line \"" + run::Escaped(c.text) + "\"");
  }
  run::ExpectSweep(exe, files, kSignShapes);
}

INSTANTIATE_TEST_SUITE_P(LongLineReaders, AmongLongLinesTest,
                         testing::ValuesIn(run::Builds(LongLineReader)),
                         [](const auto& info) { return ProgramName(info.param); });

// The line algorithm takes its text in stretches of 4,096 bytes: the line under test starts o
// bytes before the end of the first, and so crosses that edge at every byte, after lines of 34
// bytes, which it takes as long ones, or of 11, which it takes as short ones (and the AVX-512
// reader by its own two-phase algorithm for medium lines, in the same stretches), or lines of 0
// and of ten digits in turn, which the AVX2 reader converts from their cleaned bytes, those of the
// last 64 bytes before the edge kept for the next stretch. A line whose digits end more than 32
// bytes before the edge, but which ends past it, is converted from the text (JunkPastTheEdge;
// after the "1", BlanksThenJunkPastTheEdge has the 16 bytes of a lane from that line feed to its
// digit end). The pair is followed by the fills, or first by a line longer than a stretch, so that
// the line that crosses the edge is the only one that ends in the next stretch: its group's other
// lanes hold copies of its record, and only the bound of the lines converted from the text keeps
// it from cleaned bytes that the next stretch no longer has. No fill has a value above 0 that a
// negative one follows. In the released blocks, where no block boundary falls there.
class StretchEdgeTest : public testing::TestWithParam<std::size_t> {};

TEST_P(StretchEdgeTest, SignOfValueAcrossTheEdge) {
  const run::Program& exe = Programs()[GetParam()];
  const LineCase cases[] = {
      {"Empty", "", 0},
      {"Negative", "-5", -5},
      {"Blank", " +7", 7},
      {"NegativeCr", "-5\r", -5},
      {"Min", "-2147483648", -2147483648LL},
      {"Clamped", "2147483648", 2147483647},
      {"SixteenDigitsNegative", "-1000000000000000", -2147483648LL},
      {"ThenJunk", "-12;2026-12-20", -12},
      {"JunkPastTheEdge", "-12" + std::string(60, ';'), -12},
      {"BlanksThenJunkPastTheEdge", std::string(12, ' ') + "-12" + std::string(60, ';'), -12}};
  constexpr std::size_t kStretch = 4096;
  const std::string longer = "0" + std::string(kStretch + 100, ';') + "\n";
  std::vector<run::SweepFile> files;
  for (const std::string& then : {std::string(), longer}) {
    for (const std::string& fill :
         {kLongLine, std::string("0;12:30:05\n"), std::string("0\n-1234567890\n")}) {
      for (const LineCase& c : cases) {
        for (std::size_t o = 0; o <= c.text.size() + 3; ++o) {
          const std::string where = "line \"" + run::Escaped(c.text) + "\" at " +
                                    std::to_string(o) + " bytes before the edge, among lines of " +
                                    std::to_string(fill.size()) +
                                    (then.empty() ? "" : ", then a line longer than a stretch");
          // Long lines, then one of the length left, so that the line under test (or the "1\n"
          // before it) starts o bytes before the edge.
          for (const std::size_t start : {kStretch - o, kStretch - o - 2}) {
            std::string before = Lines(fill, start / fill.size() - 1);
            before += std::string(start - before.size() - 1, ';') + "\n";
            const bool one_first = start != kStretch - o;
            before += one_first ? "1\n" + c.text + "\n" : c.text + "\n-1\n";
            before += then;
            before += Lines(fill, 8);
            files.push_back({before, one_first ? c.value < 0 : c.value > 0, where});
          }
        }
      }
    }
  }
  run::ExpectSweep(exe, files, kSignShapes);
}

INSTANTIATE_TEST_SUITE_P(LongLineReaders, StretchEdgeTest,
                         testing::ValuesIn(run::Builds([](const run::Program& p) {
                           return LongLineReader(p) && run::ReleasedBlocks(p);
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

// Lines are converted several at a time, each in a lane of its own: every line case is shown
// after 0 to 16 short lines, so that it takes every lane, beside short neighbours and long ones
// (under an emulator, ten times slower, 0 to 4: a group of the NEON reader and one). Among short
// lines the readers take 64 bytes at a time, or windows of 128 bytes from a line's start in two
// halves of 64 (AVX-512), and convert the lines that end there in lanes of four or eight. Among
// the medium ones (a right-aligned CR LF column, semicolon rows, and lines of 2, 12 and 15 bytes
// in turn) the AVX-512 reader takes its own two-phase algorithm, eight lines at a time from the 8
// or 16 bytes before each digit end, and a case with a `last` also comes after 11 such lines, so
// that it crosses that algorithm's 64-byte steps at every byte. Among numbers of 10 digits, and of
// 16 with their zeros, the AVX2 reader converts from its cleaned stream, where each line's window
// is cut at the line before and a number longer than it is found in the 16 bytes before. A case
// with a `last` also starts after o bytes of lines of 0, with short lines after it, at every o up
// to it: white space up to 140, so that the line and the line feed before it take every byte of
// both halves and of the next 64 bytes; long numbers up to 31, so that each takes every lane with
// short ones in the lanes before it (under an emulator o goes to 70 at most: across the first 64
// bytes). Natively such a case also comes after a line of 17 digits, which sends its window line
// by line, both halves of it with their line feeds and white space out of step; and after 48 to
// 72 empty lines and before a line of 128 zeros, so that a window holds as many line feeds as it
// has lanes for, one more, and more.
class LaneTest : public testing::TestWithParam<std::tuple<std::size_t, LineCase>> {};

TEST_P(LaneTest, SignOfValueInEveryLane) {
  const auto& [program, c] = GetParam();
  const run::Program& exe = Programs()[program];
  const bool native = run::Native(exe);
  SCOPED_TRACE("line \"" + run::Escaped(c.text) + "\"");
  std::vector<run::SweepFile> files;
  for (const std::string& neighbour :
       {std::string("0\n"), std::string("-1000000000\n"), std::string("   -123456\r\n"),
        std::string("-12;2026-12-20;A\n"), std::string("0\n  -1234567\r\n-0000123456789\n"),
        std::string("-000000000654321\r\n")}) {
    for (std::size_t k = 0; k <= (native ? 16 : 4); ++k) {
      AddSignBetween(files, Lines(neighbour, k), c, "",
                     std::to_string(k) + " lines of " + run::Escaped(neighbour) + " before");
    }
  }
  const std::string after = Lines("0\n", 64);
  for (const std::string& first :
       {std::string(), std::string("-10000000000000000\n"), Lines("   -123456\r\n", 11)}) {
    if (c.last == 0 || (!native && !first.empty())) continue;
    const std::size_t last = native ? c.last : std::min<std::size_t>(c.last, 70);
    for (std::size_t o = 0; o <= last; ++o) {
      AddSignBetween(files, first + run::Pad(o), c, after,
                     "after " + run::Escaped(first) + " and " + std::to_string(o) + " bytes");
    }
  }
  // A line of zeros after them leaves no other line feed in the window.
  const std::string zeros = std::string(128, '0') + "\n" + after;
  for (std::size_t k = 48; native && c.last != 0 && k <= 72; ++k) {
    AddSignBetween(files, std::string(k, '\n'), c, zeros,
                   "after " + std::to_string(k) + " empty lines");
  }
  run::ExpectSweep(exe, files, kSignShapes);
}

// The native builds of the released blocks, each with its reader, and the ARM64 one, the NEON
// reader.
INSTANTIATE_TEST_SUITE_P(Readers, LaneTest,
                         testing::Combine(testing::ValuesIn(run::Builds([](const run::Program& p) {
                                            return run::ReleasedBlocks(p) &&
                                                   (run::Native(p) || p.reader == "neon");
                                          })),
                                          testing::ValuesIn(kLineCases)),
                         run::BuildAndCase<LineCase>);

// A line longer than a window (128 bytes) among short lines: the AVX-512 reader finds its end
// line feed by line feed, and the next line starts past it. Lines of 0 after it, so that its
// line feed lies before the copied last bytes of a mapping.
class LongAmongShortTest : public testing::TestWithParam<std::size_t> {};

TEST_P(LongAmongShortTest, SignOfValue) {
  const run::Program& exe = Programs()[GetParam()];
  const std::string after = Lines("0\n", 64);
  std::vector<run::SweepFile> files;
  for (const std::size_t n : {126, 127, 128, 129, 200, 1000}) {
    const LineCase cases[] = {{"Positive", "5;" + std::string(n - 2, 'x'), 5},
                              {"Negative", std::string(n - 2, ' ') + "-5", -5},
                              {"Digits", "+" + std::string(n - 1, '9'), 2147483647}};
    for (const LineCase& c : cases) {
      for (const std::size_t k : {13, 16, 40, 63}) {
        AddSignBetween(files, Lines("0\n", k), c, after,
                       std::string(c.name) + " line of " + std::to_string(n) + " bytes after " +
                           std::to_string(k) + " short lines");
      }
    }
  }
  run::ExpectSweep(exe, files, kSignShapes);
}

INSTANTIATE_TEST_SUITE_P(Readers, LongAmongShortTest,
                         testing::ValuesIn(run::Builds([](const run::Program& p) {
                           return run::ReleasedBlocks(p) && (run::Native(p) || p.reader == "neon");
                         })),
                         [](const auto& info) { return ProgramName(info.param); });

// Every line case as the first line of 128 bytes that hold a number of 17 digits or 65 line
// feeds after it: the AVX-512 reader cannot convert them as one window, and takes them line by
// line from their first byte. The case starts the file, or comes after 63 lines of 0: a window
// takes them and ends at their last line feed, or with the "1" before the case at byte 128.
// Lines of 0 after them, so that they lie before the copied last bytes of a mapping.
class LineByLineWindowTest : public testing::TestWithParam<std::size_t> {};

TEST_P(LineByLineWindowTest, SignOfFirstLine) {
  const run::Program& exe = Programs()[GetParam()];
  const std::string zeros = Lines("0\n", 64);
  const std::pair<const char*, std::string> windows[] = {
      {"a number of 17 digits", "10000000000000000\n"}, {"65 empty lines", std::string(65, '\n')}};
  for (const auto& [name, window] : windows) {
    for (const std::size_t k : {0, 63}) {
      for (const LineCase& c : kLineCases) {
        SCOPED_TRACE("line \"" + run::Escaped(c.text) + "\" after " + std::to_string(k) +
                     " lines of 0, then " + name);
        ExpectSignBetween(exe, Lines("0\n", k), c, window + zeros);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Native, LineByLineWindowTest,
                         testing::ValuesIn(run::Builds([](const run::Program& p) {
                           return run::ReleasedBlocks(p) && run::Native(p);
                         })),
                         [](const auto& info) { return ProgramName(info.param); });

// A pair just before, across, at and after the edges of the stretches of 4,096 values that the
// pairs are tested in, and of the 16,384 values that a reader gathers before they go on: n values
// of 0, then 1 and -1, then more lines of 0 (or the end of the file); files of exactly 16,384 and
// 16,385 lines among them. The pair turned round is no pair.
class PairEdgeTest : public testing::TestWithParam<std::size_t> {};

TEST_P(PairEdgeTest, PairFoundAtEveryEdge) {
  const run::Program& exe = Programs()[GetParam()];
  std::vector<run::SweepFile> files;
  for (const std::size_t n :
       {4094, 4095, 4096, 4097, 8191, 8192, 8193, 12288, 16381, 16382, 16383, 16384, 16385}) {
    for (const std::size_t after : {0, 100}) {
      const std::string where =
          std::to_string(n) + " values before the pair, " + std::to_string(after) + " after it";
      const std::string zeros = Lines("0\n", n);
      files.push_back({zeros + "1\n-1\n" + Lines("0\n", after), true, where});
      files.push_back({zeros + "-1\n1\n" + Lines("0\n", after), false, where});
    }
  }
  run::ExpectSweep(exe, files, kSignShapes);
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, PairEdgeTest, testing::ValuesIn(AllPrograms()),
                         [](const auto& info) { return ProgramName(info.param); });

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
INSTANTIATE_TEST_SUITE_P(Released, FileErrorTest,
                         testing::Combine(testing::ValuesIn(run::Builds(run::ReleasedBlocks)),
                                          testing::ValuesIn(kFileErrorCases)),
                         run::BuildAndCase<FileErrorCase>);

// The released build, natively and on Windows.
bool ReleasedNativeOrWindows(const run::Program& p) {
  return run::ReleasedBlocks(p) && (run::Native(p) || run::Windows(p));
}

// A file that the user may not read, by its mode (which root is not held to).
class AccessDeniedTest : public testing::TestWithParam<std::size_t> {};

void WritePair(const std::string& dir) {
  std::ofstream(dir + "/adat.txt") << "5\n-1\n";
}

TEST_P(AccessDeniedTest, UnreadableIsHibasFajl) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its mode";
  const run::Program& p = Programs()[GetParam()];
  const Result r = run::RunIn(p, [](const std::string& dir) {
    WritePair(dir);
    ASSERT_EQ(chmod((dir + "/adat.txt").c_str(), 0), 0);
  });
  ExpectRun(p, r, kHibasFajl, 1);
}

INSTANTIATE_TEST_SUITE_P(Released, AccessDeniedTest,
                         testing::ValuesIn(run::Builds(ReleasedNativeOrWindows)),
                         [](const auto& info) { return ProgramName(info.param); });

// The same refusal for root too: the open fails with EACCES through the preloaded library. Natively
// only: wine's server, which opens files for the program, has no such library.
class OpenRefusedTest : public testing::TestWithParam<std::size_t> {};

TEST_P(OpenRefusedTest, HibasFajl) {
  const run::Program& p = Programs()[GetParam()];
  Options refused;
  refused.env = run::Preloaded({"FAILOPEN=EACCES"});
  ExpectRun(p, run::RunIn(p, WritePair, refused), kHibasFajl, 1);
  ExpectRun(p, run::RunIn(p, WritePair), kVolt, 0);
}

INSTANTIATE_TEST_SUITE_P(Native, OpenRefusedTest,
                         testing::ValuesIn(run::Builds([](const run::Program& p) {
                           return run::Native(p) && run::ReleasedBlocks(p);
                         })),
                         [](const auto& info) { return ProgramName(info.param); });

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

INSTANTIATE_TEST_SUITE_P(Released, OutputErrorTest,
                         testing::Combine(testing::ValuesIn(run::Builds(ReleasedNativeOrWindows)),
                                          testing::ValuesIn(kOutputErrorCases)),
                         run::BuildAndCase<OutputErrorCase>);

// A write to standard output that is interrupted before it writes anything, or that writes
// less than it was given, is not a failure: the rest is written, and the verdict stands whole.
class InterruptedOutputTest : public testing::TestWithParam<std::size_t> {};

TEST_P(InterruptedOutputTest, WholeVerdict) {
  const run::Program& p = Programs()[GetParam()];
  for (const char* how : {"eintr", "short"}) {
    SCOPED_TRACE(how);
    Options o;
    o.env = run::Preloaded({std::string("FAILWRITE=") + how});
    ExpectRun(p, run::Run(p, "5\n-1\n", o), kVolt, 0);
    ExpectRun(p, run::Run(p, "-1\n5\n", o), kNemVolt, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Native, InterruptedOutputTest,
                         testing::ValuesIn(run::Builds([](const run::Program& p) {
                           return run::Native(p) && run::ReleasedBlocks(p);
                         })),
                         [](const auto& info) { return ProgramName(info.param); });

constexpr rlim_t kTightAddressSpace = rlim_t{24} << 20;

std::string Ones(std::size_t lines) {
  std::string s;
  s.reserve(lines * 2 + 3);
  for (std::size_t i = 0; i < lines; ++i) s += "1\n";
  return s + "-1\n";
}

class MemoryTest : public testing::TestWithParam<bool> {};

TEST_P(MemoryTest, ValuesThatDoNotFitStopTheRun) {
  SKIP_UNDER_ADDRESS_SANITIZER();
  Options o;
  o.address_space = kTightAddressSpace;
  o.fifo = GetParam();
  // 8 million values need 32 MiB, more than the whole limit.
  ExpectRun(Released(), run::Run(Released(), Ones(8'000'000), o), kNincsMemoria, 1);
}

std::string Bytes(const std::string& what, std::size_t n) {
  return what + " " + std::to_string(n) + "\n";
}

// Read once: mapped where it is a regular file, read as it comes from a pipe.
TEST_P(MemoryTest, SmallFileUnderTheSameLimitGetsItsVerdict) {
  SKIP_UNDER_ADDRESS_SANITIZER();
  Options o;
  o.address_space = kTightAddressSpace;
  o.fifo = GetParam();
  const std::string content = Ones(100'000);
  std::string trace;
  ExpectRun(Released(), run::Traced(Released(), content, o, trace), kVolt, 0);
  EXPECT_EQ(trace, Bytes(o.fifo ? "read" : "map", content.size()));
}

INSTANTIATE_TEST_SUITE_P(Released, MemoryTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Fifo" : "RegularFile"; });

// A file so large beside the limit that room for as many values as it has bytes, 4 bytes a
// value and its byte of the file, would take more than half the memory: 24 MiB / 2 / 5 is
// 2,516,582 bytes. The only pair is on the last two lines, so a reading that stops early says
// "Nem volt".
constexpr std::size_t kLargeBesideTheLimit = 750'000;
static_assert(kLargeBesideTheLimit * 4 > kTightAddressSpace / 2 / 5, "too small to be counted");

std::string LargeBesideTheLimit() {
  return Lines("7\n0\n", kLargeBesideTheLimit) + "5\n-1\n";
}

// The same without a final line feed, whose last line counts too: its 2,200,002 values take
// 8.8 MB of the 24 MiB, and room for them counted one short would grow to twice as much beside
// them, which does not fit.
std::string LargeWithoutFinalLineFeed() {
  return Lines("7\n0\n", 1'100'000) + "5\n-1";
}

// The released build, which maps a regular file, and the one that reads it block by block.
std::vector<std::size_t> MappingAndReading() {
  return run::Builds([](const run::Program& p) {
    return run::Native(p) && (p.name == Programs()[0].name || !p.maps);
  });
}

// A regular file's lines are counted first, by reading it whole, and it is read again from its
// start; a pipe can be read only once: its values grow as they come, and it is never counted.
struct CountingCase {
  const char* name;
  std::string (*content)();
  bool fifo;
};

const CountingCase kCountingCases[] = {
    {"LargeRegularFileIsCountedThenReadWhole", LargeBesideTheLimit, false},
    {"LargeFileWithoutFinalLineFeedIsCountedWithItsLastLine", LargeWithoutFinalLineFeed, false},
    {"LargePipeIsReadOnceUncounted", LargeBesideTheLimit, true},
};

void PrintTo(const CountingCase& c, std::ostream* os) {
  *os << c.name;
}

class CountingTest : public testing::TestWithParam<std::tuple<std::size_t, CountingCase>> {};

TEST_P(CountingTest, ReadAsCounted) {
  SKIP_UNDER_ADDRESS_SANITIZER();
  const auto& [program, c] = GetParam();
  const run::Program& p = Programs()[program];
  Options o;
  o.address_space = kTightAddressSpace;
  o.fifo = c.fifo;
  const std::string content = c.content();
  std::string trace;
  ExpectRun(p, run::Traced(p, content, o, trace), kVolt, 0);
  const std::string whole = std::to_string(content.size()) + "\n";
  EXPECT_EQ(trace, c.fifo ? "read " + whole
                          : "read " + whole + "seek 0\n" + (p.maps ? "map " : "read ") + whole);
}

INSTANTIATE_TEST_SUITE_P(Native, CountingTest,
                         testing::Combine(testing::ValuesIn(MappingAndReading()),
                                          testing::ValuesIn(kCountingCases)),
                         run::BuildAndCase<CountingCase>);

// The same counting where the machine seems to have 1 MiB of memory (through the preloaded
// library, so without an address-space limit: also under the address sanitizer, and on Windows,
// where a limit would bind wine itself): a file of 200 KB is counted first. Its verdict, on its
// last lines, stands only if it is read again whole from its start. Natively, a read that fails
// once while the lines are counted, or a rewind that fails, must end the run as a failed read
// does.
class SmallMemoryTest : public testing::TestWithParam<std::size_t> {};

TEST_P(SmallMemoryTest, CountedFileReadAgainOrHibasFajl) {
  const run::Program& p = Programs()[GetParam()];
  const std::string content = Lines("7\n0\n", 50'000) + "5\n-1\n";
  const std::string memory = "FAILMEMORY=" + std::to_string(1 << 20);
  Options o;
  o.env = run::Preloaded({memory});
  ExpectRun(p, run::Run(p, content, o), kVolt, 0);
  // wine's server reads again where a read of the program's fails, and the failure does not
  // reach the program.
  if (run::Windows(p)) return;
  o.env = run::Preloaded(
      {memory, "FAILREAD_ONCE=1", "FAILREAD_AFTER=" + std::to_string(content.size() / 2)});
  ExpectRun(p, run::Run(p, content, o), kHibasFajl, 1);
  o.env = run::Preloaded({memory, "FAILSEEK=EIO"});
  ExpectRun(p, run::Run(p, content, o), kHibasFajl, 1);
}

INSTANTIATE_TEST_SUITE_P(CountingBuilds, SmallMemoryTest,
                         testing::ValuesIn(run::Builds([](const run::Program& p) {
                           return run::Windows(p) || (run::Native(p) && run::ReleasedBlocks(p)) ||
                                  (run::Native(p) && !p.maps);
                         })),
                         [](const auto& info) { return ProgramName(info.param); });

// A file of more than 4 GiB whose verdict stands on its last two lines: a size, an offset or a
// count kept in 32 bits anywhere would lose them. All but those lines is a hole, which takes no
// disk and reads as NUL bytes: one line of value 0. False where the file system cannot hold it.
bool Sparse(const std::string& dir, const std::string& tail,
            const off_t hole = (off_t{1} << 32) + 1000) {
  const std::string path = dir + "/adat.txt";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool written =
      pwrite(fd, tail.data(), tail.size(), hole) == static_cast<ssize_t>(tail.size());
  return close(fd) == 0 && written;
}

// Mapped, and read where the mapping is refused (the Linux read path, as on a file system that
// cannot map); Windows reads it.
class LargeFileTest : public testing::TestWithParam<std::tuple<std::size_t, bool>> {};

TEST_P(LargeFileTest, VerdictOnTheLastLines) {
  const auto& [program, refuse_map] = GetParam();
  const run::Program& p = Programs()[program];
  {
    const run::TempDir room;
    if (!Sparse(room.path(), "\n")) GTEST_SKIP() << "the file system holds no file of 4 GiB";
  }
  Options o;
  if (refuse_map) o.env = run::Preloaded({"FAILMAP=refuse"});
  for (const bool volt : {true, false}) {
    const std::string tail = volt ? "\n5\n-1\n" : "\n-1\n5\n";
    ExpectRun(p,
              run::RunIn(
                  p, [&](const std::string& dir) { ASSERT_TRUE(Sparse(dir, tail)); }, o),
              run::Verdict(volt));
  }
}

// And on the 32-bit build, whose size_t does not hold such a size (emulated, a run reads the 4 GiB
// in about 7 s).
bool LargeFileBuild(const run::Program& p) {
  return ReleasedNativeOrWindows(p) || p.name == "armhf";
}

std::vector<std::tuple<std::size_t, bool>> LargeFileBuilds() {
  std::vector<std::tuple<std::size_t, bool>> builds;
  for (const std::size_t i : run::Builds(LargeFileBuild)) {
    builds.emplace_back(i, false);
    if (run::Native(Programs()[i]) && i == 0) builds.emplace_back(i, true);
  }
  return builds;
}

INSTANTIATE_TEST_SUITE_P(Released, LargeFileTest, testing::ValuesIn(LargeFileBuilds()),
                         [](const auto& info) {
                           return ProgramName(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "_MappingRefused" : "");
                         });

// On a 32-bit system x holds at most 2^29 values, offsets of 32 bits end at 2 GiB and a mapping
// of more than the address space has free fails: a file of 3 GiB gives its verdict on its last
// lines, and one of more lines than x can hold is not enough memory, with no verdict and nothing
// on the error stream (the room asked for would exceed what x can hold).
class AddressSpaceTest : public testing::TestWithParam<std::size_t> {};

TEST_P(AddressSpaceTest, FileOfThreeGibibytesGivesItsVerdict) {
  const run::Program& p = Programs()[GetParam()];
  ExpectRun(
      p,
      run::RunIn(
          p, [](const std::string& dir) { ASSERT_TRUE(Sparse(dir, "\n5\n-1\n", off_t{3} << 30)); }),
      run::Verdict(true));
}

TEST_P(AddressSpaceTest, MoreLinesThanFitAreNotEnoughMemory) {
  const run::Program& p = Programs()[GetParam()];
  ExpectRun(p, run::Run(p, "5\n-1\n" + std::string(std::size_t{600} << 20, '\n')), kNincsMemoria,
            1);
}

// A build without the cross compiler or qemu has no 32-bit build, and so none of these tests.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(AddressSpaceTest);
INSTANTIATE_TEST_SUITE_P(Builds32, AddressSpaceTest,
                         testing::ValuesIn(run::Builds([](const run::Program& p) {
                           return p.name == "armhf";
                         })),
                         [](const auto& info) { return ProgramName(info.param); });

// A pipe's lines are not known before they come: the values past the most that x can hold are
// not enough memory, with no verdict and nothing on the error stream, as for a regular file of
// more lines (AddressSpaceTest). A test build holds fewer, VALUE_LIMIT (tests/CMakeLists.txt),
// more than a reader converts at a time, so that the pipe is small: as many lines as fit give
// their verdict, one more does not fit.
TEST(ValueLimitTest, PipeOfMoreLinesThanFitIsNotEnoughMemory) {
  const run::Program p{"korlat", VALUE_LIMIT_PROGRAM, Released().block};
  const std::string fit = Lines("0\n", VALUE_LIMIT - 2) + "5\n-1\n";
  Options o;
  o.fifo = true;
  ExpectRun(p, run::Run(p, fit, o), kVolt, 0);
  ExpectRun(p, run::Run(p, fit + "0\n", o), kNincsMemoria, 1);
}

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

// Every run first has the build's own probe, a build of the program itself with the same
// definitions, name the reader that the build chooses under its launcher, and stops where that is
// not the one it is for: natively the one it forces (cpp100 the plain C++ reader, sse2 and avx2
// theirs) or else the AVX-512 reader where this machine's /proc/cpuinfo lists all it needs, else
// the AVX2 one where it lists AVX2 and BMI1; the AVX2 one on the emulated x86-64 processor without
// AVX-512; the NEON one on the emulated ARM64 processor (and arm64_cpp100 the plain C++ one).
// Every build that a probe can run beside, all but the Windows ones, has its own.
TEST(ReaderTest, EachBuildGetsItsReader) {
  for (const run::Program& p : Programs()) {
    if (run::Windows(p)) continue;
    ASSERT_NE(run::ProbeOf(p), "") << p.name << " has no probe of its own";
    const std::string chosen = run::Probe(p);
    EXPECT_EQ(chosen, run::ExpectedReader(p)) << p.name;
    testing::Test::RecordProperty(p.name, chosen);
  }
}

}  // namespace
