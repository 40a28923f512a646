#include "model.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace model {

std::int32_t Value(const char* b, const char* e) {
  while (b < e && (*b == ' ' || *b == '\t' || *b == '\v' || *b == '\f' || *b == '\r')) ++b;
  bool negative = false;
  if (b < e && (*b == '+' || *b == '-')) negative = *b++ == '-';
  std::int64_t magnitude = 0;
  for (; b < e && *b >= '0' && *b <= '9'; ++b) {
    magnitude = magnitude * 10 + (*b - '0');
    if (magnitude > std::int64_t{1} << 31) magnitude = std::int64_t{1} << 31;  // past either end
  }
  const std::int64_t v = negative ? -magnitude : magnitude;
  if (v > INT32_MAX) return INT32_MAX;
  return static_cast<std::int32_t>(v < INT32_MIN ? INT32_MIN : v);
}

Lines WholeLines(const char* text, std::size_t n) {
  Lines lines;
  lines.starts.push_back(0);
  for (std::size_t i = 0; i < n; ++i) {
    if (text[i] != '\n') continue;
    lines.values.push_back(Value(text + lines.starts.back(), text + i));
    lines.starts.push_back(i + 1);
  }
  return lines;
}

std::vector<std::int32_t> FileValues(const char* text, std::size_t n) {
  Lines lines = WholeLines(text, n);
  if (lines.starts.back() < n) lines.values.push_back(Value(text + lines.starts.back(), text + n));
  return lines.values;
}

bool Verdict(const std::vector<std::int32_t>& values) {
  for (std::size_t i = 1; i < values.size(); ++i) {
    if (values[i - 1] > 0 && values[i] < 0) return true;
  }
  return false;
}

std::size_t Mismatch(const std::int32_t* values, std::size_t n,
                     const std::vector<std::int32_t>& expected, std::size_t from) {
  std::size_t i = 0;
  while (i < n && values[i] == expected[from + i]) ++i;
  return i;
}

void Fail(const char* what, const char* text, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n && i < 300; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    char hex[8];
    if (c == '\n') {
      s += "\\n";
    } else if (c >= ' ' && c < 127 && c != '\\') {
      s += static_cast<char>(c);
    } else {
      (void)std::snprintf(hex, sizeof hex, "\\x%02X", c);
      s += hex;
    }
  }
  if (n > 300) s += "... (" + std::to_string(n) + " bytes)";
  (void)std::fprintf(stderr, "%s\ntext: \"%s\"\n", what, s.c_str());
  std::abort();
}

}  // namespace model
