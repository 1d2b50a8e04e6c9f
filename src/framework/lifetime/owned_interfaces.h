#pragma once
// Interface bases whose lifetime their owner controls. Slot managers,
// panels, frames and managers of the GUI hand out interfaces (slot manager,
// property query, ...) but belong to a form, another object or the shell
// context, so the last interface release must not always free them.
//
// How the counts map onto the counting rule of TReleaseObj (Count 0 = one
// owner, freed below 0): here RefCount counts every holder including the
// creator, so RefCount = Count + 1.
//   TNoRefCount               counts, never frees; the owner deletes it.
//   TNNComponent              RefCount 1 after construction (the creator's);
//                             freed when a release takes it to 0. The
//                             creator gives its reference up with
//                             ReleaseOwnerRef, which frees at once when no
//                             one else holds the object.
//   TStaticInterfacedObject   the ordinary interface rule (TInterfacedObj)
//                             plus a Released mark the owner sets when it
//                             lets go.
//   TInterfaceFrameEx         like TNNComponent, with the Released mark and
//                             a window message that releases the owner's
//                             reference from the message loop.
// None of these is a widget: the frame's window class derives from
// TInterfaceFrameEx besides its widget base.
#include <atomic>
#include <cstdint>

#include "foundation/release_obj.h"

namespace zn {

// Whether the application is being torn down; then owners free their
// objects at once, whatever references are still out. One per process, held
// by the shell context; objects made without one never see a shutdown.
struct TAppLifetime {
  bool Destroying = false;
};

// Counts references atomically and never frees itself; references must not
// outlive the owner that deletes it.
class TNoRefCount : public virtual IInterface {
 public:
  TNoRefCount() = default;
  TNoRefCount(const TNoRefCount&) = delete;
  TNoRefCount& operator=(const TNoRefCount&) = delete;
  ~TNoRefCount() override = default;

  int32_t _AddRef() override { return refCount_.fetch_add(1) + 1; }
  int32_t _Release() override { return refCount_.fetch_sub(1) - 1; }
  int32_t RefCount() const { return refCount_.load(); }

 private:
  std::atomic<int32_t> refCount_{0};
};

// A component whose creator holds the first reference. GUI thread only.
class TNNComponent : public virtual IInterface {
 public:
  explicit TNNComponent(const TAppLifetime* app = nullptr) : app_(app) {}
  TNNComponent(const TNNComponent&) = delete;
  TNNComponent& operator=(const TNNComponent&) = delete;

  int32_t _AddRef() override { return ++refCount_; }
  // Frees the component when the count reaches 0 or below.
  int32_t _Release() override;
  // The creator lets go: freed at once when it held the only reference or
  // the application is being destroyed; otherwise the last release frees it.
  void ReleaseOwnerRef();

  int32_t RefCount() const { return refCount_; }
  bool ReleasePending() const { return releasePending_; }

 protected:
  ~TNNComponent() override = default;
  // Frees the object; a widget that must not go inside its own event
  // handler frees itself later instead.
  virtual void FreeSelf() { delete this; }

 private:
  const TAppLifetime* app_;
  int32_t refCount_ = 1;
  bool releasePending_ = false;
};

// An interfaced object of the ordinary counting rule that its owner marks
// when it lets go, so that holders of late references can tell.
class TStaticInterfacedObject : public TInterfacedObj {
 public:
  virtual void MarkReleased() { Released = true; }
  bool Released = false;
};

// The lifetime part of an embeddable frame. GUI thread only.
class TInterfaceFrameEx : public virtual IInterface {
 public:
  // The window message that runs ReleaseOwnerRef from the message loop.
  static constexpr uint32_t kReleaseOwnerRefMessage = 0xB021;
  static constexpr const char* kDestroyWithRefsMessage = "Destroy Frame with handing refs";

  explicit TInterfaceFrameEx(const TAppLifetime* app = nullptr) : app_(app) {}
  TInterfaceFrameEx(const TInterfaceFrameEx&) = delete;
  TInterfaceFrameEx& operator=(const TInterfaceFrameEx&) = delete;

  int32_t _AddRef() override { return ++refCount_; }
  // Frees the frame when the count drops below 1.
  int32_t _Release() override;
  // The owner lets go: while others hold the frame (and the application is
  // not being destroyed) its reference is dropped and the frame marked
  // released; otherwise the frame is freed at once.
  void ReleaseOwnerRef();
  // ReleaseOwnerRef for kReleaseOwnerRefMessage (true); other messages are
  // not the frame's (false).
  bool HandleMessage(uint32_t message);
  // The owner frees the frame. While other references are out the frame is
  // not freed under them: the owner's reference goes as in ReleaseOwnerRef
  // and the assertion kDestroyWithRefsMessage is raised.
  void Destroy();

  virtual void MarkReleased() { released_ = true; }
  bool Released() const { return released_; }
  int32_t RefCount() const { return refCount_; }

 protected:
  ~TInterfaceFrameEx() override = default;
  // As TNNComponent::FreeSelf.
  virtual void FreeSelf() { delete this; }

 private:
  bool Destroying() const { return app_ && app_->Destroying; }

  const TAppLifetime* app_;
  int32_t refCount_ = 1;
  bool released_ = false;
};

}  // namespace zn
