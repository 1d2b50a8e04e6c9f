#pragma once
// How the cutting code tells the user of a failure. The shell installs a
// message box; without one, messages go to the debug output so they are
// never lost.
#include <string_view>

namespace zn {

class ICutMessages {
 public:
  virtual ~ICutMessages() = default;
  // An error message with an OK button.
  virtual void ShowError(std::string_view text) = 0;
};

// The installed messages (borrowed), or the debug output fallback.
ICutMessages& CutMessages();
// Installs Messages (null restores the fallback); the caller keeps it alive
// while installed.
void SetCutMessages(ICutMessages* messages);

}  // namespace zn
