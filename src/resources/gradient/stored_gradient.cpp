/*
 * Wraps a gradient as a resource-server item that can be compared, copied, named and streamed. The
 * comparing, cloning and stream form of the colours are left to the gradient itself, while the
 * item adds its ID, usage count and save generation.
 */
#include "resources/gradient/stored_gradient.h"

#include "foundation/stream/data_stream.h"

namespace zn {

TStoredGradient::TStoredGradient(TRef<TGradRange> gradient) : gradient_(std::move(gradient)) {}

bool TStoredGradient::Equals(const TStorageItem& other) const {
  const auto* o = dynamic_cast<const TStoredGradient*>(&other);
  // An item of another type fails the cast and is unequal. ID and usage count take no part, so
  // equal gradients match under different IDs.
  return o && gradient_->Equals(*o->gradient_);
}

TRef<TStorageItem> TStoredGradient::MakeCopy() const {
  auto copy = MakeRef<TStoredGradient>(gradient_->Clone());
  CopyStateTo(*copy);
  return copy;
}

std::string TStoredGradient::GetName() const {
  return gradient_->Name.empty() ? "Gradient #" + std::to_string(GetID()) : gradient_->Name;
}

TRef<TStoredGradient> TStoredGradient::LoadFromStream(TDataStream& stream) {
  int32_t id = 0;
  int32_t usage = 0;
  int32_t generation = 0;
  // The three integers must be read in the order SaveToStream writes them: ID, usage count, save
  // generation, then the gradient.
  stream.ReadInteger(id);
  stream.ReadInteger(usage);
  stream.ReadInteger(generation);
  auto gradient = MakeRef<TGradRange>();
  // The item is made only after its gradient has been read, so a bad one leaves no half-filled
  // item behind.
  if (!gradient->LoadFromStream(stream)) return nullptr;
  auto item = MakeRef<TStoredGradient>(std::move(gradient));
  item->SetID(id);
  item->SetUsageCount(usage);
  item->SaveMark = generation;
  return item;
}

void TStoredGradient::SaveToStream(TDataStream& stream) const {
  stream.WriteInteger(GetID());
  stream.WriteInteger(UsageCount);
  stream.WriteInteger(SaveMark);
  gradient_->SaveToStream(stream);
}

TRef<TStoredGradient> MakeDefaultGradient() {
  auto gradient = MakeRef<TGradRange>();
  gradient->SetTwoColors(0xFF0000FF, 0xFF000000);
  gradient->Name = "Default Gradient";
  auto item = MakeRef<TStoredGradient>(std::move(gradient));
  item->SetID(kDefaultGradientID);
  return item;
}

}  // namespace zn
