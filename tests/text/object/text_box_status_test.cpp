// The text object in the document's update passes: its first layout, and
// the wrap shape rebuilt when the objects around it change.
#include <gtest/gtest.h>

#include "geometry/matrix_obj.h"
#include "text/object/text_box.h"
#include "text/object/text_wrap_utils.h"
#include "text/text_stream_support.h"
#include "text_object_fakes.h"

namespace zn {
namespace {

class TTestTextBox : public TznTextBox {
 public:
  using TznTextBox::LayoutDone;
};

class TextBoxStatus : public test::TextStreamTest {
 protected:
  TextBoxStatus() {
    auto stream = MakeStream(u"aa bb cc dd ee ff gg hh");
    box->SetTextStream(stream);
    TTextParam& p = box->GetTextData().Params;
    p.SetInt(kTextKindSlot, tkFrame);
    p.SetFloat(kTextFrameWidthSlot, 100);
    p.SetFloat(kTextFrameHeightSlot, 1000);
    p.SetWrapsInShape(true);
    box->_AddRef();  // the page and the test both hold it
    page->AddChild(box.get(), -1, true);
  }
  ~TextBoxStatus() override { page->ClearChildren(); }

  const TPackedCell* Cell(int32_t index) const { return box->GetTextStream()->GetChar(index)->Cell(); }

  TRef<TZnLink> page = MakeRef<TZnLink>();
  TRef<TTestTextBox> box = MakeRef<TTestTextBox>();
};

TEST_F(TextBoxStatus, FirstLayoutOnJoiningTheDocument) {
  EXPECT_EQ(Cell(1), nullptr) << "not measured yet";
  box->StatusNotify(lsAdded);
  EXPECT_TRUE(box->LayoutDone);
  ASSERT_NE(Cell(1), nullptr);
  EXPECT_GT(Cell(7)->Y, Cell(1)->Y) << "the frame wraps the lines";
  // Only once: a later pass leaves the layout as it is.
  box->GetTextData().Params.SetFloat(kTextFrameWidthSlot, 1000);
  box->StatusNotify(lsAdded);
  EXPECT_GT(Cell(7)->Y, Cell(1)->Y);
}

TEST_F(TextBoxStatus, TextFlowsAroundAnObstacleAndFollowsItsChanges) {
  box->StatusNotify(lsAdded);
  const float firstLineY = Cell(1)->Y;
  // A band across the whole frame just below the first line.
  auto* obstacle = new test::TWrapBox({0, firstLineY + 15, 100, firstLineY + 60}, wmBoxAboveBelow, 1);
  page->AddChild(obstacle, -1, true);

  EXPECT_TRUE(box->WrapShapeOutdated());
  box->StatusNotify(lsInvalidSrcLink);
  EXPECT_EQ(box->GetWrapShape(), nullptr);
  EXPECT_TRUE(box->GetStatus().Contains(lsInvalidGizmos)) << "asks for the rebuild";
  box->StatusNotify(lsInvalidGizmos);
  ASSERT_NE(box->GetWrapShape(), nullptr);
  EXPECT_FALSE(box->WrapShapeOutdated());
  // The next line moves down past the obstacle.
  EXPECT_GT(Cell(4)->Y, firstLineY + 61) << "its baseline below the grown obstacle";

  // Nothing changed: no rebuild, and a further gizmo pass repacks nothing.
  TWrapShape* shape = box->GetWrapShape();
  box->StatusNotify(lsInvalidGizmos);
  EXPECT_EQ(box->GetWrapShape(), shape);

  obstacle->Mode = wmNone;
  EXPECT_TRUE(box->WrapShapeOutdated());
  box->StatusNotify(lsInvalidSrcLink);
  box->StatusNotify(lsInvalidGizmos);
  EXPECT_FLOAT_EQ(Cell(4)->Y - Cell(1)->Y, Cell(7)->Y - Cell(4)->Y) << "lines evenly spaced again";
}

TEST_F(TextBoxStatus, WithoutTheWrapOptionNoShapeIsBuilt) {
  box->GetTextData().Params.SetWrapsInShape(false);
  page->AddChild(new test::TWrapBox({0, 0, 100, 100}, wmBoxAboveBelow, 1), -1, true);
  box->StatusNotify(lsAdded);
  EXPECT_EQ(box->GetWrapShape(), nullptr);
  EXPECT_FALSE(box->WrapShapeOutdated());
  EXPECT_FALSE(box->PrepareWrapShape());
}

TEST_F(TextBoxStatus, TransformsDropTheWrapShape) {
  box->StatusNotify(lsAdded);
  ASSERT_NE(box->GetWrapShape(), nullptr);
  const auto move = AffineToIMatrix(TAffineMatrix{5, 0, 1, 0, 0, 1});
  box->ApplyTransform(move.get(), 0);
  EXPECT_EQ(box->GetWrapShape(), nullptr);
  EXPECT_TRUE(box->WrapShapeOutdated());
}

}  // namespace
}  // namespace zn
