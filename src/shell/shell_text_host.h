#pragma once
// TShellTextHost: what the program gives a text object in edit. Dialogs
// open over the main form, the dynamic captions are the tool builder's (the
// context's), the context fly-out pops up through the context's fly-out
// slot, and the property panels are told through the property oracle.
#include "text/text_ui_host.h"

namespace zn {

struct TShellContext;

class TShellTextHost final : public ITextUiHost {
 public:
  explicit TShellTextHost(TShellContext& context) : context_(context) {}

  void InvalidateProps() override;
  std::string GetDynamicCaption(int32_t index) override;
  void SetDynamicCaption(int32_t index, const std::string& text) override;
  void SetPropItems(int32_t propID, const std::vector<std::string>& items) override;
  bool PopupFlyout(int32_t toolID) override;
  std::optional<int32_t> AskBulletStart(TBulletNumberSettings& settings) override;
  std::optional<float> AskLength(const std::string& title, const std::string& prompt) override;
  ITextClipboard* TextClipboard() override;

 private:
  TShellContext& context_;
};

}  // namespace zn
