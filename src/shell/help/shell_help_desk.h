#pragma once
// TShellHelpDesk: the program's help behind IHelpDesk. Help links and
// topics open the help pages in the program's help viewer, made on first
// use and kept; popup pages open beside their button; web pages go to the
// system's browser after a check for a connection. The desk's services are
// the same for the docked help panel, so it and the help buttons share one
// viewer. The viewer is a window of its own, freed with the desk.
#include <memory>
#include <string>

#include "controls/panels/help_links.h"
#include "foundation/commands/help_desk.h"
#include "shell/help/help_viewer.h"

namespace zn {

class TShellHelpDesk final : public IHelpDesk {
 public:
  // Services' ShowPage is replaced by the viewer's.
  explicit TShellHelpDesk(THelpServices services);
  ~TShellHelpDesk() override;
  TShellHelpDesk(const TShellHelpDesk&) = delete;
  TShellHelpDesk& operator=(const TShellHelpDesk&) = delete;

  void OpenHelpPage(const std::string& linkName) override;
  void OpenHelpTopic(const std::string& topic) override;
  void ShowHelpPopup(const THelpAnchor& anchor, const std::string& page) override;
  void OpenWebPage(const std::string& address) override;

  // What the help routines are called with (the docked help panel's).
  const THelpServices& Services() const { return services_; }
  // Null until a page was shown.
  THelpViewer* Viewer() const { return viewer_.get(); }

 private:
  void ShowPage(const std::string& file);

  THelpServices services_;
  std::unique_ptr<THelpViewer> viewer_;
};

}  // namespace zn
