#pragma once
// TEngraveFillModel: what the "Create Engraving Fill" frame works on. It
// gathers the closed outlines of the selected objects into a cut job, keeps
// the tool parameters (property ids of owner 211), has the tool path
// builder make the flange, hatch border and fill they ask for (Apply), and
// on Accept hands back one open curve of every path in cutting order
// (Finish).
//
// Without a selection or without objects that give curves there is no
// source job and the frame is not shown. Paths the builder cannot make are
// left out of the result.
#include <cstdint>
#include <memory>

#include "editing/engrave/tool_path_builder.h"
#include "foundation/data/data.h"
#include "geometry/curve/compound_geo.h"

namespace zn {

class TZnDocument;

// Parameter ids (owner 211).
enum : int32_t {
  kEngraveToolDiameter = 100526,
  kEngraveFlangeOffset = 100527,
  kEngraveFillOffset = 100528,
  kEngraveHatchOffset = 100529,
  kEngraveFillType = 100530,
  kEngraveFillDirection = 100531,
  kEngraveCutOriginal = 100532,
  kEngraveCleanupFlange = 100533,
};

// Fill types: the hatch joined into zig-zag runs, the hatch of single
// lines, rings of repeated inward offsets.
enum : int32_t { kFillZigzag = 1, kFillLines = 2, kFillContour = 3 };

// The colour of the result curve (a fill reference: RGB blue).
inline constexpr uint32_t kEngraveResultColor = 0x100000FF;

class TEngraveFillModel {
 public:
  static constexpr float kMinDiameter = 0.1f;
  static constexpr float kMaxDiameter = 100.0f;

  // The parameters at their defaults, then the source of Doc's selection.
  void Init(TZnDocument* doc);
  void Gather(TZnDocument* doc);
  void ResetParams();
  // The source job exists and has valid bounds.
  bool HasSource() const;

  // The parameter's value; null for other ids.
  std::unique_ptr<TData> GetData(int32_t id) const;
  // Stores a parameter (the diameter limited to 0.1 .. 100); false for a
  // value of the wrong kind and for other ids. The paths follow at the next
  // Apply.
  bool SetData(const TData& data);

  // Rebuilds the flange, hatch border and fill from the parameters.
  void Apply();
  // The result job and curve of the paths Apply made.
  void Finish();

  // A cut job of Source's contours (those not traced forward and back);
  // null for a null or empty source.
  static std::unique_ptr<TCutJob> BuildSourceJob(const TCompoundGeo* source);

  TRef<TCompoundGeo> Source;
  TRect2D SourceBounds;
  std::unique_ptr<TCutJob> SourceJob;
  std::unique_ptr<TToolPathBuilder> Builder;
  bool Normalized = false;
  std::unique_ptr<TCutJob> ResultJob;
  TRef<TCompoundGeo> Result;

  float ToolDiameter = 2.0f;
  float FlangeOffset = 0.5f;
  float FillOffset = 0.5f;
  float HatchOffset = 0.85f;
  int32_t FillType = kFillZigzag;
  int32_t FillDirection = 0;
  bool CutOriginal = false;
  bool CleanupFlange = false;
};

}  // namespace zn
