/*
 * Builds edit panels with fake tool controls and follows them from creation to destruction. Create
 * binds the controls to an owner and a tool and registers the frame as a property provider;
 * UpdateControls then fetches values from the frame, another provider or the published ones;
 * Destroy takes the registration back. Further tests find controls by id for playback, and check
 * list painters and nested frames. The property oracle is shared by the frames, so owner ids such
 * as 7 and 9 decide who answers.
 */
#include "controls/core/edit_ctrl_frame.h"

#include <QTabWidget>
#include <gtest/gtest.h>

#include "controls/core/control_fakes.h"
#include "controls/core/demo_ctrl.h"
#include "controls/core/static_edit_ctrl.h"
#include "controls/core/tool_host_fakes.h"

namespace zn {
namespace {

using test::TFakeToolCtrl;

// The frame serves this property as 700 while the oracle publishes it as 5, so the number a
// control shows tells where it came from.
constexpr int32_t kOwnProp = 77;
constexpr int32_t kPublishedProp = 100205;

class TLines final : public IDebugOutput {
 public:
  void WriteLine(std::string_view line) override { Lines.emplace_back(line); }
  std::vector<std::string> Lines;
};

// A panel with one control of the given owner id, that serves one property
// of its own and records its hooks.
class TTestFrame : public TEditCtrlFrame {
 public:
  TTestFrame(const TToolHostServices& services, int32_t ownerID, TRef<ITool> tool, IDebugOutput& output,
             int32_t controlOwner = -1, std::vector<std::string>* log = nullptr)
      : TEditCtrlFrame(services, ownerID, std::move(tool), output), log_(log) {
    // The tool id of -1 marks the control as not yet bound, which the log relies on. The control
    // is a child of the frame and has the control id 5.
    Control = new TFakeToolCtrl(this, TCtrlInfo{controlOwner, kOwnProp, -1, 5});
  }
  std::unique_ptr<TData> GetData(int32_t id) override {
    // For other ids the frame has no value and returns null.
    return id == kOwnProp ? std::make_unique<TDataInt>(id, 700) : nullptr;
  }
  bool SetData(const TData* data) override {
    Stored.push_back(data->ID);
    return true;
  }
  void PrepareFrame() override { Log("prepare"); }
  void InitFrame() override { Log("init"); }
  void DoneFrame() override { Log("done"); }

  TFakeToolCtrl* Control;
  std::vector<int32_t> Stored;

 private:
  // Notes the state at the moment of the hook: whether the control already has a tool id, and
  // whether a provider is registered for this owner.
  void Log(const std::string& step) {
    if (!log_) return;
    log_->push_back(step + (Control->Info.ToolID == -1 ? " unbound" : " bound") +
                    (PropertyOrical().GetProvider(OwnerID()) ? " registered" : ""));
  }
  std::vector<std::string>* log_;
};

// Answers one property for the oracle.
class TProvider : public TInterfacedObj, public IPropQuery {
 public:
  // Returns 11 for whatever id is asked, so a shown 11 points to this provider.
  std::unique_ptr<TData> GetData(int32_t id) override { return std::make_unique<TDataInt>(id, 11); }
  bool SetData(const TData*) override { return false; }
  void SetDataList(const TDataList*) override {}
};

class EditCtrlFrameTest : public testing::Test {
 protected:
  TTestFrame* Make(int32_t ownerID, int32_t controlOwner = -1, TRef<ITool> tool = nullptr,
                   std::vector<std::string>* log = nullptr) {
    // Frames are made through Create, which runs the steps around the constructor, and are ended
    // with Destroy. The frame keeps using the host and the output, so both live in the fixture.
    return TEditCtrlFrame::Create<TTestFrame>(host_.Services(), ownerID, std::move(tool), lines_, controlOwner, log);
  }

