#pragma once
// TDelegate: a handler that is one method of one object, comparable so that a
// registrant can find and remove itself again (std::function cannot be
// compared).
//
// A delegate is a pair (code, object): the code is a small per-method thunk
// that casts the object pointer back and calls the method, so equal methods
// give equal code addresses. Delegates are equal when both parts are equal,
// and ordered by code address, then by object address; sorted handler lists
// rely on that order.
//
//   auto h = TDelegate<void(TWorkSpace*)>::Bind<&TSpinEdit::UnitsChanged>(this);
//   h(workSpace);
//
// The object is converted to the class that declares the method before it is
// stored, so binding the same method of the same object through a derived
// pointer or a base pointer gives equal delegates. A delegate holds no
// reference to its object: the registrant removes it before it is destroyed.
//
// The signature is a template parameter: each event states what it passes
// (usually a pointer to the sending object), since there is no common root
// class that every sender derives from.
#include <compare>
#include <cstdint>
#include <functional>
#include <utility>

#include "foundation/assertion.h"

namespace zn {

namespace delegate_detail {

// The object type a member function is called on (const for const methods).
template <class M>
struct TMethodObject;
template <class C, class R, class... A>
struct TMethodObject<R (C::*)(A...)> {
  using Type = C;
};
template <class C, class R, class... A>
struct TMethodObject<R (C::*)(A...) const> {
  using Type = const C;
};
template <class C, class R, class... A>
struct TMethodObject<R (C::*)(A...) noexcept> {
  using Type = C;
};
template <class C, class R, class... A>
struct TMethodObject<R (C::*)(A...) const noexcept> {
  using Type = const C;
};

}  // namespace delegate_detail

template <class Sig>
class TDelegate;

template <class R, class... Args>
class TDelegate<R(Args...)> {
  template <auto Method>
  using TObjectOf = typename delegate_detail::TMethodObject<decltype(Method)>::Type;

 public:
  // Unassigned: calls nothing, compares below every assigned delegate.
  constexpr TDelegate() noexcept = default;

  // Method of Object.
  template <auto Method>
  static TDelegate Bind(TObjectOf<Method>* object) noexcept {
    return TDelegate(&CallMethod<Method>, const_cast<void*>(static_cast<const void*>(object)));
  }
  // A free function; the object part stays null.
  template <auto Function>
  static TDelegate Bind() noexcept {
    return TDelegate(&CallFunction<Function>, nullptr);
  }

  // A delegate is assigned once its code is set.
  bool Assigned() const noexcept { return code_ != nullptr; }
  explicit operator bool() const noexcept { return Assigned(); }

  R operator()(Args... args) const {
    ZN_ASSERT_MSG(code_ != nullptr, "Call of an unassigned handler");
    return code_(object_, std::forward<Args>(args)...);
  }

  std::uintptr_t CodeAddress() const noexcept { return reinterpret_cast<std::uintptr_t>(code_); }
  void* Object() const noexcept { return object_; }

  friend bool operator==(const TDelegate& a, const TDelegate& b) noexcept {
    return a.code_ == b.code_ && a.object_ == b.object_;
  }
  friend std::strong_ordering operator<=>(const TDelegate& a, const TDelegate& b) noexcept {
    if (const auto byCode = a.CodeAddress() <=> b.CodeAddress(); byCode != 0) return byCode;
    return reinterpret_cast<std::uintptr_t>(a.object_) <=> reinterpret_cast<std::uintptr_t>(b.object_);
  }

 private:
  using TCode = R (*)(void*, Args...);

  TDelegate(TCode code, void* object) noexcept : code_(code), object_(object) {}

  template <auto Method>
  static R CallMethod(void* object, Args... args) {
    return static_cast<R>(
        std::invoke(Method, static_cast<TObjectOf<Method>*>(object), std::forward<Args>(args)...));
  }
  template <auto Function>
  static R CallFunction(void*, Args... args) {
    return static_cast<R>(std::invoke(Function, std::forward<Args>(args)...));
  }

  TCode code_ = nullptr;
  void* object_ = nullptr;
};

}  // namespace zn
