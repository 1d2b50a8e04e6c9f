#pragma once
// TUpdateScope: keeps a BeginUpdate / EndUpdate bracket of T balanced when
// the work inside throws. A null target (given by pointer) brackets nothing.
namespace zn {

template <class T>
class TUpdateScope {
 public:
  explicit TUpdateScope(T& target) : TUpdateScope(&target) {}
  explicit TUpdateScope(T* target) : target_(target) {
    if (target_) target_->BeginUpdate();
  }
  ~TUpdateScope() {
    if (target_) target_->EndUpdate();
  }
  TUpdateScope(const TUpdateScope&) = delete;
  TUpdateScope& operator=(const TUpdateScope&) = delete;

 private:
  T* target_;
};

}  // namespace zn
