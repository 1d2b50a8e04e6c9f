#include "app/view_paint/view_painter_list.h"

#include <optional>
#include <random>

#include "app/view_paint/view_painters.h"
#include "document/pages/page_obj.h"
#include "drawing/generic_painters.h"
#include "foundation/document_lock.h"

namespace zn {
namespace {

// A drawable of the document, drawn inside the document's read lock so
// that no writer changes it while the worker thread reads it. At the master
// page stage only the last master painter frosts the view, so the master
// page is lightened once however many objects it holds.
class TPainter_LockedDrawable final : public TPainter_Generic_Drawable {
 public:
  TPainter_LockedDrawable(TPaintStage stage, const TRef<IDrawable>& drawable, TDocumentLock* lock)
      : TPainter_Generic_Drawable(stage, drawable), lock_(lock) {}

  void PaintStage(TDrawSurface& surface, TPaintStage stage) override {
    if (stage != Stage || !Drawable) return;
    {
      std::optional<TDocumentReadGuard> guard;
      if (lock_) guard.emplace(*lock_);
      Drawable->Draw(surface);
    }
    if (frost_) frost_->PaintStage(surface, stage);
  }
  void FrostAfterwards() { frost_ = MakeRef<TPainter_Generic_Drawable>(Stage, nullptr); }

 private:
  TDocumentLock* lock_;
  TRef<TPainter_Generic_Drawable> frost_;
};

TznPageObj* ExactPage(TZnLink* link) {
  return link && link->GetLinkClass() == &TznPageObj::LinkClass ? static_cast<TznPageObj*>(link) : nullptr;
}

bool PageSlot(TznPageObj* page, int32_t slot) { return page && page->GetPageData().Size.GetBool(slot); }

// The painter of Link's drawing, or null when it does not draw.
TPainter_LockedDrawable* AddDrawable(TStagePainterList& list, TPaintStage stage, TZnLink* link, TDocumentLock* lock) {
  const TRef<IDrawable> drawable = Supports<IDrawable>(link);
  if (!drawable) return nullptr;
  auto painter = MakeRef<TPainter_LockedDrawable>(stage, drawable, lock);
  list.push_back(painter);
  return painter.get();
}

// The painter of the last child that draws, or Last when none does.
TPainter_LockedDrawable* AddDrawableChildren(TStagePainterList& list, TPaintStage stage, TZnLink& parent,
                                             TDocumentLock* lock, TPainter_LockedDrawable* last = nullptr) {
  for (int32_t i = 0; i < parent.GetChildCount(); ++i)
    if (auto* added = AddDrawable(list, stage, parent.GetChildObj(i), lock)) last = added;
  return last;
}

TColor32 DebugFrameColour() {
  thread_local std::minstd_rand random{std::random_device{}()};
  return (static_cast<TColor32>(random()) & 0xFFFFFF) | kDebugFrameColourFloor;
}

}  // namespace

TPaintStageArray ViewPaintStages(const TViewPaintState& state) {
  if (state.Destroying) return {};
  return {psBackground,  psMediaFrame,   psGridLayer,  psMediaBorder,
          psMasterPage, psCurrentPage, psGuideLayer, psTopLayer};
}

TStagePainterList ViewPainterList(const TViewPaintState& state, TDrawQuality quality) {
  TStagePainterList list;
  if (state.Destroying) return list;
  TznPageObj* page = dynamic_cast<TznPageObj*>(state.PageLink);
  const bool detailed = quality > dqRealtime;

  list.push_back(MakeRef<TPainter_Background32>(psBackground, kViewBackgroundColour));
  if (PageSlot(page, kPageBorderSlot) && RectIsValid(state.PageRect)) {
    const TColor32 colour = state.DebugDrawing ? DebugFrameColour() : kMediaFrameColour;
    list.push_back(MakeRef<TPainter_MediaFrame>(psMediaFrame, psMediaBorder, state.PageRect, colour));
  }
  if (detailed && state.DrawPageFill)
    if (TznPageObj* exact = ExactPage(state.PageLink)) AddDrawable(list, psMediaFrame, exact, state.Lock);
  if (detailed && PageSlot(page, kPageShowMasterSlot)) {
    if (TznPageObj* master = ExactPage(page->GetMasterPage())) {
      TPainter_LockedDrawable* own = AddDrawable(list, psMasterPage, master, state.Lock);
      if (auto* last = AddDrawableChildren(list, psMasterPage, *master, state.Lock, own)) last->FrostAfterwards();
    }
  }
  if (state.ShowGrid && !(state.GridSpacing.X == 0 && state.GridSpacing.Y == 0))
    list.push_back(MakeRef<TPainter_Grid32>(psGridLayer, state.GridDots, state.GridSpacing));
  if (detailed && state.PageLink) AddDrawableChildren(list, psCurrentPage, *state.PageLink, state.Lock);
  return list;
}

}  // namespace zn
