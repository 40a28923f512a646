// Preloaded into the program by the fault tests: read(2) on "adat.txt" delivers the first
// FAILREAD_AFTER bytes of the run (both passes over the file counted together), then fails with
// EIO. Reads of anything else pass through untouched.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using ReadFn = ssize_t (*)(int, void*, size_t);

bool IsDataFile(int fd) {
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
