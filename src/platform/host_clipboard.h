#pragma once
// Text access to the system clipboard for code below the GUI layer. The GUI
// layer installs an implementation at start-up; until then (and in tests that
// install nothing) there is no clipboard.

#include <string>
#include <string_view>

namespace zn {

class IHostClipboard {
 public:
  virtual ~IHostClipboard() = default;
  // Replaces the clipboard's content with the UTF-8 text.
  virtual void SetText(std::string_view text) = 0;
  // The clipboard's plain text as UTF-8; empty when it holds none.
  virtual std::string GetText() = 0;
};

// The installed clipboard, or null when none is installed.
IHostClipboard* HostClipboard();
// Installs Clipboard (not owned; it must outlive its installation). Null
// removes it. Returns the previous one.
IHostClipboard* InstallHostClipboard(IHostClipboard* clipboard);

}  // namespace zn
