// Preloaded into the program by the fault tests: read(2) on "adat.txt" delivers the first
// FAILREAD_AFTER bytes of the run (both passes over the file counted together), then fails with
// EIO. With FAILMAP=refuse, mmap(2) of "adat.txt" fails with ENODEV, as on a file system that
// cannot map files; with FAILMAP=shrink:N, it succeeds, and then the file is cut to N bytes, so
// that the pages past them cannot be read. With FAILREAD_TRACE=PATH, what the program does with
// "adat.txt" is appended to PATH, one line each: "read N" for the bytes that reads in a row
// delivered, "seek N" for a move to offset N, "map N" for a mapping of N bytes ("map N failed"
// where it failed). Reads and maps of anything else pass through untouched.
// With FAILADVISE=EINVAL or FAILADVISE=ENOMEM, every madvise(2) and posix_fadvise(2) fails so; with
// FAILADVISE=trace, they pass, and those on "adat.txt" and its mapping, and those that ask for huge
// pages or none, are traced: "advise file random", "advise file willneed N" (N bytes asked for in
// a row), "advise memory hugepage" and so on. With FAILCLOCK=slow, each CLOCK_MONOTONIC reading is
// 10 ms after the last, as if every call between two of them had stalled; with FAILCLOCK=still,
// every reading is the same, as if none took any time. With FAILCACHE=empty, mincore(2) on the
// mapping of "adat.txt" says that none of its pages is in memory, as for a file not read since the
// machine started. With FAILREAD_ONCE=1 beside FAILREAD_AFTER, only the one read at that point
// fails, and the reads after it go on, as after a passing fault of the disk. With FAILSEEK=EIO,
// lseek(2) on "adat.txt" fails so; with FAILOPEN=EACCES, opening "adat.txt" fails so, as for a
// file the user may not read, also where the tests run as root. With FAILMEMORY=N, the machine
// seems to have N bytes of memory, to sysconf(3) and to sysinfo(2), as wine asks it. With
// FAILWRITE=eintr, every other write(2) to standard output fails with EINTR before writing
// anything; with FAILWRITE=short, each writes one byte at most.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sysinfo.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using ReadFn = ssize_t (*)(int, void*, size_t);
using SeekFn = off_t (*)(int, off_t, int);
using MmapFn = void* (*)(void*, size_t, int, int, int, off_t);
using MadviseFn = int (*)(void*, size_t, int);
using FadviseFn = int (*)(int, off_t, off_t, int);
using ClockFn = int (*)(clockid_t, timespec*);
using MincoreFn = int (*)(void*, size_t, unsigned char*);
using OpenFn = int (*)(const char*, int, ...);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using SysconfFn = long (*)(int);
using SysinfoFn = int (*)(struct sysinfo*);

bool Setting(const char* name, const char* value) {
  const char* s = std::getenv(name);
  return s != nullptr && std::strcmp(s, value) == 0;
}

bool IsDataPath(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return std::strcmp(slash != nullptr ? slash + 1 : path, "adat.txt") == 0;
}

