// A Windows program that starts the program named by its argument as any Windows program can:
// with STARTF_USESTDHANDLES and no standard output handle at all, its standard input and error
// stream this one's. Given "kimenettel" first, the program gets this one's standard output too.
// It then prints the program's exit status, or nothing where the program did not start.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  const bool kimenettel = argc == 3 && std::strcmp(argv[1], "kimenettel") == 0;
  if (argc != (kimenettel ? 3 : 2)) return 2;
  if (std::fflush(stdout) != 0) return 2;
  STARTUPINFOA indulas{};
  indulas.cb = sizeof indulas;
  indulas.dwFlags = STARTF_USESTDHANDLES;
  indulas.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  indulas.hStdOutput = kimenettel ? GetStdHandle(STD_OUTPUT_HANDLE) : nullptr;
  indulas.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::string parancs = std::string("\"") + argv[argc - 1] + "\"";
  PROCESS_INFORMATION folyamat{};
  if (CreateProcessA(nullptr, parancs.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &indulas,
                     &folyamat) == 0) {
    return 3;
  }
  DWORD allapot = 0;
  if (WaitForSingleObject(folyamat.hProcess, INFINITE) != WAIT_OBJECT_0 ||
      GetExitCodeProcess(folyamat.hProcess, &allapot) == 0) {
    return 4;
  }
  CloseHandle(folyamat.hThread);
  CloseHandle(folyamat.hProcess);
  return std::printf("%lu\n", static_cast<unsigned long>(allapot)) < 0 ? 5 : 0;
}
