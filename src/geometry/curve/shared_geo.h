#pragma once
// TSharedGeo: a holder that shares one geometric curve with other holders
// (fill styles and their cached sources, warped and outline curves, copies
// of objects). Each holder counts once in the curve's share count; the last
// holder to let go frees the curve. Holders treat the curve as read-only and
// call MakeUnique (or GetUniqueCurve) before changing it.
#include <cstdint>
#include <memory>

#include "geometry/curve/geo_curve.h"

namespace zn {

class TSharedGeo {
 public:
  // Shares C (may be null) under a new stamp. C must have been allocated
  // with new and from now on belongs to its holders.
  explicit TSharedGeo(TGeoCurve* c);
  explicit TSharedGeo(TGeoCurvePtr c) : TSharedGeo(c.release()) {}
  ~TSharedGeo();
  TSharedGeo(const TSharedGeo&) = delete;
  TSharedGeo& operator=(const TSharedGeo&) = delete;

  // Another holder of Other's curve with Other's stamp; an empty holder
  // (stamp 0) for null.
  static std::unique_ptr<TSharedGeo> CreateShared(const TSharedGeo* other);
  std::unique_ptr<TSharedGeo> Clone() const { return CreateShared(this); }

  // When other holders share the curve: a private clone of it under a new
  // stamp.
  void MakeUnique();
  const TGeoCurve* GetCurve() const { return curve_; }
  // MakeUnique, then the curve for changing.
  TGeoCurve* GetUniqueCurve();

  int32_t Stamp = 0;

 private:
  TSharedGeo() = default;
  static void Share(TGeoCurve* c);
  static void Unshare(TGeoCurve* c);

  TGeoCurve* curve_ = nullptr;
};

}  // namespace zn
