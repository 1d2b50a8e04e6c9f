/*
 * Brings up the program-wide services in one object and takes them down again. The initializer
 * list builds the members, several of which are handed earlier ones: the icons go to the settings
 * and images, the sound output to the player. The constructor body then publishes the process-wide
 * parts, namely paths, undo hub, document lock and property services. The destructor withdraws the
 * clipboard, font and spelling services first, then frees the globals, with the paths last.
 */
#include "shell/shell_context.h"

#include <utility>

#include "controls/core/wave_sound.h"
#include "drawing/preview/preview_services.h"
#include "platform/host_clipboard.h"
#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "controls/panels/help_links.h"
#include "platform/qt/sound_output.h"
#include "shell/help/shell_help_desk.h"
#include "shell/keyboard_bridge.h"

#include "document/file/file_font_service.h"
#include "document/persist/link_factory.h"
#include "document/zn_document.h"
#include "foundation/assertion.h"
#include "foundation/commands/property_orical.h"
#include "foundation/document_lock.h"
#include "foundation/undo/undo_action_hub.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/text/work_space.h"
#include "framework/builder/main_form_messages.h"
#include "framework/properties/property_services.h"
#include "text/spelling/spell_checker.h"
#include "text/doc_file_fonts.h"
#include "text/text_state.h"
#include "text/text_ui_host.h"

namespace zn {
namespace {

TPropertyOrical& CreatePropertyOrical() {
  auto oracle = std::make_unique<TPropertyOrical>();
  // The reference is taken before the move, which leaves oracle empty. From then on the
  // process-wide slot owns the object, until the destructor of TShellContext sets that slot to
  // null.
  TPropertyOrical& created = *oracle;
  std::unique_ptr<TPropertyOrical> previous = SetPropertyOrical(std::move(oracle));
  ZN_ASSERT_MSG(!previous, "Property oracle exists");
  return created;
}

}  // namespace

TShellFolders InstalledShellFolders(const TSysPaths& paths) {
  const std::string program = paths.GetBaseFolder(TBaseFolder::bfProgram);
  // Without a program folder every path stays empty, instead of becoming one at the root such as
  // "/System/Icons".
  if (program.empty()) return {};
  return {program + "/System/Icons", program + "/System/Cursors", program + "/System/Data/EngRaw",
          program + "/System/Sounds"};
}

namespace {

// The system's help, whose pop-ups close the main form's fly-outs.
THelpServices HelpServicesOf(const TShellContext& context) {
  // Called while the context is still under construction, so only Paths is read now. The lambda
  // keeps a reference and looks at MainForm when a pop-up opens.
  THelpServices services = SystemHelpServices(context.Paths);
  services.BeforePopup = [&context] { context.BeforeModal(); };
  return services;
}

}  // namespace

// Members are initialised in the order of their declaration, whatever the order here. The
// parameters are moved from, so later code must read the members Paths and Folders. Other objects
// are given the addresses of Icons and WorkSpace.
TShellContext::TShellContext(TSysPaths paths, TShellFolders folders)
    : Paths(std::move(paths)),
      Folders(std::move(folders)),
      Icons(Folders.Icons),
      Translator(),
      Settings(nullptr, nullptr, &Icons, &WorkSpace),
      Images(&Icons),
      Servers(CreateGlobalServerRegistry()),
      Oracle(CreatePropertyOrical()),
      LinkFactory(CreatePersistantLinkFactory()),
      SoundOutput(std::make_unique<TSoundOutput>()),
      Sounds(std::make_unique<TWaveSoundPlayer>(QString::fromStdString(Folders.Sounds),
                                                DefaultPreviewServices().Clock, SoundOutput.get())),
      Help(std::make_unique<TShellHelpDesk>(HelpServicesOf(*this))) {
  UseStartUpUnits(WorkSpace);
  // The readers below the shell that the start-up cannot hand the table to
  // (fonts, spelling, help, the debug log) find it process-wide.
  SysPaths() = Paths;
  SetUndoActionHub(std::make_unique<TUndoActionHub>());
  CreateDocumentLock();
  // Translator started out empty in the initializer list and is filled here, together with the
  // registry made in the same call.
  TPropertyServices properties = CreatePropertyServices(Folders.Texts, &Icons, &WorkSpace);
  Translator = std::move(properties.Translator);
  GlobalRegistry = std::move(properties.Registry);
}

TShellContext::~TShellContext() {
  // Reverse order of creation; the text state came last, from start-up.
  if (TextClipboard && HostClipboard() == TextClipboard.get()) InstallHostClipboard(nullptr);
  SetNewDocumentFontSetup(nullptr);
  SetFileFontService(nullptr);
  DocFileFontService().Fonts = nullptr;
  ClearSpellChecker();
  FreeTextState();
  ClearSpellChecker();
  FreePersistantLinkFactory();
  SetPropertyOrical(nullptr);
  FreeGlobalServerRegistry();
  FreeDocumentLock();
  SetUndoActionHub(nullptr);
  // Members are destroyed after this body, so the process-wide translator is withdrawn while the
  // Translator member still exists.
  if (Translator) SetTranslator(nullptr);
  ClearSysPaths();
}

void TShellContext::BeforeModal() const { TMainFormMessages::BeforeModal(MainForm); }

// Callers must expect null, both while there is no DocEditor and when its state has no dialogs.
IAppDialogs* TShellContext::AppDialogs() const { return DocEditor ? DocEditor->State().Dialogs : nullptr; }

}  // namespace zn
