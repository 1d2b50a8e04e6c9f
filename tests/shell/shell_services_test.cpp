// The real start of the program, headless: the splash takes the start-up
// steps while it lives, and after the build step every service the shell
// hands to the rest of the program is in place; when the main window goes,
// every tool control has gone with it.
#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include "app/app_dialogs.h"
#include "app/art_commands/clip_art_library.h"
#include "app/effect_commands/effect_dialogs.h"
#include "app/image_commands/image_edit_commands.h"
#include "app/image_commands/vectorize_dialog.h"
#include "app/output_commands/output_commands.h"
#include "app/page_commands/page_command_services.h"
#include "app/doc_editor/doc_editor.h"
#include "app/placement/array_commands.h"
#include "app/selection/select_objects_command.h"
#include "app/text_commands/find_text_command.h"
#include "app/text_commands/serial_numbers.h"
#include "document/file/file_font_service.h"
#include "foundation/commands/tool_interface.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/resources/sys_paths.h"
#include "resources/vector_palette/vec_pal_server.h"
#include "shell/help/shell_help_desk.h"
#include "shell/main_form.h"
#include "shell/program_start.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"
#include "shell/splash/splash_form.h"
#include "startup_test_support.h"
#include "text/font_server.h"
#include "text/optical_kerner.h"
#include "text/spelling/spell_checker.h"

namespace zn {
namespace {

// CreateSplash hands nothing back, so the splash is looked up among the application's top-level
// windows. A hidden splash counts as none, which lets the same call prove that it has gone.
TSplashForm* ShownSplash() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* splash = dynamic_cast<TSplashForm*>(window); splash && splash->isVisible()) return splash;
  return nullptr;
}

using ShellServicesTest = test::TMainWindowTest;

// Follows the order of a real start: install the program parts and edit modes, create the splash,
// build the main form, free the splash, then close. The slots are checked between build and close,
// the time in which the rest of the program relies on them.
TEST_F(ShellServicesTest, TheRealStartFillsEveryServiceSlot) {
  test::TShellFixture fixture;
  fixture.InstallProgram();
  auto context = fixture.MakeContext();
  // Has to come before the build; the "edit modes" slot below checks the factory in the context.
  InstallEditModes(*context);
  const TProgramWindows windows = DefaultProgramWindows();
  windows.CreateSplash(*context);
  TSplashForm* splash = ShownSplash();
  ASSERT_NE(splash, nullptr);
  // The splash hooks itself into the context's progress callbacks, which is how loaders reach it
  // without knowing the window.
  EXPECT_TRUE(context->OnProgress);
  EXPECT_TRUE(context->OnProgressLine);
  {
    TZnAppMainform form(*context, TMainFormParts());
    // The test sets this pointer itself after constructing the form, and must clear it again
    // before the form is destroyed.
    context->MainForm = &form;
    // The build does not stop the test on a failed registration but returns the failures, so the
    // message can list them together.
    const std::vector<TStartupFailure> failures = form.BuildGui(false);
    EXPECT_TRUE(failures.empty()) << FormatStartupFailures(failures);
    // Read before FreeSplash, since the label belongs to the splash and the pointer must not be
    // used afterwards.
    EXPECT_EQ(splash->StepLabel()->text(), "Done") << "the start-up steps went to the splash";
    windows.FreeSplash(*context);
    EXPECT_EQ(ShownSplash(), nullptr);
    // Freeing the splash must also unhook the callback, or later progress would be sent to a
    // window that no longer exists.
    EXPECT_FALSE(context->OnProgress);

    const TDocEditor* editor = context->DocEditor;
    ASSERT_NE(editor, nullptr);
    // A reference into the editor, so it is good only while the form and its editor live; the
    // table below is filled within that time.
    const TDocEditorServices& editing = editor->Services();
    // The conditions are evaluated once, as the table is initialised, so it is a snapshot of the
    // state after the build. A new service needs one row here: a name for the failure message and
    // a test that its slot is filled.
    const struct {
      const char* Service;
      bool Filled;
    } slots[] = {
        {"path table", !SysPaths().GetSysPath(kHelpFolderPath).empty()},
        {"sound player", context->Sounds != nullptr},
        {"live tool controls", context->LiveControls.Count() > 0},
        {"help", context->Help != nullptr},
        {"status text", static_cast<bool>(context->StatusText)},
        {"restore page", static_cast<bool>(context->PrepareRestorePage)},
        {"status tick", static_cast<bool>(context->StartStatusTick)},
        {"idle pass on demand", static_cast<bool>(context->ProcessIdle)},
        {"fly-out popup", static_cast<bool>(context->PopupFlyout)},
        {"main form", context->MainForm != nullptr},
        {"tool manager", context->ToolMan != nullptr},
        {"context engine", context->Contexts != nullptr},
        {"application state", context->AppState != nullptr},
        {"document editor", context->DocEditor != nullptr},
        {"colour engine", context->ColorEngine != nullptr},
        {"file commands", context->FileCommands != nullptr},
        {"clipboard", context->Clipboard != nullptr},
        {"edit modes", static_cast<bool>(context->EditModeFactory)},
        {"creation templates", context->TemplateBuilder != nullptr},
        {"keyboard field", context->KeyboardEdit != nullptr},
        {"keyboard bridge", context->Keyboard != nullptr},
        {"text clipboard", context->TextClipboard != nullptr},
        {"live command submitter", GlobalLiveCmdSubmitter() != nullptr},
        {"message boxes", context->AppDialogs() != nullptr},
        {"output dialogs", editing.OutputDialogs != nullptr},
        {"page dialogs", editing.PageDialogs != nullptr},
        {"image dialogs", editing.ImageDialogs != nullptr},
        {"vectorize dialog", editing.Vectorizer != nullptr},
        {"duplicate dialog", editing.Duplicate != nullptr},
        {"auto number dialog", editing.AutoNumbers != nullptr},
        {"select objects dialog", editing.SelectObjects != nullptr},
        {"find text dialog", editing.FindText != nullptr},
        {"effects library", editing.EffectsLibrary != nullptr},
        {"shading editor", editing.ShadingEditor != nullptr},
        {"clip-art library", editing.ClipArtLibrary != nullptr},
        {"font server", context->Fonts != nullptr},
        {"document fonts", FileFontService() != nullptr},
        {"optical kerning", OpticalKerner() != nullptr},
        {"spelling", GetSpellChecker() != nullptr},
    };
    // Uses EXPECT rather than ASSERT, so one run names all the empty slots instead of stopping at
    // the first.
    for (const auto& slot : slots) EXPECT_TRUE(slot.Filled) << slot.Service;

    // The clip-art library finds the shipped palettes, not only their category list.
    const auto* clipArt = dynamic_cast<const TGlobalVecPalServer*>(context->Servers.FindServer(kVecPalServerID).get());
    // Null here means that no server is registered under this id or that it has another type; the
    // calls below need a real one.
    ASSERT_NE(clipArt, nullptr);
    EXPECT_EQ(clipArt->GetCategoryName(0), "Shapes");
    // The category name could come from the list alone; a count above 0 shows that the palettes'
    // contents were found as well.
    EXPECT_GT(clipArt->GetChoiceCount(), 0);

    EXPECT_TRUE(form.close());
    // The form dies at the end of this block while the context lives on, so the pointer is cleared
    // first and cannot dangle.
    context->MainForm = nullptr;
  }
  // Stands after the block because the form's destructor has to run first; the report names what
  // is still alive, so an empty text means nothing is left.
  EXPECT_EQ(context->LiveControls.UnfreeReport(), "") << "every tool control went with the main window";
}

}  // namespace
}  // namespace zn
