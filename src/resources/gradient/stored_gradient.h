#pragma once
// TStoredGradient: the resource-server item of one gradient, owning one
// reference to it. The document file stores each item as its ID, usage
// count and save generation (Int32 each) followed by the gradient's stream
// form.
#include <cstdint>
#include <string>

#include "foundation/resources/storage_item.h"
#include "resources/gradient/grad_range.h"

namespace zn {

class TDataStream;

// The item ID of the gradient a new document starts with.
inline constexpr int32_t kDefaultGradientID = 0x4000000;

class TStoredGradient : public TStorageItem {
 public:
  // Takes the reference to Gradient (not null); ID 0.
  explicit TStoredGradient(TRef<TGradRange> gradient);

  // Another stored gradient whose gradient equals this one's.
  bool Equals(const TStorageItem& other) const override;
  // Around a clone of the gradient (no name); usage count, list position and
  // ID copied.
  TRef<TStorageItem> MakeCopy() const override;
  // The gradient's name, or "Gradient #" and the ID for an unnamed one.
  std::string GetName() const override;

  // Null when the gradient's stream form is bad; a stream that ends inside
  // the item fails the stream's read assertion.
  static TRef<TStoredGradient> LoadFromStream(TDataStream& stream);
  void SaveToStream(TDataStream& stream) const;

  TGradRange* Gradient() const { return gradient_.get(); }

 private:
  TRef<TGradRange> gradient_;
};

// Blue ($FF0000FF) to black, named "Default Gradient", ID kDefaultGradientID.
TRef<TStoredGradient> MakeDefaultGradient();

}  // namespace zn
