#pragma once
// What a text object in edit needs of the program around it: dialogs it
// opens for its commands, the dynamic captions that carry the spelling
// suggestions of the word at the caret, the context fly-out it pops up on
// a right click, and the property panels it asks to read its values again.
// Start-up installs the program's host in the text state; without one (in
// tests and tools) the text does without: commands that need a dialog do
// nothing and the panels are not told.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zn {

struct TBulletNumberSettings;
class ITextClipboard;

class ITextUiHost {
 public:
  virtual ~ITextUiHost() = default;

  // The values the selection publishes changed: the panels read them again.
  virtual void InvalidateProps() = 0;
  // Dynamic caption slots 0..99 (UTF-8).
  virtual std::string GetDynamicCaption(int32_t index) = 0;
  virtual void SetDynamicCaption(int32_t index, const std::string& text) = 0;
  // The list items of a registered property; nothing for a property that
  // is not registered.
  virtual void SetPropItems(int32_t propID, const std::vector<std::string>& items) = 0;
  // Pops up the fly-out of Tool at the pointer; false when there is none.
  virtual bool PopupFlyout(int32_t toolID) = 0;
  // The numbering dialog on Settings, modal; the start number when the user
  // accepts, else nothing (Settings then unchanged).
  virtual std::optional<int32_t> AskBulletStart(TBulletNumberSettings& settings) = 0;
  // A length typed by the user in the user's unit, in millimetres; nothing
  // when cancelled or not a length.
  virtual std::optional<float> AskLength(const std::string& title, const std::string& prompt) = 0;
  // The program's clipboard of styled text; null when there is none.
  virtual ITextClipboard* TextClipboard() = 0;
};

}  // namespace zn
