// Help everywhere, in the running program: every dialog that has a help
// button is opened the way the program opens it, and each of its help
// buttons is pressed. A link button brings up the help viewer on the page
// the help-links file names for it, a popup button shows its page beside
// itself, and no help button is disabled or does nothing.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_state.h"
#include "app/doc_editor/doc_action_table.h"
#include "app/doc_editor/doc_editor.h"
#include "foundation/data/data_action.h"
#include "app/image_commands/image_edit_commands.h"
#include "app/image_commands/vectorize_dialog.h"
#include "app/output_commands/output_commands.h"
#include "app/page_commands/page_command_services.h"
#include "app/placement/array_commands.h"
#include "app/text_commands/serial_numbers.h"
#include "controls/colour/colour_dialogs.h"
#include "controls/core/help_buttons.h"
#include "controls/gradient/gradient_dialogs.h"
#include "controls/panels/help_links.h"
#include "controls/panels/help_popup.h"
#include "document/pages/page_obj.h"
#include "foundation/resources/global_server_registry.h"
#include "platform/profile_file.h"
#include "resources/colour/uni_color_server.h"
#include "resources/gradient/grad_range.h"
#include "shell/dialogs/curve_action_dialogs_install.h"
#include "shell/help/shell_help_desk.h"
#include "shell/main_form.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"
#include "main_form_fixture.h"
#include "serve_events.h"
#include "startup_test_support.h"
#include "support/image_pictures.h"

namespace zn {
namespace {

// Gives expected paths the absolute form in which the viewer and popup paths are compared, without
// resolving symbolic links.
QString HelpTestAbsoluteFile(const std::string& file) { return QFileInfo(QString::fromStdString(file)).absoluteFilePath(); }

// Runs the running document editor's published action Id.
void HelpTestRunEditorAction(TDocEditor* editor, int32_t id) {
  // A failed assertion leaves only this helper, not the calling test. The test then notices that
  // no dialog was opened and goes on with the next one.
  ASSERT_NE(editor, nullptr);
  TActionDatalist list;
  editor->PublishActions(list);
  // The result is null both when the id is not published and when the entry is of another type;
  // either way there is nothing to run.
  auto* action = dynamic_cast<TDataAction*>(list.Find(id));
  ASSERT_NE(action, nullptr) << id;
  action->Action(nullptr);
}

// Presses the help buttons of every modal dialog that opens while it lives,
// checks what each did, then closes the dialog. A dialog may name a further
// step (by its title) that runs before it closes, such as opening a dialog
// of its own.
class THelpPresser {
 public:
  // A modal dialog blocks the code that opened it but keeps serving events, so a timer can still
  // reach it. The poll runs every 20 milliseconds on the same thread. The timer is a member, so
  // polling ends with this object.
  explicit THelpPresser(TShellHelpDesk& desk) : desk_(desk) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

  // Steps are looked up by window title when the dialog is first seen, so they have to be entered
  // before it opens.
  std::map<QString, std::function<void(QDialog&)>> Then;
  // Dialog titles with the number of help buttons each had.
  std::map<QString, int> Pressed;
  // Failures are gathered while dialogs are open and reported by the test afterwards, so one bad
  // button does not stop the rest from being pressed.
  std::vector<std::string> Failures;

 private:
  // Handles one dialog per call: marks it, presses its help buttons, then closes it at once or
  // after its step. With nested dialogs the inner one is active and is handled first; when the
  // outer one becomes active again, its mark keeps it from being pressed twice.
  void Poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Marked rather than remembered by address: a new dialog may take a
    // freed one's place.
    if (!dialog || dialog->property(kSeenProperty).toBool()) return;
    // The mark is set before any click, because a click may serve events and let the timer call
    // this method again for the same dialog.
    dialog->setProperty(kSeenProperty, true);
    const QString title = dialog->windowTitle();
    int buttons = 0;
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
      const QString link = button->property(kHelpLinkProperty).toString();
      const QString page = button->property(kHelpPageProperty).toString();
      // Help buttons are known by their properties; a button with neither a link nor a page is
      // some other button.
      if (link.isEmpty() && page.isEmpty()) continue;
      ++buttons;
      const std::string what = title.toStdString() + ": " + (link.isEmpty() ? page : link).toStdString();
      if (!button->isEnabled()) {
        Failures.push_back(what + " is disabled");
        // A disabled button is still counted, so the dialog is reported for that button and not
        // also for having none.
        continue;
      }
      // The click runs the connected slots before it returns, so the viewer or popup can be
      // checked right after it.
      button->click();
      if (!link.isEmpty()) CheckLink(link, what);
      if (!page.isEmpty()) CheckPopup(page, what);
    }
    // A second dialog with the same title overwrites the entry and does not add one. The test's
    // check that the map grows therefore depends on each dialog having a new title.
    Pressed[title] = buttons;
    const auto then = Then.find(title);
    // Rejecting ends the dialog's own event loop, which lets the call that opened it return to the
    // test.
    if (then == Then.end()) return dialog->reject();
    // Later, outside this timer's call, so that the poll sees the dialogs the
    // step opens.
    QTimer::singleShot(0, dialog, [dialog, step = then->second] {
      // The step may open a dialog and block until that one has been pressed and closed; only then
      // is this one rejected. The dialog is also the timer's context, so the step is dropped if
      // the dialog is destroyed first.
      step(*dialog);
      dialog->reject();
    });
  }

