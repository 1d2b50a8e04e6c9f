#pragma once
// What a reflection asks of the object that holds its engine: to paint the
// other objects of its effect group onto a surface, so that it mirrors
// what they show (fills, images, the other effects), not bare outlines.
namespace zn {

class TDrawSurface;

class IEffectContentPainter {
 public:
  // Every other child of the group.
  virtual void PaintSiblings(TDrawSurface& surface) = 0;

 protected:
  ~IEffectContentPainter() = default;
};

}  // namespace zn
