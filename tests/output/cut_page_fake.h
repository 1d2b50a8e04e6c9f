/*
 * Answers the cut maker's questions about a page from plain public fields, so a test can set up
 * any page without a document. Make takes the children, and the test may change flags, tables and
 * selection afterwards, because each call reads the current fields. Curves are built anew on each
 * request, while tags written by the caller are kept in the children.
 */
#pragma once
// A page for the cut maker tests: children are lists of rectangles, each
// with its fill reference; a child draws as its rectangles filled black.
#include <QPainter>

#include <map>
#include <string>
#include <vector>

#include "drawing/draw_surface.h"
#include "drawing/qt_bridge.h"
#include "output/cutting/cut_page_source.h"

namespace zn::test {

struct TFakeShape {
  TRect2D R;
  int32_t Fill = 0;
};

struct TFakeChild {
  std::vector<TFakeShape> Shapes;
  bool Selected = false;
  int32_t Tag = 0;
};

class TFakeCutPage final : public TInterfacedObj, public ICutPageSource {
 public:
  TPoint2D Size{210, 297};
  std::vector<TFakeChild> Children;
  bool Document = true;
  bool Selection = false;
  int32_t ParentFill = 0x10123456;  // what the inherit reference resolves to
  std::map<int32_t, uint32_t> ColorTable;
  std::map<int32_t, std::string> NameTable;
  bool ColorServer = true;

  static TRef<TFakeCutPage> Make(std::vector<TFakeChild> children) {
    TRef<TFakeCutPage> page = MakeRef<TFakeCutPage>();
    page->Children = std::move(children);
    return page;
  }

  TPoint2D GetPageSize() const override { return Size; }
  int32_t GetChildCount() const override { return static_cast<int32_t>(Children.size()); }
  // Returns one curve per rectangle, in order, each carrying the raw fill reference as its colour.
  // The index is not checked, so callers must stay below GetChildCount.
  std::vector<TGeoCurvePtr> GetChildCurves(int32_t index) override {
    std::vector<TGeoCurvePtr> curves;
    for (const TFakeShape& s : Children[index].Shapes) {
      auto curve = TGeoCurve::Create();
      curve->BeginUpdate(0.0001f);
      // A rectangle without width or height would have no area to outline, so it becomes an open
      // line of two points. For example 0, 5, 20, 5 gives a line from 0, 5 to 20, 5.
      if (s.R.Left == s.R.Right || s.R.Top == s.R.Bottom) {
        curve->AddPoint({s.R.Left, s.R.Top});
        curve->AddPoint({s.R.Right, s.R.Bottom});
        curve->EndContour(false);
      } else {
        curve->AddRect(s.R);
      }
      curve->EndUpdate();
      curve->Color = static_cast<uint32_t>(s.Fill);
      curves.push_back(std::move(curve));
    }
    return curves;
  }
  int32_t ResolveChildFill(int32_t, int32_t fill) override {
    // Only the inherit reference is replaced; other fills pass through as they are.
    return static_cast<uint32_t>(fill) == 0xD0000000u ? ParentFill : fill;
  }
  bool HasDocument() const override { return Document; }
  bool HasSelection() const override { return Selection; }
  bool IsChildSelected(int32_t index) const override { return Children[index].Selected; }
  int32_t GetChildTag(int32_t index) const override { return Children[index].Tag; }
  void SetChildTag(int32_t index, int32_t tag) override { Children[index].Tag = tag; }
  void DrawPage(TDrawSurface&) override {}
  void DrawChild(int32_t index, TDrawSurface& surface) override {
    for (const TFakeShape& s : Children[index].Shapes)
      surface.Graphics->fillRect(ToQRectF(surface.Matrix->TransformRect(s.R)), Qt::black);
  }
  bool FillToColor(int32_t fill, uint32_t& color) const override {
    const auto found = ColorTable.find(fill);
    // An unknown fill reports false and leaves the caller's colour untouched.
    if (found == ColorTable.end()) return false;
    color = found->second;
    return true;
  }
  bool FillToName(int32_t fill, std::string& name) const override {
    // Two outcomes are kept apart: without a colour server the call fails, whereas with one an
    // unknown fill succeeds with an empty name.
    if (!ColorServer) return false;
    const auto found = NameTable.find(fill);
    name = found == NameTable.end() ? std::string() : found->second;
    return true;
  }
};

}  // namespace zn::test
