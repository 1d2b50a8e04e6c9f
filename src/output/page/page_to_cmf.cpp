#include "output/page/page_to_cmf.h"

#include <algorithm>

#include "document/doc_resource_list.h"
#include "document/link_document.h"
#include "document/output_tree/cmf_source.h"
#include "document/pages/page_params.h"
#include "foundation/text/utf_text.h"
#include "geometry/fill/fill_kinds.h"
#include "output/page/progress_dlg.h"

namespace zn {
namespace {

constexpr float kResolutionSpan = 2970;
constexpr float kMaxResolution = 20;

// Copies the resources the nodes use into File's lists and points every
// node's fill and outline at them. Each copied item's id becomes the
// reference the nodes now use.
void CollectResources(TcmfFile& file, const std::vector<TcmfGeneric*>& nodes, TDocServer* server) {
  auto resources = MakeRef<TDocResourceList>();
  resources->AttachServers(server);
  // All references are gathered before any is translated, because the positions in the file's
  // lists are fixed only once the resource lists are complete.
  for (const TcmfGeneric* node : nodes) {
    resources->AddFillRef(node->Attrs.FillRef);
    resources->AddFillRef(node->Attrs.OutlineRef);
  }
  resources->DetachServers();

  auto take = [](TDocResourceList::TItemList& from, std::vector<TRef<TStorageItem>>& to, int32_t base) {
    for (TStorageItem* item : from) {
      // The size before the append is the item's position, and the base marks the kind in the high
      // bits: the third gradient gets $40000000 | 2 = $40000002, the third colour just 2.
      item->ListIndex = base | static_cast<int32_t>(to.size());
      to.emplace_back(item);
    }
  };
  take(resources->Colors, file.Colors, 0);
  take(resources->Textures, file.Textures, kTextureFillRef);
  take(resources->Gradients, file.Gradients, kGradientFillRef);

  // Relies on the ListIndex values assigned above, so it has to follow the three take calls.
  for (TcmfGeneric* node : nodes) {
    node->Attrs.FillRef = resources->TranslateFillRef(node->Attrs.FillRef);
    node->Attrs.OutlineRef = resources->TranslateFillRef(node->Attrs.OutlineRef);
  }
  // The ids served the translation as the document's references; from here
  // on they are the tree's.
  for (auto* list : {&file.Colors, &file.Textures, &file.Gradients})
    for (const TRef<TStorageItem>& item : *list) item->ID = item->ListIndex;
}

}  // namespace

// Despite the name, the result is another reference to the same object, not a duplicate, so
// whatever exports it must not modify it.
TRef<TZnLink> DefaultOutputCopy(TZnLink& object, bool keepRaster) {
  const int32_t kind = object.GetObjKind();
  if (kind == kDimensionObjKind || kind == kDynamicDimensionObjKind) return nullptr;
  if (kind == kPlacedImageObjKind && !keepRaster) return nullptr;
  return TRef<TZnLink>(&object);
}

float ExportResolution(const TRect2D& bounds) {
  // The 1.0f keeps the divisor from reaching zero for an empty rectangle. A longer side of 594
  // gives 2970 / 594 = 5; one of 100 gives 29.7, which is cut to 20.
  const float side = std::max({RectWidth(bounds), RectHeight(bounds), 1.0f});
  return std::min(kResolutionSpan / side, kMaxResolution);
}

TRef<TcmfFile> PageToCmf(bool keepRaster, TznPageObj* page, IPageOutputHost* host) {
  TRef<TznPageObj> target(page);
  // The host is asked only when no page was passed; an explicit page that is empty is not replaced
  // by the active one.
  if (!target && host) target = host->GetActivePage();
  if (!target || target->GetChildCount() == 0) return nullptr;
  // The page's own document; the active one only stands in for a page that
  // belongs to none.
  TRef<TZnDocument> document(dynamic_cast<TZnDocument*>(GetLinkDocument(target.get()).get()));
  if (!document && host) document = host->GetActiveDocument();
  if (!document) return nullptr;

  // Created after the early returns above, so a page that cannot be exported never brings up the
  // form.
  TProgressDlgScope progress(target->GetChildCount());
  auto file = MakeRef<TcmfFile>();
  file->Root->AddChild(nullptr);
  file->Bounds = {0, 0, target->GetPageWidth(), target->GetPageHeight()};
  std::string title;
  document->GetTitle(title);
  file->Title = Utf8ToUtf16(title);
  file->Bleed = target->GetPageData().Size.GetFloat(kPageBleedSlot);
  const float resolution = ExportResolution(file->Bounds);

  for (int32_t k = 0; k < target->GetChildCount(); ++k) {
    SetProgressDlgPos(k);
    TZnLink* child = target->GetChildObj(k);
    if (child == nullptr) continue;
    // The reference keeps a temporary copy alive until its nodes are built, and releases it at the
    // end of the iteration.
    const TRef<TZnLink> copy = host ? host->MakeOutputCopy(*child, keepRaster) : DefaultOutputCopy(*child, keepRaster);
    // The cast gives null both for a dropped object and for one that is no ICmfSource, so either
    // adds nothing to the tree.
    if (auto* exporter = dynamic_cast<ICmfSource*>(copy.get())) exporter->BuildOutputNode(*file->Root, resolution);
  }
  if (file->Root->GetChildCount() == 0) return nullptr;

  TcmfFile::ResolveInheritedAttrs(file->Root.get());
  CollectResources(*file, file->Flatten(), document->GetDocServer());
  return file;
}

}  // namespace zn
