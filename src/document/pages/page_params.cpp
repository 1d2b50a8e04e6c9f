#include "document/pages/page_params.h"

#include <bit>

namespace zn {
namespace {

constexpr int32_t Bits(float value) { return std::bit_cast<int32_t>(value); }

}  // namespace

// Created with 8 slots, then given the 10 default ones: stored blocks of
// either count carry the type id the reader checks.
TPageSizeObj::TPageSizeObj() : TParamObj(kTypeID, 8) { ResetToDefaults(); }

void TPageSizeObj::GetDefaultValues(TParamStream& values) const {
  values = {-1, Bits(210.0f), Bits(297.0f), Bits(300.0f), 1, 0, Bits(0.0f), 0, 0, 0};
}

std::unique_ptr<TParamObj> TPageSizeObj::Clone() const {
  auto copy = std::make_unique<TPageSizeObj>();
  copy->Assign(*this);
  return copy;
}

std::unique_ptr<TParamObj> TPageNameParam::Clone() const {
  auto copy = std::make_unique<TPageNameParam>();
  copy->Assign(*this);
  return copy;
}

}  // namespace zn
