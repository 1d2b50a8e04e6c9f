#pragma once
// The DXF entities the import draws, each read from its record's groups
// (dxf_reader.h). Every y value is negated on reading: the file's y runs up,
// the model's y runs down. Colours, layers and line types are not read.
// Load answers false for a record that cannot be drawn (the table of each
// class says when); such an entity is dropped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/vector2d.h"
#include "import/dxf/dxf_reader.h"
#include "import/model/vector_path.h"

namespace zn {

class TFontFace;

// The face TEXT entities are drawn with, opened on first use.
class TDxfTextFont {
 public:
  TDxfTextFont();
  ~TDxfTextFont();
  // Null when no face at all can be opened.
  const TFontFace* Face();

 private:
  std::unique_ptr<TFontFace> face_;
  bool tried_ = false;
};

inline constexpr char kDxfTextFamily[] = "Times New Roman";
// Counts above these read as 0.
inline constexpr int32_t kDxfMaxPolyVertices = 1000000;
inline constexpr int32_t kDxfMaxSplineCount = 100000;

class TDXFVis {
 public:
  virtual ~TDXFVis() = default;
  // Computed on the first request.
  TRect2D GetBounds();
  virtual bool Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>& vertices) = 0;
  virtual void AddToPath(TVectorPath& path, TDxfTextFont& font) const = 0;
  // A region to fill rather than a line to draw.
  virtual bool Filled() const { return false; }

 protected:
  // Grows R (the empty rectangle at first) by the entity's points.
  virtual void ComputeBounds(TRect2D& r) const = 0;

 private:
  TRect2D bounds_{};
  bool boundsValid_ = false;
};

// 10 X, 20 Y, 42 the bulge of the segment from here; loads when X and Y
// are numbers.
class TDXFVertex final : public TDXFVis {
 public:
  bool Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>& vertices) override;
  void AddToPath(TVectorPath&, TDxfTextFont&) const override {}
  TPoint2D Point;
  float Bulge = 0;

 protected:
  void ComputeBounds(TRect2D& r) const override;
};

// POLYLINE (points from the VERTEX records after it; 70 bit 1 closed, the
// 3-D and mesh bits 8 to 64 reject it) and LWPOLYLINE (90 count, 70 flags,
// 10 and 20 per vertex, 42 the bulge of the vertex before it; loads with
// more than one vertex). A segment with a bulge is a circular arc (the
// bulge is the tangent of a quarter of its angle), the others are straight.
class TDXFPolyLine : public TDXFVis {
 public:
  bool Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>& vertices) override;
  void AddToPath(TVectorPath& path, TDxfTextFont& font) const override;
  std::vector<TPoint2D> Points;
  std::vector<float> Bulges;  // one per point: the segment that starts there
  bool Closed = false;

 protected:
  void ComputeBounds(TRect2D& r) const override;
};

class TDXFLWPolyLine final : public TDXFPolyLine {
 public:
  bool Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>& vertices) override;
};

// LINE: 10, 20 start and 11, 21 end.
class TDXFLineSeg final : public TDXFVis {
 public:
  bool Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>& vertices) override;
  void AddToPath(TVectorPath& path, TDxfTextFont& font) const override;
  TPoint2D Start, End;

 protected:
  void ComputeBounds(TRect2D& r) const override;
};

// CIRCLE and ARC: 10, 20 centre, 40 radius (loads when above 0), 50 and 51
// start and end angle in degrees. Equal angles draw the full circle; else
// the arc runs counter-clockwise in the file from start to end.
class TDXFCircle final : public TDXFVis {
 public:
  bool Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>& vertices) override;
  void AddToPath(TVectorPath& path, TDxfTextFont& font) const override;
  TPoint2D Centre;
  float Radius = 0, StartAngle = 0, EndAngle = 0;

 protected:
  void ComputeBounds(TRect2D& r) const override;
};

// ELLIPSE: 10, 20 centre, 11, 21 the major axis end relative to it, 40 the
// ratio (1 when absent). Drawn axis-aligned with the major axis length as
// horizontal radius.
class TDXFEllipse final : public TDXFVis {
 public:
  bool Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>& vertices) override;
  void AddToPath(TVectorPath& path, TDxfTextFont& font) const override;
  TPoint2D Centre, MajorAxis;
  float Ratio = 1;

 protected:
  void ComputeBounds(TRect2D& r) const override;
};

// SPLINE: 72 knot count and 73 control point count (each resets its list),
// 40 one knot each, 10 and 20 one control point each; values beyond the
// counts are dropped. Loads with more than one control point; drawn as a
// cubic B-spline from four control points on.
class TDXFSpline final : public TDXFVis {
 public:
  bool Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>& vertices) override;
  void AddToPath(TVectorPath& path, TDxfTextFont& font) const override;
  std::vector<float> Knots;
  std::vector<TPoint2D> ControlPoints;

 protected:
  void ComputeBounds(TRect2D& r) const override;
};

// TEXT: 1 text, 10, 20 insertion point, 40 height; loads with a height and
// a text. Drawn upright in the text face so that the ascent equals the
// height and the base line starts at the insertion point.
class TDXFText final : public TDXFVis {
 public:
  bool Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>& vertices) override;
  void AddToPath(TVectorPath& path, TDxfTextFont& font) const override;
  std::string Text;
  TPoint2D Insert;
  float Height = 0;

 protected:
  void ComputeBounds(TRect2D& r) const override;
};

// SOLID: the filled triangle or quadrilateral of the corners 10/20, 11/21,
// 12/22 and 13/23, the last two taken in turned order as the file format
// has them (a fourth corner equal to the third, or none, makes a triangle).
class TDXFSolid final : public TDXFVis {
 public:
  bool Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>& vertices) override;
  void AddToPath(TVectorPath& path, TDxfTextFont& font) const override;
  bool Filled() const override { return true; }
  std::vector<TPoint2D> Corners;  // in drawing order

 protected:
  void ComputeBounds(TRect2D& r) const override;
};

// HATCH with solid fill (70 = 1): its boundary paths (91 and what follows:
// polylines with bulges, or edges that are lines, circular and elliptic
// arcs and splines) filled with the even-odd rule. Pattern hatches are not
// drawn.
class TDXFHatch final : public TDXFVis {
 public:
  bool Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>& vertices) override;
  void AddToPath(TVectorPath& path, TDxfTextFont& font) const override;
  bool Filled() const override { return true; }
  TVectorPath Boundary;

 protected:
  void ComputeBounds(TRect2D& r) const override;

 private:
  TRect2D extent_ = kEmptyImportRect;
};

// A cubic B-spline through the control points with the knots (made usable
// when they do not fit) as Béziers continuing Path; degenerate spans are
// skipped.
void AddDxfSplinePath(TVectorPath& path, const std::vector<float>& knots, const std::vector<TPoint2D>& controls);

// A new entity of the class that draws Name; null for other names.
std::unique_ptr<TDXFVis> MakeDxfEntity(const std::string& name);

}  // namespace zn
