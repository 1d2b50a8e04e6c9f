/*
 * Reads two media sizes and a job counter from one section of a profile file and writes the
 * counter back. Reads pass through ReadValue and ParseNumber, so an absent, empty or malformed
 * value arrives as nullopt and the public readers put a default in its place.
 */
#include "output/cutting/cut_spooler_settings.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/file_bytes.h"
#include "platform/profile_file.h"

namespace zn {
namespace {

std::optional<std::string> ReadValue(const std::string& fileName, const char* key) {
  return ReadProfileString(fileName, kCutSpoolerSection, key);
}

// The number must fill the whole text: "585mm" stops before the end and gives nullopt, as does a
// value outside the range of T.
template <class T>
std::optional<T> ParseNumber(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  T value{};
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// from_chars also accepts "inf" and "nan", hence the isfinite test beside the sign test.
float ReadMediaExtent(const std::string& fileName, const char* key, float fallback) {
  const std::optional<float> value = ParseNumber<float>(ReadValue(fileName, key));
  return value && std::isfinite(*value) && *value > 0 ? *value : fallback;
}

}  // namespace

TPoint2D ReadCutMediaSize(const std::string& fileName) {
  return {ReadMediaExtent(fileName, kMediaWidthKey, kDefaultCutMediaWidth),
          ReadMediaExtent(fileName, kMediaHeightKey, kDefaultCutMediaHeight)};
}

int32_t ReadNextJobID(const std::string& fileName) {
  return ParseNumber<int32_t>(ReadValue(fileName, kNextJobIDKey)).value_or(0);
}

void WriteNextJobID(const std::string& fileName, int32_t value) {
  // A file that exists but cannot be read must not be replaced by one that
  // holds only the counter: the spooler's own settings would be lost.
  std::string text;
  // With the error code overload exists does not throw; a missing file leaves text empty.
  std::error_code error;
  if (std::filesystem::exists(fileName, error) && !ReadFileBytes(fileName, text))
    throw std::system_error(std::make_error_code(std::errc::io_error), "Cannot read " + fileName);
  WriteFileAtomic(fileName, SetProfileValue(text, kCutSpoolerSection, kNextJobIDKey, std::to_string(value)));
}

}  // namespace zn
