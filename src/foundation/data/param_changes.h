#pragma once
// Change records of parameter blocks: the masked old and new slot values of
// one change (TParamChanges, loader ID 100) and a list of such records
// (TParamListChanges, loader ID 101). Undo records keep them, and they travel
// through data streams as objects of the stream loader factory.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/data/param_obj.h"
#include "foundation/stream/stream_loader.h"

namespace zn {

class TParamChanges final : public TStreamableObj {
 public:
  static constexpr uint32_t GetStreamLoaderID() { return 100; }
  // Body: type ID, old mask, new mask, old value count, new value count, the
  // old values, the new values (all 32-bit little-endian). Null for a null
  // stream, a short body, or counts that do not match their masks.
  static std::unique_ptr<TParamChanges> LoadObjFromStream(TDataStream* stream);
  bool SaveObjToStream(TDataStream* stream, uint32_t& loaderID) const override;

  int32_t TypeID = 0;
  TParamStream OldValues;  // the slots OldMask selects, packed in slot order
  TParamStream NewValues;  // the slots NewMask selects
  uint32_t OldMask = 0;
  uint32_t NewMask = 0;
};

class TParamListChanges final : public TStreamableObj {
 public:
  static constexpr uint32_t GetStreamLoaderID() { return 101; }
  // Body: an object list of TParamChanges. Null when it cannot be read whole.
  static std::unique_ptr<TParamListChanges> LoadObjFromStream(TDataStream* stream);
  bool SaveObjToStream(TDataStream* stream, uint32_t& loaderID) const override;

  // Null (what CreateChanges gives when nothing changed) is not added: the
  // list could not be stored with it.
  void Add(std::unique_ptr<TParamChanges> changes) {
    if (changes) items_.push_back(std::move(changes));
  }
  int32_t GetCount() const { return static_cast<int32_t>(items_.size()); }
  // Null for an invalid index.
  TParamChanges* GetItem(int32_t index) const;

 private:
  std::vector<std::unique_ptr<TParamChanges>> items_;
};

// Registers both record classes with the process-wide stream loader factory;
// start-up calls it once the factory exists.
void RegisterParamChangeLoaders();

}  // namespace zn
