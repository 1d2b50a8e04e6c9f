/*
 * Tests the static button controls on a shown form, with fake services in place of clock, sounds
 * and drawers. Bind gives a control its ids, action and submit handler; clicks then end up as
 * commands in TSubmitLog, while DisplayData is the way back that sets what the control shows.
 * Playback through SimulateCmd acts out a press with waits and a sound and must leave the log
 * empty. The last tests render buttons into images and look at what the drawing handlers were
 * given.
 */
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/core/control_fakes.h"
#include "controls/core/static_btn.h"
#include "controls/core/static_check_box.h"
#include "controls/core/static_hot_btn.h"
#include "controls/core/static_push_btn.h"
#include "controls/core/static_tool_bar.h"
#include "controls/core/hot_button.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr int32_t kProperty = 4711;

// Keeps what a control submitted.
struct TSubmitLog {
  // Keeps a reference so the command can be examined after the click. Both vectors grow together,
  // so equal indexes belong to the same submission.
  void Submit(IUserCmd* cmd, TCmdContext context) {
    Commands.push_back(TRef<IUserCmd>(cmd));
    Contexts.push_back(context);
  }
  // The handler is tied to this very object; a copy of the log would receive nothing.
  TCmdProc Handler() { return TCmdProc::Bind<&TSubmitLog::Submit>(this); }
  std::vector<TRef<IUserCmd>> Commands;
  std::vector<TCmdContext> Contexts;
};

class StaticButtonsTest : public testing::Test {
 protected:
  // The form is shown because playback does nothing for a control without a window.
  void SetUp() override {
    form_.resize(200, 100);
    form_.show();
  }
  // Gives the control owner 7, tool 12 and control id 3, the numbers that come back in its
  // commands. The control must have been made with form_ as its parent, which then deletes it.
  // Showing it is needed here since the form is already visible, and children added later stay
  // hidden until shown.
  template <class T>
  T* Bind(T* control, TAutoActionType action, int32_t defaultValue = 0) {
    control->SetCtrlInfo(TCtrlInfo{7, kProperty, 12, 3});
    control->ActionType = action;
    control->DefaultValue = defaultValue;
    control->OnSubmitData = log_.Handler();
    control->show();
    return control;
  }
  void ClickMiddle(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center()); }

  test::TFakeControlServices fakes_;
  QWidget form_;
  TSubmitLog log_;
};

TEST_F(StaticButtonsTest, HotToggleSubmitsTheStateItShouldGetAndShowsThePublishedOne) {
  // The click submits true because the button is up, yet the button does not change itself; Down
  // follows when the value comes back through DisplayData.
  auto* button = Bind(new TStaticHotBtn(fakes_.Services(), &form_), aaToggle);
  ClickMiddle(button);
  ASSERT_EQ(log_.Commands.size(), 1u);
  bool value = false;
  ASSERT_TRUE(log_.Commands[0]->GetPayload()->GetBool(value));
  EXPECT_TRUE(value);
  EXPECT_FALSE(button->Down()) << "the click only submits";
  TDataBool shown(kProperty, true);
  button->DisplayData(&shown);
  EXPECT_TRUE(button->Down());
}

TEST_F(StaticButtonsTest, SetValueCommandCarriesTheControlFields) {
  auto* button = Bind(new TStaticHotBtn(fakes_.Services(), &form_), aaSetValue, 3);
  // A set-value button is down while the shown value equals its DefaultValue, here 3, and up for
  // 4.
  TDataInt three(kProperty, 3), four(kProperty, 4);
  button->DisplayData(&three);
  EXPECT_TRUE(button->Down());
  button->DisplayData(&four);
  EXPECT_FALSE(button->Down());
  // The button shows 4 at this point, so the 3 in the payload comes from DefaultValue and not from
  // what was shown.
  ClickMiddle(button);
  ASSERT_EQ(log_.Commands.size(), 1u);
  const IUserCmd& cmd = *log_.Commands[0];
  auto* payload = dynamic_cast<const TDataInt*>(cmd.GetPayload());
  ASSERT_NE(payload, nullptr);
  EXPECT_EQ(payload->Value, 3);
  EXPECT_EQ(payload->ID, kProperty);
  EXPECT_EQ(cmd.GetOwnerID(), 7);
  EXPECT_EQ(cmd.GetToolID(), 12);
  EXPECT_EQ(cmd.GetCtrlID(), 3);
  EXPECT_EQ(cmd.GetIndex(), -1);
  EXPECT_EQ(cmd.GetValue(), 0);
  EXPECT_EQ(cmd.GetCmdType(), ctBtn);
  EXPECT_EQ(cmd.GetFlags(), 15);
  EXPECT_EQ(cmd.GetCmdID(), 1023);
  EXPECT_EQ(log_.Contexts[0], 1);
}

