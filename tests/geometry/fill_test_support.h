#pragma once
// Fixtures shared by the fill style tests: typed values, data lists and a
// document editor's page scale.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "geometry/fill/page_scale.h"

namespace zn::test {

inline std::unique_ptr<TData> IntItem(int32_t id, int32_t value) { return std::make_unique<TDataInt>(id, value); }
inline std::unique_ptr<TData> BoolItem(int32_t id, bool value) { return std::make_unique<TDataBool>(id, value); }
inline std::unique_ptr<TData> FloatItem(int32_t id, float value) { return std::make_unique<TDataFloat>(id, value); }

// The integer value of ID in List; fails the test when it is absent.
inline int32_t ListInt(const TDataList& list, int32_t id) {
  int32_t value = 0;
  const TData* item = list.Find(id);
  EXPECT_TRUE(item && item->GetInt(value)) << "no integer " << id;
  return value;
}

// A document editor whose current page has the given longer side,
// installed while it lives.
class TFakePageScale final : public IPageScale {
 public:
  explicit TFakePageScale(float longerSide) : longerSide_(longerSide) { SetGlobalPageScale(this); }
  ~TFakePageScale() { SetGlobalPageScale(nullptr); }
  float ScaleToPage(float value) const override { return value * longerSide_ / 297.0f; }

 private:
  float longerSide_;
};

}  // namespace zn::test
