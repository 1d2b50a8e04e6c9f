#pragma once
// The categories of a pick-list painter are those of the server it shows:
// painters derive from this and name that server's ICategoryServer (null
// when it has none, which shows no categories).
#include <cstdint>
#include <string>

#include "resources/category_server.h"

namespace zn {

class TForwardedCategories : public ICategoryServer {
 public:
  int32_t GetCategoryCount() const override {
    const ICategoryServer* c = ForwardedCategories();
    return c ? c->GetCategoryCount() : 0;
  }
  int32_t GetCategoryIndex() const override {
    const ICategoryServer* c = ForwardedCategories();
    return c ? c->GetCategoryIndex() : 0;
  }
  std::string GetCategoryName(int32_t index) const override {
    const ICategoryServer* c = ForwardedCategories();
    return c ? c->GetCategoryName(index) : std::string();
  }
  void SetCategoryIndex(int32_t index) override {
    if (ICategoryServer* c = ForwardedCategories()) c->SetCategoryIndex(index);
  }

 protected:
  virtual ICategoryServer* ForwardedCategories() const = 0;
};

}  // namespace zn
