#pragma once
// Data publishers own the list currently published for one purpose (the
// properties of the selection, the available actions). Publishing a new list
// works out which items were removed, changed and added, and tells the
// listener in that order; a dispatcher also tells any number of observers.
#include <cstdint>
#include <memory>

#include "foundation/data/data_list.h"
#include "foundation/delegate.h"
#include "foundation/multi_event.h"

namespace zn {

// Kinds of a publisher notification.
enum : int32_t {
  kDataItemsAdded = 2,
  kDataItemsRemoved = 3,
  kDataItemsChanged = 4,
};

// Bits of TDataPublisher::ChangeFlags: which change lists the last
// publication produced.
enum : uint8_t {
  kDataAddedPresent = 0x04,
  kDataRemovedPresent = 0x08,
  kDataChangedPresent = 0x10,
};

// (List of the items concerned, the published list, the publishing object,
// Flag (always false), Kind). The lists are borrowed for the call only.
using TDataNotifyEvent =
    TDelegate<void(TDataList* list, TDataList* current, void* sender, bool flag, int32_t kind)>;

class TDataPublisher {
 public:
  TDataPublisher() = default;
  // Frees the published list and any change lists.
  virtual ~TDataPublisher();
  TDataPublisher(const TDataPublisher&) = delete;
  TDataPublisher& operator=(const TDataPublisher&) = delete;

  // At the outermost level, forgets the changes of the last publication.
  void BeginUpdate();
  // Takes List (null withdraws the published list) and works out what
  // changed against the list published so far.
  void SetDataList(std::unique_ptr<TDataList> list);
  // Closing the outermost level notifies the removed items, the changed
  // items and the added items, each only when there are such, then frees the
  // change lists. Without an open level nothing happens.
  //
  // A listener may publish again while it is told: that publication waits
  // until every notification of the running one is sent (the lists they hand
  // out stay intact meanwhile) and is then made against its result.
  void EndUpdate(void* sender);
  // BeginUpdate, SetDataList, EndUpdate; returns 0.
  int32_t Publish(std::unique_ptr<TDataList> list, void* sender);

  // Calls OnNotify; List must be given.
  virtual void Notify(TDataList* list, TDataList* current, void* sender, bool flag, int32_t kind);

  TDataList* Current() const { return current_.get(); }
  int32_t UpdateCount() const { return updateCount_; }
  uint8_t ChangeFlags() const { return changeFlags_; }

  TDataNotifyEvent OnNotify;

 private:
  void FreeChangeLists();
  void NotifyChanges(void* sender);
  // Marks the items of the previous list that the new one still has and
  // collects the new and the differing items.
  void CompareWithPrevious();

  std::unique_ptr<TDataList> current_;
  std::unique_ptr<TDataList> previous_;
  std::unique_ptr<TDataList> added_;
  std::unique_ptr<TDataList> removed_;
  std::unique_ptr<TDataList> changed_;
  int32_t updateCount_ = 0;
  uint8_t changeFlags_ = 0;
  // Set while the changes of a publication are being notified.
  bool notifying_ = false;
  // A publication made by a listener meanwhile: its list and sender.
  bool pending_ = false;
  std::unique_ptr<TDataList> pendingList_;
  void* pendingSender_ = nullptr;
};

// Observers of a dispatcher, called from the last attached to the first with
// the arguments of the notification being sent.
class TDataListHook : public TMultiEvent<TDataNotifyEvent> {
 public:
  void Fire(TDataList* list, TDataList* current, void* sender, bool flag, int32_t kind);

 protected:
  void CallHandler(const TDataNotifyEvent& handler) override;

 private:
  struct TArguments {
    TDataList* List = nullptr;
    TDataList* Current = nullptr;
    void* Sender = nullptr;
    bool Flag = false;
    int32_t Kind = 0;
  };
  TArguments arguments_;
};

// A publisher whose notifications also reach every observer of its hook.
class TDataDispatcher : public TDataPublisher {
 public:
  // Observers detach themselves before the dispatcher goes. One left attached
  // fails the hook's consistency check, and since the owners of publishers
  // must be able to destroy them without exceptions, that ends the program.
  ~TDataDispatcher() noexcept override;

  void Notify(TDataList* list, TDataList* current, void* sender, bool flag, int32_t kind) override;

  TDataListHook Hook;
};

}  // namespace zn
