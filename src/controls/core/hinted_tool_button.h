#pragma once
// The flat tool buttons of tool strips: a caption with its hint as the tool
// tip, raised only while the mouse is over it.
#include <QString>

class QToolButton;
class QWidget;

namespace zn {

QToolButton* HintedToolButton(const QString& caption, const QString& hint, QWidget* parent = nullptr);

}  // namespace zn
