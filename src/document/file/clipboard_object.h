#pragma once
// TClipboardObject: objects taken out of a document with the resources they
// use and a thumbnail, as the clipboard and the own object files carry them.
// It owns one reference to each top-level object and takes their trees
// apart when it goes.
#include <cstdint>
#include <memory>
#include <string>

#include "document/doc_resource_list.h"
#include "drawing/zn_link.h"
#include "foundation/bitmap/bitmap32.h"
#include "foundation/ref_obj_list.h"

namespace zn {

class TClipboardObject : public TRefObj {
 public:
  // Takes over both.
  TClipboardObject(std::unique_ptr<TReleaseList<TZnLink>> objects, TRef<TDocResourceList> resources);

  int32_t GetObjectCount() const { return objects_->Count(); }
  // Null outside 0 .. count - 1.
  TZnLink* GetObject(int32_t index) const {
    return objects_ && index >= 0 && index < objects_->Count() ? (*objects_)[index] : nullptr;
  }
  const TReleaseList<TZnLink>& Objects() const { return *objects_; }
  TDocResourceList* GetResources() const { return resources_.get(); }

  std::unique_ptr<TBitmap32> Thumbnail;
  // What lists and the paste mode show for the bundle.
  std::string Caption;
  // The objects are placed with the mouse (through the paste mode), not
  // pasted where they stand.
  bool Place = false;

 protected:
  ~TClipboardObject() override;

 private:
  std::unique_ptr<TReleaseList<TZnLink>> objects_;
  TRef<TDocResourceList> resources_;
};

}  // namespace zn
