#pragma once
// TFillStyle: how a curve-like object (curve, simple shape, text box ...) is
// filled and outlined. A parameter block of 13 slots: the fill part of
// base_fill_style.h, then line style, line colour, line width and pen flags.
//
// The style also caches three curves of its object, each shared (TSharedGeo)
// and possibly absent: the source curve the object last handed over, the
// same curve bent by the object's warp chain, and the closed outline of the
// stroke of the fill curve (the warped curve when there is one, else the
// source curve). The object hands over its geometry with SetSourceCurve
// after every change, applies its warps with ApplyWarp and asks for
// UpdateOutline before drawing; queries only read the caches.
//
// An outline that cannot be built is never dropped silently: the failure is
// written to the debug log under "Outline" and the style reports it through
// OutlineFailed, so that the user interface and cut jobs can warn that the
// object's stroke is missing or incomplete. It is not retried until the
// line or the geometry changes.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/data/shared_obj.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/curve/shared_geo.h"
#include "geometry/fill/base_fill_style.h"
#include "geometry/fill/fill_placement.h"

namespace zn {

class TWarpChain;

// Slots of the line part.
enum : int32_t {
  kLineStyleSlot = 9,   // 0 no line, 1 solid, above 1 a dash pattern of the dash-cap catalogue
  kLineColorSlot = 10,  // fill reference of the line colour; negative: none
  kLineWidthSlot = 11,  // single, millimetres
  kPenFlagsSlot = 12,   // bits 0, 1 pen options; 4..6 join; 8..15 start cap; 16..23 end cap
  kFillStyleSlotCount = 13,
};

using TFillStyleValues = std::array<int32_t, kFillStyleSlotCount>;
static_assert(sizeof(TFillStyleValues) == 52);

// Which cached curve: the fill curve (warped, else source), or one cache.
enum : int32_t {
  kFillCurve = 0,
  kSourceCurve = 1,
  kWarpedCurve = 2,
  kOutlineCurve = 3,
};

// Bits of FreeCurves.
enum : uint32_t {
  kFreeSourceCurve = 2,
  kFreeWarpedCurve = 4,
  kFreeOutlineCurve = 8,
};

class TFillStyle : public TBaseFillStyle {
 public:
  static constexpr int32_t kTypeID = 10208;
  // Change masks that touch the line slots 9..12.
  static constexpr uint32_t kLineSlotsMask = 0x1E00;

  TFillStyle();
  ~TFillStyle() override;

  void GetDefaultValues(TParamStream& values) const override;
  std::unique_ptr<TParamObj> Clone() const override;
  // Drops the outline when the change touches the line slots (or the whole
  // block), then applies it. Nothing for null.
  void ApplyChanges(const TParamChanges* changes, bool redo) override;

  // ---- Values ----

  // All 13 slots; setting marks nothing.
  TFillStyleValues GetValues() const;
  void SetValues(const TFillStyleValues& values);
  // Writes Values in turn into the slots whose bit Mask sets, lowest slot
  // first, until either runs out; marks nothing. A mask touching the line
  // slots drops the outline.
  void SetMaskedValues(std::span<const int32_t> values, uint32_t mask);
  // A new style with Style's values (the defaults for null), no curves.
  static std::unique_ptr<TFillStyle> CloneValues(const TFillStyle* style);
  // Bit i set for each slot i in which A and B differ; OldValues and
  // NewValues get A's and B's values of those slots, lowest slot first.
  static uint32_t DiffValues(const TFillStyle& a, const TFillStyle& b, std::vector<int32_t>& oldValues,
                             std::vector<int32_t>& newValues);
  // Writes a slot without marking the change mask (assertion on the index).
  static void SetSlotDirect(TFillStyle& style, int32_t index, int32_t value);
  // CloneValues with shared copies of the three curves, held by an owning
  // shared object.
  TRef<ISharedObj> MakeSharedCopy() const;
  // MakeSharedCopy, with the copy's gradient or texture placement moved as
  // MapFillMatrix moves Fill (textures between the SquareRect of both
  // rectangles, without turning).
  TRef<ISharedObj> MakeMappedCopy(const TRect2D& fromRect, const TRect2D& toRect, const TAffineMatrix& fill,
                                  const TAffineMatrix& fromMatrix, const TAffineMatrix& toMatrix, float angle) const;

  // ---- The line ----

  int32_t GetLineStyle() const { return GetInt(kLineStyleSlot); }
  int32_t GetLineColor() const { return GetInt(kLineColorSlot); }
  float GetLineWidth() const { return GetFloat(kLineWidthSlot); }
  int32_t GetPenFlags() const { return GetInt(kPenFlagsSlot); }
  bool HasOutline() const { return GetLineStyle() > 0; }
  bool NeedsSourceCurve(bool force) const { return force || HasOutline(); }
  // The join field (0..7); setting keeps the other bits.
  int32_t GetLineJoin() const;
  void SetLineJoin(int32_t join);
  // Catalogue indexes of the end-cap server.
  uint8_t GetStartCap() const;
  void SetStartCap(uint8_t cap);
  uint8_t GetEndCap() const;
  void SetEndCap(uint8_t cap);
  bool GetPenFlag0() const { return (GetPenFlags() & 1) != 0; }
  bool GetPenFlag1() const { return (GetPenFlags() & 2) != 0; }
  void SetPenFlag0(bool value);
  void SetPenFlag1(bool value);
  void SetLineMode(bool value) { SetFillFlag(kLineModeBit, value); }
  void SetFillFlag5(bool value) { SetFillFlag(kFillFlag5Bit, value); }
  // The line colour when a line is set, else the clear fill $80000000.
  int32_t GetLineColorOrNone() const;
  // The dash pattern of the line style in pen widths: (dash / 2, gap / 2)
  // pairs. Empty without a line, for a solid line, or without a dash-cap
  // server.
  std::vector<float> GetDashArray() const;

