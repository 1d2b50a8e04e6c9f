/*
 * Turns a failed check into an exception that carries the message, the bare file name and the
 * line.
 */
#include "foundation/assertion.h"

#include <string_view>

namespace zn {
namespace {

std::string BaseName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Describe(const std::string& message, const std::string& file, int line) {
  return message + " (" + file + ", line " + std::to_string(line) + ")";
}

}  // namespace

EAssertionFailed::EAssertionFailed(std::string message, std::string file, int line)
    : std::logic_error(Describe(message, file, line)),
      message_(std::move(message)),
      file_(std::move(file)),
      line_(line) {}

void AssertionFailure(const std::string& message, const char* file, int line) {
  throw EAssertionFailed(message, BaseName(file), line);
}

}  // namespace zn
