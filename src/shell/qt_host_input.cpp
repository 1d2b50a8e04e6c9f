/*
 * Answers each query afresh: modifier keys are polled from the keyboard itself, while mouse
 * buttons are the state Qt recorded from the events it has processed so far.
 */
#include "shell/qt_host_input.h"

#include <QGuiApplication>

namespace zn {

bool TQtHostInput::IsCtrlDown() const {
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

bool TQtHostInput::IsShiftDown() const { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); }

bool TQtHostInput::IsLeftButtonDown() const { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); }

bool TQtHostInput::IsRightButtonDown() const { return QGuiApplication::mouseButtons().testFlag(Qt::RightButton); }

}  // namespace zn