  // ---- Data items ----

  static bool HandlesDataID(int32_t id);
  // Publishes V: the fill part, then 10212 the line style as a catalogue
  // reference and 100456 as -1; with a line also 10213 .. 10217 (caps as
  // catalogue references), 100336 and 100337.
  static void PublishValues(const TFillStyleValues& v, TDataList& list, bool onlyExisting);
  void PublishData(TDataList& list, bool onlyExisting) const { PublishValues(GetValues(), list, onlyExisting); }
  // A new item of one value (raw slots, plain cap indexes); null for IDs the
  // style does not give.
  std::unique_ptr<TData> GetDataItem(int32_t id) const;
  // Applies a property panel's item; false for IDs the style does not take
  // and for values that cannot be read as the item's type.
  bool ApplyDataItem(const TData* item);
  // Applies 10209, 10210, 100111 and 100129 to a bare fill reference (a
  // gradient gets no placement); false for a null item, other IDs or a value
  // that is not an integer.
  static bool ApplyFillData(const TData* item, int32_t& ref);

  // Texture placement as scale and angle (100273, 100274, 100276).
  static bool IsTextureDataID(int32_t id);
  // Only for a texture fill: its page axes decomposed into ScaleX, ScaleY
  // and Angle (radians).
  static void PublishTextureData(const TFillPosInfo& info, TDataList& list, bool onlyExisting);
  // M := Info's fill matrix with the scale or angle of Item replaced,
  // keeping the texture's origin on the page. True when Item applied (a
  // texture fill and a float item of the three IDs).
  static bool ApplyTextureData(const TFillPosInfo& info, const TData* item, TAffineMatrix& m);

  // ---- Cached curves ----

  bool HasCurve(int32_t which) const { return GetCurve(which) != nullptr; }
  // Null when absent. An outline built for other line settings than the
  // present ones counts as absent.
  const TGeoCurve* GetCurve(int32_t which) const;
  // The curve's point hash, 0 when absent.
  uint32_t GetCurveCRC(int32_t which) const;
  // The curve's matrix, the identity when absent.
  TAffineMatrix GetCurveMatrix(int32_t which) const;
  const TSharedGeo* SourceGeo() const { return sourceGeo_.get(); }
  const TSharedGeo* WarpedGeo() const { return warpedGeo_.get(); }
  const TSharedGeo* OutlineGeo() const { return GetCurve(kOutlineCurve) ? outlineGeo_.get() : nullptr; }

  // kFree... bits.
  void FreeCurves(uint32_t mask);
  void SetSourceGeo(std::unique_ptr<TSharedGeo> geo);
  void SetWarpedGeo(std::unique_ptr<TSharedGeo> geo);
  // An outline for the present line settings.
  void SetOutlineGeo(std::unique_ptr<TSharedGeo> geo);

  // The object hands over its geometry. Without Force and without a line
  // nothing is cached. Otherwise new points drop the warped curve and the
  // outline; a new matrix alone moves a cached outline along (with Force it
  // drops them instead).
  void SetSourceCurve(std::unique_ptr<TSharedGeo> geo, bool force);
  // Builds the outline when a line is set and none is cached; drops it
  // without a line.
  void UpdateOutline();
  // Drops the outline; with a chain and a source curve, the warped curve
  // becomes the chain's bent copy of the source.
  void ApplyWarp(const TWarpChain* chain);
  // The warped curve and the outline follow M (their matrices followed by
  // M); the source curve is the object's and stays.
  void TransformCurves(const IMatrix* m);
  // Shared copies of Other's three caches (none for null).
  void ShareCurvesOf(const TFillStyle* other);
  // The object was transformed by M: anything but a plain move drops the
  // outline; with ScaleWidth an unturned, unskewed scale scales the width.
  void TransformChanged(const IMatrix* m, bool scaleWidth);
  // Bounds of the fill curve (tight through M when given, else its world
  // bounds). False, with R the inverted rectangle, without a fill curve.
  bool GetFillBounds(const IMatrix* m, TRect2D& r) const;
  // The same united with the outline's bounds; true when either exists.
  bool GetTotalBounds(const IMatrix* m, TRect2D& r) const;

  // The stroke of Curve as a closed filled curve (identity matrix, world
  // coordinates); null for a null curve, without a line, or when nothing is
  // left. FailureCount, when given, gets the number of strokes that could
  // not be built (each already logged).
  TGeoCurvePtr MakeOutlineCurve(const TGeoCurve* curve, int32_t* failureCount = nullptr) const;
  // The last outline built for the present line settings is missing or
  // incomplete because building it failed.
  bool OutlineFailed() const { return outlineFailed_ && outlineKey_ == LineKey(); }

 private:
  using TLineKey = std::array<int32_t, 4>;

  // The line slots an outline is built from.
  TLineKey LineKey() const {
    return {GetInt(kLineStyleSlot), GetInt(kLineColorSlot), GetInt(kLineWidthSlot), GetInt(kPenFlagsSlot)};
  }
  void FreeOutline();
  void SetPenBits(int32_t mask, int32_t shift, int32_t value);
  void ReportOutlineFailure(std::string_view detail);
  // ApplyDataItem for the line and preset IDs.
  bool ApplyLineItem(const TData& item);
  bool ApplyWidthPreset(const TData& item);

  std::unique_ptr<TSharedGeo> warpedGeo_;
  std::unique_ptr<TSharedGeo> sourceGeo_;
  std::unique_ptr<TSharedGeo> outlineGeo_;
  // The line slots when the outline (or its failure) was made.
  TLineKey outlineKey_{};
  bool outlineFailed_ = false;
};

}  // namespace zn
