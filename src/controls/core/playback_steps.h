#pragma once
// The steps with which command playback makes a recorded command visible
// on a control: typing a text into an edit and walking a combo box's list
// to an item. (Pressing an icon button is ThotButton::SimulateClick.)
// Each step repaints what changed before it pauses, so that the user sees
// it while playback holds the GUI.
#include <QString>

#include <functional>

#include "controls/core/control_services.h"

class QComboBox;
class QLineEdit;

namespace zn {

// Characters typed one by one before the rest of a text shows at once.
inline constexpr int32_t kTypingSteps = 5;

// Shows Text typed into Edit: its first characters one by one (up to four),
// then the whole text at the fifth step.
void SimulateTyping(const QString& text, QLineEdit* edit, const TControlServices& services);

// Shows a button pressed and released with a click: ShowPressed repaints
// the button's pressed (true) or plain (false) look.
void SimulatePress(const TControlServices& services, const std::function<void(bool)>& showPressed);

// Shows Combo dropping down and its selection moving to Index; nothing for
// a null combo box or an index outside its items.
void SimulateComboSelect(int32_t index, QComboBox* combo, const TControlServices& services);

}  // namespace zn
