// Fuzz target: the line reader that the build chooses at start-up, run over fuzzed text and
// checked against the model, value by value, with the count of each call and where it stopped.
// The first byte of an input says how the text lies; the rest is the text:
//   bits 0-5: bytes of line feeds before the text, which shift where it lies against the
//             reader's 64-byte steps;
//   bits 6-7: what the tulolvas bytes past the text hold: the text again, line feeds, digits or
//             blanks, each of which a reader that trusts them turns into other lines.
// One input in 64, by a hash of its bytes, has its text repeated to 2 KiB more than tar bytes,
// so that a reader of short lines fills its values' room and stops early, to be called again.
// Such a run takes 15 times as long as most; where a byte of the input chose it, the fuzzer
// learnt that byte and ran little else, at a fifteenth of the runs a second.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "model.hpp"

#define main elojelvaltas_main
#include "../../main.cpp"  // NOLINT(bugprone-suspicious-include): the readers under test
#undef main

namespace {

// cppcheck-suppress constParameter ; a pointer to a function, not to data
const char* ReaderName(Olvaso reader) {
  for (const auto& [nev, igeny, van, olvaso] : olvasok) {
    if (olvaso == reader) return nev;
  }
  return "?";
}

// FNV-1a.
std::uint32_t Hash(const std::uint8_t* data, std::size_t size) {
  std::uint32_t h = 2166136261U;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619U;
  return h;
}

std::string Text(const std::uint8_t* data, std::size_t size, bool repeat) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (!repeat || size == 0) return text;
  const std::size_t length = tar + 2048;
  while (text.size() < length) text.append(reinterpret_cast<const char*>(data), size);
  return text;
}

void Fill(char* past, std::uint8_t how, const std::string& text) {
  const char fills[] = {'\n', '\n', '9', ' '};
  for (std::size_t i = 0; i < tulolvas; ++i) {
    past[i] = how == 0 && !text.empty() ? text[i % text.size()] : fills[how];
  }
}

void Check(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return;
  const std::size_t pad = data[0] & 0x3F;
  const std::string text = Text(data + 1, size - 1, Hash(data, size) % 64 == 0);
  const std::size_t n = text.size();
  // Allocated to the byte, so that the address sanitizer sees a load past what a reader may load.
  const auto buffer = std::make_unique<char[]>(pad + n + tulolvas);
  std::memset(buffer.get(), '\n', pad);
  char* const start = buffer.get() + pad;
  std::copy(text.begin(), text.end(), start);
  Fill(start + n, data[0] >> 6, text);
  // Held across runs (64 KiB cleared each run took most of the time), and allocated to the value.
  static const auto values = std::make_unique<std::int32_t[]>(tar);

  const model::Lines lines = model::WholeLines(text.data(), n);
  const Olvaso reader = Valaszt();
  const char* p = start;
  const char* const e = start + n;
  std::size_t done = 0;  // lines converted
  char what[160];
  while (const std::size_t k = reader(p, e, values.get())) {
    if (k > tar || done + k > lines.values.size()) {
      (void)std::snprintf(what, sizeof what, "%s: %zu values after %zu, of %zu lines",
                          ReaderName(reader), k, done, lines.values.size());
      model::Fail(what, text.data(), n);
    }
    if (const std::size_t i = model::Mismatch(values.get(), k, lines.values, done); i < k) {
      (void)std::snprintf(what, sizeof what, "%s: line %zu (byte %zu): %d, should be %d",
                          ReaderName(reader), done + i, lines.starts[done + i], values[i],
                          lines.values[done + i]);
      model::Fail(what, text.data(), n);
    }
    done += k;
    if (p != start + lines.starts[done]) {
      (void)std::snprintf(what, sizeof what, "%s: after %zu lines at byte %td, should be %zu",
                          ReaderName(reader), done, p - start, lines.starts[done]);
      model::Fail(what, text.data(), n);
    }
  }
  if (done != lines.values.size() || p != start + lines.starts[done]) {
    (void)std::snprintf(what, sizeof what, "%s: stopped after %zu of %zu lines, at byte %td",
                        ReaderName(reader), done, lines.values.size(), p - start);
    model::Fail(what, text.data(), n);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(data, size);
  return 0;
}
