#pragma once
// PageToCmf turns one page into a self-contained output tree: every object
// of the page adds its output nodes under the root, inherited fills are
// resolved, and the colours, gradients and textures the nodes use are
// copied into the tree's own lists, every fill reference renumbered to point
// into them (a colour: its index; a gradient: $40000000 + index; a texture:
// $60000000 + index). The tree can then be rendered, written as an output
// metafile or handed to the RIP without the document.
//
// The progress form shows how many objects were exported while it runs and
// is closed again however the work ends.
#include <cstdint>

#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "document/output_tree/cmf_file.h"

namespace zn {

// What PageToCmf asks of the application, which lives in a higher layer:
// the active document and page, and output copies of objects (text and
// clones become the curves they show). Handed to PageToCmf by the caller;
// without it only an explicit page can be exported, with the default copy
// rule.
class IPageOutputHost {
 public:
  virtual ~IPageOutputHost() = default;
  virtual TRef<TZnDocument> GetActiveDocument() = 0;
  virtual TRef<TznPageObj> GetActivePage() = 0;
  // A temporary copy of a page object for output (groups with their
  // children, clones resolved, dimension objects dropped, images and raster
  // effects dropped unless KeepRaster); null when nothing remains.
  virtual TRef<TZnLink> MakeOutputCopy(TZnLink& object, bool keepRaster) = 0;
};

// Object kinds that never reach output, and placed images.
inline constexpr int32_t kDimensionObjKind = 110;
inline constexpr int32_t kDynamicDimensionObjKind = 111;
inline constexpr int32_t kPlacedImageObjKind = 400;

// The copy rule without a host: dimension objects are dropped, and images
// unless KeepRaster; any other object serves as it is (export only reads).
TRef<TZnLink> DefaultOutputCopy(TZnLink& object, bool keepRaster);

// 2970 divided by the longer side of Bounds in millimetres (a side below
// 1 mm counts as 1), at most 20: an A4 page exports at 10 units per mm.
float ExportResolution(const TRect2D& bounds);

// The output tree of Page (null: the host's active page), held once for the
// caller; null without a document, for a missing or empty page, or when no
// object gives an output node. Host may be null.
TRef<TcmfFile> PageToCmf(bool keepRaster, TznPageObj* page, IPageOutputHost* host = nullptr);

}  // namespace zn
