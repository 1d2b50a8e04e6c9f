#pragma once
// Stand-ins for what the buttons take from the program: a clock whose
// pauses are recorded (and may look at the controls) and whose timers the
// test fires, a sound player that records, the widget under a pointer the
// test places, and a drawer slot and live-control count.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/core/control_services.h"

namespace zn::test {

class TFakeTimer : public IPreviewTimer {
 public:
  TFakeTimer(std::vector<TFakeTimer*>& running, TTimerHandler handler) : running_(running), Handler(handler) {
    running_.push_back(this);
  }
  ~TFakeTimer() override { std::erase(running_, this); }
  std::vector<TFakeTimer*>& running_;
  TTimerHandler Handler;
};

class TFakeClock : public IPreviewClock {
 public:
  int32_t Now() const override { return now_; }
  void Sleep(int32_t ms) override {
    now_ += ms;
    Waits.push_back(ms);
    if (OnWait) OnWait(ms);
  }
  std::unique_ptr<IPreviewTimer> StartTimer(int32_t ms, const TTimerHandler& handler) override {
    TimerIntervals.push_back(ms);
    return std::make_unique<TFakeTimer>(running_, handler);
  }
  // Fires the timers running now; a handler may free or start timers.
  void FireTimers() {
    const std::vector<TFakeTimer*> due = running_;
    for (TFakeTimer* timer : due)
      if (std::find(running_.begin(), running_.end(), timer) != running_.end()) timer->Handler();
  }
  size_t RunningTimers() const { return running_.size(); }

  std::vector<int32_t> Waits;
  std::vector<int32_t> TimerIntervals;
  std::function<void(int32_t)> OnWait;

 private:
  int32_t now_ = 0;
  std::vector<TFakeTimer*> running_;
};

// Records "NAME" for synchronous and "NAME~" for background sounds.
class TRecordingPlayer : public IGuiSoundPlayer {
 public:
  void Play(const QString& name, bool async) override { Played.push_back(name.toStdString() + (async ? "~" : "")); }
  std::vector<std::string> Played;
};

class TFakePointer : public IPointerTarget {
 public:
  QWidget* WidgetUnderPointer() override { return Under; }
  QWidget* Under = nullptr;
};

struct TFakeControlServices {
  TBtnDrawerSlot Drawers;
  TRecordingPlayer Sounds;
  TFakeClock Clock;
  TFakePointer Pointer;
  TLiveControls Counter;

  TControlServices Services() { return TControlServices{&Drawers, &Sounds, &Clock, &Pointer, &Counter}; }
};

}  // namespace zn::test
