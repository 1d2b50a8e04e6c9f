// The property bar of the real main window, as a user types into it: a
// click and Ctrl+A select the field's whole text (not every object), a
// typed width is one undo step, a width beyond the workable range or not
// above nothing is refused with its reason and changes nothing, and with
// the Lock Proportions button pressed a typed height scales the width with
// it. A dimension made by Auto Dimension shows where it lies and moves to a
// typed position. A unit chosen in User Settings shows in the bar and in
// the status line's pointer position at once, and Cancel brings millimetres
// back. A pick from the bar's font list gives the keys back to the drawing.
#include <cmath>
#include <optional>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_window/doc_window.h"
#include "controls/inspector/local_prop_inspector.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
#include "controls/themed/pickers/dynamic_ctrl.h"
#include "document/pages/page_list.h"
#include "drawing/background_painter.h"
#include "document/pages/page_obj.h"
#include "foundation/undo/undo_man.h"
#include "main_window_controls.h"
#include "document/zn_document.h"
#include "effects/dimension/dim_obj.h"
#include "foundation/commands/tool_ctrl.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_list.h"
#include "shell/job_info/info_dialog_commands.h"
#include "shell/main_form.h"
#include "shell/settings/user_settings_form.h"
#include "shell/shell_context.h"
#include "text/object/text_prop_ids.h"
#include "main_form_fixture.h"
#include "main_window_actions.h"
#include "serve_events.h"
#include "startup_test_support.h"

namespace zn {
namespace {

constexpr int32_t kBarLeft = 10053;
constexpr int32_t kBarWidth = 10049;
constexpr int32_t kBarHeight = 10050;
constexpr int32_t kBarLockProportions = 11005;
constexpr int32_t kLockProportionsButton = 12107;
constexpr int32_t kAutoDimension = 100249;
constexpr int32_t kAutoDimensionWidth = 1;
constexpr int32_t kUnitsSetting = 300030;
constexpr int32_t kNewPageWidthSetting = 300001;
constexpr int32_t kInchesItem = 3;

class PropertyBarRoadTest : public testing::Test {
 protected:
  void SetUp() override {
    CreateBackgroundPainting();
    fixture_.InstallAll();
    // The program's own GUI definition: its tool bars and docked panels.
    fixture_.Install("gui", "System/GuiData/GuiZNX");
    context_ = fixture_.MakeContext();
    context_->Arguments = {test::kProgramDataDir + "/samples/sign_sample.zDoc"};
    form_ = test::MakeMainForm(*context_);
    form_->resize(1400, 900);
    form_->show();
    ASSERT_TRUE(test::ServeUntil([&] { return form_->FirstDocumentDone(); }));
    editor_ = context_->DocEditor;
    ASSERT_NE(editor_, nullptr);
    document_ = editor_->State().GetActiveDocument();
    ASSERT_NE(document_, nullptr);
    TRef<IznLinkObj> first;
    document_->PageList->GetPage(0)->GetChild(0, first);
    ASSERT_TRUE(first);
    document_->Selection->SetList({first});
    Refresh();
  }
  void TearDown() override {
    if (form_) {
      if (document_) document_->Saved = true;
      EXPECT_TRUE(form_->close());
      form_.reset();
    }
    FreeBackgroundPainting();
  }

  // Serves events and idle passes for a moment, so that submitted commands
  // run and the next publication reaches the bar.
  void Refresh() { test::ServeIdlePasses(*context_, *form_, 300); }
  std::optional<float> PublishedValue(int32_t id) const {
    float value = 0;
    const TDataList* list = context_->Oracle.GetPublishedList();
    const TData* data = list ? list->Find(id) : nullptr;
    if (data && data->GetFloat(value)) return value;
    return std::nullopt;
  }
  float Published(int32_t id) const {
    const std::optional<float> value = PublishedValue(id);
    EXPECT_TRUE(value) << id;
    return value.value_or(0);
  }
  // Refreshes until the bar shows Expected for the property: on a loaded
  // machine a typed value may need more than one refresh to be applied and
  // published again.
  bool PublishedBecomes(int32_t id, float expected, float tolerance) {
    return test::ServeUntil(
        [&] {
          Refresh();
          const std::optional<float> value = PublishedValue(id);
          return value && std::abs(*value - expected) <= tolerance;
        });
  }
  // Clicks into the field, selects all with Ctrl+A and types Text.
  void TypeInto(TSpinEditCtrl& field, const char* text) {
    test::TypeIntoField(field, QString::fromUtf8(text));
    Refresh();
  }
  int32_t UndoCount() const { return document_->UndoMan->GetUndoCount(); }
  // Picks item Item of the Units list in the open settings dialog.
  static void ChooseUnit(TUserSettingsFrm& dialog, int item) {
    TLocalPropertyInspector& grid = dialog.Inspector();
    grid.SetCurrentProp(grid.FindPublishedProp(kUnitsSetting));
    auto* units = dynamic_cast<TComboboxCtrl*>(grid.Editor());
    ASSERT_NE(units, nullptr);
    units->setCurrentIndex(item);
    Q_EMIT units->activated(item);
  }
  // The text the settings dialog shows for a setting.
  static QString SettingText(TUserSettingsFrm& dialog, int32_t id) {
    const TPublishedProp* row = dialog.Inspector().FindPublishedProp(id);
    const TRef<IPropFormatter> formatter = dialog.Inspector().Registry().GetPropFormatter(id);
    if (!row || !formatter) return {};
    return QString::fromStdString(formatter->GetValueText(row->Value, row->Prop));
  }

