/*
 * Supplies the default values and the deep copies of the two small parameter blocks kept beside
 * the text parameters.
 */
#include "text/object/text_side_params.h"

#include <bit>

namespace zn {

TTextGenericParam::TTextGenericParam() : TParamObj(kTypeID, kGenericSlotCount) { ResetToDefaults(); }

void TTextGenericParam::GetDefaultValues(TParamStream& values) const {
  values = {1, 1, 0, 0, std::bit_cast<int32_t>(0.0f)};
}

std::unique_ptr<TParamObj> TTextGenericParam::Clone() const {
  auto copy = std::make_unique<TTextGenericParam>();
  copy->Assign(*this);
  // HideMask is a member of this class and not a slot, so it is copied separately from the
  // inherited Assign.
  copy->HideMask = HideMask;
  return copy;
}

std::unique_ptr<TParamObj> TTextNameParam::Clone() const {
  auto copy = std::make_unique<TTextNameParam>();
  copy->Assign(*this);
  return copy;
}

}  // namespace zn
