/*
 * Holds the process-wide table from loader ID to load function and rebuilds objects through it.
 * The factory must be created before registrations or lookups go through it, and it owns its
 * records until it is freed.
 */
#include "foundation/stream/stream_loader.h"

namespace zn {
namespace {

std::unique_ptr<TStreamDataFactory> gFactory;

void FreeLoader(int32_t /*key*/, TStreamObjLoader* loader) { delete loader; }

}  // namespace

bool TStreamableObj::SaveObjToStream(TDataStream* /*stream*/, uint32_t& loaderID) const {
  loaderID = 0;
  return false;
}

TStreamDataFactory::~TStreamDataFactory() {
  loaders_.Clear(TLookupList<TStreamObjLoader>::TDeleteEvent::Bind<&FreeLoader>());
}

void TStreamDataFactory::RegisterStreamLoader(uint32_t loaderID, TStreamLoadFunc load) {
  auto loader = std::make_unique<TStreamObjLoader>(TStreamObjLoader{loaderID, load});
  // Ownership passes to the list only when Add reports an index; a refused record stays with the
  // unique_ptr, which deletes it.
  if (loaders_.Add(static_cast<int32_t>(loaderID), loader.get()) >= 0) loader.release();
}

std::unique_ptr<TStreamableObj> TStreamDataFactory::LoadObject(uint32_t loaderID, TDataStream* stream) const {
  // IDs above INT32_MAX turn into negative keys, so lookup must use the same cast as registration.
  const TStreamObjLoader* loader = loaders_.Find(static_cast<int32_t>(loaderID));
  return loader ? loader->Load(stream) : nullptr;
}

TStreamDataFactory* StreamDataFactory() { return gFactory.get(); }

TStreamDataFactory& CreateStreamDataFactory() {
  // Destroys an existing factory with its registrations, so pointers obtained earlier become
  // invalid.
  gFactory = std::make_unique<TStreamDataFactory>();
  return *gFactory;
}

void FreeStreamDataFactory() { gFactory.reset(); }

}  // namespace zn
