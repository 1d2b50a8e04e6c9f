/*
 * Maps type codes to load functions and uses them to rebuild stored objects. The process-wide
 * factory must exist before RegisterLinkClass is called, as a registration without one is dropped
 * silently. LoadLink then finds the loader by the record's type code and runs it.
 */
#include "document/persist/link_factory.h"

#include <memory>

#include "foundation/assertion.h"

namespace zn {
namespace {

std::unique_ptr<TznPersistantLinkFactory> gFactory;

void FreeLoader(int32_t /*key*/, TLinkObjLoader* loader) { delete loader; }

}  // namespace

TznPersistantLinkFactory::~TznPersistantLinkFactory() {
  // The list holds plain pointers, so the loaders are deleted through this callback.
  loaders_.Clear(TLookupList<TLinkObjLoader>::TDeleteEvent::Bind<&FreeLoader>());
}

void TznPersistantLinkFactory::RegisterClass(int32_t typeCode, const TLinkClass* linkClass,
                                             TLoadLinkObjFunc loadLinkObj) {
  ZN_ASSERT_MSG(loadLinkObj != nullptr, "No LoadLinkObj for type code " + std::to_string(typeCode));
  auto loader = std::make_unique<TLinkObjLoader>(TLinkObjLoader{typeCode, loadLinkObj, linkClass});
  // Ownership passes to the list only when Add accepts the code; for a refused duplicate, the
  // unique_ptr frees the new loader.
  if (loaders_.Add(typeCode, loader.get()) >= 0) loader.release();
}

const TLinkObjLoader* TznPersistantLinkFactory::FindLoader(int32_t typeCode) const { return loaders_.Find(typeCode); }

TRef<TZnLink> TznPersistantLinkFactory::LoadLink(const TObjDataRec* rec, IDataBlockServer* server) const {
  if (!rec) return nullptr;
  const TLinkObjLoader* loader = FindLoader(rec->TypeCode);
  if (!loader) return nullptr;
  TRef<TZnLink> link = loader->LoadLinkObj(rec, server);
  if (link) link->SetID(rec->Id);
  return link;
}

TznPersistantLinkFactory* PersistantLinkFactory() { return gFactory.get(); }

TznPersistantLinkFactory& CreatePersistantLinkFactory() {
  // Replaces an existing factory, which invalidates pointers to it and its registrations.
  gFactory = std::make_unique<TznPersistantLinkFactory>();
  return *gFactory;
}

void FreePersistantLinkFactory() { gFactory.reset(); }

void RegisterLinkClass(int32_t typeCode, const TLinkClass* linkClass, TLoadLinkObjFunc loadLinkObj) {
  if (TznPersistantLinkFactory* factory = PersistantLinkFactory())
    factory->RegisterClass(typeCode, linkClass, loadLinkObj);
}

}  // namespace zn
