// The curve frames' settings are tool controls of the frame owner id: a
// user's edit is a command that passes the recording stage and reaches the
// frame's model, and the recorded command played back into a fresh frame
// lands the same way.
#include <QAbstractButton>
#include <QTest>
#include <functional>
#include <variant>

#include <gtest/gtest.h>

#include "controls/curve_frames/curve_frame_fixture.h"
#include "controls/curve_frames/engrave_fill_frame.h"
#include "controls/curve_frames/outline_contour_frame.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
#include "foundation/data/data_values.h"
#include "support/command_road.h"

namespace zn::test {
namespace {

// Click the control, type a number into it, or pick a list entry by index.
struct TFrameClick {};
using TFrameInput = std::variant<TFrameClick, double, int32_t>;

class FrameSettingsRoad : public CurveFrameFixture {
 protected:
  using TMaker = std::function<TCurvePreviewFrame*(FrameSettingsRoad&)>;

  struct TFrameEditRow {
    const char* Setting;
    TMaker Make;
    int32_t PropertyID;
    // The control's id when it is not the property id.
    int32_t CtrlID;
    TFrameInput Input;
    double Expected;
  };

  template <class T>
  static TCurvePreviewFrame* Frame(FrameSettingsRoad& test) {
    return test.MakeFrame<T>();
  }
  // The outline frame with a relative distance of 10 %, for its "Reset".
  static TCurvePreviewFrame* OutlineAtTenPercent(FrameSettingsRoad& test) {
    TCurvePreviewFrame* frame = test.MakeFrame<TOutlineContourFrame>();
    EXPECT_TRUE(frame->SetData(TDataFloat(kOutlineRelative, 0.1f)));
    return frame;
  }

  static double ValueOf(const TCurvePreviewFrame& frame, int32_t propertyID) {
    return NumberOf(frame.GetData(propertyID).get()).value_or(-1);
  }

  static IToolCtrl* Control(TCurvePreviewFrame& frame, int32_t ctrlID) {
    for (QWidget* child : frame.findChildren<QWidget*>())
      if (auto* control = dynamic_cast<IToolCtrl*>(child); control && control->GetCtrlInfo().CtrlID == ctrlID)
        return control;
    return nullptr;
  }

  static void EditAsUser(IToolCtrl* control, const TFrameInput& input) {
    if (auto* button = dynamic_cast<QAbstractButton*>(control)) {
      button->click();
    } else if (auto* list = dynamic_cast<TComboboxCtrl*>(control)) {
      list->Commit(std::get<int32_t>(input));
    } else if (auto* number = dynamic_cast<TSpinEditCtrl*>(control)) {
      number->selectAll();
      QTest::keyClicks(number, QString::number(std::get<double>(input)));
      ASSERT_TRUE(number->Enter());
    } else {
      FAIL() << "no way to edit this control";
    }
  }

  void SetUp() override {
    CurveFrameFixture::SetUp();
    TInterfaceList list;
    list.emplace_back(static_cast<IznLinkObj*>(AddRects({{0, 0, 100, 50}})));
    doc->Selection->SetList(list);
  }

  TCommandRoad road;
};

TEST_F(FrameSettingsRoad, AnEditIsRecordedAndPlayedBack) {
  const TFrameEditRow rows[] = {
      // Shown in per cent, kept as a fraction.
      {"outline relative distance", Frame<TOutlineContourFrame>, kOutlineRelative, -1, 25.0, 0.25},
      // The corner styles count from 1.
      {"outline corner style", Frame<TOutlineContourFrame>, kOutlineCornerStyle, -1, int32_t{1}, 2.0},
      {"outline keep holes", Frame<TOutlineContourFrame>, kOutlineKeepHoles, -1, TFrameClick{}, 0.0},
      {"outline reset", OutlineAtTenPercent, kOutlineRelative, kOutlineReset, TFrameClick{}, 0.0},
      {"engrave tool diameter", Frame<TEngraveFillFrame>, kEngraveToolDiameter, -1, 1.5, 1.5},
      // "No Fill" is the last entry and stands for 0.
      {"engrave fill type", Frame<TEngraveFillFrame>, kEngraveFillType, -1, int32_t{3}, 0.0},
      {"engrave cleanup flange", Frame<TEngraveFillFrame>, kEngraveCleanupFlange, -1, TFrameClick{}, 1.0},
  };
  for (const TFrameEditRow& row : rows) {
    SCOPED_TRACE(row.Setting);
    road.Recorded.clear();
    const int32_t ctrlID = row.CtrlID > 0 ? row.CtrlID : row.PropertyID;
    {
      std::unique_ptr<TCurvePreviewFrame> frame(row.Make(*this));
      ASSERT_NE(ValueOf(*frame, row.PropertyID), row.Expected) << "the edit changes the value";
      IToolCtrl* control = Control(*frame, ctrlID);
      ASSERT_NE(control, nullptr);
      EditAsUser(control, row.Input);
      EXPECT_DOUBLE_EQ(ValueOf(*frame, row.PropertyID), row.Expected);
      ASSERT_EQ(road.Recorded.size(), 1u);
      EXPECT_EQ(road.Recorded.front()->GetOwnerID(), kImageEditFrameOwnerID);
      EXPECT_EQ(road.Recorded.front()->GetCtrlID(), ctrlID);
    }
    const TRef<IUserCmd> edit = road.Recorded.front();
    std::unique_ptr<TCurvePreviewFrame> replay(row.Make(*this));
    road.StartPlayback();
    if (auto* played = dynamic_cast<ISimulateCtrl*>(Control(*replay, ctrlID))) played->SimulateCmd(edit.get());
    road.Play(edit.get());
    road.EndPlayback();
    EXPECT_DOUBLE_EQ(ValueOf(*replay, row.PropertyID), row.Expected);
  }
}

TEST_F(FrameSettingsRoad, AutoVectorizeAndSolidColorAreOfferedOnlyWhenTheyApply) {
  auto* frame = MakeFrame<TOutlineContourFrame>();
  auto* autoVectorize = dynamic_cast<QWidget*>(Control(*frame, kOutlineAutoVectorize));
  auto* solidColor = frame->findChild<QWidget*>("SolidColor");
  ASSERT_NE(autoVectorize, nullptr);
  ASSERT_NE(solidColor, nullptr);
  EXPECT_FALSE(autoVectorize->isEnabled());
  EXPECT_FALSE(solidColor->isEnabled());
  ASSERT_TRUE(frame->SetData(TDataBool(kOutlineTraceEffects, true)));
  ASSERT_TRUE(frame->SetData(TDataBool(kOutlineCutColor, false)));
  EXPECT_TRUE(autoVectorize->isEnabled());
  EXPECT_TRUE(solidColor->isEnabled());
}

}  // namespace
}  // namespace zn::test
