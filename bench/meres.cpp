// Runs one command in a directory and reports its wall time and peak resident memory, measured
// from a process small enough that its own memory does not show in the child's peak.
//   meres SECONDS DIR COMMAND [ARG...]
// The command's standard output goes to ours; "seconds peak_bytes exit_status" goes to stderr.
// A command still running after SECONDS is killed (exit status 137).
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
pid_t child = 0;
void Stop(int /*signal*/) {
  kill(child, SIGKILL);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    (void)std::fputs("usage: meres SECONDS DIR COMMAND [ARG...]\n", stderr);
    return 2;
  }
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(argv[2]) != 0) _exit(126);
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  if (pid < 0) return 2;
  child = pid;
  (void)signal(SIGALRM, Stop);
  alarm(static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)));
  int status = 0;
  rusage ru{};
  pid_t got = 0;
  while ((got = wait4(pid, &status, 0, &ru)) < 0 && errno == EINTR) {
  }
  if (got != pid) return 2;
  timespec end{};
  clock_gettime(CLOCK_MONOTONIC, &end);
  const double wall = static_cast<double>(end.tv_sec - start.tv_sec) +
                      static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e9;
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  (void)std::fprintf(stderr, "%.6f %lld %d\n", wall, static_cast<long long>(ru.ru_maxrss) * 1024,
                     code);
  return 0;
}
