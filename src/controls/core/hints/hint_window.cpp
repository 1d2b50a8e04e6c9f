/*
 * Composes the text of a hint, has the balloon rendered and shows it in a borderless top-level
 * window. ActivateHint does all the work: it places the window, copies the screen behind it into
 * picture_ and blends the balloon over that copy. paintEvent only draws the finished picture, so a
 * change of text or place needs another ActivateHint.
 */
#include "controls/core/hints/hint_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace zn {
namespace {

// All screens together.
QRect DesktopRect() {
  QRect desktop;
  for (const QScreen* screen : QGuiApplication::screens()) desktop |= screen->geometry();
  return desktop;
}

}  // namespace

// Given "Save\rCtrl+S" as aHint and "Saves the file" as longHint, the result is "Save|Saves the
// file\rCtrl+S".
std::string ComposeHintText(std::string aHint, std::string shortHint, std::string longHint) {
  std::string extra;
  if (const size_t cr = aHint.find('\r'); cr != std::string::npos) {
    // Compared before aHint is cut: with "A\rB" in both, the result is "A|B" and not "A|A\rB\rB".
    if (aHint == longHint) longHint.clear();
    extra = aHint.substr(cr + 1);
    aHint.erase(cr);
  }
  shortHint = aHint;
  if (shortHint == longHint) longHint.clear();
  if (!extra.empty()) longHint = longHint.empty() ? extra : longHint + "\r" + extra;
  std::string text = shortHint.empty() ? longHint : longHint.empty() ? shortHint : shortHint + "|" + longHint;
  return text == " |" ? std::string() : text;
}

THintEx32::THintEx32(QImage infoIcon, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      balloon_(std::move(infoIcon)) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setObjectName(QStringLiteral("THintEx32"));
}

THintEx32::~THintEx32() = default;

bool THintEx32::ActivateHint(QPoint at, const std::string& aHint, const std::string& shortHint,
                             const std::string& longHint) {
  const std::string text = ComposeHintText(aHint, shortHint, longHint);
  if (text.empty()) {
    hide();
    return false;
  }
  // Qt breaks lines at a newline, so the carriage returns of the composed text are replaced first.
  balloon_.Build(QString::fromStdString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')), at, true,
                 DesktopRect());
  setGeometry(balloon_.Placement);
  // The balloon is blended over what the screen shows behind it, so its
  // translucency and shadow need no compositing window manager.
  picture_ = QImage(balloon_.Placement.size(), QImage::Format_ARGB32_Premultiplied);
  picture_.fill(Qt::white);
  if (QScreen* screen = QGuiApplication::screenAt(balloon_.Placement.center())) {
    // grabWindow counts from the screen's own corner, while Placement is in desktop coordinates.
    const QRect onScreen = balloon_.Placement.translated(-screen->geometry().topLeft());
    const QImage behind =
        screen->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height()).toImage();
    // A grab of another size, as from a scaled screen, would not line up with the balloon; the
    // white ground stays instead.
    if (behind.size() == picture_.size()) picture_ = behind.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  QPainter(&picture_).drawImage(0, 0, balloon_.Image);
  show();
  raise();
  update();
  return true;
}

void THintEx32::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, picture_); }

}  // namespace zn
