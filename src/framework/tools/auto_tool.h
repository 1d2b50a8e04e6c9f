#pragma once
// Automatic tools: a click submits a command for the bound property or
// action, its payload made by the tool's action kind. Dynamic caption tools
// show a slot of the dynamic caption table (the open windows, ...) as their
// caption and checked mark.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "framework/tools/generic_tool.h"

namespace zn {

// The command id of automatic tools' commands.
inline constexpr uint16_t kAutoToolCmdID = 1023;

struct TAutoToolBinding {
  int32_t PropertyID = 0;
  int32_t OwnerID = 0;
  int32_t Value = 0;  // the command's value
  TCmdType CmdType = ctNone;
  TAutoActionType ActionKind = aaNone;
  int32_t AutoValue = 0;  // for aaSetBool and aaSetValue
  uint16_t ShortCut = 0;
};

class TGenericAutoTool : public TGenericTool, public IAutoTool {
 public:
  TGenericAutoTool(const TToolInit& init, const TAutoToolBinding& binding, IToolUsage* tools = nullptr);

  // Submits the command only while a live command submitter is registered.
  void Execute() override;
  void NotifyUsed() override;
  TToolBinding GetBinding() override { return {Binding.OwnerID, Binding.PropertyID, ToolID, 0}; }
  TAutoActionType GetActionKind() override { return Binding.ActionKind; }
  int32_t GetValue() override { return Binding.AutoValue; }
  uint16_t GetShortCut() override { return Binding.ShortCut; }
  // Reads the state back; a switch's sent value counts until it shows.
  void UpdateState() override;

  // The payload of the tool's command for its action kind.
  std::unique_ptr<TData> MakePayload() const;

  TAutoToolBinding Binding;

 private:
  // The checked mark a switch's last command asks for while the state read
  // back does not show it yet: a second click (a double click) switches
  // back from there instead of repeating the first value.
  std::optional<bool> sentChecked_;
};

inline constexpr int32_t kDynamicCaptionCount = 100;

// Texts and checked marks that other parts of the program publish for tools
// to show, in fixed ranges of slots 0-99 (the open windows in 16-25, ...).
class TDynamicCaptions {
 public:
  // Both ignore an index outside 0-99.
  void SetCaption(int32_t index, const std::string& text);
  void SetChecked(int32_t index, bool checked);
  // Empty and false outside 0-99.
  std::string GetCaption(int32_t index) const;
  bool GetChecked(int32_t index) const;
  void Clear();

 private:
  struct TSlot {
    std::string Text;
    bool Checked = false;
  };
  std::array<TSlot, kDynamicCaptionCount> slots_;
};

// The slot a caption names: exactly "<$hh>" with two hexadecimal digits
// below 100; -1 otherwise.
int32_t ParseDynamicCaptionTag(const std::string& text);

class TDynamicCaptionAutoTool : public TGenericAutoTool {
 public:
  // A caption naming a slot shows the slot's text from the start.
  TDynamicCaptionAutoTool(const TToolInit& init, const TAutoToolBinding& binding, const TDynamicCaptions& captions,
                          IToolUsage* tools = nullptr);

  // As the generic tool; then an available tool takes its slot's text
  // (marking kToolCaptionChanged when that changed it) and checked mark,
  // and an empty slot text makes it unavailable.
  void UpdateState() override;

  int32_t CaptionSlot;

 private:
  const TDynamicCaptions& captions_;
};

}  // namespace zn
