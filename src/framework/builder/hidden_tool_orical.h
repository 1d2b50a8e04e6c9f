#pragma once
// THiddenToolOrical: the property provider of hidden tools (provider 11).
// Its property ids are tool ids; the value of a hidden tool is its hidden
// mark, read and set as a Boolean. Other tools have no value.
#include <cstdint>
#include <functional>

#include "foundation/commands/prop_query.h"
#include "framework/tools/hidden_tool.h"

namespace zn {

inline constexpr int32_t kHiddenToolProviderID = 11;

class THiddenToolOrical final : public TInterfacedObj, public IPropQuery {
 public:
  using TToolLookup = std::function<TRef<ITool>(int32_t toolID)>;
  explicit THiddenToolOrical(TToolLookup tools) : tools_(std::move(tools)) {}

  // A new TDataBool of the mark; null for anything but a hidden tool.
  std::unique_ptr<TData> GetData(int32_t id) override;
  // Sets the mark of the hidden tool named by the data id from a Boolean
  // value; the tool's answer, false for anything else.
  bool SetData(const TData* data) override;
  void SetDataList(const TDataList* list) override;

 private:
  IHiddenTool* HiddenTool(int32_t toolID, TRef<ITool>& holder) const;

  TToolLookup tools_;
};

}  // namespace zn