bool IsDataFile(int fd) {
  if (fd < 0) return false;  // before any allocation: malloc maps its memory through here
  char target[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
  if (n < 0) return false;
  target[n] = '\0';
  return IsDataPath(target);
}

// Looked up at each call: a sanitizer's runtime maps memory before the environment is set up.
const char* TracePath() {
  return std::getenv("FAILREAD_TRACE");
}

// Bytes read since the last line of the trace: a file read in 7-byte blocks would otherwise
// write a line for each of them.
long long unwritten = 0;

void Append(const char* line) {
  const char* path = TracePath();
  if (path == nullptr) return;
  const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();  // the test would not see what it asks about
  const auto n = static_cast<ssize_t>(std::strlen(line));
  if (write(fd, line, static_cast<size_t>(n)) != n) std::abort();
  close(fd);
}

void WriteReads() {
  if (unwritten == 0) return;
  char line[64];
  (void)std::snprintf(line, sizeof line, "read %lld\n", unwritten);
  unwritten = 0;
  Append(line);
}

void Event(const char* what, long long n, const char* after = "") {
  WriteReads();
  char line[96];
  (void)std::snprintf(line, sizeof line, "%s %lld%s\n", what, n, after);
  Append(line);
}

// The last mapping of "adat.txt".
const char* mapped = nullptr;
const char* mapped_end = nullptr;

// Bytes asked for ahead in a row since the last line of the trace, as with reads.
long long unasked = 0;

void WriteAsked() {
  if (unasked == 0) return;
  const long long n = unasked;
  unasked = 0;
  Event("advise file willneed", n);
}

// The reads at the end of the run, which no other call follows.
__attribute__((destructor)) void AtExit() {
  WriteAsked();
  WriteReads();
}

// -1 where FAILADVISE asks advice to succeed, else the errno it fails with.
int AdviceError() {
  const char* setting = std::getenv("FAILADVISE");
  if (setting == nullptr) return -1;
  if (std::strcmp(setting, "EINVAL") == 0) return EINVAL;
  if (std::strcmp(setting, "ENOMEM") == 0) return ENOMEM;
  return -1;
}

bool TracingAdvice() {
  const char* setting = std::getenv("FAILADVISE");
  return setting != nullptr && std::strcmp(setting, "trace") == 0 && TracePath() != nullptr;
}

const char* AdviceName(int advice) {
  switch (advice) {
    case MADV_NORMAL:
      return "normal";
    case MADV_RANDOM:
      return "random";
    case MADV_SEQUENTIAL:
      return "sequential";
    case MADV_WILLNEED:
      return "willneed";
    case MADV_DONTNEED:
      return "dontneed";
    case MADV_HUGEPAGE:
      return "hugepage";
    case MADV_NOHUGEPAGE:
      return "nohugepage";
    default:
      return nullptr;
  }
}

// The advice traced, where it is on the file or about huge pages; the bytes given back are not.
void TraceAdvice(const char* where, int advice, long long n) {
  const char* name = AdviceName(advice);
  if (!TracingAdvice() || name == nullptr || advice == MADV_DONTNEED) return;
  if (advice == MADV_WILLNEED && std::strcmp(where, "file") == 0) {
    WriteReads();
    unasked += n;
    return;
  }
  if (std::strcmp(where, "memory") == 0 && advice != MADV_HUGEPAGE && advice != MADV_NOHUGEPAGE) {
    return;
  }
  WriteAsked();
  char line[64];
  (void)std::snprintf(line, sizeof line, "advise %s %s", where, name);
  WriteReads();
  Append((std::string(line) + "\n").c_str());
}

}  // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's are reserved names
extern "C" ssize_t read(int fd, void* buf, size_t count) {
  static const auto real = reinterpret_cast<ReadFn>(dlsym(RTLD_NEXT, "read"));
  static const char* const setting = std::getenv("FAILREAD_AFTER");
  static const long long limit = setting != nullptr ? std::strtoll(setting, nullptr, 10) : -1;
  static const bool once = Setting("FAILREAD_ONCE", "1");
  static bool failed = false;
  static long long delivered = 0;
  if ((limit < 0 && TracePath() == nullptr) || !IsDataFile(fd)) return real(fd, buf, count);
  const bool fails = limit >= 0 && !(once && failed);
  if (fails && delivered >= limit) {
    failed = true;
    errno = EIO;
    return -1;
  }
  const auto left = static_cast<size_t>(limit - delivered);
  const ssize_t k = real(fd, buf, !fails || count < left ? count : left);
  if (k > 0) {
    delivered += k;
    unwritten += k;
  }
  return k;
}

