#pragma once
// Test doubles of the persistence tests: a storable link whose streams hold
// one integer each, and a data-block store that serves as both the block
// sink of a writer and the block server of a reader.
#include <cstdint>
#include <memory>

#include "document/persist/obj_list_writer.h"
#include "document/persist/persistant_link.h"
#include "drawing/zn_link.h"
#include "foundation/stream/data_store.h"

namespace zn::test {

inline constexpr int32_t kTestTypeCode = 900;

// A storable link: stream kind k holds Values[k - 1]; Kinds says which
// kinds it writes and reads. A stored value of -1 fails to load.
class TStoredLink : public TZnLink, public IPersistantLink {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  TObjDataRec* GetDataRec() override { return &DataRec; }
  TStreamKinds GetStreamKinds() const override { return Kinds; }
  bool SaveStream(TDataStream& stream, int32_t kind) override {
    if (Values[kind - 1] == 0) return false;
    return stream.WriteInteger(Values[kind - 1]);
  }
  bool LoadStream(TDataStream& stream, int32_t kind) {
    int32_t value = 0;
    stream.ReadInteger(value);
    Values[kind - 1] = value;
    return value != -1;
  }
  static TRef<TZnLink> LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server) {
    return LoadLinkByProtocol<TStoredLink>(rec, server, kTestTypeCode, StreamKinds({1, 3}));
  }

  TObjDataRec DataRec{kTestTypeCode};
  TStreamKinds Kinds = StreamKinds({1, 3});
  int32_t Values[6] = {};
};

inline const TLinkClass TStoredLink::LinkClass{"TStoredLink", &TZnLink::LinkClass, NewLinkOf<TStoredLink>};

// Blocks kept in a data store's memory.
class TMemoryBlocks : public TReleaseObj, public IObjBlockSink, public IDataBlockServer {
 public:
  std::unique_ptr<TDataStream> NewBlock(int32_t kind) override { return Store->NewBlock(kind); }
  int32_t CommitBlock(std::unique_ptr<TDataStream> stream, bool written) override {
    if (written) return Store->CloseBlock(std::move(stream));
    Store->AbortBlock(std::move(stream));
    return 0;
  }
  TDataStream* GetBlockStream(int32_t blockNo) override {
    ++Served;
    return Store->OpenBlock(blockNo);
  }
  void ReleaseBlockStream(TDataStream* stream) override {
    ++Released;
    Store->ReleaseReader(stream);
  }

  TRef<TDataStore> Store = MakeRef<TDataStore>();
  int32_t Served = 0;
  int32_t Released = 0;
};

}  // namespace zn::test
