#pragma once
// Objects stored by loader ID. A stream-loadable class offers
//   static uint32_t GetStreamLoaderID();   // unique among such classes
//   static std::unique_ptr<T> LoadObjFromStream(TDataStream* stream);
//                                          // the body -> new object, or null
// and overrides SaveObjToStream. TDataStream writes such an object as its
// loader ID followed by its body; reading, it asks the process-wide stream
// data factory to rebuild the object of that ID. Classes are registered with
// the factory explicitly at start-up (RegisterStreamLoader<T>()).
#include <concepts>
#include <cstdint>
#include <memory>

#include "foundation/lookup_list.h"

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

template <class T>
concept StreamLoadable = std::derived_from<T, TStreamableObj> && requires(TDataStream* stream) {
  { T::GetStreamLoaderID() } -> std::convertible_to<uint32_t>;
  { T::LoadObjFromStream(stream) } -> std::convertible_to<std::unique_ptr<TStreamableObj>>;
};

// One registration: the loader ID and the class's load function.
struct TStreamObjLoader {
  uint32_t LoaderID;
  TStreamLoadFunc Load;
};

class TStreamDataFactory {
 public:
  TStreamDataFactory() = default;
  ~TStreamDataFactory();
  TStreamDataFactory(const TStreamDataFactory&) = delete;
  TStreamDataFactory& operator=(const TStreamDataFactory&) = delete;

  // An ID that is registered already keeps its first registration.
  void RegisterStreamLoader(uint32_t loaderID, TStreamLoadFunc load);
  template <StreamLoadable T>
  void RegisterStreamLoader() {
    RegisterStreamLoader(T::GetStreamLoaderID(), [](TDataStream* stream) -> std::unique_ptr<TStreamableObj> {
      return T::LoadObjFromStream(stream);
    });
  }

  // The object the registered class reads from Stream; null for an unknown
  // ID or a body the class could not read.
  std::unique_ptr<TStreamableObj> LoadObject(uint32_t loaderID, TDataStream* stream) const;

 private:
  TLookupList<TStreamObjLoader> loaders_;  // owns the records
};

// The process-wide factory, null while it does not exist. Start-up creates it
// before any class registers; tests create and free it per test.
TStreamDataFactory* StreamDataFactory();
TStreamDataFactory& CreateStreamDataFactory();
void FreeStreamDataFactory();

// Registers T with the process-wide factory; nothing when there is none.
template <StreamLoadable T>
void RegisterStreamLoader() {
  if (TStreamDataFactory* factory = StreamDataFactory()) factory->RegisterStreamLoader<T>();
}

}  // namespace zn