namespace {

off_t Seek(SeekFn real, int fd, off_t offset, int whence) {
  if (Setting("FAILSEEK", "EIO") && IsDataFile(fd)) {
    errno = EIO;
    return -1;
  }
  const off_t r = real(fd, offset, whence);
  if (TracePath() != nullptr && IsDataFile(fd)) {
    Event("seek", r, whence == SEEK_SET ? "" : " (not from the start)");
  }
  return r;
}

}  // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's are reserved names
extern "C" off_t lseek(int fd, off_t offset, int whence) {
  static const auto real = reinterpret_cast<SeekFn>(dlsym(RTLD_NEXT, "lseek"));
  return Seek(real, fd, offset, whence);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's are reserved names
extern "C" off_t lseek64(int fd, off_t offset, int whence) {
  static const auto real = reinterpret_cast<SeekFn>(dlsym(RTLD_NEXT, "lseek64"));
  return Seek(real, fd, offset, whence);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's are reserved names
extern "C" void* mmap(void* addr, size_t length, int prot, int flags, int fd, off_t offset) {
  static const auto real = reinterpret_cast<MmapFn>(dlsym(RTLD_NEXT, "mmap"));
  if (!IsDataFile(fd)) return real(addr, length, prot, flags, fd, offset);
  const char* const setting = std::getenv("FAILMAP");
  void* m = MAP_FAILED;
  if (setting == nullptr || std::strcmp(setting, "refuse") != 0) {
    m = real(addr, length, prot, flags, fd, offset);
  } else {
    errno = ENODEV;
  }
  if (TracePath() != nullptr) {
    const int saved = errno;
    Event("map", static_cast<long long>(length), m == MAP_FAILED ? " failed" : "");
    errno = saved;
  }
  if (m != MAP_FAILED) {
    mapped = static_cast<const char*>(m);
    mapped_end = mapped + length;
  }
  const char* shrink = "shrink:";
  if (m != MAP_FAILED && setting != nullptr &&
      std::strncmp(setting, shrink, std::strlen(shrink)) == 0) {
    if (truncate("adat.txt", std::strtoll(setting + std::strlen(shrink), nullptr, 10)) != 0) {
      std::abort();  // the test would not test what it says
    }
  }
  return m;
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's are reserved names
extern "C" int madvise(void* addr, size_t length, int advice) {
  static const auto real = reinterpret_cast<MadviseFn>(dlsym(RTLD_NEXT, "madvise"));
  const int error = AdviceError();
  if (error >= 0) {
    errno = error;
    return -1;
  }
  const auto* p = static_cast<const char*>(addr);
  const bool file = mapped != nullptr && p >= mapped && p < mapped_end;
  TraceAdvice(file ? "file" : "memory", advice, static_cast<long long>(length));
  return real(addr, length, advice);
}

namespace {

int Fadvise(FadviseFn real, int fd, off_t offset, off_t length, int advice) {
  const int error = AdviceError();
  if (error >= 0) return error;
  if (IsDataFile(fd)) {
    const int kinds[] = {MADV_NORMAL, MADV_RANDOM, MADV_SEQUENTIAL, MADV_WILLNEED};
    const int fkinds[] = {POSIX_FADV_NORMAL, POSIX_FADV_RANDOM, POSIX_FADV_SEQUENTIAL,
                          POSIX_FADV_WILLNEED};
    for (int i = 0; i < 4; ++i) {
      if (fkinds[i] == advice) TraceAdvice("file", kinds[i], static_cast<long long>(length));
    }
  }
  return real(fd, offset, length, advice);
}

}  // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's are reserved names
extern "C" int posix_fadvise(int fd, off_t offset, off_t length, int advice) {
  static const auto real = reinterpret_cast<FadviseFn>(dlsym(RTLD_NEXT, "posix_fadvise"));
  return Fadvise(real, fd, offset, length, advice);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's are reserved names
extern "C" int posix_fadvise64(int fd, off_t offset, off_t length, int advice) {
  static const auto real = reinterpret_cast<FadviseFn>(dlsym(RTLD_NEXT, "posix_fadvise64"));
  return Fadvise(real, fd, offset, length, advice);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's are reserved names
extern "C" int clock_gettime(clockid_t clock, timespec* t) {
  static const auto real = reinterpret_cast<ClockFn>(dlsym(RTLD_NEXT, "clock_gettime"));
  static long long readings = 0;  // those so far, where the clock is slow
  const char* setting = std::getenv("FAILCLOCK");
  if (clock != CLOCK_MONOTONIC || setting == nullptr) return real(clock, t);
  if (std::strcmp(setting, "slow") == 0) {
    ++readings;
  } else if (std::strcmp(setting, "still") != 0) {
    return real(clock, t);
  }
  t->tv_sec = static_cast<time_t>(readings / 100);
  t->tv_nsec = static_cast<long>(readings % 100) * 10000000;
  return 0;
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's are reserved names
extern "C" int mincore(void* addr, size_t length, unsigned char* vec) {
  static const auto real = reinterpret_cast<MincoreFn>(dlsym(RTLD_NEXT, "mincore"));
  const int r = real(addr, length, vec);
  const char* setting = std::getenv("FAILCACHE");
  const auto* p = static_cast<const char*>(addr);
  if (r == 0 && setting != nullptr && std::strcmp(setting, "empty") == 0 && mapped != nullptr &&
      p >= mapped && p < mapped_end) {
    const long page = sysconf(_SC_PAGESIZE);
    std::memset(vec, 0, (length + static_cast<size_t>(page) - 1) / static_cast<size_t>(page));
  }
  return r;
}

namespace {

bool Refused(const char* path) {
  if (!Setting("FAILOPEN", "EACCES") || !IsDataPath(path)) return false;
  errno = EACCES;
  return true;
}

}  // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's are reserved names
extern "C" int open(const char* path, int flags, ...) {
  static const auto real = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open"));
  mode_t mode = 0;  // an argument only where the flags create a file
  if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
    va_list args;
    va_start(args, flags);
    // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized): va_start above, which it misses here
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  return Refused(path) ? -1 : real(path, flags, mode);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's are reserved names
extern "C" ssize_t write(int fd, const void* buf, size_t count) {
  static const auto real = reinterpret_cast<WriteFn>(dlsym(RTLD_NEXT, "write"));
  if (fd != STDOUT_FILENO) return real(fd, buf, count);
  if (Setting("FAILWRITE", "eintr")) {
    static bool interrupted = false;  // the last write to standard output failed with EINTR
    interrupted = !interrupted;
    if (interrupted) {
      errno = EINTR;
      return -1;
    }
  }
  return real(fd, buf, Setting("FAILWRITE", "short") && count > 1 ? 1 : count);
}

namespace {

// The memory that FAILMEMORY gives, 0 where it is not set.
unsigned long long FakeMemory() {
  const char* setting = std::getenv("FAILMEMORY");
  return setting != nullptr ? std::strtoull(setting, nullptr, 10) : 0;
}

}  // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's are reserved names
extern "C" long sysconf(int name) {
  static const auto real = reinterpret_cast<SysconfFn>(dlsym(RTLD_NEXT, "sysconf"));
  const unsigned long long memory = FakeMemory();
  if (name != _SC_PHYS_PAGES || memory == 0) return real(name);
  return static_cast<long>(memory / static_cast<unsigned long long>(real(_SC_PAGESIZE)));
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's are reserved names
extern "C" int sysinfo(struct sysinfo* info) {
  static const auto real = reinterpret_cast<SysinfoFn>(dlsym(RTLD_NEXT, "sysinfo"));
  const int r = real(info);
  const unsigned long long memory = FakeMemory();
  if (r == 0 && memory != 0) {
    info->totalram = memory / info->mem_unit;
    info->freeram = info->totalram / 2;
  }
  return r;
}
