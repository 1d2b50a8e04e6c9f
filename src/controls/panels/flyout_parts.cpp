/*
 * Creates the decorative frames and the close button that the fly-outs share; each widget belongs
 * to its Qt parent, which deletes it.
 */
#include "controls/panels/flyout_parts.h"

#include <QFrame>
#include <QToolButton>

namespace zn {

void AddBevel(QWidget* parent, const QRect& place, bool sunken) {
  auto* bevel = new QFrame(parent);
  bevel->setFrameShape(sunken ? QFrame::StyledPanel : QFrame::Box);
  if (sunken) bevel->setFrameShadow(QFrame::Sunken);
  bevel->setGeometry(place);
  // Only drawn: the grid inside the frame takes the pointer.
  bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Puts the frame below its siblings, so that controls created before it are not covered.
  bevel->lower();
}

QToolButton* AddCloseButton(QWidget* parent, const QRect& place, std::function<void()> onClick) {
  auto* button = new QToolButton(parent);
  button->setGeometry(place);
  button->setAutoRaise(true);
  button->setText(QStringLiteral("\u00D7"));
  button->setToolTip(QStringLiteral("Close"));
  // No context object is given, so what the handler captures must live as long as the button.
  QObject::connect(button, &QToolButton::clicked, std::move(onClick));
  return button;
}

}  // namespace zn
