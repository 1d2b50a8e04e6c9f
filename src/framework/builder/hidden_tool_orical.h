#pragma once
// THiddenToolOrical: the property provider of hidden tools (provider 11).
// Its property ids are tool ids; the value of a hidden tool is its hidden
// mark, read and set as a Boolean. A page of a hidden page host counts as
// hidden unless the host shows and that page is current: showing the page
// shows the host and makes the page current, hiding it hides the host.
// Other tools have no value.
#include <cstdint>
#include <functional>

#include "foundation/commands/prop_query.h"
#include "framework/tools/hidden_tool.h"

namespace zn {

class TPageHost;

inline constexpr int32_t kHiddenToolProviderID = 11;

class THiddenToolOrical final : public TInterfacedObj, public IPropQuery {
 public:
  using TToolLookup = std::function<TRef<ITool>(int32_t toolID)>;
  explicit THiddenToolOrical(TToolLookup tools) : tools_(std::move(tools)) {}

  // A new TDataBool of the mark; null for anything but a hidden tool or a
  // page of a hidden page host.
  std::unique_ptr<TData> GetData(int32_t id) override;
  // Sets the mark of the hidden tool (or page) named by the data id from a
  // Boolean value; the tool's answer, false for anything else.
  bool SetData(const TData* data) override;
  void SetDataList(const TDataList* list) override;

 private:
  IHiddenTool* HiddenTool(int32_t toolID, TRef<ITool>& holder) const;
  // The page host showing page ToolID when the host's tool is a hidden
  // tool (returned in HostTool); null otherwise.
  TPageHost* PageHostOf(int32_t toolID, IHiddenTool*& hostTool, TRef<ITool>& holder) const;

  TToolLookup tools_;
};

}  // namespace zn