TEST_F(StaticButtonsTest, NoValueDisablesAndALaterValueEnablesEveryButton) {
  std::vector<std::pair<QWidget*, IToolCtrl*>> controls;
  // Stores the same control under two types: QWidget to ask whether it is enabled, IToolCtrl to
  // show it a value.
  auto add = [&](auto* control) { controls.emplace_back(control, control); };
  add(Bind(new TStaticHotBtn(fakes_.Services(), &form_), aaToggle));
  add(Bind(new TStaticBtn(fakes_.Services(), &form_), aaToggle));
  add(Bind(new TStaticCheckBox(fakes_.Services(), &form_), aaToggle));
  add(Bind(new TStaticPushBtn(fakes_.Services(), &form_), aaExecute));
  TDataBool value(kProperty, false);
  for (auto [widget, control] : controls) {
    // A null value means there is nothing to show and disables the control; the next value enables
    // it again, even when that value is false.
    control->DisplayData(nullptr);
    EXPECT_FALSE(widget->isEnabled());
    control->DisplayData(&value);
    EXPECT_TRUE(widget->isEnabled());
  }
  EXPECT_TRUE(log_.Commands.empty()) << "showing values never submits";
}

TEST_F(StaticButtonsTest, MixedCheckBoxIsBlueAndPassesTheMarkOn) {
  auto* box = Bind(new TStaticCheckBox(fakes_.Services(), &form_), aaToggle);
  TDataBool mixed(kProperty, true);
  // The mark is set on top of a true value, so the box must appear checked and mixed at once.
  mixed.Flags |= kDataFlagMixed;
  box->DisplayData(&mixed);
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(box->Mixed());
  EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_TRUE(log_.Commands.empty());

  ClickMiddle(box);
  ASSERT_EQ(log_.Commands.size(), 1u);
  const TData* payload = log_.Commands[0]->GetPayload();
  EXPECT_TRUE(IsMixed(payload));
  // Starts as true so that the false checked below must have come from the payload.
  bool value = true;
  ASSERT_TRUE(payload->GetBool(value));
  EXPECT_FALSE(value) << "the box submits its new state";

  // A value without the mark takes back both the mixed state and the blue text.
  TDataBool plain(kProperty, true);
  box->DisplayData(&plain);
  EXPECT_FALSE(box->Mixed());
  EXPECT_NE(box->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

TEST_F(StaticButtonsTest, CheckBoxPlaybackRestoresItsStateAndSubmitsNothing) {
  auto* box = Bind(new TStaticCheckBox(fakes_.Services(), &form_), aaToggle);
  box->setChecked(false);
  std::vector<bool> seen;
  fakes_.Clock.OnWait = [&](int32_t) { seen.push_back(box->isChecked()); };
  // Plays true on a box that is unchecked, so the played value and the box's own state can be told
  // apart.
  TRef<IUserCmd> cmd = MakeControlCmd(box->GetCtrlInfo(), std::make_unique<TDataBool>(kProperty, true), ctBtn);
  box->SimulateCmd(cmd.get());
  // One entry, so there was one wait, and the box was checked during it; afterwards it is back to
  // unchecked.
  EXPECT_EQ(seen, std::vector<bool>{true}) << "the press shows the played value";
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(fakes_.Sounds.Played, std::vector<std::string>{"CLICK"});
  EXPECT_TRUE(log_.Commands.empty());
}

TEST_F(StaticButtonsTest, PlaybackOnAButtonPressesAndPausesWithoutSubmitting) {
  auto* hot = Bind(new TStaticHotBtn(fakes_.Services(), &form_), aaExecute);
  auto* push = Bind(new TStaticPushBtn(fakes_.Services(), &form_), aaExecute);
  auto* window = Bind(new TStaticBtn(fakes_.Services(), &form_), aaExecute);
  std::vector<bool> pressed;
  // One hook serves all three controls. They play one after another, so a true value can come from
  // the control being played.
  fakes_.Clock.OnWait = [&](int32_t) { pressed.push_back(hot->PressedLook() || push->isDown() || window->SimulatedPress()); };
  for (ISimulateCtrl* control : std::initializer_list<ISimulateCtrl*>{hot, push, window}) {
    // The fakes are shared, so waits and looks are emptied for each control; the sounds are left
    // to add up to one per control.
    fakes_.Clock.Waits.clear();
    pressed.clear();
    control->SimulateCmd(nullptr);
    EXPECT_EQ(fakes_.Clock.Waits, (std::vector<int32_t>{80, 100}));
    // The control is down during the 80 wait and up again during the 100 wait.
    EXPECT_EQ(pressed, (std::vector<bool>{true, false}));
  }
  EXPECT_EQ(fakes_.Sounds.Played.size(), 3u);
  EXPECT_TRUE(log_.Commands.empty());
}

TEST_F(StaticButtonsTest, PlaybackWithoutAWindowDoesNothing) {
  // Made without a parent and not shown, so there is no window in which to act out a press.
  TStaticHotBtn orphan(fakes_.Services());
  TStaticCheckBox box(fakes_.Services());
  orphan.SimulateCmd(nullptr);
  box.SimulateCmd(nullptr);
  EXPECT_TRUE(fakes_.Clock.Waits.empty());
  EXPECT_TRUE(fakes_.Sounds.Played.empty());
}

TEST_F(StaticButtonsTest, WhereAControlIsForPlayback) {
  TStaticHotBtn orphan(fakes_.Services());
  // For a control without a window the whole result stays at its defaults, so a caller can rely on
  // Shown.
  const TShowCtrlRes none = orphan.DisplayCtrl(nullptr);
  EXPECT_FALSE(none.Shown);
  EXPECT_EQ(none.Style, 0);
  EXPECT_EQ(none.Anchor, TPoint{});
  EXPECT_EQ(none.Bounds, TRect{});

  auto* button = Bind(new TStaticHotBtn(fakes_.Services(), &form_), aaExecute);
  button->setGeometry(10, 20, 24, 30);
  // Taken after setGeometry, as the expected places are on the screen and not relative to the
  // form.
  const QPoint origin = button->mapToGlobal(QPoint(0, 0));
  const TShowCtrlRes shown = button->DisplayCtrl(nullptr);
  EXPECT_TRUE(shown.Shown);
  EXPECT_EQ(shown.Style, 38);
  EXPECT_EQ(shown.Bounds, (TRect{origin.x(), origin.y(), origin.x() + 24, origin.y() + 30}));
  // The anchor is the middle of the control: half of 24 and of 30 from its corner. Right and
  // bottom of the bounds are corner plus size, so they lie just outside.
  EXPECT_EQ(shown.Anchor, (TPoint{origin.x() + 12, origin.y() + 15}));
  EXPECT_EQ(shown.Anchor2, TPoint{});
}

TEST_F(StaticButtonsTest, HighlightFrameSurroundsASystemControl) {
  auto* push = Bind(new TStaticPushBtn(fakes_.Services(), &form_), aaExecute);
  push->setGeometry(20, 20, 60, 24);
  // Counts the frames already on the form, so the checks below measure just what highlighting adds
  // and removes.
  const int before = form_.findChildren<THighlightFrame*>().size();
  push->HighlightCtrl(true);
  auto frames = form_.findChildren<THighlightFrame*>();
  ASSERT_EQ(frames.size(), before + 1);
  // The frame stands out by 2 on each side: 20 - 2 = 18 for the corner, 60 + 4 = 64 and 24 + 4 =
  // 28 for the size.
  EXPECT_EQ(frames.back()->geometry(), QRect(18, 18, 64, 28));
  push->UnDisplayCtrl();
  EXPECT_EQ(form_.findChildren<THighlightFrame*>().size(), before);
}

TEST_F(StaticButtonsTest, UnassignedSubmitHandlerStillChangesTheCheckBox) {
  auto* box = Bind(new TStaticCheckBox(fakes_.Services(), &form_), aaToggle);
  // Takes back the handler that Bind has set. The box still toggles itself, unlike the hot button,
  // which waits for the published value.
  box->OnSubmitData = TCmdProc();
  ClickMiddle(box);
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(log_.Commands.empty());
}

TEST_F(StaticButtonsTest, PushButtonAlwaysExecutes) {
  // Neither the set-value action nor the default 9 has an effect on a push button: the payload is
  // -1.
  auto* push = Bind(new TStaticPushBtn(fakes_.Services(), &form_), aaSetValue, 9);
  ClickMiddle(push);
  ASSERT_EQ(log_.Commands.size(), 1u);
  int32_t value = 0;
  ASSERT_TRUE(log_.Commands[0]->GetPayload()->GetInt(value));
  EXPECT_EQ(value, -1);
}

TEST_F(StaticButtonsTest, LiveControlCountFollowsTheButtons) {
  {
    // The inner block ends the life of both controls before the second report is read. The count
    // must be back at zero by then, which gives an empty report.
    TStaticHotBtn hot(fakes_.Services());
    TStaticBtn window(fakes_.Services());
    EXPECT_EQ(fakes_.Counter.Count(), 2);
    EXPECT_EQ(fakes_.Counter.UnfreeReport(), "2 controls unfree");
  }
  EXPECT_EQ(fakes_.Counter.UnfreeReport(), "");
}

TEST(StaticToolBarTest, RedrawLockNestsAndNeverGoesBelowZero) {
  TStaticToolBar bar;
  bar.BeginUpdate();
  bar.BeginUpdate();
  EXPECT_FALSE(bar.updatesEnabled());
  bar.EndUpdate();
  EXPECT_FALSE(bar.updatesEnabled());
  bar.EndUpdate();
  EXPECT_TRUE(bar.updatesEnabled());
  // One call too many. If the count went to -1, the next BeginUpdate would bring it to 0 and leave
  // redrawing on; it has to stay at 0 so that BeginUpdate locks again.
  bar.EndUpdate();
  EXPECT_EQ(bar.UpdateCount(), 0);
  bar.BeginUpdate();
  EXPECT_EQ(bar.UpdateCount(), 1);
  EXPECT_FALSE(bar.updatesEnabled());
}

}  // namespace
}  // namespace zn

