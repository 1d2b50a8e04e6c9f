#pragma once
// The persistence interfaces of document objects: IPersistantLink, which
// every storable object implements, and IDataBlockServer, which hands the
// data blocks of a file being read to the objects as they are rebuilt.
//
// A storable class also offers the class-level function
//   static TRef<TZnLink> LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server);
// and is registered under its type code with the link factory at start-up
// (link_factory.h). LoadLinkStreams below carries out the loading protocol
// that every such function follows.
#include <concepts>
#include <cstdint>
#include <utility>

#include "document/persist/obj_data_rec.h"
#include "drawing/zn_link.h"
#include "foundation/assertion.h"
#include "foundation/read_error.h"
#include "foundation/release_obj.h"
#include "foundation/stream/data_stream.h"

namespace zn {

class IPersistantLink : public virtual IInterface {
 public:
  // The object's own stored record; writers and readers change it in place.
  virtual TObjDataRec* GetDataRec() = 0;
  // The stream kinds the object writes.
  virtual TStreamKinds GetStreamKinds() const = 0;
  // Writes the object's stream of that kind; true when anything was written.
  virtual bool SaveStream(TDataStream& stream, int32_t kind) = 0;
};

class IDataBlockServer : public virtual IInterface {
 public:
  // A stream positioned at the block's first byte, or null for block number
  // 0, a block the server does not know or one outside its file. The stream
  // belongs to the server: hand it back, never free it.
  virtual TDataStream* GetBlockStream(int32_t blockNo) = 0;
  virtual void ReleaseBlockStream(TDataStream* stream) = 0;
};

// What a class offers to be registered with the link factory.
template <class T>
concept PersistantLinkClass = std::derived_from<T, TZnLink> && requires(const TObjDataRec* rec,
                                                                        IDataBlockServer* server) {
  { T::LoadLinkObj(rec, server) } -> std::convertible_to<TRef<TZnLink>>;
  { &T::LinkClass } -> std::convertible_to<const TLinkClass*>;
};

// The loading protocol of LoadLinkObj for a class T with type code TypeCode
// that reads the stream kinds of Kinds:
//   1. null unless Rec is of TypeCode (or Rec is null);
//   2. a new T with its default state;
//   3. for each kind of Kinds in ascending order, the block of that kind is
//      asked for; a served stream is loaded by T::LoadStream(stream, kind)
//      and handed back (also when loading fails); a part whose block is
//      not served keeps its defaults;
//   4. when a part fails to load the new object is dropped and null comes
//      back; otherwise Rec is copied into the object's stored record.
// T offers bool LoadStream(TDataStream& stream, int32_t kind) and
// IPersistantLink. Without a block server every part keeps its defaults.
template <class T>
TRef<TZnLink> LoadLinkByProtocol(const TObjDataRec* rec, IDataBlockServer* server, int32_t typeCode,
                                 TStreamKinds kinds);

// Serves the block of Kind from Server to Load (a callable taking
// TDataStream&, returning bool) and hands the stream back afterwards. True
// when the block was not served or Load succeeded; false when Load failed,
// or raised a read error or a failed check (a block cut short or not
// parseable: the stream layer raises those).
template <class F>
bool LoadBlockPart(IDataBlockServer* server, const TObjDataRec& rec, int32_t kind, F&& load) {
  if (!server) return true;
  TDataStream* stream = server->GetBlockStream(rec.Block(kind));
  if (!stream) return true;
  struct THandBack {
    IDataBlockServer* Server;
    TDataStream* Stream;
    ~THandBack() { Server->ReleaseBlockStream(Stream); }
  } handBack{server, stream};
  try {
    return std::forward<F>(load)(*stream);
  } catch (const EReadError&) {
    return false;
  } catch (const EAssertionFailed&) {
    return false;
  }
}

template <class T>
TRef<TZnLink> LoadLinkByProtocol(const TObjDataRec* rec, IDataBlockServer* server, int32_t typeCode,
                                 TStreamKinds kinds) {
  if (!rec || rec->TypeCode != typeCode) return nullptr;
  TRef<T> obj = MakeRef<T>();
  for (int32_t kind = kFirstStreamKind; kind <= kLastStreamKind; ++kind) {
    if (!HasStreamKind(kinds, kind)) continue;
    if (!LoadBlockPart(server, *rec, kind, [&](TDataStream& stream) { return obj->LoadStream(stream, kind); }))
      return nullptr;
  }
  *obj->GetDataRec() = *rec;
  return obj;
}

}  // namespace zn
