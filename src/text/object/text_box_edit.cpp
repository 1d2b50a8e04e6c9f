// The text object's answers to the edit modes: without its own edit flags a
// text would pass no mode's object test, and selecting it together with
// other objects would leave the window without an edit mode.
#include <algorithm>
#include <array>

#include "text/object/text_box.h"

namespace zn {
namespace {

constexpr uint16_t kTextEditFlags = 0x46;
// Path text bound to a source moves with that source.
constexpr uint16_t kBoundPathTextEditFlags = 0x846;
// Object, node edit, create, paste, text, fill and effect modes.
constexpr std::array<int32_t, 7> kTextEditModes = {1, 3, 4, 5, 20, 41, 42};

}  // namespace

uint16_t TznTextBox::GetEditFlags() {
  return GetKind(false) == tkPath && PathSource ? kBoundPathTextEditFlags : kTextEditFlags;
}

bool TznTextBox::SupportsEditMode(int32_t mode) {
  return std::find(kTextEditModes.begin(), kTextEditModes.end(), mode) != kTextEditModes.end();
}

}  // namespace zn
