// The clip-art and shape-art lists of the main tool bar, in the real main
// window: an item picked from a list (by category where the library has
// them) waits in the paste mode and a click on the page puts it down, as
// one undo step that undo takes back.
#include <QTest>

#include <gtest/gtest.h>

#include "document/curve_object/zn_curve_obj.h"
#include "main_window_road.h"

namespace zn {
namespace {

constexpr int32_t kPasteMode = 5;

class ArtListsRoad : public test::TMainWindowRoad {};

TEST_F(ArtListsRoad, AnItemPickedFromAToolBarListIsPutDownOnThePageInOneStep) {
  fixture_.Install("vecpals.txt", "Resources/System/vecpals.txt");
  fixture_.Install("Clipart", "Resources/Clipart");
  ASSERT_NO_FATAL_FAILURE(Start());
  struct Case {
    int32_t PropertyID;
    const char* Category;  // empty: a list without categories
  };
  const Case cases[] = {{100133, "Signs"}, {100457, "Badges"}, {100455, ""}, {100461, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.PropertyID);
    auto* list = test::PropertyControl<TDynamicCtrl>(*form_, c.PropertyID);
    ASSERT_NE(list, nullptr) << "the tool bar's list";
    Settle();
    ASSERT_TRUE(list->isEnabled()) << "a document is open";
    TFDynamicListCatFrm* shown = test::DropDownList(*list);
    ASSERT_NE(shown, nullptr) << "the list drops down";
    if (*c.Category) {
      ASSERT_TRUE(test::ShowCategory(*shown, c.Category));
    }
    TPainterListGrid* items = shown->CatalogueGrid();
    ASSERT_GT(items->Count(), 0);
    const QPoint first = items->CellRect(0).center();
    QTest::mouseMove(items, first);
    QTest::mouseClick(items, Qt::LeftButton, {}, first);
    Settle();
    EXPECT_EQ(editor_->State().GetActiveEditModeID(), kPasteMode);

    const int32_t steps = doc_->UndoMan->GetUndoCount();
    const int32_t objects = Page()->GetChildCount();
    auto* art = dynamic_cast<TznCurveObj*>(PutDownPasted({60, 60}));
    ASSERT_NE(art, nullptr) << "a curve on the page";
    const TRect2D bounds = art->GetBounds(nullptr);
    EXPECT_TRUE(bounds.Right > bounds.Left && bounds.Bottom > bounds.Top);
    EXPECT_EQ(doc_->UndoMan->GetUndoCount(), steps + 1);
    doc_->UndoMan->Undo();
    EXPECT_EQ(Page()->GetChildCount(), objects);
  }
}

}  // namespace
}  // namespace zn
