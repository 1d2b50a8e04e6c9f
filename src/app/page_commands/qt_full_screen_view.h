#pragma once
// The full-screen view on Qt: the primary screen's size, the wait cursor,
// and a frameless full-screen window that shows the picture until a key or
// a mouse click closes it.
#include "app/page_commands/page_command_services.h"

namespace zn {

class TQtFullScreenView final : public IFullScreenView {
 public:
  TPoint DesktopSize() override;
  void SetBusy(bool busy) override;
  void Show(const TBitmap32& bitmap) override;
};

}  // namespace zn
