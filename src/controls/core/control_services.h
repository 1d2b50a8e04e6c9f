#pragma once
// What the control library's buttons need of the program around them: the
// current button drawer, the interface sound player, time (playback waits
// and the hover check), the control under the pointer, and the live-control
// count. The shell's context owns them; tests hand in fakes. Every pointer
// may be null: no drawer skips painting, no player is silent, no clock
// neither waits nor starts the hover check, no counter counts nothing.
#include <QWidget>

#include "controls/core/btn_drawer.h"
#include "controls/core/gui_sounds.h"
#include "controls/core/tool_control_contract.h"
#include "drawing/preview/preview_services.h"

namespace zn {

class IPointerTarget {
 public:
  virtual ~IPointerTarget() = default;
  // The widget under the pointer (disabled ones included), or null.
  virtual QWidget* WidgetUnderPointer() = 0;
};

struct TControlServices {
  TBtnDrawerSlot* Drawers = nullptr;
  IGuiSoundPlayer* Sounds = nullptr;
  IPreviewClock* Clock = nullptr;
  IPointerTarget* Pointer = nullptr;
  TLiveControls* Counter = nullptr;

  IBtnDrawer* BtnDrawer() const { return Drawers ? Drawers->BtnDrawer() : nullptr; }
  void Play(int32_t kind, bool async) const { PlayGuiSound(Sounds, kind, async); }
  // Playback's pause: the caller has repainted what must show meanwhile.
  void Wait(int32_t ms) const {
    if (Clock) Clock->Sleep(ms);
  }
};

// The widget under the real pointer.
class TCursorPointerTarget : public IPointerTarget {
 public:
  QWidget* WidgetUnderPointer() override;
};

// The host clock, except that its pause keeps the GUI thread serving
// events (a local event loop ended by a timer) instead of sleeping it.
class TPlaybackClock : public IPreviewClock {
 public:
  explicit TPlaybackClock(IPreviewClock* host) : host_(host) {}
  int32_t Now() const override { return host_->Now(); }
  void Sleep(int32_t ms) override;
  std::unique_ptr<IPreviewTimer> StartTimer(int32_t ms, const TTimerHandler& handler) override {
    return host_->StartTimer(ms, handler);
  }

 private:
  IPreviewClock* host_;
};

}  // namespace zn
