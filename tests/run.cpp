#include "run.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "fuzz/model.hpp"

namespace run {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

// Writes into the named pipe; an early end of the reader is the test's to report, not a signal.
void FeedFifo(const std::string& path, const std::string& bytes) {
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  const int fd = open(path.c_str(), O_WRONLY);
  if (fd < 0) return;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t k = write(fd, bytes.data() + done, bytes.size() - done);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) break;
    done += static_cast<std::size_t>(k);
  }
  close(fd);
}

}  // namespace

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "elojelvaltas-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

namespace {

std::vector<std::string> Command(const Program& p, const std::vector<std::string>& args = {}) {
  std::vector<std::string> argv = p.launcher;
  argv.push_back(p.path);
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

// The command run in a fresh directory that setup prepares.
Result Spawn(std::vector<std::string> command,
             const std::function<void(const std::string& dir)>& setup, const Options& options) {
  TempDir tmp;
  const std::string cwd = tmp.path() + "/cwd";
  const std::string out = tmp.path() + "/stdout";
  const std::string err = tmp.path() + "/stderr";
  std::filesystem::create_directory(cwd);
  setup(cwd);

  // A limit on the address space is set by prlimit(1), which then runs the command: the spawn
  // below sets none, and it costs no fork of this process, which took three quarters of a
  // native run's time.
  if (options.address_space != 0) {
    const std::string as = "--as=" + std::to_string(options.address_space);
    command.insert(command.begin(), {"/usr/bin/prlimit", as, "--"});
  }
  // The test's variables take the place of those of the same name here (ASAN_OPTIONS, say).
  std::vector<std::string> env_strings;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string v = *e;
    const std::string name = v.substr(0, v.find('=') + 1);
    if (std::none_of(options.env.begin(), options.env.end(),
                     [&](const std::string& o) { return o.rfind(name, 0) == 0; })) {
      env_strings.push_back(v);
    }
  }
  env_strings.insert(env_strings.end(), options.env.begin(), options.env.end());
  std::vector<char*> envp;
  envp.reserve(env_strings.size() + 1);
  std::transform(env_strings.begin(), env_strings.end(), std::back_inserter(envp),
                 [](std::string& s) { return s.data(); });
  envp.push_back(nullptr);
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  std::transform(command.begin(), command.end(), std::back_inserter(argv),
                 [](std::string& s) { return s.data(); });
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int broken[2] = {-1, -1};
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  if (options.stdout_mode == Stdout::kDevFull) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
  } else if (options.stdout_mode == Stdout::kClosed) {
    posix_spawn_file_actions_addclose(&actions, 1);
  } else if (options.stdout_mode == Stdout::kBrokenPipe) {
    if (pipe2(broken, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    close(broken[0]);
    posix_spawn_file_actions_adddup2(&actions, broken[1], 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // SIGPIPE as a shell leaves it, whatever this process does with it: default and unblocked.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attr, &signals);
  sigaddset(&signals, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &signals);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  (void)std::fflush(nullptr);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (broken[1] >= 0) close(broken[1]);
  if (failed != 0) throw std::runtime_error("posix_spawn failed: " + std::string(strerror(failed)));
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  Result r;
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  if (options.stdout_mode == Stdout::kCaptured) r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

// What wine, not the program, writes on the error stream where it fails a run.
const char* const kWineFailures[] = {"wine client error",
                                     "wine: failed to map the shared user data",
                                     "Inconsistency detected by ld.so"};

}  // namespace

namespace {

// A build's companion program: its probe or its batch.
struct ProbeEntry {
  const char* build;
  const char* path;
};

const ProbeEntry kProbes[] = {
#include "probes.inc"
};

const ProbeEntry kBatches[] = {
#include "batches.inc"
};

template <std::size_t n>
std::string CompanionOf(const ProbeEntry (&entries)[n], const Program& p) {
  const auto* e = std::find_if(std::begin(entries), std::end(entries),
                               [&](const ProbeEntry& entry) { return p.name == entry.build; });
  return e != std::end(entries) ? e->path : "";
}

// What p's probe prints under p's launcher: the reader chosen, then each reader of the build with
// what it needs, as "name:need,need". Kept in PROBED_DIR, which the ctest run empties first, so
// that each test process does not run it again; kept there only while newer than the probe.
std::string ProbeOutput(const Program& p) {
  const std::string probe = ProbeOf(p);
  if (probe.empty()) throw std::runtime_error(p.name + " has no probe of its own");
  const std::string kept = std::string(PROBED_DIR) + "/" + p.name;
  std::error_code e;
  if (std::filesystem::last_write_time(kept, e) >= std::filesystem::last_write_time(probe) && !e) {
    std::string out = ReadAll(kept);
    if (!out.empty()) return out;
  }
  const Result r =
      Spawn(Command(Program{"probe", probe, 0, false, p.launcher}), [](const std::string&) {}, {});
  if (r.status != 0 || !r.err.empty() || r.out.empty() || r.out.back() != '\n') {
    throw std::runtime_error(p.name + ": the probe failed: " + r.out + r.err);
  }
  // Written whole under another name, then renamed: a test that reads it at once sees all or none.
  std::filesystem::create_directories(PROBED_DIR, e);
  const std::string part = kept + "." + std::to_string(getpid());
  WriteAll(part, r.out);
  std::filesystem::rename(part, kept, e);
  return r.out;
}

// The features that this machine's processor has, by /proc/cpuinfo, in GCC's names.
const std::set<std::string>& Features() {
  static const std::set<std::string> has = [] {
    // The kernel's names of the processor's features, where they differ from GCC's.
    const std::map<std::string, std::string> gcc = {{"bmi1", "bmi"},
                                                    {"avx512_vbmi2", "avx512vbmi2"}};
    std::set<std::string> listed;
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; listed.empty() && std::getline(in, line);) {
      if (line.rfind("flags", 0) != 0) continue;
      std::istringstream words(line.substr(line.find(':') + 1));
      for (std::string w; words >> w;) {
        const auto named = gcc.find(w);
        listed.insert(named == gcc.end() ? w : named->second);
      }
    }
    return listed;
  }();
  return has;
}

// The readers of p's probe in the program's order, the fastest first, each with whether this
// machine's processor has all that it needs.
std::vector<std::pair<std::string, bool>> Readers(const Program& p) {
  std::istringstream table(ProbeOutput(p));
  std::string line;
  std::getline(table, line);  // the reader chosen, which is under test
  std::vector<std::pair<std::string, bool>> readers;
  while (std::getline(table, line)) {
    const std::size_t colon = line.find(':');
    std::istringstream needs(line.substr(colon + 1));
    bool all = true;
    for (std::string need; all && std::getline(needs, need, ',');) {
      all = Features().count(need) != 0;
    }
    readers.emplace_back(line.substr(0, colon), all);
  }
  return readers;
}

}  // namespace

std::string ProbeOf(const Program& p) {
  return CompanionOf(kProbes, p);
}

std::string BatchOf(const Program& p) {
  return CompanionOf(kBatches, p);
}

std::string Probe(const Program& p) {
  const std::string out = ProbeOutput(p);
  return out.substr(0, out.find('\n'));
}

std::string ExpectedReader(const Program& p) {
  if (!Native(p)) return p.reader;
  const auto readers = Readers(p);
  const auto named = std::find_if(readers.begin(), readers.end(),
                                  [&](const auto& r) { return r.first == p.reader; });
  // A build that forces a reader which its table lacks is not the build it is for: its check fails.
  if (!p.reader.empty() && (named == readers.end() || named->second)) return p.reader;
  const auto runs =
      std::find_if(readers.begin(), readers.end(), [](const auto& r) { return r.second; });
  if (runs == readers.end()) {
    throw std::runtime_error(p.name + ": the probe lists no reader that this processor runs");
  }
  return runs->first;
}

Result RunIn(const Program& p, const std::function<void(const std::string& dir)>& setup,
             const Options& options) {
  // A run stands for its build only if the build chooses there the reader it is for.
  if (!ProbeOf(p).empty()) {
    const std::string expected = ExpectedReader(p);
    const std::string chosen = Probe(p);
    if (chosen != expected) {
      throw std::runtime_error(p.name + ": the program chooses the reader " + chosen +
                               " there, not " + expected);
    }
  } else if (!p.reader.empty()) {
    throw std::runtime_error(p.name + " names its reader but has no probe to check it");
  }
  Options o = options;
  o.env.insert(o.env.begin(), p.env.begin(), p.env.end());
  Result r = Spawn(Command(p, o.args), setup, o);
  // Under a load of many tests at once, wine itself now and then fails a run, and says so on the
  // error stream. Seen: exit status 1, nothing printed, and "wine client error:0: recvmsg:
  // Connection reset by peer" (once in 400 runs without a persistent wineserver) or
  // "err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018"
  // (once in 8,000 runs, 8 at a time; said only with that err channel on, as the tests have it);
  // exit status 127 after "Inconsistency detected by ld.so: dl-fini.c: 87: _dl_fini: Assertion
  // [...] failed!" (once in a run of the Windows tests). Only such a run is run again, once, and
  // the test's output says so; a setup that starts helpers (a keeper, a named pipe's feeder)
  // would start them twice.
  const bool wines_own =
      std::any_of(std::begin(kWineFailures), std::end(kWineFailures),
                  [&](const char* failure) { return r.err.find(failure) != std::string::npos; });
  if (Windows(p) && !options.setup_starts_helpers && wines_own) {
    const std::string note =
        p.name + ": wine failed the run (" + r.err.substr(0, r.err.find('\n')) + "); run again";
    (void)std::fprintf(stderr, "%s\n", note.c_str());
    testing::Test::RecordProperty("wine_run_again", note);
    r = Spawn(Command(p, o.args), setup, o);
  }
  return r;
}

Result Run(const Program& p, const std::string& content, const Options& options) {
  if (!options.fifo) {
    return RunIn(
        p, [&](const std::string& dir) { WriteAll(dir + "/adat.txt", content); }, options);
  }
  std::thread feeder;
  Options o = options;
  o.setup_starts_helpers = true;
  Result r = RunIn(
      p,
      [&](const std::string& dir) {
        const std::string path = dir + "/adat.txt";
        if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
        feeder = std::thread(FeedFifo, path, content);
      },
      o);
  feeder.join();
  return r;
}

const std::vector<Program>& Programs() {
  static const std::vector<Program> programs = {
#include "programs.inc"
  };
  return programs;
}

std::vector<std::size_t> Builds(bool (*keep)(const Program&)) {
  std::vector<std::size_t> v;
  for (std::size_t i = 0; i < Programs().size(); ++i) {
    if (keep(Programs()[i])) v.push_back(i);
  }
  return v;
}

std::string Escaped(const std::string& bytes, std::size_t max) {
  std::string s;
  for (std::size_t i = 0; i < bytes.size() && i < max; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\n') {
      s += "\\n";
    } else if (c == '\r') {
      s += "\\r";
    } else if (c == '\\' || c == '"') {
      s += '\\';
      s += static_cast<char>(c);
    } else if (c >= 32 && c < 127) {
      s += static_cast<char>(c);
    } else {
      char hex[8];
      (void)std::snprintf(hex, sizeof hex, "\\x%02X", c);
      s += hex;
    }
  }
  if (bytes.size() > max) s += "... (" + std::to_string(bytes.size()) + " bytes)";
  return s;
}

std::vector<std::string> Preloaded(std::vector<std::string> settings) {
  settings.insert(settings.begin(),
                  {"LD_PRELOAD=" FAILREAD_LIBRARY, "ASAN_OPTIONS=verify_asan_link_order=0"});
  return settings;
}

Result Traced(const Program& p, const std::string& content, Options o, std::string& trace) {
  const TempDir dir;
  const std::string path = dir.path() + "/trace";
  o.env.push_back("FAILREAD_TRACE=" + path);
  o.env = Preloaded(o.env);
  Result r = Run(p, content, o);
  trace = ReadAll(path);
  return r;
}

void ExpectRun(const Program& p, const Result& r, const std::string& word, int status) {
  EXPECT_EQ(r.out, Says(p, word));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, status);
}

std::string Pad(std::size_t o, bool blank) {
  if (blank) return o == 0 ? "" : std::string(o - 1, ' ') + "\n";
  std::string s(o % 2, '\n');
  for (std::size_t i = 0; i < o / 2; ++i) s += "0\n";
  return s;
}

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

void AddSignBetween(std::vector<SweepFile>& files, const std::string& before, const LineCase& c,
                    const std::string& after, const std::string& where) {
  files.push_back(
      {std::string(before).append(c.text).append("\n-1\n").append(after), c.value > 0, where});
  files.push_back({std::string(before).append("1\n").append(c.text).append("\n").append(after),
                   c.value < 0, where});
}

void ExpectSignBetween(const Program& p, const std::string& before, const LineCase& c,
                       const std::string& after) {
  std::vector<SweepFile> files;
  AddSignBetween(files, before, c, after, "");
  for (const SweepFile& f : files) ExpectRun(p, Run(p, f.content), Verdict(f.volt));
}

namespace {

// What the batch must print for a file of these values: their count, V or N, and the place and
// value of each value that is not 0.
std::string BatchLine(const std::vector<std::int32_t>& values, bool volt) {
  std::string line = std::to_string(values.size()) + (volt ? " V" : " N");
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] != 0) line += " " + std::to_string(i) + ":" + std::to_string(values[i]);
  }
  return line;
}

