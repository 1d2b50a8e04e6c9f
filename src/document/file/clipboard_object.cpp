#include "document/file/clipboard_object.h"

#include <utility>

namespace zn {

TClipboardObject::TClipboardObject(std::unique_ptr<TReleaseList<TZnLink>> objects, TRef<TDocResourceList> resources)
    : objects_(objects ? std::move(objects) : std::make_unique<TReleaseList<TZnLink>>()),
      resources_(std::move(resources)) {}

TClipboardObject::~TClipboardObject() {
  // A child holds its parent: the trees come apart before the list releases them.
  for (TZnLink* link : *objects_) link->ClearChildren();
}

}  // namespace zn
