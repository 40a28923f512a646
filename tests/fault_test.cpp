// Read errors after a successful open: whatever was read before, the run ends with "hibas fajl"
// and status 1, never with a verdict on part of the data.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "run.hpp"

namespace {

using run::Programs;

// A regular file is read through a mapping where it can be mapped; one that cannot be is read
// block by block, and that reading is what these faults hit.
const std::string kRefuseMap = "FAILMAP=refuse";

// Several blocks of the released build, and large enough that the address-space limit below
// makes the program count its lines first; a pair at the very start, so that any verdict printed
// from part of the file would be "Volt".
std::string Content(std::size_t block) {
  std::string s = "5\n-1\n";
  while (s.size() < std::max<std::size_t>(3 * block + 1234, 1'500'000)) s += "7\n0\n";
  return s;
}

struct Fault {
  const char* name;
  long long (*after)(std::size_t block, std::size_t size);  // bytes delivered before the error
  // A regular file too large for the memory is read twice, its lines counted first; a pipe is
  // read once. The test limits the address space to make the file that large.
  bool second_reading;
};

const Fault kFaults[] = {
    {"AtOnce", [](std::size_t, std::size_t) { return 0LL; }, false},
    {"AfterOneByte", [](std::size_t, std::size_t) { return 1LL; }, false},
    {"BlockMinusOne", [](std::size_t b, std::size_t) { return static_cast<long long>(b) - 1; },
     false},
    {"Block", [](std::size_t b, std::size_t) { return static_cast<long long>(b); }, false},
    {"BlockPlusOne", [](std::size_t b, std::size_t) { return static_cast<long long>(b) + 1; },
     false},
    {"MiddleOfFile", [](std::size_t, std::size_t n) { return static_cast<long long>(n / 2); },
     false},
    {"EndOfFirstReading", [](std::size_t, std::size_t n) { return static_cast<long long>(n); },
     true},
    {"MiddleOfSecondReading",
     [](std::size_t, std::size_t n) { return static_cast<long long>(n) * 3 / 2; }, true},
};

// The released build, natively and on Windows (which reads the file, through wine's read(2)).
// The address-space limit of the second reading would bind wine itself, so it runs natively only.
std::vector<std::size_t> WindowsReleased() {
  return run::Builds(
      [](const run::Program& p) { return run::Windows(p) && run::ReleasedBlocks(p); });
}

std::vector<std::tuple<std::size_t, Fault, bool>> Cases() {
  std::vector<std::tuple<std::size_t, Fault, bool>> cases;
  for (const Fault& f : kFaults) {
    cases.emplace_back(0, f, false);
    if (!f.second_reading) cases.emplace_back(0, f, true);
    for (const std::size_t w : WindowsReleased()) {
      if (!f.second_reading) cases.emplace_back(w, f, false);
    }
  }
  return cases;
}

void PrintTo(const Fault& f, std::ostream* os) {
  *os << f.name;
}

class ReadFaultTest : public testing::TestWithParam<std::tuple<std::size_t, Fault, bool>> {};

// Small enough that the program counts the lines of Content() before storing them, large
// enough for the values.
constexpr rlim_t kCountingAddressSpace = rlim_t{12} << 20;

TEST_P(ReadFaultTest, HibasFajl) {
  const auto& [program, fault, fifo] = GetParam();
  if (fault.second_reading) SKIP_UNDER_ADDRESS_SANITIZER();
  const run::Program& p = Programs()[program];
  const std::string content = Content(p.block);
  run::Options o;
  o.fifo = fifo;
  if (fault.second_reading) o.address_space = kCountingAddressSpace;
  o.env = run::Preloaded(
      {"FAILREAD_AFTER=" + std::to_string(fault.after(p.block, content.size())), kRefuseMap});
  run::ExpectRun(p, run::Run(p, content, o), "hibas fajl", 1);
}

// Without a fault the same files get their verdict, also under the address-space limit: the
// preloaded library itself changes nothing.
class ReadFaultControl : public testing::TestWithParam<std::tuple<std::size_t, bool>> {};

TEST_P(ReadFaultControl, NoFaultGivesTheVerdict) {
  const auto& [program, limited] = GetParam();
  if (limited) SKIP_UNDER_ADDRESS_SANITIZER();
  const run::Program& p = Programs()[program];
  run::Options o;
  o.env = run::Preloaded({"FAILREAD_AFTER=1000000000", kRefuseMap});
  if (limited) o.address_space = kCountingAddressSpace;
  run::ExpectRun(p, run::Run(p, Content(p.block), o), "Volt");
}

std::vector<std::tuple<std::size_t, bool>> ControlCases() {
  std::vector<std::tuple<std::size_t, bool>> cases = {{0, false}, {0, true}};
  const std::vector<std::size_t> windows = WindowsReleased();
  std::transform(windows.begin(), windows.end(), std::back_inserter(cases),
                 [](std::size_t w) { return std::make_tuple(w, false); });
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Released, ReadFaultControl, testing::ValuesIn(ControlCases()),
                         [](const auto& info) {
                           const std::size_t program = std::get<0>(info.param);
                           return (program == 0 ? "" : Programs()[program].name + "_") +
                                  (std::get<1>(info.param) ? "LimitedAddressSpace" : "Unlimited");
                         });

// The mapped file cut short while it is read: the pages past its new end cannot be read, and
// that ends the run as a failed read does. Every build that maps, as each converts the mapping in
// blocks of its own size.
class ShrunkMapTest : public testing::TestWithParam<std::tuple<std::size_t, long long>> {};

TEST_P(ShrunkMapTest, HibasFajl) {
  const auto& [program, left] = GetParam();
  const run::Program& p = Programs()[program];
  const std::string content = Content(Programs()[0].block);
  run::Options o;
  o.env =
      run::Preloaded({"FAILMAP=shrink:" + std::to_string(left < 0 ? content.size() / 2 : left)});
  run::ExpectRun(p, run::Run(p, content, o), "hibas fajl", 1);
}

std::vector<std::size_t> MappingPrograms() {
  return run::Builds([](const run::Program& p) { return p.maps && run::Native(p); });
}

// -1 cuts the file in half.
INSTANTIATE_TEST_SUITE_P(MappingBuilds, ShrunkMapTest,
                         testing::Combine(testing::ValuesIn(MappingPrograms()),
                                          testing::Values(0LL, -1LL)),
                         [](const auto& info) {
                           return Programs()[std::get<0>(info.param)].name +
                                  (std::get<1>(info.param) < 0 ? "_ToHalf" : "_ToNothing");
                         });

// What the program only advises the kernel of (the file read ahead, huge pages for the values or
// none, converted pages given back) may be refused, as by an old kernel or one short of memory:
// the file is read whole all the same, and gets its verdict. The pair, where there is one, is on
// the last lines.
TEST(AdviceRefused, VerdictAndStatusStay) {
  struct Case {
    const char* error;
    const char* how;  // "map", "read" (the mapping refused) or "fifo"
    bool pair;
  };
  const Case cases[] = {
      {"EINVAL", "map", true},  {"EINVAL", "map", false},  {"ENOMEM", "map", true},
      {"ENOMEM", "map", false}, {"EINVAL", "read", true},  {"ENOMEM", "read", false},
      {"ENOMEM", "fifo", true}, {"EINVAL", "fifo", false},
  };
  const run::Program& p = Programs()[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.error) + " " + c.how + (c.pair ? " pair" : " no pair"));
    std::string content = "-3\n" + Content(p.block).substr(5) + (c.pair ? "4\n-2\n" : "4\n2\n");
    run::Options o;
    o.fifo = std::string(c.how) == "fifo";
    o.env = run::Preloaded({std::string("FAILADVISE=") + c.error});
    if (std::string(c.how) == "read") o.env.push_back(kRefuseMap);
    run::ExpectRun(p, run::Run(p, content, o), run::Verdict(c.pair));
  }
}

