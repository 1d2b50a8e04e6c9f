#pragma once
// F1, anywhere in the program: in a window that has a help button (or a
// "Help Topics" entry) it opens that window's help; elsewhere it opens the
// help page of what the user is doing (the context help name the tool
// framework keeps) when there is one, else the start page of the help.
#include <QObject>
#include <functional>
#include <string>

class QWidget;

namespace zn {

class TShellHelpDesk;

class THelpKey final : public QObject {
 public:
  // Help outlives the object; ContextTopic gives the current context help
  // name (may be unset or give an empty name).
  THelpKey(TShellHelpDesk& help, std::function<std::string()> contextTopic);
  ~THelpKey() override;

  // What F1 does with Window the active window.
  void OpenHelpFor(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TShellHelpDesk& help_;
  std::function<std::string()> contextTopic_;
};

}  // namespace zn
