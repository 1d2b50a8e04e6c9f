#include "geometry/curve/shared_geo.h"

#include "geometry/curve/geo_stamp.h"

namespace zn {

void TSharedGeo::Share(TGeoCurve* c) {
  if (c) c->IncShareCount();
}

void TSharedGeo::Unshare(TGeoCurve* c) {
  if (c && c->DecShareCount() < 1) delete c;
}

TSharedGeo::TSharedGeo(TGeoCurve* c) : Stamp(NewGeoStamp()), curve_(c) { Share(c); }

TSharedGeo::~TSharedGeo() { Unshare(curve_); }

std::unique_ptr<TSharedGeo> TSharedGeo::CreateShared(const TSharedGeo* other) {
  std::unique_ptr<TSharedGeo> holder(new TSharedGeo());
  if (!other) return holder;
  holder->curve_ = other->curve_;
  holder->Stamp = other->Stamp;
  Share(holder->curve_);
  return holder;
}

void TSharedGeo::MakeUnique() {
  if (!curve_ || curve_->GetShareCount() <= 1) return;
  TGeoCurvePtr copy = curve_->Clone();
  // The other holders go on with the old curve; should they all have let
  // go meanwhile, this was the last share and the old curve goes.
  Unshare(curve_);
  curve_ = copy.release();
  Share(curve_);
  Stamp = NewGeoStamp();
}

TGeoCurve* TSharedGeo::GetUniqueCurve() {
  MakeUnique();
  return curve_;
}

}  // namespace zn
