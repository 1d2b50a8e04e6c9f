/*
 * Implements the release paths on which the last reference, or the owner letting go, ends in
 * FreeSelf, which by default deletes the object.
 */
#include "framework/lifetime/owned_interfaces.h"

#include "foundation/assertion.h"

namespace zn {

int32_t TNNComponent::_Release() {
  const int32_t count = --refCount_;
  if (count <= 0) FreeSelf();
  return count;
}

void TNNComponent::ReleaseOwnerRef() {
  if (refCount_ <= 1 || (app_ && app_->Destroying)) {
    FreeSelf();
    return;
  }
  --refCount_;
  releasePending_ = true;
}

int32_t TInterfaceFrameEx::_Release() {
  const int32_t count = --refCount_;
  if (count < 1) FreeSelf();
  return count;
}

void TInterfaceFrameEx::ReleaseOwnerRef() {
  if (refCount_ > 1 && !Destroying()) {
    --refCount_;
    MarkReleased();
    return;
  }
  FreeSelf();
}

bool TInterfaceFrameEx::HandleMessage(uint32_t message) {
  if (message != kReleaseOwnerRefMessage) return false;
  ReleaseOwnerRef();
  return true;
}

void TInterfaceFrameEx::Destroy() {
  // Read before the release, which may delete this object; the assertion afterwards uses only the
  // local copy.
  const bool referencesOut = refCount_ > 1;
  ReleaseOwnerRef();
  ZN_ASSERT_MSG(!referencesOut, kDestroyWithRefsMessage);
}

}  // namespace zn
