#pragma once
// Preview change records: what an edit mode hands to an object's preview
// operations (ApplyPreviewData) and what an object reports as the difference
// between its preview copy and its committed state (CreatePreviewData). Undo
// records keep them to replay an edit.
//
// TPreviewData names the object a record belongs to; the kinds below carry
// parameter-block changes, a property change, or the records of an object's
// children. None adds behaviour: objects recognise them by class.
#include <memory>

#include "foundation/data/data.h"
#include "foundation/data/param_changes.h"
#include "foundation/ref_obj_list.h"
#include "foundation/release_obj.h"

namespace zn {

class TPreviewData : public TRefObj {
 public:
  // Holds a reference to Owner for the record's life.
  explicit TPreviewData(IInterface* owner) : Owner(owner) {}

  // The object the record belongs to.
  const TRef<IInterface> Owner;

 protected:
  ~TPreviewData() override = default;
};

// Changes of several parameter blocks of the owner.
class TPreviewData_ParamChanges : public TPreviewData {
 public:
  TPreviewData_ParamChanges(IInterface* owner, std::unique_ptr<TParamListChanges> changes)
      : TPreviewData(owner), Changes(std::move(changes)) {}

  const std::unique_ptr<TParamListChanges> Changes;

 protected:
  ~TPreviewData_ParamChanges() override = default;
};

// The change of one parameter block of the owner.
class TPreviewData_ParamChange : public TPreviewData {
 public:
  TPreviewData_ParamChange(IInterface* owner, std::unique_ptr<TParamChanges> change)
      : TPreviewData(owner), Change(std::move(change)) {}

  const std::unique_ptr<TParamChanges> Change;

 protected:
  ~TPreviewData_ParamChange() override = default;
};

// One property of the owner before and after: redoing applies NewData
// through the owner's SetPropData, undoing OldData.
class TPreviewData_PropChange : public TPreviewData {
 public:
  TPreviewData_PropChange(IInterface* owner, std::unique_ptr<TData> oldData, std::unique_ptr<TData> newData)
      : TPreviewData(owner), OldData(std::move(oldData)), NewData(std::move(newData)) {}

  const std::unique_ptr<TData> OldData;
  const std::unique_ptr<TData> NewData;

 protected:
  ~TPreviewData_PropChange() override = default;
};

// The records of the owner's children (and of the owner itself, for a group
// that has changes of its own); the list owns them.
class TPreviewData_ChildData : public TPreviewData {
 public:
  explicit TPreviewData_ChildData(IInterface* owner) : TPreviewData(owner) {}

  TReleaseList<TPreviewData> Children;

 protected:
  ~TPreviewData_ChildData() override = default;
};

}  // namespace zn
