// Drawing of an effect object. Painters run on worker threads too: the
// paint holds the document's read lock and its own reference to the
// placement it paints with, so that a commit on the GUI thread cannot free
// it meanwhile.
#include <QImage>

#include "document/output_tree/cmf_node.h"
#include "document/shapes/app_draw_options.h"
#include "drawing/draw_surface.h"
#include "drawing/drawable.h"
#include "effects/objects/effect_group.h"
#include "effects/objects/effect_obj.h"
#include "effects/raster/shading_effect.h"
#include "effects/raster/soft_shadow_effect.h"
#include "foundation/document_lock.h"

namespace zn {
namespace {

// Output nodes hold straight alpha.
std::unique_ptr<TBitmap32> StraightAlphaCopy(const TBitmap32& pixels) {
  const QImage premultiplied(reinterpret_cast<const uchar*>(pixels.Bits()), pixels.Width(), pixels.Height(),
                             qsizetype(pixels.Width()) * 4, QImage::Format_ARGB32_Premultiplied);
  const QImage straight = premultiplied.convertToFormat(QImage::Format_ARGB32);
  auto copy = std::make_unique<TBitmap32>(pixels.Width(), pixels.Height());
  for (int32_t y = 0; y < copy->Height(); ++y)
    std::copy_n(reinterpret_cast<const TColor32*>(straight.constScanLine(y)), copy->Width(), copy->ScanLine(y));
  return copy;
}

// The pixels per millimetre of a raster effect in output (about 300 dpi).
constexpr float kOutputScale = 12;

}  // namespace

void TznEffectObj::DrawNormal(TDrawSurface& surface) {
  TDocumentReadGuard lock(DocumentLock());
  Paint(surface, Data);
}

void TznEffectObj::DrawPreview(TDrawSurface& surface) {
  TDocumentReadGuard lock(DocumentLock());
  Paint(surface, InPreview && PreviewData ? PreviewData : Data);
}

void TznEffectObj::Paint(TDrawSurface& surface, const TRef<TPlacementData>& at) {
  const TAppDrawOptions options = GetAppDrawOptions();
  if (!options.ShowEffects || surface.IsAborted() || !Engine || !surface.Graphics || !IsActive()) return;
  const TRef<TPlacementData> held = at;
  // Only the views' surfaces have an owner; other paints leave the
  // engine's screen cache alone.
  Engine->Paint(*surface.Graphics, held->Placement, surface.Matrix.get(), options.Wireframe,
                &surface.AbortFlag->Abort, surface.Owner != nullptr);
}

void TznEffectObj::PaintSiblings(TDrawSurface& surface) {
  TZnLink* parent = GetParentLink();
  if (!parent) return;
  for (int32_t i = 0; i < parent->GetChildCount() && !surface.IsAborted(); ++i) {
    TZnLink* child = parent->GetChildObj(i);
    if (child == this) continue;
    if (const TRef<IDrawable> drawable = Supports<IDrawable>(child)) drawable->Draw(surface);
  }
}

void TznEffectObj::RefreshGroupEffects() {
  if (!Engine || !Engine->IsVectorKind()) return;
  if (auto* group = dynamic_cast<TznEffectGroup*>(GetParentLink())) group->UpdateEffects();
}

void TznEffectObj::AddRasterNode(TcmfGeneric& parent) {
  auto node = MakeRef<TcmfImage>();
  if (auto* shading = dynamic_cast<TGeoTintMapEffect*>(Engine.get())) {
    std::unique_ptr<TBitmap32> layer;
    TGeoCurvePtr clip, band;
    if (!shading->RenderToImage(Data->Placement, kOutputScale, node->Placement, layer, clip, band)) return;
    if (band) {
      auto bandNode = MakeRef<TcmfGeo>();
      bandNode->Attrs.FillRef = static_cast<int32_t>((shading->BandColor() & 0xFFFFFFu) | 0x10000000u);
      bandNode->Attrs.Bounds = band->GetBounds();
      bandNode->SetFillPath(std::move(band));
      parent.AddChild(bandNode);
    }
    node->SetBitmap(StraightAlphaCopy(*layer));
    node->SetClipPath(std::move(clip));
    parent.AddChild(std::move(node));
    return;
  }
  auto* raster = dynamic_cast<TGeoSoftShadowEffect*>(Engine.get());
  TRef<TEffectRaster> built;
  if (!raster || !raster->GetRasterPlacement(Data->Placement, built, node->Placement)) return;
  node->SetBitmap(StraightAlphaCopy(built->Bitmap));
  parent.AddChild(std::move(node));
}

}  // namespace zn