  test::TShellFixture fixture_;
  std::unique_ptr<TShellContext> context_;
  std::unique_ptr<TZnAppMainform> form_;
  TDocEditor* editor_ = nullptr;
  TZnDocument* document_ = nullptr;
};

TEST_F(PropertyBarRoadTest, TypedSizesAreSelectedReplacedRefusedAndKeptInProportion) {
  auto* width = test::PropertyControl<TSpinEditCtrl>(*form_, kBarWidth);
  auto* height = test::PropertyControl<TSpinEditCtrl>(*form_, kBarHeight);
  ASSERT_NE(width, nullptr);
  ASSERT_NE(height, nullptr);
  ASSERT_TRUE(test::ServeUntil([&] { Refresh(); return width->isEnabled(); }));
  const float oldWidth = Published(kBarWidth);
  const float oldHeight = Published(kBarHeight);
  const int32_t selected = static_cast<int32_t>(document_->Selection->GetList().size());

  // Ctrl+A selects the field's text, so the typed number replaces it.
  const int32_t undoBefore = UndoCount();
  TypeInto(*width, "100");
  EXPECT_EQ(static_cast<int32_t>(document_->Selection->GetList().size()), selected) << "no objects were selected";
  EXPECT_TRUE(PublishedBecomes(kBarWidth, 100, 0.01)) << Published(kBarWidth);
  EXPECT_NEAR(Published(kBarHeight), oldHeight, 0.01) << "unlocked: the height stays";
  EXPECT_EQ(UndoCount(), undoBefore + 1);

  // Beyond the workable 100 m, or nothing or below (a mirror): refused with
  // the reason, nothing changes.
  for (const char* refused : {"200000", "-5", "0"}) {
    TypeInto(*width, refused);
    EXPECT_TRUE(width->LastError().startsWith("Enter a value between")) << refused << ": "
                                                                          << width->LastError().toStdString();
    EXPECT_NEAR(Published(kBarWidth), 100, 0.01) << refused;
    EXPECT_EQ(UndoCount(), undoBefore + 1) << refused;
  }

  // Locked: a typed height scales the width by the same factor.
  QWidget* lock = test::ToolControl(*form_, kLockProportionsButton);
  ASSERT_NE(lock, nullptr) << "the bar's Lock Proportions button";
  test::ClickControl(*lock);
  Refresh();
  EXPECT_TRUE(editor_->State().Settings.Bool(kBarLockProportions));
  TypeInto(*height, "50");
  EXPECT_TRUE(PublishedBecomes(kBarHeight, 50, 0.01)) << Published(kBarHeight);
  EXPECT_NEAR(Published(kBarWidth), 100 * 50 / oldHeight, 0.05);
  EXPECT_EQ(UndoCount(), undoBefore + 2);

  document_->UndoMan->Undo();
  document_->UndoMan->Undo();
  EXPECT_TRUE(PublishedBecomes(kBarWidth, oldWidth, 0.01)) << Published(kBarWidth);
  EXPECT_NEAR(Published(kBarHeight), oldHeight, 0.01);
}

TEST_F(PropertyBarRoadTest, AMeasuringDimensionShowsWhereItLiesAndMovesToATypedPosition) {
  ASSERT_TRUE(test::RunMenuAction(*form_, *context_->ToolMan, kAutoDimension, [this] { form_->RunIdlePass(); },
                                  kAutoDimensionWidth));
  Refresh();
  const TInterfaceList made = document_->Selection->GetList();
  ASSERT_EQ(made.size(), 1u);
  const TRef<TznDimObj> dim(dynamic_cast<TznDimObj*>(Supports<IznLinkObj>(made.front()).get()));
  ASSERT_TRUE(dim) << "Auto Dimension selects the dimension it made";
  auto* left = test::PropertyControl<TSpinEditCtrl>(*form_, kBarLeft);
  ASSERT_NE(left, nullptr);
  ASSERT_TRUE(test::ServeUntil([&] { Refresh(); return left->isEnabled(); })) << "the bar shows the dimension";
  const TRect2D before = dim->GetBounds(nullptr);
  EXPECT_NEAR(Published(kBarLeft), before.Left, 0.01);

  const int32_t undoBefore = UndoCount();
  TypeInto(*left, "12");
  EXPECT_TRUE(PublishedBecomes(kBarLeft, 12, 0.01)) << Published(kBarLeft);
  EXPECT_EQ(UndoCount(), undoBefore + 1);
  const TRect2D after = dim->GetBounds(nullptr);
  EXPECT_NEAR(after.Left, 12, 0.01);
  EXPECT_NEAR(after.Right - after.Left, before.Right - before.Left, 0.01) << "moved, not sized";
  EXPECT_NEAR(after.Top, before.Top, 0.01);

  document_->UndoMan->Undo();
  EXPECT_TRUE(PublishedBecomes(kBarLeft, before.Left, 0.01)) << Published(kBarLeft);
}

// A font picked from the bar's list hands the keys back to the drawing:
// the arrow keys then nudge the text instead of opening the list again.
TEST_F(PropertyBarRoadTest, APickFromTheBarsFontListHandsTheArrowKeysBackToTheDrawing) {
  TRef<IznLinkObj> text;
  document_->PageList->GetPage(0)->GetChild(4, text);
  ASSERT_TRUE(text) << "the sample's artistic text";
  document_->Selection->SetList({text});
  auto* fonts = test::PropertyControl<TDynamicCtrl>(*form_, kPropTextFont);
  ASSERT_NE(fonts, nullptr) << "the bar's font list";
  ASSERT_TRUE(test::ServeUntil([&] { Refresh(); return fonts->isEnabled(); }));
  const int32_t undoBefore = UndoCount();
  ASSERT_TRUE(test::PickByName(*fonts, "DejaVu Serif"));
  Refresh();
  ASSERT_EQ(UndoCount(), undoBefore + 1) << "the font was applied";
  EXPECT_EQ(QApplication::focusWidget(), test::ActiveDocumentView(*form_));

  const float left = Published(kBarLeft);
  QWidget* keys = QApplication::focusWidget();
  ASSERT_NE(keys, nullptr);
  QTest::keyClick(keys, Qt::Key_Right);
  Refresh();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list stays closed";
  EXPECT_GT(Published(kBarLeft), left + 0.01) << "the text moved right";
}

TEST_F(PropertyBarRoadTest, AUnitChosenInTheSettingsShowsAtOnceAndCancelTakesItBack) {
  auto* width = test::PropertyControl<TSpinEditCtrl>(*form_, kBarWidth);
  ASSERT_NE(width, nullptr);
  ASSERT_TRUE(test::ServeUntil([&] { Refresh(); return width->isEnabled(); }));
  EXPECT_TRUE(width->text().endsWith(" mm")) << width->text().toStdString();
  // The pointer rests over the page, its position on the status line.
  auto* window = form_->findChild<TZnDocWindow*>();
  auto* position = form_->findChild<QLabel*>("LabelMouse");
  ASSERT_TRUE(window && position);
  QWidget* view = window->ViewBox();
  const QPoint over = view->rect().center();
  QMouseEvent move(QEvent::MouseMove, over, view->mapToGlobal(over), Qt::NoButton, Qt::NoButton, {});
  QApplication::sendEvent(view, &move);
  ASSERT_TRUE(test::ServeUntil([&] { Refresh(); return position->text().endsWith(" mm"); }))
      << position->text().toStdString();

  QString barInDialog, pageWidthInDialog, positionInDialog;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = dynamic_cast<TUserSettingsFrm*>(modal)) {
      ChooseUnit(*dialog, kInchesItem);
      barInDialog = width->text();
      pageWidthInDialog = SettingText(*dialog, kNewPageWidthSetting);
      positionInDialog = position->text();
    }
    if (modal) modal->close();
  });
  ASSERT_TRUE(test::RunMenuAction(*form_, *context_->ToolMan, kActEditUserSettings, [this] { form_->RunIdlePass(); }));
  EXPECT_TRUE(barInDialog.endsWith(" in")) << barInDialog.toStdString();
  EXPECT_EQ(pageWidthInDialog, "8.268 in");
  EXPECT_TRUE(positionInDialog.endsWith(" in")) << "the pointer did not move: " << positionInDialog.toStdString();
  EXPECT_TRUE(width->text().endsWith(" mm")) << "Cancel: " << width->text().toStdString();
  EXPECT_TRUE(position->text().endsWith(" mm")) << "Cancel: " << position->text().toStdString();
}

}  // namespace
}  // namespace zn
