// Keeping a text's characters in sight: the view scrolls so that the
// caret, or a character found by a search, stands at least a margin inside
// its edges; and the highlight of a search match as a layer of its own.
#include <algorithm>

#include "text/object/text_box.h"
#include "text/object/text_edit_codes.h"

namespace zn {
namespace {

// Pixels a character keeps from the view's edges.
constexpr float kScrollMargin = 50;

TRect2D DocRectOf(const IMatrix& view, const TRect& client, float margin) {
  const TPoint2D a = view.UntransformXY(float(client.Left) + margin, float(client.Top) + margin);
  const TPoint2D b = view.UntransformXY(float(client.Right) - margin, float(client.Bottom) - margin);
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

}  // namespace

bool TznTextBox::ScrollToChar(int32_t index, IViewLayer* view, TRect2D& rect) {
  TRef<IViewLayer> own;
  if (!view) {
    own = EditView();
    view = own.get();
  }
  const TRef<IMatrix> matrix = view ? view->GetMatrix() : nullptr;
  const TTextChar* c = TextStream && index >= 0 ? TextStream->GetChar(index) : nullptr;
  TPoint2D origin{};
  if (!matrix || !c || !c->GetOrigin(origin)) return false;
  const TPoint2D p = AffineTransformPt(GetPlacement(), origin);
  const TRect2D inner = DocRectOf(*matrix, view->GetClientRect(), kScrollMargin);
  const float dx = p.X < inner.Left ? p.X - inner.Left : p.X > inner.Right ? p.X - inner.Right : 0.0f;
  const float dy = p.Y < inner.Top ? p.Y - inner.Top : p.Y > inner.Bottom ? p.Y - inner.Bottom : 0.0f;
  if (dx == 0 && dy == 0) return false;
  const TRect2D visible = view->GetVisibleRect();
  rect = {visible.Left + dx, visible.Top + dy, visible.Right + dx, visible.Bottom + dy};
  return true;
}

void TznTextBox::ScrollCaretIntoView() {
  const TRef<IViewLayer> view = EditView();
  TRect2D rect;
  if (view && TextStream && ScrollToChar(TextStream->GetCaretIndex(), view.get(), rect)) view->ScrollIntoView(rect);
}

std::unique_ptr<TLayerObject> TznTextBox::CreateTextLayer(const IMatrix& view) { return CreateSelectionLayer(view); }

}  // namespace zn
