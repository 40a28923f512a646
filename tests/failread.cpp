// Preloaded into the program by the fault tests: read(2) on "adat.txt" delivers the first
// FAILREAD_AFTER bytes of the run (both passes over the file counted together), then fails with
// EIO. With FAILMAP=refuse, mmap(2) of "adat.txt" fails with ENODEV, as on a file system that
// cannot map files; with FAILMAP=shrink:N, it succeeds, and then the file is cut to N bytes, so
// that the pages past them cannot be read. Reads and maps of anything else pass through untouched.
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using ReadFn = ssize_t (*)(int, void*, size_t);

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

}  // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's are reserved names
extern "C" ssize_t read(int fd, void* buf, size_t count) {
  static const auto real = reinterpret_cast<ReadFn>(dlsym(RTLD_NEXT, "read"));
  static const char* const setting = std::getenv("FAILREAD_AFTER");
  static const long long limit = setting != nullptr ? std::strtoll(setting, nullptr, 10) : -1;
  static long long delivered = 0;
  if (limit < 0 || !IsDataFile(fd)) return real(fd, buf, count);
  if (delivered >= limit) {
    errno = EIO;
    return -1;
  }
  const auto left = static_cast<size_t>(limit - delivered);
  const ssize_t k = real(fd, buf, count < left ? count : left);
  if (k > 0) delivered += k;
  return k;
}

using MmapFn = void* (*)(void*, size_t, int, int, int, off_t);

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's are reserved names
extern "C" void* mmap(void* addr, size_t length, int prot, int flags, int fd, off_t offset) {
  static const auto real = reinterpret_cast<MmapFn>(dlsym(RTLD_NEXT, "mmap"));
  // Looked up at each call: a sanitizer's runtime maps memory before the environment is set up.
  const char* const setting = IsDataFile(fd) ? std::getenv("FAILMAP") : nullptr;
  if (setting == nullptr) return real(addr, length, prot, flags, fd, offset);
  if (std::strcmp(setting, "refuse") == 0) {
    errno = ENODEV;
    return MAP_FAILED;
  }
  void* m = real(addr, length, prot, flags, fd, offset);
  const char* shrink = "shrink:";
  if (m != MAP_FAILED && std::strncmp(setting, shrink, std::strlen(shrink)) == 0) {
    if (truncate("adat.txt", std::strtoll(setting + std::strlen(shrink), nullptr, 10)) != 0) {
      std::abort();  // the test would not test what it says
    }
  }
  return m;
}
