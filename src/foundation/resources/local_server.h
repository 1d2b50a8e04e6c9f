#pragma once
// TLocalServer: one document's items of one resource kind. It owns the
// document's active list and lends it to its global server while the
// document is current (Activate attaches, Detach detaches). Its ID is the
// server ID. Concrete local servers define how the items are stored.
#include <cstdint>
#include <memory>

#include "foundation/data/data.h"
#include "foundation/resources/global_server.h"
#include "foundation/resources/storage_lists.h"

namespace zn {

class TDataStream;

class TLocalServer : public TRefObj {
 public:
  // Keeps Server and uses ActiveList (a new TActiveList when null).
  explicit TLocalServer(TRef<IGlobalServer> server, TRef<TActiveList> activeList = nullptr);
  ~TLocalServer() override;

  // Detaches, then releases every item.
  virtual void Clear();
  // Adds the items of Source in order: copies when Copy is set, else the
  // same item objects, then shared by both. Items keep their IDs and usage
  // counts.
  virtual void CopyItemsFrom(const TLocalServer& source, bool copy);
  // Attaches this local server to its global server unless it already is.
  virtual void Activate();
  // A value that carries the local index of the item that Data names by ID;
  // null when this kind does not translate Data (the base translates none).
  virtual std::unique_ptr<TData> TranslateData(const TData& data);
  // Gives each item with a usage count above 0 the next ListIndex from 0 and
  // the others -1; answers the number of used items.
  virtual int32_t Renumber();
  // Releases the items whose usage count is 0 or below.
  virtual void PurgeUnused();
  virtual void LoadFromStream(TDataStream& stream) = 0;
  virtual bool SaveToStream(TDataStream& stream) = 0;
  // Writes what changed since save generation Generation.
  virtual bool SaveNewToStream(TDataStream& stream, int32_t generation) = 0;

  // DetachLocal of the global server with this local server.
  void Detach();
  int32_t GetCount() const { return ActiveList->GetCount(); }
  TStorageItem* GetItem(int32_t index) const { return ActiveList->GetItem(index); }
  // Number of items whose usage count is above 0.
  int32_t GetUsedCount() const;
  // Local index of a catalogue reference, activating the catalogue item into
  // the global server's current active list when needed; kNoItemRef without
  // server. The last answer is remembered while neither list counts a change.
  int32_t ResolveReference(int32_t ref);
  // Turns a catalogue reference into a local index; true when Ref then names
  // an item of this server. -1 is left as it is.
  bool ValidateReference(int32_t& ref);
  // Moves one use from the item Ref names to the one NewRef names (resolving
  // a catalogue reference first) and stores the new local index in Ref;
  // false, changing nothing, when both name the same index.
  bool ChangeReference(int32_t& ref, int32_t newRef);
  // Adds Delta to the usage count of the item at a local index; no item and
  // -1 are never counted.
  void AddUsage(int32_t index, int32_t delta);

  TActiveList* GetActiveList() const { return ActiveList.get(); }
  IGlobalServer* GetServer() const { return Server.get(); }

 protected:
  // Declared in this order so that destruction releases the active list
  // before the server.
  TRef<IGlobalServer> Server;
  TRef<TActiveList> ActiveList;

 private:
  int32_t resolvedRef_ = kNotFoundRef;
  int32_t resolvedIndex_ = kNoItemRef;
  int32_t resolvedStamp_ = 0;
  int32_t resolvedActiveStamp_ = 0;
};

}  // namespace zn
