/*
 * Flashes a tool by displaying it and then switching its highlight on and off from a single-shot
 * timer. FlashTool and FlashToolFor bring up the tool and call Start, which sets the shared
 * countdown and takes the first step at once. Step then arms the timer for the next one until the
 * countdown reaches zero or the tool can no longer be found.
 */
#include "shell/tool_flasher.h"

#include <memory>

#include "foundation/commands/tool_interface.h"
#include "foundation/data/data_values.h"
#include "framework/tools/tool_man.h"

namespace zn {
namespace {

// The tool that shows a data item asked for by its id.
constexpr int32_t kDataDisplayTool = 512;
constexpr int32_t kFlashes = 4;
// The control a flash highlights: the tool's own.
constexpr int32_t kToolControl = 0;

}  // namespace

TToolFlasher::TToolFlasher(std::function<TToolMan*()> tools) : tools_(std::move(tools)) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
}

void TToolFlasher::FlashTool(int32_t toolID) {
  TToolMan* tools = tools_ ? tools_() : nullptr;
  const TRef<ITool> tool = tools ? tools->GetTool(toolID) : nullptr;
  if (!tool) return;
  tool->DisplayCtrl(kToolControl, nullptr);
  Start(toolID, 150, 100);
}

void TToolFlasher::FlashToolFor(int32_t dataID) {
  TToolMan* tools = tools_ ? tools_() : nullptr;
  const TRef<ITool> tool = tools ? tools->GetTool(kDataDisplayTool) : nullptr;
  if (!tool) return;
  TDataInt item(dataID, 1);
  tool->DisplayCtrl(kToolControl, &item);
  Start(kDataDisplayTool, 100, 50);
}

void TToolFlasher::Start(int32_t toolID, int32_t onMs, int32_t offMs) {
  // There is one timer and one countdown, so a new flash takes the place of one still running.
  timer_.stop();
  toolID_ = toolID;
  onMs_ = onMs;
  offMs_ = offMs;
  stepsLeft_ = 2 * kFlashes;
  Step();
}

void TToolFlasher::Step() {
  TToolMan* tools = tools_ ? tools_() : nullptr;
  const TRef<ITool> tool = tools ? tools->GetTool(toolID_) : nullptr;
  if (!tool || stepsLeft_ <= 0) return;
  // Even counts light the tool: 8 on, 7 off, down to 1 off, so a full run ends unlit. With 150 and
  // 100 ms the last switch-off is due 900 ms after the first switch-on.
  const bool on = stepsLeft_ % 2 == 0;
  tool->HighlightCtrl(kToolControl, on);
  --stepsLeft_;
  if (stepsLeft_ > 0) timer_.start(on ? onMs_ : offMs_);
}

}  // namespace zn
