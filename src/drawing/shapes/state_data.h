#pragma once
// TznStateData: the base of the state block that each kind of document
// object keeps (its parameter blocks, fill style and texts) and streams. A
// block is owned by its object (one count) and released with it; every kind
// reads and writes its own block, framed by its tag.
//
// The document reader makes blocks through a class's TStateDataClass (its
// virtual constructor), declared as
//   const TStateDataClass kMyStateClass = NewStateDataOf<TMyState>;
#include "foundation/release_obj.h"
#include "foundation/stream/data_stream.h"

namespace zn {

class TznStateData : public TRefObj {
 public:
  // False when the stream does not hold a block of this kind whole.
  virtual bool LoadFromStream(TDataStream& stream) = 0;
  virtual void SaveToStream(TDataStream& stream) const = 0;

 protected:
  ~TznStateData() override = default;
};

// A new block with count 0, owned by the caller.
using TStateDataClass = TRef<TznStateData> (*)();

template <class T>
TRef<TznStateData> NewStateDataOf() {
  return TRef<TznStateData>::Adopt(new T());
}

}  // namespace zn
