#pragma once
// Objects stored by loader ID. A stream-loadable class offers
//   static uint32_t GetStreamLoaderID();   // unique among such classes
//   static std::unique_ptr<T> LoadObjFromStream(TDataStream* stream);
//                                          // the body -> new object, or null
// and overrides SaveObjToStream. TDataStream writes such an object as its
// loader ID followed by its body; reading, it asks the process-wide stream
// data factory to rebuild the object of that ID.
#include <cstdint>
#include <memory>

namespace zn {

class TDataStream;

class TStreamableObj {
 public:
  virtual ~TStreamableObj() = default;

  // Gives the class's loader ID and, when Stream is given, writes the body.
  // False when the object cannot be stored: the class offers no save
  // operation (the base) or the body could not be written.
  virtual bool SaveObjToStream(TDataStream* stream, uint32_t& loaderID) const;
};

using TStreamLoadFunc = std::unique_ptr<TStreamableObj> (*)(TDataStream* stream);

}  // namespace zn
