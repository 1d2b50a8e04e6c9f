#pragma once
// Internal consistency checks. A failed check throws EAssertionFailed, which
// ends the current operation with its message, the source file and the line.
#include <stdexcept>
#include <string>

namespace zn {

class EAssertionFailed : public std::logic_error {
 public:
  EAssertionFailed(std::string message, std::string file, int line);

  // The check's own message, without the location ("Assertion failure",
  // "Already in list 7", ...).
  const std::string& Message() const { return message_; }
  const std::string& File() const { return file_; }
  int Line() const { return line_; }

 private:
  std::string message_;
  std::string file_;
  int line_;
};

[[noreturn]] void AssertionFailure(const std::string& message, const char* file, int line);

}  // namespace zn

#define ZN_ASSERT_MSG(cond, message)                                  \
  do {                                                                \
    if (!(cond)) ::zn::AssertionFailure((message), __FILE__, __LINE__); \
  } while (0)

#define ZN_ASSERT(cond) ZN_ASSERT_MSG(cond, "Assertion failure")
