#include "effects/dimension/dim_auto.h"

#include <array>

#include "document/undo/undo_builders.h"
#include "drawing/shapes/shape_interfaces.h"

namespace zn {
namespace {

// How the parameters of a dimension that follows its object are set:
// the kind, the first point (a fraction of the object's bounds, or a page
// position when absolute), the second point (a fraction), and the line.
struct TLinkedDim {
  TDimKind Kind;
  bool FirstAbsolute;
  TPoint2D First;
  TPoint2D Second;
  float LinePos;
  float LineOffset;  // in text sizes
};

// A free dimension: its placement (origin and axes) and base size.
struct TFreeDim {
  TAffineMatrix Placement;
  float Width;
  float Height;
};

struct TReference {
  TZnLink* Target = nullptr;
  TRect2D Bounds = kEmptyShapeRect;
};

// The object measured and its bounds: the one selected object (for a
// selected dimension, the object it measures), else the union of the
// selected objects' bounds.
bool FindReference(const TInterfaceList& selection, TReference& ref) {
  if (selection.size() == 1) {
    auto* link = dynamic_cast<TZnLink*>(selection.front().get());
    if (const auto* dim = dynamic_cast<const TznDimObj*>(link)) link = dim->GetLinked();
    const TRef<ISizeable> sizeable = Supports<ISizeable>(link);
    if (!sizeable) return false;
    ref.Target = link;
    ref.Bounds = sizeable->GetBounds(nullptr);
    return RectIsValid(ref.Bounds);
  }
  for (const TRef<IInterface>& item : selection) {
    const TRef<ISizeable> sizeable = Supports<ISizeable>(item.get());
    const TRect2D r = sizeable ? sizeable->GetBounds(nullptr) : kEmptyShapeRect;
    if (RectIsValid(r)) ref.Bounds = RectIsValid(ref.Bounds) ? RectUnion(ref.Bounds, r) : r;
  }
  return RectIsValid(ref.Bounds);
}

void SetLinked(TDimParamObj& p, const TLinkedDim& d, float textSize) {
  p.SetInt(kDimKindSlot, d.Kind);
  p.SetBool(kDimFirstAbsolute, d.FirstAbsolute);
  p.SetFloat(kDimFirstX, d.First.X);
  p.SetFloat(kDimFirstY, d.First.Y);
  p.SetFloat(kDimSecondX, d.Second.X);
  p.SetFloat(kDimSecondY, d.Second.Y);
  p.SetBool(kDimSecondRelative, false);
  p.SetFloat(kDimLinePos, d.LinePos);
  p.SetFloat(kDimLineOffset, d.LineOffset * textSize);
  p.SetBool(kDimLineAbsolute, false);
}

void SetFree(TDimData& state, const TFreeDim& d) {
  state.Params.SetInt(kDimKindSlot, dkFree);
  state.Size.SetFloat(0, d.Width);
  state.Size.SetFloat(1, d.Height);
  state.SetFrame(d.Placement);
}

// Codes 1 to 6: a dimension of the object, or of the bounds.
bool SetUpDimension(TznDimObj& obj, int32_t code, const TReference& ref, const TPoint2D& page, float t) {
  const TRect2D& r = ref.Bounds;
  const float w = r.Right - r.Left, h = r.Bottom - r.Top;
  const float cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  TDimData& state = obj.GetState(false);
  if (ref.Target) {
    static const std::array<TLinkedDim, 6> kLinked = {{
        {dkHorizontal, false, {0, 0.5f}, {1, 0.5f}, 0, -2},
        {dkVertical, false, {0.5f, 0}, {0.5f, 1}, 1, 3},
        {dkHorizontal, true, {}, {0, 0.5f}, 0, -3},
        {dkHorizontal, true, {}, {1, 0.5f}, 0, -3},
        {dkVertical, true, {}, {0.5f, 0}, 0, -3},
        {dkVertical, true, {}, {0.5f, 1}, 0, -3},
    }};
    TLinkedDim d = kLinked[static_cast<size_t>(code - 1)];
    // The page positions the absolute first points measure from.
    const std::array<TPoint2D, 4> pageEdges = {{{0, cy}, {page.X, cy}, {cx, 0}, {cx, page.Y}}};
    if (d.FirstAbsolute) d.First = pageEdges[static_cast<size_t>(code - 3)];
    SetLinked(state.Params, d, t);
    return true;
  }
  // Horizontal free dimensions lie above the bounds, vertical ones to
  // their right, measuring down the page.
  const TAffineMatrix across{0, 0, 1, 0, 0, 1};
  const auto down = [&](float top) { return TAffineMatrix{r.Right + 3 * t, top, 0, 1, -1, 0}; };
  const auto at = [](TAffineMatrix m, float x, float y) {
    m.DX = x;
    m.DY = y;
    return m;
  };
  const std::array<TFreeDim, 6> kFree = {{
      {at(across, r.Left, r.Top - 2 * t), w, h / 2},
      {down(r.Top), h, w / 2},
      {at(across, 0, r.Top - 3 * t), r.Left, h / 2},
      {at(across, r.Right, r.Top - 3 * t), page.X - r.Right, h / 2},
      {down(0), r.Top, w / 2},
      {down(r.Bottom), page.Y - r.Bottom, w / 2},
  }};
  SetFree(state, kFree[static_cast<size_t>(code - 1)]);
  return true;
}

// Codes 10 to 15: a guide at an edge or centre line of the bounds.
void SetUpGuide(TznDimObj& obj, int32_t code, const TRect2D& r, const TPoint2D& page) {
  const bool x = code == 10 || code == 11 || code == 14;
  if (x)
    obj.MakeXGuide(page);
  else
    obj.MakeYGuide(page);
  TDimParamObj& p = obj.GetState(false).Params;
  switch (code) {
    case 10: p.SetFloat(kDimSecondX, r.Left); break;
    case 11:
      p.SetFloat(kDimFirstX, page.X);
      p.SetFloat(kDimSecondX, r.Right - page.X);
      break;
    case 12: p.SetFloat(kDimSecondY, r.Top); break;
    case 13: p.SetFloat(kDimSecondY, r.Bottom); break;
    case 14:
      p.SetFloat(kDimFirstX, page.X / 2);
      p.SetFloat(kDimSecondX, (r.Left + r.Right) / 2 - page.X / 2);
      break;
    default: p.SetFloat(kDimSecondY, (r.Top + r.Bottom) / 2); break;
  }
  obj.StackGuideLabel();
}

// Codes 20 and 21: a guide beside the object that follows it.
void SetUpFollowingGuide(TznDimObj& obj, int32_t code, const TPoint2D& page, float t) {
  TDimData& state = obj.GetState(false);
  state.Size.SetFloat(0, page.X);
  state.Size.SetFloat(1, page.Y);
  TDimParamObj& p = state.Params;
  const bool x = code == 20;
  p.SetInt(kDimKindSlot, x ? dkXGuide : dkYGuide);
  p.SetFloat(kDimFirstX, x ? 1.0f : 0.0f);
  p.SetFloat(kDimFirstY, 0);
  p.SetBool(kDimFirstAbsolute, false);
  p.SetFloat(kDimSecondX, x ? 100.0f : 1.0f);
  p.SetFloat(kDimSecondY, x ? 1.0f : -100.0f);
  p.SetBool(kDimSecondRelative, true);
  p.SetFloat(kDimLinePos, 0);
  p.SetFloat(kDimLineOffset, -2 * t);
  p.SetBool(kDimLineAbsolute, false);
}

}  // namespace

TRef<TznDimObj> MakeAutoDimension(int32_t code, const TInterfaceList& selection, const TPoint2D& pageSize,
                                  float textSize) {
  if (code < 1) return nullptr;
  TReference ref;
  if (!FindReference(selection, ref)) return nullptr;
  if ((code == 20 || code == 21) && !ref.Target) return nullptr;
  auto obj = MakeRef<TznDimObj>();
  if (code <= 6) {
    SetUpDimension(*obj, code, ref, pageSize, textSize);
  } else if (code >= 10 && code <= 15) {
    // Guides stand on the page, never linked.
    SetUpGuide(*obj, code, ref.Bounds, pageSize);
    ref.Target = nullptr;
  } else if (code == 20 || code == 21) {
    SetUpFollowingGuide(*obj, code, pageSize, textSize);
  }
  // Any other code leaves the default dimension.
  obj->SetLink(ref.Target);
  return obj;
}

TRef<TZnUndo> MakeAutoDimensionStep(int32_t code, const TInterfaceList& selection, TZnLink* parent,
                                    const TPoint2D& pageSize, float textSize) {
  if (!parent) return nullptr;
  TRef<TznDimObj> obj = MakeAutoDimension(code, selection, pageSize, textSize);
  if (!obj) return nullptr;
  TZnLink* const links[] = {obj.get()};
  return MakeInsertLinksUndo(links, parent, false, kAutoDimensionCaption, parent->GetChildCount());
}

}  // namespace zn