// The run of p with the advice it gave about "adat.txt" and about huge pages written down by the
// preloaded library into trace, with its mapping and reads; clock is FAILCLOCK's setting. The file
// is taken to be out of memory unless it is cached, as a file just written is.
run::Result Advised(const run::Program& p, const std::string& content, const std::string& clock,
                    bool refuse_map, std::string& trace, bool cached = false) {
  run::Options o;
  o.env = {"FAILADVISE=trace", "FAILCLOCK=" + clock};
  if (refuse_map) o.env.push_back(kRefuseMap);
  if (!cached) o.env.emplace_back("FAILCACHE=empty");
  return run::Traced(p, content, o, trace);
}

// The bytes that the "advise file willneed N" lines of a trace ask for.
long long Asked(const std::string& trace) {
  long long n = 0;
  std::istringstream lines(trace);
  const std::string willneed = "advise file willneed ";
  for (std::string l; std::getline(lines, l);) {
    if (l.rfind(willneed, 0) == 0) n += std::stoll(l.substr(willneed.size()));
  }
  return n;
}

// Whether the trace asks for huge pages for the values, and whether it gives them up.
bool Asks(const std::string& trace, const std::string& advice) {
  return trace.find("advise memory " + advice + "\n") != std::string::npos;
}

// Lines of pairs, several times the distance the file is asked for ahead of the reading; with
// pieces, the file is asked for 2 MiB at a time, a size of exactly that many (cut at a line end).
std::string Pairs(std::size_t pieces = 0) {
  std::string s;
  while (s.size() < 20'000'000) s += "12345\n-6789\n";
  if (pieces > 0) {
    s.resize(pieces << 21);
    s.back() = '\n';
  }
  return s;
}

