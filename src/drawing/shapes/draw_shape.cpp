/*
 * Sends a draw request to one of several overridable operations that paint nothing here, and
 * derives the redraw area from the overridable drawn bounds.
 */
#include "drawing/shapes/draw_shape.h"

#include <QPainter>

#include "drawing/draw_surface.h"
#include "drawing/generic_painters.h"

namespace zn {

const TLinkClass TznDrawShape::LinkClass{"TznDrawShape", &TznPreviewState::LinkClass, NewLinkOf<TznDrawShape>};

// GetPreviewDrawBounds falls back on the virtual GetDrawBounds, so an object that overrides only
// the latter gets the right redraw area too.
void TznDrawShape::Invalidate() { AddRedrawArea(GetPreviewDrawBounds(nullptr, 0.0f)); }

void TznDrawShape::Draw(TDrawSurface& surface) {
  // A surface at exactly dqDraft passes and is drawn by the same operations as the better
  // qualities.
  if (surface.Quality < dqDraft) return;
  switch (surface.RenderKind) {
    case 0:
      DrawNormal(surface);
      break;
    case 1:
      DrawPreview(surface);
      break;
    case 2:
      DrawInteractive(surface);
      break;
    default:
      break;
  }
}

void TznDrawShape::DrawDraft(TDrawSurface&) {}

void TznDrawShape::DrawNormal(TDrawSurface&) {}

void TznDrawShape::DrawPreview(TDrawSurface&) {}

void TznDrawShape::DrawInteractive(TDrawSurface&) {}

void TznDrawShape::PrepareGraphics(TDrawSurface& surface) {
  if (surface.Quality < dqDraft || !surface.Graphics) return;
  SetGraphicsQuality(*surface.Graphics, surface.Quality == dqHighQuality);
}

TRect2D TznDrawShape::GetDrawBounds(const IMatrix*, float) const { return kEmptyShapeRect; }

TRect2D TznDrawShape::GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const {
  return GetDrawBounds(matrix, inflate);
}

}  // namespace zn
