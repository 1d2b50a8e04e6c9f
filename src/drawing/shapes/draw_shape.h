#pragma once
// TznDrawShape: the shape base that adds drawing onto a drawing surface and
// the bounds of what is drawn. Draw dispatches by the surface's quality and
// drawing variant to the operation an object overrides; the base draws
// nothing and has no drawn area, so its Invalidate adds no redraw area.
#include "drawing/drawable.h"
#include "drawing/shapes/preview_state.h"

namespace zn {

class TDrawSurface;

// What the shape bases answer for "no box": not a proper rectangle, and its
// union with any rectangle is that rectangle.
inline constexpr TRect2D kEmptyShapeRect{2147483648.0f, 2147483648.0f, -2147483648.0f, -2147483648.0f};

class TznDrawShape : public TznPreviewState, public IDrawBounds, public IDrawable {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  // Adds the preview's drawn area as a redraw area (nothing without one).
  void Invalidate() override;

  // Nothing below dqDraft; otherwise by the surface's RenderKind: 0
  // DrawNormal, 1 DrawPreview, 2 DrawInteractive, any other nothing.
  void Draw(TDrawSurface& surface) override;
  // Never called by the base's Draw; for objects that draw drafts themselves.
  virtual void DrawDraft(TDrawSurface& surface);
  virtual void DrawNormal(TDrawSurface& surface);
  virtual void DrawPreview(TDrawSurface& surface);
  virtual void DrawInteractive(TDrawSurface& surface);
  // The graphics settings of the surface's quality: the fast ones for
  // dqDraft and dqNormal, the high-quality ones for dqHighQuality, none
  // below dqDraft or on a surface without graphics.
  virtual void PrepareGraphics(TDrawSurface& surface);

  // kEmptyShapeRect in the base.
  TRect2D GetDrawBounds(const IMatrix* matrix, float inflate) const override;
  // GetDrawBounds in the base.
  TRect2D GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const override;

 protected:
  ~TznDrawShape() override = default;
};

}  // namespace zn
