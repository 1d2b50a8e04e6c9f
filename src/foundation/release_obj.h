#pragma once
// Reference-counted objects.
//
// Counting rule of TReleaseObj: a new object has Count 0 and stands for one
// owner, its creator. Every further owner or interface reference adds one; the
// release that takes Count below 0 destroys the object. Counts are atomic
// because painter threads take and drop references. Such an object is never
// deleted directly; its creator hands it on or calls Release.
//
// TRef<T> is the intrusive pointer for all counted objects and interfaces.
// TRef<T>(p) takes a counted reference of its own; TRef<T>::Adopt(p) and
// MakeRef<T>() take over the creator's uncounted reference instead.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace zn {

// Root of every interface: the two counting operations. Asking an object for
// another interface is Supports<I>(), a checked cast.
class IInterface {
 public:
  virtual int32_t _AddRef() = 0;
  virtual int32_t _Release() = 0;

 protected:
  virtual ~IInterface() = default;
};

template <class T>
class TRef {
 public:
  TRef() noexcept = default;
  TRef(std::nullptr_t) noexcept {}
  explicit TRef(T* p) noexcept : p_(p) {
    if (p_) p_->_AddRef();
  }
  TRef(const TRef& other) noexcept : TRef(other.p_) {}
  TRef(TRef&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  TRef(const TRef<U>& other) noexcept : TRef(other.get()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  TRef(TRef<U>&& other) noexcept : p_(other.Detach()) {}
  ~TRef() { Reset(); }

  TRef& operator=(TRef other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }

  // Takes over a reference that is already counted for the caller (or, for a
  // new TReleaseObj, the creator's reference).
  static TRef Adopt(T* p) noexcept {
    TRef r;
    r.p_ = p;
    return r;
  }
  // Gives the reference up without releasing it; the caller now holds it.
  T* Detach() noexcept { return std::exchange(p_, nullptr); }
  void Reset() noexcept {
    if (T* p = std::exchange(p_, nullptr)) p->_Release();
  }

  T* get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }

  friend bool operator==(const TRef& a, const TRef& b) noexcept { return a.p_ == b.p_; }
  friend bool operator==(const TRef& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

// Base of the system's counted objects; see the counting rule above.
class TReleaseObj : public virtual IInterface {
 public:
  TReleaseObj() = default;
  TReleaseObj(const TReleaseObj&) = delete;
  TReleaseObj& operator=(const TReleaseObj&) = delete;

  int32_t _AddRef() override;
  int32_t _Release() override;
  // Owners minus one.
  int32_t Count() const { return count_.load(std::memory_order_relaxed); }
  // Drops one reference (the object may be gone afterwards).
  void Release() { _Release(); }

 protected:
  // Destruction happens only through the release that takes Count below 0;
  // anything else breaks the counting rule and stops the program.
  ~TReleaseObj() override;

 private:
  std::atomic<int32_t> count_{0};
};

class TRefObj;

class IRefObj : public virtual IInterface {
 public:
  virtual TRefObj* AddRef() = 0;
  virtual void Release() = 0;
  virtual int32_t GetID() const = 0;
  virtual void SetID(int32_t value) = 0;
};

// Counted object with an integer identity whose meaning belongs to its owner
// (server ID, item ID, undo ID, ...).
class TRefObj : public TReleaseObj, public virtual IRefObj {
 public:
  int32_t ID = 0;

  int32_t GetID() const override { return ID; }
  void SetID(int32_t value) override { ID = value; }
  // Adds one count and returns the object itself.
  TRefObj* AddRef() override {
    _AddRef();
    return this;
  }
  void Release() override { _Release(); }
};

// Interface-counted object of the usual kind: counting starts at 0, the
// first reference makes it 1 and the object is destroyed when the count
// returns to 0. Create it straight into a TRef (or through MakeRef).
class TInterfacedObj : public virtual IInterface {
 public:
  TInterfacedObj() = default;
  TInterfacedObj(const TInterfacedObj&) = delete;
  TInterfacedObj& operator=(const TInterfacedObj&) = delete;

  int32_t _AddRef() override;
  int32_t _Release() override;
  int32_t RefCount() const { return refs_.load(std::memory_order_relaxed); }

 private:
  std::atomic<int32_t> refs_{0};
};

// Creates a counted object and returns the one reference that owns it.
template <class T, class... Args>
TRef<T> MakeRef(Args&&... args) {
  T* obj = new T(std::forward<Args>(args)...);
  if constexpr (std::is_base_of_v<TReleaseObj, T>)
    return TRef<T>::Adopt(obj);
  else
    return TRef<T>(obj);
}

// Null-safe counting of raw references: AddRef returns its argument.
template <class T>
T* AddRef(T* obj) {
  if (obj) obj->_AddRef();
  return obj;
}
inline void Release(IInterface* obj) {
  if (obj) obj->_Release();
}
inline void ReleaseRef(IInterface* obj) { Release(obj); }

// The interface I of Obj with one count added, or null when Obj does not
// implement it.
template <class I, class S>
TRef<I> Supports(S* obj) {
  return TRef<I>(dynamic_cast<I*>(obj));
}
template <class I, class S>
TRef<I> Supports(const TRef<S>& obj) {
  return Supports<I>(obj.get());
}

}  // namespace zn
