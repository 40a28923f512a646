// A Windows program that holds "adat.txt" of its current directory open, shared with no one, as
// an editor or a database may hold a file: it says "kesz" once the file is held, and lets it go
// when its standard input ends.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

int main() {
  const HANDLE h = CreateFileA("adat.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 1;
  if (std::puts("kesz") < 0 || std::fflush(stdout) != 0) return 1;
  char c = 0;
  DWORD k = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &c, 1, &k, nullptr) != 0 && k > 0) {
  }
  CloseHandle(h);
  return 0;
}
