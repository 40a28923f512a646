// Preloaded into the program by the fault tests: read(2) on "adat.txt" delivers the first
// FAILREAD_AFTER bytes of the run (both passes over the file counted together), then fails with
// EIO. With FAILMAP=refuse, mmap(2) of "adat.txt" fails with ENODEV, as on a file system that
// cannot map files; with FAILMAP=shrink:N, it succeeds, and then the file is cut to N bytes, so
// that the pages past them cannot be read. With FAILREAD_TRACE=PATH, what the program does with
// "adat.txt" is appended to PATH, one line each: "read N" for the bytes that reads in a row
// delivered, "seek N" for a move to offset N, "map N" for a mapping of N bytes ("map N failed"
// where it failed). Reads and maps of anything else pass through untouched.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using ReadFn = ssize_t (*)(int, void*, size_t);
using SeekFn = off_t (*)(int, off_t, int);
using MmapFn = void* (*)(void*, size_t, int, int, int, off_t);

bool IsDataFile(int fd) {
  if (fd < 0) return false;  // before any allocation: malloc maps its memory through here
  char target[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
  if (n < 0) return false;
  target[n] = '\0';
  const char* slash = std::strrchr(target, '/');
  return std::strcmp(slash != nullptr ? slash + 1 : target, "adat.txt") == 0;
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

// The reads at the end of the run, which no other call follows.
__attribute__((destructor)) void AtExit() {
  WriteReads();
}

}  // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's are reserved names
extern "C" ssize_t read(int fd, void* buf, size_t count) {
  static const auto real = reinterpret_cast<ReadFn>(dlsym(RTLD_NEXT, "read"));
  static const char* const setting = std::getenv("FAILREAD_AFTER");
  static const long long limit = setting != nullptr ? std::strtoll(setting, nullptr, 10) : -1;
  static long long delivered = 0;
  if ((limit < 0 && TracePath() == nullptr) || !IsDataFile(fd)) return real(fd, buf, count);
  if (limit >= 0 && delivered >= limit) {
    errno = EIO;
    return -1;
  }
  const auto left = static_cast<size_t>(limit - delivered);
  const ssize_t k = real(fd, buf, limit < 0 || count < left ? count : left);
  if (k > 0) {
    delivered += k;
    unwritten += k;
  }
  return k;
}

namespace {

off_t Seek(SeekFn real, int fd, off_t offset, int whence) {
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
  const char* shrink = "shrink:";
  if (m != MAP_FAILED && setting != nullptr &&
      std::strncmp(setting, shrink, std::strlen(shrink)) == 0) {
    if (truncate("adat.txt", std::strtoll(setting + std::strlen(shrink), nullptr, 10)) != 0) {
      std::abort();  // the test would not test what it says
    }
  }
  return m;
}
