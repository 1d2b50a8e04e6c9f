#pragma once
// The virtual keyboard: the one text-input field of the program that takes
// typed keys while no edit control has the focus and hands them to its
// client, the current edit mode. The keyboard bridge of the main form
// implements it; edit modes only register with it and set its text.
#include <string>

#include "drawing/shapes/shape_interfaces.h"

namespace zn {

// What the virtual keyboard asks of its client besides the keys.
class IEditKeyboardClient : public IKeyboardClient {
 public:
  // The client takes typed text (not only command keys).
  virtual bool WantsKeyboard() = 0;
};

class IVirtualKeyboard {
 public:
  virtual ~IVirtualKeyboard() = default;
  // Client gets the keys from now on; null releases the keyboard.
  virtual void SetClient(IEditKeyboardClient* client) = 0;
  virtual IEditKeyboardClient* GetClient() const = 0;
  // Shows Text in the field; without Notify the client is not told.
  virtual void SetText(const std::string& text, bool notify) = 0;
};

}  // namespace zn
