// The clip buffer: the grid of the clipboard's first nine bundles, hot
// tracking, and pasting a bundle as one "Paste" step of the active document.
#include "controls/panels/clip_buffer_frame.h"

#include <QLabel>

#include "app/clipboard/clipboard_fixture.h"

namespace zn {
namespace {

// Bundles are copied from the source document and pasted into the target. The frame reaches them,
// and the application state, through callbacks into this fixture.
class ClipBufferTest : public test::ClipboardFixture {
 protected:
  // The frame's callbacks read the fixture's state, so the frame goes before the base class takes
  // that state down.
  void TearDown() override {
    frame_.reset();
    ClipboardFixture::TearDown();
  }
  // Count bundles, newest first, captioned "0", "1", ...
  void MakeBundles(int32_t count) {
    TznCurveObj* square = AddSquare(source, {0, 0, 10, 10}, 0);
    for (int32_t i = 0; i < count; ++i) {
      Select(source, {square});
      bundles_.push_back(CopySelectionToClipboardObject(source));
      // The caption equals the index, which lets the info label tell which bundle is hot.
      bundles_.back()->Caption = std::to_string(i);
    }
  }
  // The bundles are looked up when the callback runs, not copied here. The local source hides the
  // fixture's document of that name. A second call would replace the frame and invalidate the
  // earlier reference.
  TClipBufferFrame& Frame() {
    TSidePanelServices services;
    services.CloseFlyouts = [this] { ++closed_; };
    TClipBufferSource source;
    source.Bundles = [this] { return &bundles_; };
    source.State = [this] { return state.get(); };
    frame_.reset(TEditCtrlFrame::Create<TClipBufferFrame>(services, std::move(source), nullptr));
    return *frame_;
  }

  std::vector<TRef<TClipboardObject>> bundles_;
  std::unique_ptr<TClipBufferFrame> frame_;
  int32_t closed_ = 0;
};

TEST_F(ClipBufferTest, OnlyTheFirstNineBundlesHaveCells) {
  MakeBundles(12);
  TClipBufferFrame& frame = Frame();
  EXPECT_EQ(frame.HotIndex(), 0) << "the newest bundle starts hot";
  // Cells are 120 pixels wide and three to a row, so (245,245) is column 2 of row 2: 2 * 3 + 2 =
  // 8.
  frame.GridMouseMove(2 * 120 + 5, 2 * 120 + 5);
  EXPECT_EQ(frame.HotIndex(), 8);
  frame.grab();
  EXPECT_EQ(frame.InfoLabel()->text(), QStringLiteral("8"));
  // Bundles 9 to 11 have no cell: a click beyond the grid pastes nothing.
  frame.GridMouseUp(3 * 120 + 5, 5);
  // Row 3 would be index 9, and column 3 in the click above would wrap to index 3. Both bundles
  // exist, so the grid's bounds must reject the clicks.
  frame.GridMouseUp(5, 3 * 120 + 5);
  EXPECT_EQ(PageOf(target)->GetChildCount(), 0);
  // A click closes the fly-out even when it pastes nothing.
  EXPECT_EQ(closed_, 2);
  frame.GridMouseLeave();
  EXPECT_EQ(frame.HotIndex(), -1);
  EXPECT_TRUE(frame.InfoLabel()->text().isEmpty());
}

TEST_F(ClipBufferTest, AClickPastesThatBundleAsOneStep) {
  MakeBundles(5);
  // The last edit window belongs to the target. Making it current keeps the paste out of the
  // source document, as the next line checks.
  state->Changer().SetEditWindowByID(state->EditWindows().back()->GetWindowID());
  ASSERT_EQ(state->GetActiveDocument(), target);
  TClipBufferFrame& frame = Frame();
  frame.GridMouseUp(1 * 120 + 5, 2 * 120 + 5);  // cell 7: no bundle
  EXPECT_EQ(closed_, 1);
  EXPECT_EQ(target->UndoMan->GetUndoCount(), 0);

  frame.GridMouseUp(1 * 120 + 5, 5);  // cell 1
  EXPECT_EQ(closed_, 2);
  ASSERT_EQ(target->UndoMan->GetUndoCount(), 1);
  EXPECT_EQ(target->UndoMan->UndoList()[0]->GetCaption(), kPasteCaption);
  EXPECT_EQ(target->UndoMan->UndoList()[0]->UndoID, kClipBufferPasteUndoID);
  EXPECT_EQ(PageOf(target)->GetChildCount(), 1);
  // A single undo empties the page again, so the whole paste was one step.
  target->UndoMan->Undo();
  EXPECT_EQ(PageOf(target)->GetChildCount(), 0);
}

TEST_F(ClipBufferTest, ThePointerOverACellReachesTheGrid) {
  MakeBundles(2);
  TClipBufferFrame& frame = Frame();
  // The second point is the middle of cell 8, which has no bundle here; the grid must receive the
  // pointer there too.
  for (const QPoint cell : {QPoint(5, 5), QPoint(2 * 120 + 60, 2 * 120 + 60)}) {
    const QPoint at = frame.Grid()->mapTo(&frame, cell);
    EXPECT_EQ(frame.childAt(at), frame.Grid()) << "the frame drawn around the grid takes no press";
  }
  EXPECT_TRUE(frame.Grid()->hasMouseTracking()) << "moves without a button held reach the grid";
}

TEST_F(ClipBufferTest, WithoutADocumentNothingIsPasted) {
  MakeBundles(2);
  EXPECT_FALSE(PasteBundleIntoActivePage(nullptr, bundles_[0].get()));
  EXPECT_FALSE(PasteBundleIntoActivePage(state.get(), nullptr));
  // The state keeps company with this object by address, so the status is declared first and
  // outlives the local reference.
  TAppStatus status;
  TRef<TAppState> empty = MakeRef<TAppState>(&status);
  EXPECT_FALSE(PasteBundleIntoActivePage(empty.get(), bundles_[0].get()));
}

}  // namespace
}  // namespace zn
