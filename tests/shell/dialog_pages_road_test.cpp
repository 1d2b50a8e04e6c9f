// The pages of every dialog with pages, in the running program, paint
// through the program's current button drawer: each dialog is opened the
// way the program opens it and each of its page controls is asked for the
// drawer behind its pages.
#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/align/align_tool_form.h"
#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/effect_commands/effect_dialogs.h"
#include "document/curve_object/zn_curve_obj.h"
#include "app/image_commands/image_edit_commands.h"
#include "app/output_commands/output_commands.h"
#include "app/page_commands/page_command_services.h"
#include "app/text_commands/find_text_command.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "controls/colour/colour_dialogs.h"
#include "controls/core/stock_btn_drawer.h"
#include "controls/core/theme_page_control.h"
#include "controls/gradient/gradient_dialogs.h"
#include "resources/gradient/grad_range.h"
#include "shell/console/developer_console.h"
#include "shell/debug_log/debug_form.h"
#include "shell/developer_strip.h"
#include "shell/dialogs/curve_action_dialogs_install.h"
#include "shell/dialogs/find_text_form.h"
#include "shell/dialogs/shade_edit_form.h"
#include "shell/help/shell_help_desk.h"
#include "shell/main_form.h"
#include "shell/shell_context.h"
#include "main_window_road.h"
#include "support/image_pictures.h"

namespace zn {
namespace {

// The first widget below Root of class T (most of the program's widgets
// are no Q_OBJECT, so findChild would take any widget for them).
template <class T>
T* PagesRoadFind(QWidget& root) {
  for (QWidget* child : root.findChildren<QWidget*>())
    if (auto* found = dynamic_cast<T*>(child)) return found;
  return nullptr;
}

// The page controls of Window that do not paint through Drawer.
std::vector<std::string> PagesRoadStrayPages(QWidget& window, IBtnDrawer* drawer) {
  std::vector<std::string> stray;
  const std::string title = window.windowTitle().toStdString();
  const QList<QTabWidget*> pages = window.findChildren<QTabWidget*>();
  if (pages.isEmpty()) stray.push_back(title + " has no pages");
  for (QTabWidget* control : pages) {
    auto* themed = dynamic_cast<TThemePageControl*>(control);
    if (!themed) stray.push_back(title + ": a plain page control");
    else if (themed->Drawer() != drawer) stray.push_back(title + ": pages without the program's drawer");
  }
  return stray;
}

// Checks the pages of every modal dialog that opens while it lives, then
// closes the dialog.
class TModalPagesChecker {
 public:
  explicit TModalPagesChecker(IBtnDrawer* drawer) : drawer_(drawer) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  int Seen = 0;
  std::vector<std::string> Failures;

 private:
  void Poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog->property(kSeenProperty).toBool()) return;
    dialog->setProperty(kSeenProperty, true);
    ++Seen;
    for (std::string& failure : PagesRoadStrayPages(*dialog, drawer_)) Failures.push_back(std::move(failure));
    dialog->reject();
  }

  static constexpr char kSeenProperty[] = "pagesCheckerSeen";
  IBtnDrawer* drawer_;
  QTimer timer_;
};

using DialogPagesRoad = test::TMainWindowRoad;

TEST_F(DialogPagesRoad, EveryDialogsPagesPaintThroughTheProgramsDrawer) {
  ASSERT_NO_FATAL_FAILURE(Start(TDialogs::Real));
  TZnAppMainform& form = *form_;
  TZnDocument* doc = doc_;
  TznPageObj* page = Page();
  TDocEditor* editor = editor_;
  TAppState& state = editor->State();
  const TDocEditorServices& dialogs = editor->Services();
  // Two signs for the commands that work on a selection.
  TznCurveObj* first = AddRectangle(10, 10, 30, 20);
  TznCurveObj* second = AddRectangle(50, 10, 30, 20);
  Select({first, second});

  // A drawer of its own, so that a page asking any other slot is caught.
  context_->Drawers.SetBtnDrawer(MakeRef<TStockBtnDrawer>());
  IBtnDrawer* drawer = context_->Drawers.BtnDrawer();
  TModalPagesChecker checker(drawer);

  const TRef<TznImageShape> image = PictureObject(PaintedBitmap(40, 30, [](int32_t x, int32_t) {
    return RedBlueHalves(x, 40);
  }));
  TColorDialogs colours = ProgramColourDialogs([] { return TColourLibraryFiles{}; }, [](const std::string&) {},
                                               context_->Help.get());
  AddGradientDialogs(colours, &context_->Cursors, context_->Help.get(), &context_->Drawers);
  const TCurveActionDialogs curveDialogs = ProgramCurveActionDialogs(*context_);
  const std::vector<std::pair<std::string, std::function<void()>>> modal = {
      {"Print", [&] { dialogs.OutputDialogs->ShowPrintDialog(0, page, doc); }},
      {"Page Setup", [&] { dialogs.PageDialogs->EditPageSetup(page, 0); }},
      {"Cutfile Manager", [&] { dialogs.OutputDialogs->ShowCutFileManager(0, 0, page, doc); }},
      {"RIP", [&] { ASSERT_TRUE(Run(kActionSendToRip)); }},
      {"Gradient", [&] {
         TRef<TGradRange> gradient;
         colours.EditGradient(gradient, true);
       }},
      {"Image Editor", [&] { dialogs.ImageDialogs->EditImage(*image, TImageEditMode::Adjust); }},
      {"Outline", [&] { curveDialogs.CreateOutline(*doc); }},
      {"Job Information", [&] { ASSERT_TRUE(Run(500308)); }},
      {"Feedback", [&] { ASSERT_TRUE(Run(500357)); }},
  };
  for (const auto& [name, open] : modal) {
    const int before = checker.Seen;
    open();
    EXPECT_GT(checker.Seen, before) << name << " opened no dialog";
  }
  for (const std::string& failure : checker.Failures) ADD_FAILURE() << failure;

  // The windows that stay open beside the document.
  dialogs.FindText->ShowPage(state, 0);
  dialogs.ShadingEditor->Show(state);
  ASSERT_TRUE(Run(500235));  // Align/Distribute Tools
  // The developer strip's GUI View button.
  auto* strip = PagesRoadFind<TDeveloperStrip>(form);
  ASSERT_NE(strip, nullptr);
  strip->OnShowGuiView();
  std::vector<QWidget*> windows = {dynamic_cast<TShellFindText*>(dialogs.FindText)->Form(),
                                   dynamic_cast<TShellShadingEditor*>(dialogs.ShadingEditor)->Form(),
                                   PagesRoadFind<TDeveloperConsole>(form)};
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* align = dynamic_cast<TAlignToolForm*>(window); align && align->isVisible()) windows.push_back(align);
  ASSERT_EQ(windows.size(), 4u) << "find and replace, shading editor, developer console, align tools";
  for (QWidget* window : windows) {
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible()) << window->windowTitle().toStdString();
    for (const std::string& failure : PagesRoadStrayPages(*window, drawer)) ADD_FAILURE() << failure;
  }
}

}  // namespace
}  // namespace zn
