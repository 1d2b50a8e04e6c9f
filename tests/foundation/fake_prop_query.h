#pragma once
// A property provider for tests: answers every property with an integer
// value of its tag, records the IDs of the values applied to it and
// handles those with even IDs.
#include <memory>
#include <vector>

#include "foundation/data/data_values.h"
#include "foundation/commands/prop_query.h"
#include "foundation/commands/property_orical.h"

namespace zn::test {

class TFakePropQuery final : public TInterfacedObj, public IPropQuery {
 public:
  explicit TFakePropQuery(int32_t tag) : tag_(tag) {}

  std::unique_ptr<TData> GetData(int32_t id) override { return std::make_unique<TDataInt>(id, tag_); }
  bool SetData(const TData* data) override {
    Applied.push_back(data->ID);
    return data->ID % 2 == 0;
  }
  void SetDataList(const TDataList* list) override { TPropertyOrical::ApplyDataList(this, list); }

  std::vector<int32_t> Applied;

 private:
  int32_t tag_;
};

}  // namespace zn::test
