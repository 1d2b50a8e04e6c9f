#pragma once
// What the cut maker needs of the page it cuts: its size, its top-level
// objects (children) with their cut outlines, the document's selection, a
// scratch tag per child, drawing for the print-and-cut preview, and the
// colours and names of fill references from the document's colour table.
// The document model implements it for a page of a document; tests use
// fakes. Children are addressed by their index on the page, which the cut
// maker records in every curve's Tag so that nesting keeps an object's
// curves together.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/release_obj.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/vector2d.h"

namespace zn {

class TDrawSurface;

// The curve capability the objects' cut outlines carry: placed images,
// raster effects and other geometry that is not cut lack it.
inline constexpr uint32_t kCutCurveCaps = 2;

class ICutPageSource : public virtual IInterface {
 public:
  // Width and height of the page in millimetres.
  virtual TPoint2D GetPageSize() const = 0;
  virtual int32_t GetChildCount() const = 0;
  // New cut curves of child Index (those it offers with kCutCurveCaps),
  // each placed on the page by its own matrix and carrying its fill
  // reference in Color; empty when the child has no cut outline to offer.
  virtual std::vector<TGeoCurvePtr> GetChildCurves(int32_t index) = 0;
  // Fill with the inherit reference replaced by the fill of the child's
  // nearest ancestor that has one.
  virtual int32_t ResolveChildFill(int32_t index, int32_t fill) = 0;
  // True when the page belongs to a document (the cut maker then refuses
  // to load cut manager files).
  virtual bool HasDocument() const = 0;
  // True when the document's selection holds at least one object.
  virtual bool HasSelection() const = 0;
  // The child is selected itself or holds a selected object.
  virtual bool IsChildSelected(int32_t index) const = 0;
  virtual int32_t GetChildTag(int32_t index) const = 0;
  virtual void SetChildTag(int32_t index, int32_t tag) = 0;
  // Paint the page itself (its background), then one child.
  virtual void DrawPage(TDrawSurface& surface) = 0;
  virtual void DrawChild(int32_t index, TDrawSurface& surface) = 0;
  // Display colour of a fill reference from the document's colour table;
  // false when the document cannot tell.
  virtual bool FillToColor(int32_t fill, uint32_t& color) const = 0;
  // Display name of a fill reference; false without a colour table.
  virtual bool FillToName(int32_t fill, std::string& name) const = 0;
};

}  // namespace zn