// The files of a sweep a batch process takes at most: a few megabytes.
constexpr std::size_t kBatchBytes = std::size_t{8} << 20;
constexpr std::size_t kBatchFiles = 1000;

}  // namespace

void ExpectSweep(const Program& p, const std::vector<SweepFile>& files, std::size_t shapes,
                 const Options& options) {
  if (options.fifo) throw std::runtime_error("a sweep's files are regular files");
  const std::string batch = BatchOf(p);
  for (std::size_t i = 0; i < files.size() && (i < shapes || batch.empty()); ++i) {
    SCOPED_TRACE(files[i].where + ", file \"" + Escaped(files[i].content, 80) + '"');
    ExpectRun(p, Run(p, files[i].content, options), Verdict(files[i].volt));
  }
  if (batch.empty()) return;
  Program b = p;
  b.path = batch;
  for (std::size_t start = 0; start < files.size();) {
    std::size_t end = start;
    std::size_t bytes = 0;
    Options o = options;
    while (end < files.size() && end - start < kBatchFiles &&
           (end == start || bytes + files[end].content.size() <= kBatchBytes)) {
      bytes += files[end].content.size();
      o.args.push_back(std::to_string(end - start));
      ++end;
    }
    const Result r = RunIn(
        b,
        [&](const std::string& dir) {
          for (std::size_t i = start; i < end; ++i) {
            const std::string sub = dir + "/" + std::to_string(i - start);
            std::filesystem::create_directory(sub);
            WriteAll(sub + "/adat.txt", files[i].content);
          }
        },
        o);
    SCOPED_TRACE(p.name + "'s batch of files " + std::to_string(start) + " to " +
                 std::to_string(end - 1) + " of the sweep");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    std::istringstream said(r.out);
    std::string line;
    for (std::size_t i = start; i < end; ++i) {
      const SweepFile& f = files[i];
      const std::vector<std::int32_t> values =
          model::FileValues(f.content.data(), f.content.size());
      EXPECT_EQ(model::Verdict(values), f.volt)
          << f.where << ": the model's verdict is not the case's, file \"" << Escaped(f.content)
          << '"';
      std::getline(said, line);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      EXPECT_EQ(line, BatchLine(values, f.volt))
          << f.where << ", file \"" << Escaped(f.content) << '"';
    }
    std::getline(said, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    EXPECT_EQ(line, "end");
    start = end;
  }
}

}  // namespace run
