/*
 * Builds the services that document windows share and connects them to the document editor. The
 * class keeps no editor pointer: its callbacks ask for the editor at each use and have an answer
 * ready for null. The constructor wires the parts together, InstallWindowPieces lends them to a
 * window's services, and the backup timer lives from StartAutoBackup until it is stopped or this
 * object goes.
 */
#include "shell/doc_window_wiring.h"

#include <QGuiApplication>

#include "app/app_state.h"
#include "app/doc_files/auto_backup_timer.h"
#include "foundation/document_lock.h"
#include "import/bitmap/image_import_filter.h"
#include "import/filters/standard_filters.h"

namespace zn {
namespace {

// The draw option that lets pages paint their own fill.
constexpr int32_t kSettingDrawPageFill = 100268;

}  // namespace

// Members are built in the order of their declaration, and later ones take earlier ones:
// clipboard_ needs system_, docClipboard_ needs clipboard_, imports_ needs importHost_ and
// childManager_ needs children_. Moving a declaration can hand out a part that is not built yet.
TShellDocWiring::TShellDocWiring(QMdiArea* area, std::function<TDocEditor*()> editor,
                                 std::unique_ptr<ISystemClipboard> system)
    : editor_(std::move(editor)),
      system_(std::move(system)),
      clipboard_(system_.get()),
      docClipboard_(clipboard_,
                    [this]() -> TAppState* {
                      TDocEditor* e = editor_();
                      return e ? &e->State() : nullptr;
                    }),
      importHost_([this]() -> TAppState* {
                    TDocEditor* e = editor_();
                    return e ? &e->State() : nullptr;
                  },
                  [](bool busy) {
                    // Qt stacks override cursors, so each busy call needs its matching idle call
                    // or the wait cursor stays.
                    if (busy)
                      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                    else
                      QGuiApplication::restoreOverrideCursor();
                  }),
      imports_(&importHost_, {}),
      pieces_({.Editor = editor_,
               .DrawPageFill =
                   [this] {
                     TDocEditor* e = editor_();
                     // Without an editor the answer is true; the setting counts only while one
                     // runs.
                     return !e || e->State().Settings.Bool(kSettingDrawPageFill);
                   },
               .Lock = &DocumentLock()}),
      children_(area),
      childManager_(kMdiChildOwnerID, children_) {
  RegisterImageImportFilter(imports_, &importHost_);
  RegisterStandardFilters(imports_, &importHost_);
  clipboard_.PageScale = [this] {
    TDocEditor* e = editor_();
    return e ? e->ScaleToPage(1.0f) : 1.0f;
  };
  clipboard_.ReportDamage = [this](const std::string& message) { importHost_.ShowWarning(message); };
}

// Defined here because destroying backup_ needs the full TAutoBackupTimer, which the header only
// declares.
TShellDocWiring::~TShellDocWiring() = default;

void TShellDocWiring::InstallWindowPieces(TDocWindowServices& services) {
  pieces_.Install(services);
  // Services gets addresses of members, so it must not use them after this object is gone.
  services.Manager = &childManager_;
  services.Controls.Pointer = &pointer_;
}

void TShellDocWiring::StartAutoBackup(TDocFileCommands& files, std::function<bool()> mayRun) {
  // On a second call the new timer is built before the old one is destroyed.
  backup_ = std::make_unique<TAutoBackupTimer>(files, std::move(mayRun));
}

void TShellDocWiring::StopAutoBackup() { backup_.reset(); }

}  // namespace zn
