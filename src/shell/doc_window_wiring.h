#pragma once
// What the shell adds around the document editor and its windows while the
// application manager runs: the windows' view painters, page thumbnails,
// page sizer, grid snapping and page commands, the manager of the MDI
// children and the drawer of their buttons; the object clipboard of the
// copy, cut and paste commands (one for all documents, with the system
// clipboard behind it); the import filters with their host; and the auto-backup timer, started once the file
// commands exist.
#include <functional>
#include <memory>

#include "app/clipboard/global_clipboard.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_window/doc_window_pieces.h"
#include "app/effect_commands/effects_buffer.h"
#include "app/import_commands/app_import_host.h"
#include "controls/core/control_services.h"
#include "controls/core/mdi_child_manager.h"
#include "import/filters/import_filter_reg.h"
#include "shell/shell_doc_clipboard.h"

namespace zn {

class TAutoBackupTimer;
class TDocFileCommands;

class TShellDocWiring {
 public:
  // Editor gives the running document editor or null; System may be null
  // (the clipboard then stays inside the program). Area holds the windows.
  TShellDocWiring(QMdiArea* area, std::function<TDocEditor*()> editor, std::unique_ptr<ISystemClipboard> system);
  ~TShellDocWiring();
  TShellDocWiring(const TShellDocWiring&) = delete;
  TShellDocWiring& operator=(const TShellDocWiring&) = delete;

  // Fills the window pieces' slots of Services, its child manager and the
  // pointer its buttons watch.
  void InstallWindowPieces(TDocWindowServices& services);
  // What the document editor is made with.
  TDocEditorServices EditorServices() {
    TDocEditorServices services;
    services.Clipboard = &docClipboard_;
    services.Imports = &imports_;
    services.SystemClipboard = system_.get();
    services.ShadingHeld = [] { return !GlobalEffectsBuffer().Empty(); };
    return services;
  }
  // Starts the quick saves of changed documents; MayRun tells whether the
  // program may save now. Files must outlive this object or the next call.
  void StartAutoBackup(TDocFileCommands& files, std::function<bool()> mayRun);
  void StopAutoBackup();

  TGlobalClipboard& Clipboard() { return clipboard_; }
  // The import filters (DXF, HPGL/PLT), placing into the active document.
  TImportFilterReg& Imports() { return imports_; }
  TDocWindowPieces& Pieces() { return pieces_; }
  TMDIChildManager& ChildManager() { return childManager_; }

 private:
  std::function<TDocEditor*()> editor_;
  std::unique_ptr<ISystemClipboard> system_;
  TGlobalClipboard clipboard_;
  TShellDocClipboard docClipboard_;
  TAppImportHost importHost_;
  TImportFilterReg imports_;
  TDocWindowPieces pieces_;
  TMdiAreaWindowList children_;
  TMDIChildManager childManager_;
  TCursorPointerTarget pointer_;
  std::unique_ptr<TAutoBackupTimer> backup_;
};

}  // namespace zn