  test::TOracleScope oracle_{{kOwnProp, 5}, {kPublishedProp, 21}};
  test::TFakeHostServices host_;
  TLines lines_;
};

TEST_F(EditCtrlFrameTest, CreationAndDestructionRunTheirStepsInOrder) {
  std::vector<std::string> log;
  TTestFrame* frame = Make(7, -1, nullptr, &log);
  EXPECT_EQ(lines_.Lines, std::vector<std::string>{"dlg create"});
  EXPECT_EQ(frame->size(), QSize(233, 278));
  frame->Destroy();
  // PrepareFrame runs before binding and registration, InitFrame after both. DoneFrame still finds
  // the frame registered, so it can use its values; the registration is gone once Destroy returns.
  EXPECT_EQ(log, (std::vector<std::string>{"prepare unbound", "init bound registered", "done bound registered"}));
  EXPECT_EQ(lines_.Lines, (std::vector<std::string>{"dlg create", "Dlg destroy"}));
  EXPECT_EQ(PropertyOrical().GetProvider(7), nullptr);
}

TEST_F(EditCtrlFrameTest, OwnerIdsBindAndChooseWhereValuesComeFrom) {
  PropertyOrical().RegisterProvider(7, MakeRef<TProvider>().get());
  struct TCase {
    int32_t FrameOwner;
    int32_t ControlOwner;
    int32_t BoundOwner;
    std::optional<int32_t> Shown;
  };
  // 700: the frame's own value (any non-zero owner id the control shares with
  // the frame); 11: provider 7's; 5: the published value.
  const TCase cases[] = {
      {7, 7, 7, 700}, {0, 7, 7, 11}, {7, -1, 7, 700}, {0, -1, 0, 5}, {-1, -1, -1, 700}, {-1, 0, 0, 5},
  };
  for (const TCase& c : cases) {
    // Registered anew in each pass, because a frame with owner 7 takes this place and leaves it
    // empty when destroyed.
    PropertyOrical().RegisterProvider(7, MakeRef<TProvider>().get());
    // The deleter calls Destroy, so the frame is closed at the end of each pass, before the next
    // one registers its provider.
    std::unique_ptr<TTestFrame, void (*)(TTestFrame*)> frame(Make(c.FrameOwner, c.ControlOwner),
                                                             [](TTestFrame* f) { f->Destroy(); });
    const std::string label = "frame " + std::to_string(c.FrameOwner) + " control " + std::to_string(c.ControlOwner);
    EXPECT_EQ(frame->Control->Info.OwnerID, c.BoundOwner) << label;
    frame->UpdateControls();
    EXPECT_EQ(frame->Control->LastShown(), c.Shown) << label;
  }
}

TEST_F(EditCtrlFrameTest, TheRegisteredFrameAnswersTheOracleUntilItCloses) {
  TTestFrame* frame = Make(7);
  auto value = PropertyOrical().GetPropValue(7, kOwnProp);
  int32_t number = 0;
  ASSERT_TRUE(value && value->GetInt(number));
  // The frame's 700 wins over the published 5 as long as it is registered for owner 7.
  EXPECT_EQ(number, 700);
  TDataList list;
  list.Add(std::make_unique<TDataInt>(1, 1));
  list.Add(std::make_unique<TDataInt>(2, 2));
  // A list sent to the provider reaches the frame as one SetData call for each item, in list
  // order.
  PropertyOrical().GetProvider(7)->SetDataList(&list);
  EXPECT_EQ(frame->Stored, (std::vector<int32_t>{1, 2}));

  // This reference outlives the registration. After closing it must answer null instead of calling
  // into the frame.
  TRef<IPropQuery> kept = PropertyOrical().GetProvider(7);
  frame->CloseFrame();
  // Closing a second time must do no harm. Closing doesn't replace Destroy, which still follows
  // below.
  frame->CloseFrame();
  EXPECT_TRUE(frame->Closed());
  EXPECT_EQ(PropertyOrical().GetProvider(7), nullptr);
  EXPECT_EQ(kept->GetData(kOwnProp), nullptr) << "a kept link no longer reaches the frame";
  frame->Destroy();
}

TEST_F(EditCtrlFrameTest, ClearedGuiFlagDisablesEveryControl) {
  host_.Flags = 0;
  TTestFrame* frame = Make(7);
  frame->UpdateControls();
  // The control is updated exactly once, with no value, which is how a disabled control shows up
  // in the record.
  EXPECT_EQ(frame->Control->Shown, (std::vector<std::optional<int32_t>>{std::nullopt}));
  frame->Destroy();
}

// Binding to a real tool's id is tested with the control factories.
TEST_F(EditCtrlFrameTest, WithoutAToolControlsBindToToolZero) {
  TTestFrame* frame = Make(7);
  // Binding replaces the -1 with 0 when there is no tool; the property and control ids stay as
  // they were.
  EXPECT_EQ(frame->Control->Info.ToolID, 0);
  EXPECT_EQ(frame->Control->Info.PropertyID, kOwnProp);
  EXPECT_EQ(frame->Control->Info.CtrlID, 5);
  frame->Destroy();
}

TEST_F(EditCtrlFrameTest, PlaybackRequestsReachTheControlById) {
  TTestFrame* frame = Make(7);
  // 0 and -1 both stand for the frame itself, 5 is its control, and an unknown id gives null.
  EXPECT_EQ(frame->GetCtrl(0), frame);
  EXPECT_EQ(frame->GetCtrl(-1), frame);
  EXPECT_EQ(frame->GetCtrl(5), frame->Control);
  EXPECT_EQ(frame->GetCtrl(6), nullptr);
  EXPECT_TRUE(frame->DisplayCtrl(5, nullptr).Shown);
  EXPECT_FALSE(frame->DisplayCtrl(6, nullptr).Shown);
  frame->HighlightCtrl(5, true);
  EXPECT_TRUE(frame->Control->Highlighted);
  frame->UnDisplayCtrl(5);
  EXPECT_FALSE(frame->Control->Highlighted);
  TRef<IUserCmd> cmd = MakeControlCmd(TCtrlInfo{7, kOwnProp, 0, 5}, nullptr, ctBtn);
  frame->SimulateCmd(cmd.get());
  TRef<IUserCmd> other = MakeControlCmd(TCtrlInfo{7, kOwnProp, 0, 6}, nullptr, ctBtn);
  frame->SimulateCmd(other.get());
  // Two commands were sent, but the one for control 6 finds no control and is dropped, so just one
  // is recorded.
  EXPECT_EQ(frame->Control->Played.size(), 1u);
  frame->Destroy();
}

TEST_F(EditCtrlFrameTest, ControlRectangleSwitchesToItsTabOrFails) {
  TTestFrame* frame = Make(7);
  auto* tabs = new QTabWidget(frame);
  tabs->setGeometry(0, 0, 200, 200);
  tabs->addTab(new QWidget, "first");
  auto* second = new QWidget;
  tabs->addTab(second, "second");
  // Added after Create has done its binding, so it brings its owner and tool ids with it.
  auto* onTab = new TFakeToolCtrl(second, TCtrlInfo{7, 1, 0, 9});
  onTab->move(10, 20);
  auto* demo = new TDemoCtrl(frame);
  demo->CtrlID = 10;
  // The rectangle is given only for a visible control, and a child can't be visible before its
  // window is shown.
  frame->show();
  ASSERT_EQ(tabs->currentIndex(), 0);

  TRect rect{1, 2, 3, 4};
  // Control 9 sits on the second tab while the first is open, so the call has to switch tabs
  // before it can measure. The result is in screen coordinates, 40 x 21 from the control's top
  // left.
  ASSERT_TRUE(frame->GetCtrlRect(9, rect));
  EXPECT_EQ(tabs->currentWidget(), second);
  const QPoint topLeft = onTab->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(rect, (TRect{topLeft.x(), topLeft.y(), topLeft.x() + 40, topLeft.y() + 21}));

  TRect untouched{1, 2, 3, 4};
  EXPECT_FALSE(frame->GetCtrlRect(10, untouched)) << "a control that is no widget has no rectangle";
  EXPECT_FALSE(frame->GetCtrlRect(11, untouched));
  onTab->hide();
  EXPECT_FALSE(frame->GetCtrlRect(9, untouched));
  // The failed calls must leave the caller's rectangle as it was.
  EXPECT_EQ(untouched, (TRect{1, 2, 3, 4}));
  frame->Destroy();
}

// A list control that shows the painter registered under content id 300.
class TListCtrl : public TFakeToolCtrl, public IPainterClient {
 public:
  using TFakeToolCtrl::TFakeToolCtrl;
  int32_t GetContentID() override { return 300; }
  TRef<IDynamicPainter> GetPainter() override { return Painter; }
  void SetPainter(TRef<IDynamicPainter> painter) override { Painter = std::move(painter); }
  TRef<IDynamicPainter> Painter;
};

class TListFrame : public TEditCtrlFrame {
 public:
  TListFrame(const TToolHostServices& services, IDebugOutput& output) : TEditCtrlFrame(services, 0, nullptr, output) {
    List = new TListCtrl(this);
  }
  TListCtrl* List;
};

TEST_F(EditCtrlFrameTest, ListControlsGetThePainterOfTheirContentId) {
  const auto painter = MakeRef<TBaseDynamicPainter>(nullptr);
  std::vector<int32_t> asked;
  TToolHostServices services = host_.Services();
  services.Painter = [&](int32_t id) {
    asked.push_back(id);
    // For ids other than 300 the lookup gives null, so a wrong content id would leave the list
    // without a painter.
    return id == 300 ? TRef<IDynamicPainter>(painter) : nullptr;
  };
  TListFrame* frame = TEditCtrlFrame::Create<TListFrame>(services, lines_);
  // The lookup runs during Create, once for the one list control.
  EXPECT_EQ(asked, std::vector<int32_t>{300});
  EXPECT_EQ(frame->List->Painter.get(), static_cast<IDynamicPainter*>(painter.get()));
  frame->Destroy();
  TListFrame* without = TEditCtrlFrame::Create<TListFrame>(host_.Services(), lines_);
  EXPECT_EQ(without->List->Painter, nullptr) << "no painter lookup installed";
  without->Destroy();
}

// An outer panel with a row and a nested frame that has a control and a row
// of its own.
class TNestingFrame : public TTestFrame {
 public:
  TNestingFrame(const TToolHostServices& services, IDebugOutput& output, const TControlServices& controls)
      : TTestFrame(services, 7, nullptr, output) {
    Row = new TStaticEditCtrl(controls, this);
    Row->PropertyID = 1;
    Row->CtrlID = 21;
    // The nested frame is created completely, with its own binding and registration as owner 9,
    // while the outer one is still in its constructor. Its empty host services install no editor
    // hook, so editors in its row can come only from the outer frame.
    Inner = TEditCtrlFrame::Create<TTestFrame>(TToolHostServices{}, 9, nullptr, output);
    // Added after the nested frame was bound, so that frame doesn't bind it and its owner id stays
    // -1.
    InnerRow = new TStaticEditCtrl(controls, Inner);
    InnerRow->PropertyID = 2;
    InnerRow->CtrlID = 22;
    // From here on the nested frame belongs to the outer one's widget tree and is destroyed with
    // it.
    Inner->setParent(this);
  }
  TStaticEditCtrl* Row;
  TTestFrame* Inner;
  TStaticEditCtrl* InnerRow;
};

TEST_F(EditCtrlFrameTest, NestedFramesKeepTheirControlsButTheirRowsGetEditors) {
  std::vector<int32_t> hookedRows;
  TToolHostServices services = host_.Services();
  services.CustomEditor = [&](const TCtrlInfo& info, int32_t, int32_t) -> QWidget* {
    hookedRows.push_back(info.PropertyID);
    return new TFakeToolCtrl(nullptr);
  };
  test::TFakeControlServices controls;
  auto* outer = TEditCtrlFrame::Create<TNestingFrame>(services, lines_, controls.Services());

  EXPECT_EQ(outer->Inner->Control->Info.OwnerID, 9) << "bound by the nested frame only";
  EXPECT_EQ(outer->InnerRow->OwnerID, -1) << "the outer frame does not bind the nested frame's row";
  EXPECT_EQ(outer->Row->OwnerID, 7);
  EXPECT_EQ(outer->GetToolControls().size(), 2u) << "its own control and row";
  EXPECT_EQ(outer->FindCtrl(5), outer->Control);
  EXPECT_EQ(outer->FindCtrl(22), nullptr);
  // The editor hook is asked for both rows, the nested one included, although binding and lookup
  // by id stop at the nested frame.
  EXPECT_EQ(hookedRows, (std::vector<int32_t>{1, 2}));
  EXPECT_NE(outer->Row->EditCtrl(), nullptr);
  EXPECT_NE(outer->InnerRow->EditCtrl(), nullptr);
  // Emptied first, so that an entry found afterwards could come only from the outer frame's
  // update.
  outer->Inner->Control->Shown.clear();
  outer->UpdateControls();
  EXPECT_TRUE(outer->Inner->Control->Shown.empty()) << "not updated by the outer frame";
  outer->Destroy();
  EXPECT_EQ(PropertyOrical().GetProvider(9), nullptr) << "the nested frame went with it";
}

}  // namespace
}  // namespace zn
