/*
 * Refuses a drop by item kind and position before searching for ancestors, and reduces the preview
 * protocol to a flag, with data steps that do nothing until a derived class overrides them.
 */
#include "drawing/shapes/preview_state.h"

#include "drawing/link_tree_utils.h"

namespace zn {

namespace {

// Object kinds that the drop rules know.
constexpr int32_t kPageKind = 3;
constexpr int32_t kGuideKind = 112;

// Drop positions beside the target link.
constexpr uint8_t kDropAbove = 1;
constexpr uint8_t kDropBelow = 3;

}  // namespace

const TLinkClass TznPreviewState::LinkClass{"TznPreviewState", &TZnPersistant::LinkClass,
                                            NewLinkOf<TznPreviewState>};

bool TznPreviewState::CanDrag() const { return true; }

bool TznPreviewState::CanDrop(const TInterfaceList& items, uint8_t mode, bool) const {
  // The first link's kind stands for the whole list here; a result of 0 or less refuses the drop.
  const int32_t kind = GetFirstLinkKind(items);
  if (kind <= 0 || kind == kPageKind) return false;
  if (mode != kDropAbove && mode != kDropBelow) return false;
  // Guides stay directly on a page.
  const TZnLink* parent = GetParentLink();
  // Items dropped beside this link become its siblings, so the parent's kind counts, not this
  // link's own; without a parent the test passes.
  if (kind == kGuideKind && parent && parent->GetObjKind() != kPageKind) return false;
  return !ListHoldsAncestorOf(items, const_cast<TznPreviewState*>(this));
}

void TznPreviewState::BeginPreview() { InPreview = true; }

void TznPreviewState::EndPreview() { InPreview = false; }

void TznPreviewState::PreviewUpdated(bool) {}

void TznPreviewState::ApplyPreviewData(TPreviewData*, bool) {}

TRef<TPreviewData> TznPreviewState::CreatePreviewData() { return nullptr; }

void TznPreviewState::CommitPreview() {}

}  // namespace zn
