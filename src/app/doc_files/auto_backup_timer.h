#pragma once
// The auto-backup: a repeating timer that, while the program may save (the
// main form is active and no modal dialog blocks it), has the file commands
// quick-save every changed document whose last save lies the chosen
// interval back. The interval setting is read on every tick, so a change
// takes effect at once; setting 0 switches the quick saves off.
#include <functional>
#include <memory>

class QTimer;

namespace zn {

class TDocFileCommands;

inline constexpr int kAutoBackupTickMs = 1000;

class TAutoBackupTimer {
 public:
  // MayRun: whether the program may save now (true when unset).
  TAutoBackupTimer(TDocFileCommands& commands, std::function<bool()> mayRun, int tickMs = kAutoBackupTickMs);
  ~TAutoBackupTimer();
  TAutoBackupTimer(const TAutoBackupTimer&) = delete;
  TAutoBackupTimer& operator=(const TAutoBackupTimer&) = delete;

  // One tick: the number of documents quick-saved.
  int Tick();

 private:
  TDocFileCommands& commands_;
  std::function<bool()> mayRun_;
  std::unique_ptr<QTimer> timer_;
  bool saving_ = false;
};

}  // namespace zn
