// A Windows program that holds "adat.txt" of its current directory open, as another program may
// hold a file: without an argument shared with no one, as an editor or a database may; given
// "irasra", open for writing and shared for reading and writing, as a logger or an editor that
// saves as it goes does. It says "kesz" once the file is held, and lets it go when its standard
// input ends.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool irasra = argc == 2 && std::strcmp(argv[1], "irasra") == 0;
  if (argc != (irasra ? 2 : 1)) return 2;
  const DWORD hozzaferes = irasra ? GENERIC_WRITE : GENERIC_READ | GENERIC_WRITE;
  const DWORD megosztas = irasra ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0;
  const HANDLE h = CreateFileA("adat.txt", hozzaferes, megosztas, nullptr, OPEN_EXISTING,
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
