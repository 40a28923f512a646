// The line rule as the fuzz targets check the program against it, written from the data file's
// description, byte by byte, with nothing taken from the program. It is built without the
// fuzzer's coverage: its branches are nothing to steer by, and tracing them took most of a run.
#ifndef ELOJELVALTAS_TESTS_FUZZ_MODEL_HPP
#define ELOJELVALTAS_TESTS_FUZZ_MODEL_HPP

#include <cstddef>
#include <cstdint>
#include <vector>

namespace model {

// The value of the line text [b, e): white space, one sign, digits up to the first non-digit,
// clamped to 32 bits.
std::int32_t Value(const char* b, const char* e);

// The lines of a text: the value of each line that a line feed ends, and where each line starts;
// starts has one more entry, the start of the unfinished line (the end of the text after a last
// line feed).
struct Lines {
  std::vector<std::int32_t> values;
  std::vector<std::size_t> starts;
};
Lines WholeLines(const char* text, std::size_t n);

// The values of a whole file, its last line counted where no line feed ends it.
std::vector<std::int32_t> FileValues(const char* text, std::size_t n);

bool Verdict(const std::vector<std::int32_t>& values);

// The first of the n values that differs from expected[from], expected[from + 1], ..., or n.
std::size_t Mismatch(const std::int32_t* values, std::size_t n,
                     const std::vector<std::int32_t>& expected, std::size_t from);

// Ends the run, as libFuzzer and the plain driver take a crash, which keep the input: what went
// wrong and the text, escaped, on the error stream.
[[noreturn]] void Fail(const char* what, const char* text, std::size_t n);

}  // namespace model

#endif
