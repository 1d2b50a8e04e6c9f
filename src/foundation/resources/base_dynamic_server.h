#pragma once
// TBaseGlobalDynamicServer: the global server base of every resource kind. It
// owns the catalogue and borrows, by a counted reference, the active list of
// the local server of the current document.
#include <cstdint>
#include <string>

#include "foundation/resources/dynamic_server.h"
#include "foundation/resources/storage_lists.h"

namespace zn {

class TBaseGlobalDynamicServer : public TRefObj, public virtual IDynamicServer {
 public:
  // Choices (a new TChoiceList when null) becomes the catalogue.
  explicit TBaseGlobalDynamicServer(TRef<TChoiceList> choices = nullptr);

  int32_t GetItemID(int32_t ref) const override;
  int32_t IndexOfID(int32_t id) const override;

  int32_t GetActiveCount() const override;
  TStorageItem* GetActiveItem(int32_t index) const override;
  std::string GetActiveName(int32_t index) const override;
  int32_t FindActiveItem(const TStorageItem* item) const override;
  int32_t IndexOfActiveID(int32_t id) const override;

  int32_t GetChoiceCount() const override;
  TStorageItem* GetChoiceItem(int32_t index) const override;
  std::string GetChoiceName(int32_t index) const override;
  int32_t FindChoiceItem(const TStorageItem* item) const override;
  int32_t IndexOfChoiceID(int32_t id) const override;

  void AddUsage(int32_t index, int32_t delta) override;
  void PurgeUnused(int32_t minUsage) override;
  void ClearChoices() override;
  int32_t AddChoice(TRef<TStorageItem> item) override;
  // An item equal to a catalogue item activates that catalogue item, so the
  // copy keeps the catalogue's ID.
  int32_t ActivateItem(const TStorageItem* item) override;
  int32_t ActivateChoice(int32_t index) override;
  void ActiveChanged() override;
  void ChoiceChanged() override;
  int32_t GetActiveChangeCount() const override;
  int32_t GetChoiceChangeCount() const override;

  // The catalogue's item list itself, which concrete servers scan and edit.
  TReleaseList<TStorageItem>& GetChoiceList() { return Choices->Items; }
  // Uses List (null allowed) as the active list; nothing when it already is.
  void SetActiveList(TActiveList* list);
  TActiveList* GetActiveList() const { return ActiveList.get(); }

 protected:
  TRef<TActiveList> ActiveList;
  TRef<TChoiceList> Choices;
};

}  // namespace zn
