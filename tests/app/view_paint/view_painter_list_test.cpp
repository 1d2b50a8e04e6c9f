/*
 * Checks what a view paints and in which order. ViewPaintStages gives the order of the stages, and
 * ViewPainterList turns the view's state and the draw quality into painters that are each bound to
 * their stages. Describe writes such a list as short words, so that a table can compare whole
 * lists. The last test runs the painters on a real bitmap to check the read lock and the frosting
 * of the master page. The document lock and the frost level are global, so the fixture sets up the
 * one and restores the other.
 */
#include "app/view_paint/view_painter_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/selection/selection_fixture.h"
#include "app/view_paint/view_painters.h"
#include "drawing/drawable.h"
#include "drawing/draw_surface32.h"
#include "drawing/generic_painters.h"
#include "foundation/document_lock.h"

namespace zn::test {
namespace {

// An object that draws by counting and by noting whether the document's
// read lock was held.
class TDrawnLink final : public TNamedLink, public IDrawable {
 public:
  using TNamedLink::TNamedLink;
  void Draw(TDrawSurface&) override {
    ++Draws;
    // Asks for the read depth of the drawing thread itself, so a lock held by another thread would
    // not count.
    LockedWhileDrawn = DocumentLock().ThreadReadDepth() > 0;
  }
  int32_t Draws = 0;
  bool LockedWhileDrawn = false;
};

class ViewPaintFixture : public SelectionFixture {
 protected:
  void SetUp() override {
    SelectionFixture::SetUp();
    // Has to come before the state takes the lock's address below.
    CreateDocumentLock();
    // The second page, so its index is 1, the number ShowMaster writes.
    master = doc->AddPage({210, 297});
    Drawn("A", page);
    Drawn("B", page);
    Drawn("M", master);
    state.PageLink = page;
    state.PageRect = {0, 0, 210, 297};
    state.GridSpacing = {5, 5};
    state.ShowGrid = true;
    state.Lock = &DocumentLock();
  }
  // The base fixture is torn down while the document lock still exists, and the lock is freed
  // last. The frost level goes back to 1 for the tests that follow.
  void TearDown() override {
    SetFrostLevel(1);
    SelectionFixture::TearDown();
    FreeDocumentLock();
  }
  // The parent takes over the new object, so the returned pointer is borrowed from the tree.
  TDrawnLink* Drawn(const std::string& name, TZnLink* parent) {
    auto* link = new TDrawnLink(name, 300);
    parent->AddChild(link, -1, false);
    return link;
  }
  // The index is written in both cases, so the flag alone decides whether the master shows.
  void ShowMaster(bool on) {
    page->PageData->Size.SetBool(kPageShowMasterSlot, on);
    page->PageData->Size.SetInt(kPageMasterIndexSlot, 1);
  }
  // One word per painter: its kind (or the name of what it draws) and stage.
  std::vector<std::string> Describe(TDrawQuality quality) const {
    std::vector<std::string> words;
    // Tries the known painter types in turn. A painter of an unknown kind becomes "?", which makes
    // the comparison fail instead of passing unseen.
    for (const TRef<IStagePainter>& painter : ViewPainterList(state, quality)) {
      if (auto* p = dynamic_cast<TPainter_Background32*>(painter.get()))
        words.push_back("background@" + std::to_string(p->Stage));
      else if (auto* f = dynamic_cast<TPainter_MediaFrame*>(painter.get()))
        words.push_back("frame@" + std::to_string(f->FillStage) + "/" + std::to_string(f->OutlineStage));
      else if (auto* g = dynamic_cast<TPainter_Grid32*>(painter.get()))
        words.push_back("grid@" + std::to_string(g->Stage));
      else if (auto* d = dynamic_cast<TPainter_Generic_Drawable*>(painter.get()))
        words.push_back(NameOf(d->Drawable.get()) + "@" + std::to_string(d->Stage));
      else
        words.push_back("?");
    }
    return words;
  }
  std::string NameOf(IDrawable* drawable) const {
    if (auto* named = dynamic_cast<TNamedLink*>(drawable)) return named->Name;
    // Pages are not named links, so they are recognised by comparing their drawing interface with
    // the one asked for.
    if (drawable == Supports<IDrawable>(page).get()) return "page";
    if (drawable == Supports<IDrawable>(master).get()) return "master";
    return "?";
  }

