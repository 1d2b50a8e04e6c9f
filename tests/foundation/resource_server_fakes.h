#pragma once
// Small stand-ins for the resource kinds of the resource libraries: an item
// that holds one number, a local server that translates one property, and a
// global server that creates such local servers (or none).
#include <cstdint>
#include <memory>

#include "foundation/resources/base_global_server.h"
#include "foundation/data/data_values.h"
#include "foundation/resources/local_server.h"
#include "foundation/resources/storage_item.h"

namespace zn::test {

inline constexpr int32_t kTestPropID = 1255;

class TTestItem : public TStorageItem {
 public:
  explicit TTestItem(int32_t resource, int32_t id = 0) : Resource(resource) { SetID(id); }

  bool Equals(const TStorageItem& other) const override {
    const auto* item = dynamic_cast<const TTestItem*>(&other);
    return item && item->Resource == Resource;
  }
  TRef<TStorageItem> MakeCopy() const override {
    auto copy = MakeRef<TTestItem>(Resource);
    CopyStateTo(*copy);
    return copy;
  }

  int32_t Resource;
};

// A new test item; the caller owns the one reference.
inline TRef<TStorageItem> NewItem(int32_t resource, int32_t id = 0) { return MakeRef<TTestItem>(resource, id); }

class TTestLocalServer : public TLocalServer {
 public:
  using TLocalServer::TLocalServer;

  // kTestPropID with an item ID becomes kTestPropID with that item's local
  // index.
  std::unique_ptr<TData> TranslateData(const TData& data) override {
    int32_t id;
    if (data.ID != kTestPropID || !data.GetInt(id)) return nullptr;
    const int32_t index = ActiveList->IndexOfID(id);
    if (index == kNoItemRef) return nullptr;
    return std::make_unique<TDataInt>(data.ID, index);
  }
  void LoadFromStream(TDataStream&) override {}
  bool SaveToStream(TDataStream&) override { return true; }
  bool SaveNewToStream(TDataStream&, int32_t) override { return true; }
};

class TTestGlobalServer : public TBaseGlobalServer {
 public:
  TTestGlobalServer(int32_t serverID, bool makesLocals) : TBaseGlobalServer(serverID), makesLocals_(makesLocals) {}

  TRef<TLocalServer> CreateLocalServer() override {
    if (!makesLocals_) return nullptr;
    auto local = MakeRef<TTestLocalServer>(TRef<IGlobalServer>(this));
    local->SetID(GetServerID());
    return local;
  }

 private:
  bool makesLocals_;
};

}  // namespace zn::test
