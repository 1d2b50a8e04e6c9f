#pragma once
// The application's plain dialogs on Qt: message boxes, the input box and
// the common open and save dialogs (the program's own open dialog with
// thumbnails where the request asks for it), parented to the window of a given widget
// (the main form's document area).
#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/app_dialogs.h"
#include "output/cutting/cut_messages.h"

namespace zn {

// "Caption|patterns|Caption|patterns" (patterns split by ';') as a Qt name
// filter list: "Caption (p1 p2);;...". A caption that already names its
// patterns in parentheses is kept as it is.
QString QtNameFilters(const std::string& filter);

// Also the message sink of the cutting code: its errors show in a box.
class TQtAppDialogs final : public IAppDialogs, public ICutMessages {
 public:
  explicit TQtAppDialogs(QWidget* inside) : inside_(inside) {}

  TMsgResult MessageBox(const std::string& text, const std::string& caption, TMsgKind kind,
                        TMsgButtons buttons) override;
  std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                      const std::string& defaultValue) override;
  std::optional<std::string> OpenFileName(const TFileDialogRequest& request) override;
  std::optional<std::string> SaveFileName(const TFileDialogRequest& request) override;
  // Through the messages of the main form the dialogs open inside.
  void CloseFlyouts() override;
  void ShowError(std::string_view text) override {
    MessageBox(std::string(text), {}, TMsgKind::Error, TMsgButtons::Ok);
  }

 private:
  QWidget* Parent() const;

  QPointer<QWidget> inside_;
};

}  // namespace zn
