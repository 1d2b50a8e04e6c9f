/*
 * Turns a document's selection into a clipboard object. The selection is first gathered into a
 * set, then the page tree is walked against it, so the picked links come out in tree order and not
 * in the order they were selected. Those links are cloned, and both the resource collection and
 * the thumbnail work on the clones.
 */
#include "document/file/selection_clipboard.h"

#include <algorithm>
#include <unordered_set>

#include "document/file/file_layout.h"
#include "document/pages/page_obj.h"
#include "document/resource_user.h"
#include "drawing/shapes/shape_interfaces.h"
#include "foundation/general_utils.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

// The selected links under Link in drawing order, not descending into one
// that is taken.
void CollectSelected(TZnLink& link, const std::unordered_set<const TZnLink*>& selected, std::vector<TZnLink*>& out) {
  for (int32_t i = 0; i < link.GetChildCount(); ++i) {
    TZnLink* child = link.GetChildObj(i);
    if (selected.count(child))
      out.push_back(child);
    else
      CollectSelected(*child, selected, out);
  }
}

// Walks the whole subtree, so resources used by nested children are collected too.
void CollectResourcesOf(TZnLink& link, TDocResourceList& list) {
  if (auto* user = dynamic_cast<IResourceUser*>(&link)) user->CollectResources(list);
  for (int32_t i = 0; i < link.GetChildCount(); ++i) CollectResourcesOf(*link.GetChildObj(i), list);
}

}  // namespace

std::unique_ptr<TBitmap32> RenderObjectsThumbnail(const TReleaseList<TZnLink>& objects, int32_t size,
                                                  TColor32 background) {
  bool any = false;
  TRect2D bounds;
  for (TZnLink* link : objects) {
    const TRef<IDrawBounds> drawBounds = Supports<IDrawBounds>(link);
    if (!drawBounds) continue;
    const TRect2D r = drawBounds->GetDrawBounds(nullptr, 0);
    // Negated comparisons also reject NaN edges; an object that passes has a positive extent,
    // which keeps zero out of the divisions below.
    if (!(r.Right > r.Left) || !(r.Bottom > r.Top)) continue;
    bounds = any ? RectUnion(bounds, r) : r;
    any = true;
  }
  if (!any || size <= 0) return nullptr;
  const float width = bounds.Right - bounds.Left, height = bounds.Bottom - bounds.Top;
  // The smaller ratio keeps the proportions: bounds of 200 x 100 at size 100 give 0.5 and a 100 x
  // 50 bitmap. The clamp below leaves a very thin selection at least one pixel.
  const float scale = std::min(static_cast<float>(size) / width, static_cast<float>(size) / height);
  const int32_t w = std::clamp(CeilToInt(width * scale), 1, size);
  const int32_t h = std::clamp(CeilToInt(height * scale), 1, size);
  auto bitmap = std::make_unique<TBitmap32>(w, h);
  bitmap->Clear(background);
  // The offsets are already scaled: with Left 40 and scale 0.5, x = 40 lands on 20 - 20 = 0.
  const TRef<IMatrix> matrix = AffineToIMatrix({-bounds.Left * scale, -bounds.Top * scale, scale, 0, 0, scale});
  for (TZnLink* link : objects) RenderLinkToBitmap(link, *bitmap, matrix.get(), true, false);
  return bitmap;
}

TRef<TClipboardObject> SelectionToClipboardObject(TZnDocument* doc) {
  if (!doc || !doc->Selection || doc->Selection->GetCount() == 0 || !doc->PageList) return nullptr;
  std::unordered_set<const TZnLink*> selected;
  for (int32_t i = 0; i < doc->Selection->GetCount(); ++i)
    if (auto* link = dynamic_cast<TZnLink*>(doc->Selection->GetItem(i).get())) selected.insert(link);
  std::vector<TZnLink*> picked;
  CollectSelected(*doc->PageList, selected, picked);
  if (picked.empty()) return nullptr;

  auto objects = std::make_unique<TReleaseList<TZnLink>>();
  for (TZnLink* link : picked) objects->Add(link->Clone().Detach());
  auto resources = MakeRef<TDocResourceList>();
  resources->SetID(doc->GetID());
  // The servers are attached only while the copies add their resources to the list.
  resources->AttachServers(doc->DocServer.get());
  for (TZnLink* copy : *objects) CollectResourcesOf(*copy, *resources);
  resources->DetachServers();
  // Has to come before the clipboard object is made, which takes the list over.
  std::unique_ptr<TBitmap32> thumbnail = RenderObjectsThumbnail(*objects, kThumbnailSize, kThumbnailBackground);
  auto clip = MakeRef<TClipboardObject>(std::move(objects), std::move(resources));
  clip->Thumbnail = std::move(thumbnail);
  return clip;
}

}  // namespace zn
