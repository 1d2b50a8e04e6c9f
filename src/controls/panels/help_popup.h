#pragma once
// THtmlViewForm: the borderless popup that shows a help page next to the
// button that asked for it. It stays on top, frees itself as soon as it
// loses activation (a click anywhere else closes it), navigates local links
// itself and hands web links to the system's browser.
#include <QFrame>
#include <string>

#include "controls/panels/help_links.h"

class QTextBrowser;

namespace zn {

class THtmlViewForm final : public QFrame {
 public:
  static constexpr int kDesignWidth = 304;
  static constexpr int kDesignHeight = 357;

  explicit THtmlViewForm(THelpServices services, QWidget* parent = nullptr);

  void ShowPage(const std::string& path);
  QTextBrowser* Browser() const { return browser_; }

 protected:
  bool event(QEvent* event) override;

 private:
  THelpServices services_;
  QTextBrowser* browser_;
};

}  // namespace zn