  // Works out the expected page from the links file by itself and compares it with what the viewer
  // shows, so the two have to agree.
  void CheckLink(const QString& link, const std::string& what) {
    const THelpServices& services = desk_.Services();
    // Only the link's own entry is read. A link without one fails here, even if the desk would
    // fall back to a default page.
    const std::string topic =
        ReadProfileString(services.HelpFolder + "/" + kHelpLinksFile, kHelpLinksSection, link.toStdString())
            .value_or(std::string());
    const std::string expected = HelpTopicFile(services.PagesFolder, MakeHelpTopic(topic));
    // The empty topic is tested separately because it may still lead to an existing page, such as
    // the start page.
    if (topic.empty() || !QFileInfo::exists(QString::fromStdString(expected))) {
      Failures.push_back(what + " names no help page");
      return;
    }
    if (!desk_.Viewer() || !desk_.Viewer()->isVisible() ||
        QString::fromStdString(desk_.Viewer()->CurrentPage()) != HelpTestAbsoluteFile(expected))
      Failures.push_back(what + " does not show " + expected);
  }

  // The page to expect is found through the desk's own search, then compared with the file that
  // the visible popup has loaded.
  void CheckPopup(const QString& page, const std::string& what) {
    THtmlViewForm* popup = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* form = dynamic_cast<THtmlViewForm*>(window); form && form->isVisible()) popup = form;
    const std::string expected = FindHelpPage(desk_.Services(), page.toStdString());
    if (expected.empty()) Failures.push_back(what + " has no popup page");
    else if (!popup || popup->Browser()->source().toLocalFile() != HelpTestAbsoluteFile(expected))
      Failures.push_back(what + " shows no popup of " + expected);
    // Closed even after a failure, or the next popup button could be checked against this window.
    if (popup) popup->close();
  }

  static constexpr char kSeenProperty[] = "helpPresserSeen";
  // Held by reference, so the desk must outlive the presser; the test's context owns it.
  TShellHelpDesk& desk_;
  QTimer timer_;
};

using HelpEverywhereTest = test::TMainWindowTest;