// The builds that read the released blocks natively, each with its reader: they share the
// reading and the values' room.
class AdviceTest : public testing::TestWithParam<std::size_t> {};

// A file not in memory is asked for ahead of the reading, all of it, whether it is mapped or read.
// The values' room takes huge pages, and keeps them where faulting its pages in takes no time (the
// clock stands still).
TEST_P(AdviceTest, WholeFileAheadAndHugePagesForTheValues) {
  const run::Program& p = Programs()[GetParam()];
  const std::string content = Pairs();
  for (const bool refuse_map : {false, true}) {
    SCOPED_TRACE(refuse_map ? "read" : "mapped");
    std::string trace;
    run::ExpectRun(p, Advised(p, content, "still", refuse_map, trace), "Volt");
    EXPECT_EQ(Asked(trace), static_cast<long long>(content.size())) << trace;
    EXPECT_TRUE(Asks(trace, "hugepage")) << trace;
    EXPECT_FALSE(Asks(trace, "nohugepage")) << trace;
  }
}

// A mapped file already in memory is not asked for again, nor any piece of it: also where its size
// is a whole number of the pieces it is asked for in.
TEST_P(AdviceTest, CachedFileIsNotAskedFor) {
  const run::Program& p = Programs()[GetParam()];
  for (const std::size_t pieces : {0, 1, 5}) {
    SCOPED_TRACE(std::to_string(pieces) + " whole pieces");
    std::string trace;
    run::ExpectRun(p, Advised(p, Pairs(pieces), "still", false, trace, true), "Volt");
    EXPECT_EQ(Asked(trace), 0) << trace;
  }
}

// Where faulting the values' pages in stalls, as a virtual machine's host may make it, the rest
// of the room takes small pages; the verdict is the same.
TEST_P(AdviceTest, StalledFaultInGivesUpHugePages) {
  const run::Program& p = Programs()[GetParam()];
  const std::string content = "-3\n" + Content(p.block).substr(5) + "4\n-2\n";
  std::string trace;
  run::ExpectRun(p, Advised(p, content, "slow", false, trace), "Volt");
  EXPECT_TRUE(Asks(trace, "hugepage")) << trace;
  EXPECT_TRUE(Asks(trace, "nohugepage")) << trace;
}

INSTANTIATE_TEST_SUITE_P(ReleasedBlocks, AdviceTest,
                         testing::ValuesIn(run::Builds([](const run::Program& p) {
                           return run::Native(p) && run::ReleasedBlocks(p);
                         })),
                         [](const auto& info) { return Programs()[info.param].name; });

INSTANTIATE_TEST_SUITE_P(Released, ReadFaultTest, testing::ValuesIn(Cases()), [](const auto& info) {
  const std::size_t program = std::get<0>(info.param);
  return (program == 0 ? "" : Programs()[program].name + "_") +
         std::string(std::get<1>(info.param).name) + (std::get<2>(info.param) ? "_Fifo" : "");
});

}  // namespace
