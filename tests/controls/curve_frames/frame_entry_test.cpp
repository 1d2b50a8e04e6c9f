// The entry points the curve actions call: the dialog is shown modally and
// what it accepts lands on the page as one undo step; anything else leaves
// the document alone.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QTimer>

#include "controls/curve_frames/curve_frame_fixture.h"
#include "controls/curve_frames/engrave_fill_frame.h"
#include "controls/curve_frames/outline_contour_frame.h"
#include "foundation/data/data_values.h"

namespace zn::test {
namespace {

// Once the modal dialog runs, Act gets its frame of type T.
template <class T>
void WhenShown(std::function<void(T&)> act) {
  // The zero timer only queues Act; it fires inside the event loop that the modal dialog runs. So
  // WhenShown has to come before the call that shows the dialog, and Act has to close the dialog,
  // or that call does not return.
  QTimer::singleShot(0, [act] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    // The frame may sit at any depth in the dialog, and the cast picks it by its C++ type.
    for (QWidget* child : dialog->findChildren<QWidget*>())
      if (auto* frame = dynamic_cast<T*>(child)) return act(*frame);
    FAIL() << "no frame in the dialog";
  });
}

class FrameEntry : public CurveFrameFixture {
 protected:
  void SetUp() override {
    CurveFrameFixture::SetUp();
    // This rectangle is the one child the tests expect to still find alone on the page.
    Select({AddRects({{0, 0, 20, 20}})});
    services.Confirm = [](const std::string&) { return false; };
  }
  TCurveFrameServices services;
};

// Accepting is not enough: without an edit there is no outline to hand back, so the last row
// expects null just as cancelling does.
TEST_F(FrameEntry, OutlineComesBackOnlyWhenAcceptedWithAnOutline) {
  struct TCase {
    const char* Name;
    std::function<void(TOutlineContourFrame&)> Act;
    bool Made;
  } cases[] = {
      {"accepted",
       [](TOutlineContourFrame& f) {
         f.SetData(TDataFloat(kOutlineAbsolute, 1));
         f.HandleCommand(EditorCommand(kEditorAccept));
       },
       true},
      {"cancelled",
       [](TOutlineContourFrame& f) {
         f.SetData(TDataFloat(kOutlineAbsolute, 1));
         f.HandleCommand(EditorCommand(kEditorCancel));
       },
       false},
      {"accepted unchanged", [](TOutlineContourFrame& f) { f.HandleCommand(EditorCommand(kEditorAccept)); }, false},
  };
  for (const TCase& c : cases) {
    WhenShown<TOutlineContourFrame>(c.Act);
    EXPECT_EQ(RunOutlineContourFrame(*doc, nullptr, services) != nullptr, c.Made) << c.Name;
    EXPECT_EQ(page->GetChildCount(), 1) << c.Name << ": the caller places the outline";
  }
}

TEST_F(FrameEntry, EngravingFillComesBackWhenAccepted) {
  WhenShown<TEngraveFillFrame>([](TEngraveFillFrame& f) { f.HandleCommand(EditorCommand(kEditorAccept)); });
  const TRef<TCompoundGeo> paths = RunEngraveFillFrame(*doc, nullptr, services);
  ASSERT_NE(paths, nullptr);
  EXPECT_GT(paths->GetCount(), 0);
  EXPECT_EQ(page->GetChildCount(), 1);
}

TEST_F(FrameEntry, EngravingFillWithoutCurvesShowsNoDialog) {
  doc->Selection->Clear();
  bool shown = false;
  // With no dialog there is no nested event loop, so the timer is still pending when the call
  // returns. processEvents lets it fire while the captured flag is alive. Should a dialog appear
  // after all, closing it keeps the test from hanging.
  QTimer::singleShot(0, [&shown] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      shown = true;
      dialog->close();
    }
  });
  EXPECT_EQ(RunEngraveFillFrame(*doc, nullptr, services), nullptr);
  QApplication::processEvents();
  EXPECT_FALSE(shown);
  EXPECT_EQ(page->GetChildCount(), 1);
}

}  // namespace
}  // namespace zn::test
