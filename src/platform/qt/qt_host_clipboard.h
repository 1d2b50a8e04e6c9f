#pragma once
// The host clipboard's plain text on the GUI application's clipboard; needs
// a running GUI application.
#include "platform/host_clipboard.h"

namespace zn {

class TQtHostClipboard final : public IHostClipboard {
 public:
  void SetText(std::string_view text) override;
  std::string GetText() override;
};

}  // namespace zn
