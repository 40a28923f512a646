// The harness runs a Windows build again only when wine itself failed the run: a failure of the
// program's own, or one that comes twice, must reach the test, and a setup that starts helpers is
// never run twice. A shell script stands for the program under wine here, failing as told.
#include "run.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace {

const char* const kWineFails =
    "echo 'wine client error:0: recvmsg: Connection reset by peer' >&2; exit 1";
const char* const kWineFailsToStart =
    "echo 'err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: "
    "c0000018' >&2; exit 1";
const char* const kWineFailsAtExit =
    "echo 'Inconsistency detected by ld.so: dl-fini.c: 87: _dl_fini: Assertion failed!' >&2; "
    "exit 127";
const char* const kSilentFailure = "exit 1";
const char* const kVerdict = "printf 'Volt\\r\\n'";

struct RetryCase {
  const char* name;
  const char* first;  // what the first run does
  const char* later;  // what every later run does
  bool helpers;       // the setup starts processes of its own
  int runs;
  const char* out;
  int status;
};

const RetryCase kRetryCases[] = {
    {"WineFailureIsRunAgain", kWineFails, kVerdict, false, 2, "Volt\r\n", 0},
    {"WineStartFailureIsRunAgain", kWineFailsToStart, kVerdict, false, 2, "Volt\r\n", 0},
    {"WineExitFailureIsRunAgain", kWineFailsAtExit, kVerdict, false, 2, "Volt\r\n", 0},
    {"WineFailureTwiceFails", kWineFails, kWineFailsToStart, false, 2, "", 1},
    {"ProgramsOwnFailureIsNotRunAgain", kSilentFailure, kVerdict, false, 1, "", 1},
    {"SetupWithHelpersIsNotRunAgain", kWineFails, kVerdict, true, 1, "", 1},
};

void PrintTo(const RetryCase& c, std::ostream* os) {
  *os << c.name;
}

class RetryTest : public testing::TestWithParam<RetryCase> {};

TEST_P(RetryTest, OnlyWinesOwnFailureIsRunAgain) {
  const RetryCase& c = GetParam();
  const run::TempDir dir;
  const std::string script = dir.path() + "/elojelvaltas.exe";
  std::ofstream(script) << "#!/bin/sh\n"
                        << "echo >> \"$0.runs\"\n"
                        << "if [ \"$(wc -l < \"$0.runs\")\" -eq 1 ]; then " << c.first << "; else "
                        << c.later << "; fi\n";
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  const run::Program wine_like{"wine_like", script, 0, false, {}, "", {}, "\r\n"};
  run::Options o;
  o.setup_starts_helpers = c.helpers;
  int setups = 0;
  const run::Result r = run::RunIn(
      wine_like, [&](const std::string&) { ++setups; }, o);
  std::ifstream runs(script + ".runs");
  EXPECT_EQ(
      std::count(std::istreambuf_iterator<char>(runs), std::istreambuf_iterator<char>(), '\n'),
      c.runs);
  EXPECT_EQ(setups, c.runs);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Harness, RetryTest, testing::ValuesIn(kRetryCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
