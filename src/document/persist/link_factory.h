#pragma once
// The link factory: from the type code of a stored object record to the
// class that rebuilds the object. One process-wide factory, created by
// start-up before any class registers and freed at exit (tests create and
// free their own). Every persistent class is registered by an explicit call
// during start-up, never by a static initialiser, which a static library
// link may drop.
#include <cstdint>

#include "document/persist/obj_data_rec.h"
#include "document/persist/persistant_link.h"
#include "drawing/zn_link.h"
#include "foundation/lookup_list.h"

namespace zn {

// A class's LoadLinkObj: a new object with one reference for the caller, or
// null.
using TLoadLinkObjFunc = TRef<TZnLink> (*)(const TObjDataRec* rec, IDataBlockServer* server);

// One registration.
struct TLinkObjLoader {
  int32_t TypeCode = 0;
  TLoadLinkObjFunc LoadLinkObj = nullptr;
  const TLinkClass* LinkClass = nullptr;
};

class TznPersistantLinkFactory {
 public:
  TznPersistantLinkFactory() = default;
  ~TznPersistantLinkFactory();
  TznPersistantLinkFactory(const TznPersistantLinkFactory&) = delete;
  TznPersistantLinkFactory& operator=(const TznPersistantLinkFactory&) = delete;

  // Stores a loader under TypeCode. A missing LoadLinkObj is an assertion
  // failure (a programming error that shows at start-up); a code that is
  // registered already keeps its first registration.
  void RegisterClass(int32_t typeCode, const TLinkClass* linkClass, TLoadLinkObjFunc loadLinkObj);
  template <PersistantLinkClass T>
  void RegisterClass(int32_t typeCode) {
    RegisterClass(typeCode, &T::LinkClass, &T::LoadLinkObj);
  }

  // The registration of TypeCode, or null.
  const TLinkObjLoader* FindLoader(int32_t typeCode) const;
  int32_t GetCount() const { return loaders_.GetCount(); }

  // The object the class registered for Rec's type code builds from Rec and
  // the blocks of Server, its ID set to Rec's Id; null for a null Rec, an
  // unregistered type code or a class that gives none.
  TRef<TZnLink> LoadLink(const TObjDataRec* rec, IDataBlockServer* server) const;

 private:
  TLookupList<TLinkObjLoader> loaders_;  // owns the loaders
};

// The process-wide factory, null while there is none.
TznPersistantLinkFactory* PersistantLinkFactory();
TznPersistantLinkFactory& CreatePersistantLinkFactory();
void FreePersistantLinkFactory();

// Registers a class with the process-wide factory; nothing without one.
void RegisterLinkClass(int32_t typeCode, const TLinkClass* linkClass, TLoadLinkObjFunc loadLinkObj);
template <PersistantLinkClass T>
void RegisterLinkClass(int32_t typeCode) {
  RegisterLinkClass(typeCode, &T::LinkClass, &T::LoadLinkObj);
}

}  // namespace zn
