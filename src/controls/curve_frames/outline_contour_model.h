#pragma once
// TOutlineContourModel: what the "Create Outline/Cut-Contour" frame works
// on. It gathers the selected objects' curves, keeps the outline
// parameters (property ids of owner 211) and builds one outline around all
// of them at the chosen distance: every outline welded and offset together,
// optionally with the traced contours of masked images and soft effects,
// optionally without holes, coloured with the contour-cut colour or a solid
// colour.
//
// No outline exists until a parameter is set (so accepting at once inserts
// nothing); parameters are refused while the objects have no usable size.
// An offset that gives nothing leaves no result; an outline without holes
// that welds into nothing leaves an empty result.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/data/data.h"
#include "foundation/interface_list.h"
#include "geometry/curve/compound_geo.h"

namespace zn {

class TZnDocument;

// Parameter ids (owner 211).
enum : int32_t {
  kOutlineScaleMode = 20014,
  kOutlineRelative = 20015,
  kOutlineAbsolute = 20016,
  kOutlineCornerStyle = 20019,
  kOutlineSolidColor = 20020,
  kOutlineKeepHoles = 30,
  kOutlineTraceImages = 31,
  kOutlineTraceEffects = 32,
  kOutlineCutColor = 33,
};

// The contour-cut system colour and the RGB flag of a fill reference.
inline constexpr uint32_t kCutColorRef = 0x20000001;
inline constexpr uint32_t kRgbColorRef = 0x10000000;

class TOutlineContourModel {
 public:
  // Traced contours of the objects (images with a mask, soft effects), in
  // document coordinates; null for none. Installed by whoever can trace.
  using TTraceObjects = std::function<TRef<TCompoundGeo>(const TInterfaceList& objects)>;

  // Selection items, bounds and curves of Doc; the parameters at their
  // defaults. A null document gathers nothing.
  void Init(TZnDocument* doc);
  void Gather(TZnDocument* doc);
  void ResetParams();

  // The parameter's value; null for another id and for the solid colour
  // while the cut colour is on.
  std::unique_ptr<TData> GetData(int32_t id) const;
  // Stores a parameter and rebuilds the outline; false when the objects
  // have no usable size, for a value of the wrong kind and for other ids.
  bool SetData(const TData& data);

  // The source made ready for offsetting: closed curves normalised and
  // filled, open ones traced forward and back.
  void Prepare();
  // The outline of the prepared source (and the traced contours asked
  // for) at Distance.
  void Build();
  // Traces the images (31) and effects (32) asked for and not traced yet,
  // then rebuilds.
  void AutoVectorize();

  // The reference size of the relative distance: the height of the
  // bounds, or a tenth of their width for objects ten times wider than
  // high; 0 without valid bounds.
  float ReferenceSize() const;
  // The colour of the outline's stroke, opaque.
  uint32_t StrokeColor() const;

  TTraceObjects TraceImages;
  TTraceObjects TraceEffects;

  TInterfaceList Items;
  TRect2D ItemBounds;
  TRef<TCompoundGeo> Source;
  TRef<TCompoundGeo> Prepared;
  TRef<TCompoundGeo> TracedImages;
  TRef<TCompoundGeo> TracedEffects;
  TRef<TCompoundGeo> Result;
  bool ImagesDetected = false;

  int32_t ScaleMode = 0;
  float Relative = 0;
  float Absolute = 0;
  float Distance = 0;
  int32_t CornerStyle = 1;
  bool KeepHoles = true;
  bool AutoTraceImages = false;
  bool AutoTraceEffects = false;
  bool UseCutColor = true;
  int32_t SolidColor = static_cast<int32_t>(kRgbColorRef);

 private:
  // The objects the tracing starts from, below the items: image objects
  // (Images) or effect objects without curves of their own.
  TInterfaceList TraceCandidates(bool images) const;
};

// The welder's join style for a corner style of the frame.
uint8_t OutlineJoinStyle(int32_t cornerStyle);

}  // namespace zn