  TViewPaintState state;
  TznPageObj* master = nullptr;
};

using Words = std::vector<std::string>;

TEST_F(ViewPaintFixture, StagesRunInTheirFixedOrderAndNoneWhileDestroying) {
  // The grid runs after the media frame and before both pages, so page objects are painted over
  // it.
  EXPECT_EQ(ViewPaintStages(state), (TPaintStageArray{psBackground, psMediaFrame, psGridLayer, psMediaBorder,
                                                      psMasterPage, psCurrentPage, psGuideLayer, psTopLayer}));
  // A view that is being destroyed gets neither stages nor painters, even with its page still set.
  state.Destroying = true;
  EXPECT_TRUE(ViewPaintStages(state).empty());
  EXPECT_TRUE(ViewPainterList(state, dqNormal).empty());
}

TEST_F(ViewPaintFixture, PainterOrderTable) {
  // The number in a word is the value of the stage, not its place: "master@5" stands before
  // "grid@4" in the list, but the stage order decides what is painted first. Realtime quality
  // leaves out the objects, the page fill and the master, while draft keeps the objects. The grid
  // goes only when it is hidden or both spacings are 0, so (5, 0) still has one.
  struct Case {
    const char* what;
    bool border, master, grid;
    TPoint2D spacing;
    bool pageFill;
    TDrawQuality quality;
    Words want;
  };
  const Case cases[] = {
      {"everything", true, true, true, {5, 5}, true, dqNormal,
       {"background@2", "frame@3/8", "page@3", "master@5", "M@5", "grid@4", "A@6", "B@6"}},
      {"realtime: no objects, page fill or master", true, true, true, {5, 5}, true, dqRealtime,
       {"background@2", "frame@3/8", "grid@4"}},
      {"frame off", false, false, true, {5, 5}, true, dqNormal, {"background@2", "page@3", "grid@4", "A@6", "B@6"}},
      {"spacing (0, 0)", true, false, true, {0, 0}, true, dqNormal,
       {"background@2", "frame@3/8", "page@3", "A@6", "B@6"}},
      {"spacing (5, 0) keeps the grid", true, false, true, {5, 0}, false, dqDraft,
       {"background@2", "frame@3/8", "grid@4", "A@6", "B@6"}},
      {"grid hidden", true, false, false, {5, 5}, false, dqHighQuality, {"background@2", "frame@3/8", "A@6", "B@6"}},
  };
  for (const Case& c : cases) {
    // Page and state carry over from one case to the next, so each round sets all of them again.
    page->PageData->Size.SetBool(kPageBorderSlot, c.border);
    ShowMaster(c.master);
    state.ShowGrid = c.grid;
    state.GridSpacing = c.spacing;
    state.DrawPageFill = c.pageFill;
    EXPECT_EQ(Describe(c.quality), c.want) << c.what;
  }
}

TEST_F(ViewPaintFixture, APageThatIsItsOwnMasterOrAnInvalidRectDrawsNeither) {
  page->PageData->Size.SetBool(kPageShowMasterSlot, true);
  // Index 0 is the page itself. Drawing it as its own master would paint its objects twice.
  page->PageData->Size.SetInt(kPageMasterIndexSlot, 0);
  // Left and right are equal, so the rectangle has no width and there is nothing to frame.
  state.PageRect = {10, 10, 10, 20};
  state.DrawPageFill = false;
  state.ShowGrid = false;
  EXPECT_EQ(Describe(dqNormal), (Words{"background@2", "A@6", "B@6"}));
}

TEST_F(ViewPaintFixture, ObjectsDrawInsideTheReadLockAndTheMasterPageIsFrostedOnce) {
  ShowMaster(true);
  // Gives the master a second object, so that frosting once per object instead of once per page
  // would show in the pixel.
  auto* second = Drawn("N", master);
  const TRef<IMatrix> m = AffineToIMatrix({0, 0, 1, 0, 0, 1});
  TDrawSurface32 surface(20, 20, nullptr, nullptr, m.get());
  surface.Bitmap->Clear(0xFF000000);
  for (const TRef<IStagePainter>& painter : ViewPainterList(state, dqNormal))
    for (TPaintStage stage : {psMasterPage, psCurrentPage}) painter->PaintStage(surface, stage);
  // Each painter is called for two stages and draws only in its own, so the object is drawn once.
  EXPECT_EQ(second->Draws, 1);
  EXPECT_TRUE(second->LockedWhileDrawn);
  // The lock taken for drawing is given back afterwards, or the depth would stay above 0.
  EXPECT_EQ(DocumentLock().ThreadReadDepth(), 0);
  // Black lightened once at level 1 gives mid grey, not a lighter one.
  const TColor32 frosted = surface.Bitmap->Pixel(5, 15);
  SetFrostLevel(0);
  TDrawSurface32 plain(20, 20, nullptr, nullptr, m.get());
  plain.Bitmap->Clear(0xFF000000);
  // A painter without a drawable adds just the frosting of the master stage, which gives the
  // colour to expect from a single pass.
  auto once = MakeRef<TPainter_Generic_Drawable>(psMasterPage, nullptr);
  // Level 1 must be set before the painting, so that this surface is frosted as strongly as the
  // first one.
  SetFrostLevel(1);
  once->PaintStage(plain, psMasterPage);
  EXPECT_EQ(frosted, plain.Bitmap->Pixel(5, 15));
}

}  // namespace
}  // namespace zn::test
