#pragma once
// THintEx32: the window that shows a control's hint as a balloon
// (THintBalloon32) beside the pointer. Its text is composed from the hint
// the control gives and the short and long hint of the control under the
// pointer: the short hint becomes the balloon's bold title and the long
// hint its body. The program keeps one such window and moves it from
// hint to hint.
#include <QWidget>
#include <string>

#include "controls/core/hints/hint_balloon32.h"

namespace zn {

// The balloon text for AHint: a part after a carriage return is an extra
// line of the long hint; a long hint equal to the short one is dropped; the
// result is the short hint, "|" and the long hint, or whichever is not
// empty. " |" alone counts as empty.
std::string ComposeHintText(std::string aHint, std::string shortHint, std::string longHint);

class THintEx32 final : public QWidget {
 public:
  explicit THintEx32(QImage infoIcon = {}, QWidget* parent = nullptr);
  ~THintEx32() override;

  // Shows the composed hint with its pointer at At (screen pixels), in
  // place of the hint shown before. An empty composition hides the window
  // and answers false.
  bool ActivateHint(QPoint at, const std::string& aHint, const std::string& shortHint, const std::string& longHint);
  const THintBalloon32& Balloon() const { return balloon_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  THintBalloon32 balloon_;
  QImage picture_;
};

}  // namespace zn
