/*
 * Works out the steps, counts and radius of a duplication, and keeps radius and quantity tied
 * together while AutoFit is on. Init has to come first, because both fitting helpers read Width.
 * The setters change one value of the pair and let a helper assign the other field directly, so
 * the two setters cannot call each other in a loop.
 */
#include "app/placement/duplicate_form_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/general_utils.h"

namespace zn {

void TDuplicateFormModel::Init(const TDuplicateRequest& request) {
  ObjectCount = request.SelectedCount;
  Metric = request.Metric;
  Width = request.Width;
  Height = request.Height;
  OffsetX = Width;
  OffsetY = Height;
  Radius = Width / 2;
  if (AutoFit) FitQuantityToRadius();
  // Compared with the last requested kind, not with Kind, so a method the user picked survives
  // another Init with the same StartKind.
  if (request.StartKind != initKind_) {
    Kind = request.StartKind;
    initKind_ = request.StartKind;
  }
}

TDuplicateResult TDuplicateFormModel::Accept() const {
  TDuplicateResult result;
  result.Kind = Kind;
  if (Kind == kDuplicateCircle) {
    result.Radius = Radius;
    result.CountX = Quantity;
  } else {
    result.StepX = OffsetX + ExtraX;
    result.StepY = OffsetY + ExtraY;
    result.CountX = CountX;
    result.CountY = CountY;
  }
  return result;
}

void TDuplicateFormModel::Reset() {
  OffsetX = 0;
  OffsetY = 0;
}

void TDuplicateFormModel::SetQuantity(int32_t quantity) {
  Quantity = std::clamp(quantity, 1, kDuplicateMaxCount);
  if (AutoFit) FitRadiusToQuantity();
}

void TDuplicateFormModel::SetRadius(float radius) {
  Radius = radius;
  if (AutoFit) FitQuantityToRadius();
}

void TDuplicateFormModel::SetAutoFit(bool on) {
  AutoFit = on;
  if (AutoFit) FitRadiusToQuantity();
}

// n copies of width w touch around a circle of radius (w / 2) / tan(pi / n).
void TDuplicateFormModel::FitRadiusToQuantity() {
  // For one copy tan(pi) is about 0 and for two tan(pi / 2) is huge, so below three Radius keeps
  // its value.
  if (Quantity < 3) return;
  const double t = std::tan(std::numbers::pi / Quantity);
  if (AlmostZero(static_cast<float>(t))) return;
  Radius = static_cast<float>(Width / 2 / t);
}

void TDuplicateFormModel::FitQuantityToRadius() {
  if (AlmostZero(Radius)) return;
  const double a = std::atan2(Width / 2.0, static_cast<double>(Radius));
  if (AlmostZero(static_cast<float>(a))) return;
  // Truncated so that the copies do not overlap: width 40 and radius 50 give a = 0.3805, pi / a =
  // 8.26, hence 8 copies.
  Quantity = std::clamp(static_cast<int32_t>(std::trunc(std::numbers::pi / a)), 1, kDuplicateMaxCount);
}

}  // namespace zn
