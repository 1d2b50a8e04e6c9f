#pragma once
// How the cutting code tells the user of a failure: the creator of a cut
// maker hands one in (the program's message boxes); without one the
// failure is only recorded (TCutMaker::LastError) and the operation's
// result says it failed.
#include <string_view>

namespace zn {

class ICutMessages {
 public:
  virtual ~ICutMessages() = default;
  // An error message with an OK button.
  virtual void ShowError(std::string_view text) = 0;
};

}  // namespace zn
