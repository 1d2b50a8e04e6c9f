/*
 * Acts out recorded commands on edits, buttons and combo boxes. Each function alternates visible
 * changes with sounds and waits, and leaves the control with its final text, look or selection.
 */
#include "controls/core/playback_steps.h"

#include <QComboBox>
#include <QLineEdit>

namespace zn {
namespace {

// Up to this index the selection visits every item on its way.
constexpr int32_t kLastWalkedIndex = 6;

void ShowSelection(QComboBox* combo, int32_t index) {
  // Qt emits currentIndexChanged on each real change, so slots connected to the combo box also see
  // the stops on the way, unless its signals are blocked.
  combo->setCurrentIndex(index);
  combo->repaint();
}

}  // namespace

void SimulateTyping(const QString& text, QLineEdit* edit, const TControlServices& services) {
  if (!edit) return;
  edit->clear();
  // The text "abcdefg" shows as a, ab, abc, abcd and then whole; "abc" ends after three steps, and
  // an empty text only clears the edit.
  for (int32_t step = 1; step <= kTypingSteps && step <= text.size(); ++step) {
    services.Play(gsType, true);
    edit->setText(step == kTypingSteps ? text : text.left(step));
    edit->repaint();
    services.Wait(180);
  }
  services.Play(gsWhoosh, false);
}

void SimulatePress(const TControlServices& services, const std::function<void(bool)>& showPressed) {
  showPressed(true);
  services.Play(gsClick, false);
  services.Wait(80);
  showPressed(false);
  services.Wait(100);
}

void SimulateComboSelect(int32_t index, QComboBox* combo, const TControlServices& services) {
  if (!combo || index < 0 || index >= combo->count()) return;
  ShowSelection(combo, -1);
  services.Play(gsRollup, true);
  services.Wait(60);
  combo->showPopup();
  services.Wait(150);
  // Index 6 is reached in seven stops, 0 to 6; index 7 in a single jump.
  if (index <= kLastWalkedIndex) {
    for (int32_t item = 0; item <= index; ++item) {
      ShowSelection(combo, item);
      services.Play(gsClick, false);
      services.Wait(60);
    }
    services.Wait(450);
    services.Play(gsWhoosh, true);
    combo->hidePopup();
    ShowSelection(combo, index);
  } else {
    ShowSelection(combo, index);
    services.Play(gsClick, false);
    services.Wait(450);
    combo->hidePopup();
    ShowSelection(combo, index);
    services.Play(gsWhoosh, false);
  }
}

}  // namespace zn