TEST_F(HelpEverywhereTest, EveryDialogsHelpButtonsOpenTheirPages) {
  test::TShellFixture fixture;
  fixture.InstallProgram();
  auto context = fixture.MakeContext();
  // A sample document is opened because many of the dialogs below need an active document and
  // page.
  context->Arguments = {test::kProgramDataDir + "/samples/sign_sample.zDoc"};
  const std::unique_ptr<TZnAppMainform> main = test::MakeMainForm(*context);
  TZnAppMainform& form = *main;
  context->MainForm = &form;
  form.show();
  // Created before the first document is awaited, so a modal dialog that opens during start is
  // also pressed and closed and cannot block the test.
  THelpPresser presser(*context->Help);
  ASSERT_TRUE(test::ServeUntil([&] { return form.FirstDocumentDone(); }));
  auto* state = dynamic_cast<TAppState*>(context->AppState);
  ASSERT_NE(state, nullptr);
  TZnDocument* doc = state->GetActiveDocument();
  TznPageObj* page = state->GetActivePage();
  ASSERT_TRUE(doc && page);

  const TRef<TznImageShape> image = PictureObject(PaintedBitmap(40, 30, [](int32_t x, int32_t) {
    return RedBlueHalves(x, 40);
  }));
  TColorDialogs colours = ProgramColourDialogs([] { return TColourLibraryFiles{}; }, [](const std::string&) {},
                                               context->Help.get());
  // Gradient dialogs are added to the same set and use the same help desk, so the presser watches
  // the one viewer that all these buttons open.
  AddGradientDialogs(colours, &context->Cursors, context->Help.get(), &context->Drawers);
  auto* colourServer = dynamic_cast<IUniColorServer*>(context->Servers.FindServer(100).get());
  ASSERT_NE(colourServer, nullptr);
  // Triggers the first action with this text and returns. The dialog it opens is picked up by the
  // poll as one more entry in Pressed.
  presser.Then["Color Libraries"] = [](QDialog& dialog) {
    for (QAction* action : dialog.findChildren<QAction*>())
      if (action->text() == "Find Color") return action->trigger();
  };
  const TCurveActionDialogs curveDialogs = ProgramCurveActionDialogs(*context);

  // The names serve the failure messages only. The functions borrow the test's locals by reference
  // and run below, while those locals still exist.
  const std::vector<std::pair<QString, std::function<void()>>> dialogs = {
      {"Print", [&] { context->DocEditor->Services().OutputDialogs->ShowPrintDialog(0, page, doc); }},
      {"Page Setup", [&] { context->DocEditor->Services().PageDialogs->EditPageSetup(page, 0); }},
      {"Cutfile Manager", [&] { context->DocEditor->Services().OutputDialogs->ShowCutFileManager(0, 0, page, doc); }},
      {"RIP", [&] { HelpTestRunEditorAction(context->DocEditor, kActionSendToRip); }},
      {"Select Color", [&] {
         uint32_t colour = 0xFF0000;
         colours.EditRgb(colour);
       }},
      {"Edit Spot Color", [&] {
         // The colour starts at -1 and the presser rejects the dialog, so no chosen value is used
         // afterwards.
         int32_t palette = 0, colour = -1;
         colours.EditColor(*colourServer, palette, colour);
       }},
      {"Color Libraries", [&] {
         int32_t palette = 0;
         colours.PickPalette(*colourServer, palette);
       }},
      {"Gradient", [&] {
         TRef<TGradRange> gradient;
         colours.EditGradient(gradient, true);
       }},
      {"Auto Numbering and Serialization", [&] { context->DocEditor->Services().AutoNumbers->Execute(true); }},
      {"Duplicate Selected", [&] { context->DocEditor->Services().Duplicate->Execute(TDuplicateRequest{}); }},
      {"Image Editor", [&] { context->DocEditor->Services().ImageDialogs->EditImage(*image, TImageEditMode::Adjust); }},
      {"Mask Editor", [&] { context->DocEditor->Services().ImageDialogs->EditMask(*image); }},
      {"Convert to Bitmap", [&] {
         context->DocEditor->Services().ImageDialogs->ConvertToBitmap({TRef<IInterface>(image.get())}, {0, 0, 40, 30}, 1);
       }},
      {"Vectorizer", [&] { context->DocEditor->Services().Vectorizer->Execute(*image, {}); }},
      {"Outline", [&] { curveDialogs.CreateOutline(*doc); }},
      {"Stripes", [&] {
         std::vector<TRect2D> stripes;
         curveDialogs.CreateStripes({}, {0, 0, 100, 50}, stripes);
       }},
      {"Settings", [&] { HelpTestRunEditorAction(context->DocEditor, 500281); }},
      {"Job Information", [&] { HelpTestRunEditorAction(context->DocEditor, 500308); }},
  };
  for (const auto& [name, open] : dialogs) {
    // Each open call returns only after the presser has closed the dialog, so a map that has not
    // grown means that no dialog with a new title appeared.
    const size_t before = presser.Pressed.size();
    open();
    EXPECT_GT(presser.Pressed.size(), before) << name.toStdString() << " opened no dialog";
  }
  for (const auto& [title, buttons] : presser.Pressed) {
    // This title is the one exception: it may have no help button, yet any help button it does
    // have is still pressed and checked.
    if (title != "Zantrel Gateway") {
      EXPECT_GT(buttons, 0) << title.toStdString() << " has no help button";
    }
  }
  for (const std::string& failure : presser.Failures) ADD_FAILURE() << failure;
  // The 18 entries above and the dialog opened from the colour library make at least 19 different
  // titles.
  EXPECT_GE(presser.Pressed.size(), dialogs.size() + 1) << "Find Color opened from the colour library";
  form.close();
  // The form is destroyed before the context, since it was made later, so the context's pointer is
  // cleared while the form still exists.
  context->MainForm = nullptr;
}

}  // namespace
}  // namespace zn
