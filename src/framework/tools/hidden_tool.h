#pragma once
// Hidden tools: tools the user or a command can hide and show again while
// they stay available. The hidden mark is the tool's state bit 0x80; slot
// managers show no control for a tool that carries it. The property provider
// of hidden tools reads and sets the mark by tool id, and slots that must
// point at a tool (command playback) show it again.
#include <cstdint>
#include <functional>

#include "framework/tools/generic_tool.h"

namespace zn {

class IHiddenTool : public virtual IInterface {
 public:
  // Sets or clears the hidden mark; true when that changed it.
  virtual bool SetHidden(bool hidden) = 0;
  virtual bool IsHidden() = 0;
};

// Told (queued, as a window message to the main form) with the tool id when
// a tool's hidden mark changed.
using THiddenChangedHook = std::function<void(int32_t toolID)>;

// Publishes like the compound tool: a shown tool whose state did not change
// still has its control updated.
class THiddenTool final : public TGenericCompoundTool, public IHiddenTool {
 public:
  THiddenTool(const TToolInit& init, THiddenChangedHook onChanged, IToolUsage* tools = nullptr)
      : TGenericCompoundTool(init, tools), onChanged_(std::move(onChanged)) {}

  // A change is published at once and reported to the hook.
  bool SetHidden(bool hidden) override;
  bool IsHidden() override { return (State & kToolHidden) != 0; }

 private:
  THiddenChangedHook onChanged_;
};

}  // namespace zn