namespace zn {
namespace {

// Keeps the look of the last button drawn.
class TLookRecorder : public TReleaseObj, public IBtnDrawer {
 public:
  // The drawing methods are empty and this one returns false; DrawButton alone keeps its
  // arguments, the latest call replacing the one before.
  bool PaintBackground(QWidget*, QPainter&) override { return false; }
  void DrawBandBackground(QPainter&, const TRect&) override {}
  void PaintPageBackground(QPainter&, const TRect&) override {}
  void DrawGroupBox(QPainter&, const TRect&, bool, const QString&, const QFont&) override {}
  void DrawButton(QPainter&, const TRect&, const QString& caption, const TMultiStateIcon*, int32_t gap,
                  const TButtonLook& look) override {
    Caption = caption;
    Gap = gap;
    Look = look;
    ++Draws;
  }
  QString Caption;
  int32_t Gap = 0;
  TButtonLook Look;
  int Draws = 0;
};

TEST(StaticHotBtnPaintTest, DrawerGetsTheButtonsLook) {
  test::TFakeControlServices fakes;
  TRef<TLookRecorder> drawer = MakeRef<TLookRecorder>();
  // The drawer has to be set before the button is rendered, as that is when the recorder receives
  // the look.
  fakes.Drawers.SetBtnDrawer(drawer);
  QWidget form;
  auto& button = *new TStaticHotBtn(fakes.Services(), &form);
  form.show();
  button.SetToolText(TToolText{"Help", "Go", "Short", "Long", ""});
  // The tooltip joins the third and fourth texts with a bar, while the second becomes the caption
  // handed to the drawer.
  EXPECT_EQ(button.toolTip(), "Short|Long");
  // This id sets NoDownLook, but Down itself is still passed on as true.
  button.CtrlID = kNoDownFrameCtrlID;
  button.SetDown(true);
  button.HighlightCtrl(true);
  button.SetLayout(blGlyphTop);
  QImage image(25, 25, QImage::Format_ARGB32);
  // render paints during the call, so the recorder is filled when it returns. Showing the form may
  // have painted before, which is why the count is tested for more than zero and not for one.
  button.render(&image);
  ASSERT_GT(drawer->Draws, 0);
  EXPECT_EQ(drawer->Caption, "Go");
  EXPECT_EQ(drawer->Gap, 4);
  EXPECT_TRUE(drawer->Look.Down);
  EXPECT_TRUE(drawer->Look.NoDownLook);
  EXPECT_TRUE(drawer->Look.Highlight);
  EXPECT_TRUE(drawer->Look.Hot) << "a highlighted button looks hot";
  EXPECT_TRUE(drawer->Look.Flat);
  EXPECT_TRUE(drawer->Look.CentreIcon);
  EXPECT_TRUE(drawer->Look.Vertical);
  EXPECT_EQ(button.GetToolText().Name, "Help");
}

TEST(HotButtonFaceTest, HotButtonWithoutAHotPictureKeepsItsPicture) {
  struct TFace {
    void Render(QPainter&, const TRect&, int32_t, int32_t iconNo, int32_t, int32_t, const TImageList*,
                const QString&) {
      Icon = iconNo;
    }
    // Neither of the two icon numbers used below, so a handler that was not called cannot pass.
    int32_t Icon = -5;
  } face;
  test::TFakeControlServices fakes;
  QWidget form;
  auto& button = *new ThotButton(fakes.Services(), &form);
  form.show();
  button.SetIconIndex(2);
  // Bound to the local face, which is declared before the form and so outlives the button that
  // calls it.
  button.OnRenderFace = THotFaceEvent::Bind<&TFace::Render>(&face);
  button.SetHighlighted(true);  // paints as hot
  QImage image(23, 22, QImage::Format_ARGB32);
  button.render(&image);
  EXPECT_EQ(face.Icon, 2);
  button.SetHotIconIndex(5);
  // The handler learns the icon while painting, so the new hot icon is seen after another render:
  // 5 in place of the fallback 2.
  button.render(&image);
  EXPECT_EQ(face.Icon, 5);
}

}  // namespace
}  // namespace zn
