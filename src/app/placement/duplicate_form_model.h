#pragma once
// The values of the "Duplicate Selected" form and its rules: the offsets
// start at the selection's size, Accept turns the method and values into
// the result record, and with "Automatically fit to a Circle" the radius
// and the quantity follow each other so that the copies touch around the
// circle. Lengths are millimetres.
#include <cstdint>

#include "app/placement/array_commands.h"

namespace zn {

inline constexpr int32_t kDuplicateMaxCount = 999;

class TDuplicateFormModel {
 public:
  // Offsets from the selection's size, the radius half its width, the
  // quantity fitted to that radius; the method changes only when the
  // request's kind differs from the one set last.
  void Init(const TDuplicateRequest& request);
  // The record of the chosen method: step = offset + extra space.
  TDuplicateResult Accept() const;
  // Both offsets to 0.
  void Reset();
  // The user changed the quantity: with auto fit and 3 or more copies the
  // radius follows.
  void SetQuantity(int32_t quantity);
  // The user accepted a radius: with auto fit the quantity follows.
  void SetRadius(float radius);
  // Checking auto fit fits the radius to the quantity.
  void SetAutoFit(bool on);

  int32_t Kind = kDuplicateStepRepeat;
  float OffsetX = 0, OffsetY = 0;
  float ExtraX = 0, ExtraY = 0;
  int32_t CountX = 1, CountY = 1;
  float Radius = 0;
  int32_t Quantity = 1;
  bool AutoFit = true;
  bool Metric = true;
  float Width = 0, Height = 0;
  int32_t ObjectCount = 0;

 private:
  void FitRadiusToQuantity();
  void FitQuantityToRadius();

  int32_t initKind_ = 0;
};

}  // namespace zn
