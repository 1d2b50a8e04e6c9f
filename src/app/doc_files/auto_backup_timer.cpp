#include "app/doc_files/auto_backup_timer.h"

#include <QTimer>

#include "app/doc_files/doc_file_commands.h"

namespace zn {

TAutoBackupTimer::TAutoBackupTimer(TDocFileCommands& commands, std::function<bool()> mayRun, int tickMs)
    : commands_(commands), mayRun_(std::move(mayRun)), timer_(std::make_unique<QTimer>()) {
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { Tick(); });
  timer_->start(tickMs);
}

TAutoBackupTimer::~TAutoBackupTimer() = default;

int TAutoBackupTimer::Tick() {
  // A nested event loop during a save (a dialog a hook opens) must not
  // start a second round inside the first.
  if (saving_ || commands_.GetAutoBackupSeconds() < 0 || (mayRun_ && !mayRun_())) return 0;
  saving_ = true;
  const int saved = commands_.AutoBackupDue();
  saving_ = false;
  return saved;
}

}  // namespace zn
