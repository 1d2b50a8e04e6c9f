// Drawing of an effect object. Painters run on worker threads too: the
// paint holds the document's read lock and its own reference to the
// placement it paints with, so that a commit on the GUI thread cannot free
// it meanwhile.
#include "document/shapes/app_draw_options.h"
#include "drawing/draw_surface.h"
#include "effects/objects/effect_obj.h"
#include "foundation/document_lock.h"

namespace zn {

void TznEffectObj::DrawNormal(TDrawSurface& surface) {
  TDocumentReadGuard lock(DocumentLock());
  Paint(surface, Data);
}

void TznEffectObj::DrawPreview(TDrawSurface& surface) {
  TDocumentReadGuard lock(DocumentLock());
  Paint(surface, InPreview && PreviewData ? PreviewData : Data);
}

void TznEffectObj::Paint(TDrawSurface& surface, const TRef<TPlacementData>& at) {
  if (surface.IsAborted() || !Engine || !surface.Graphics || !IsActive()) return;
  const TRef<TPlacementData> held = at;
  Engine->Paint(*surface.Graphics, held->Placement, surface.Matrix.get(), GetAppDrawOptions().Wireframe);
}

}  // namespace zn
