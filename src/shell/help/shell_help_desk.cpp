/*
 * Serves help requests by handing them to the shared help routines with services_, whose page
 * callback leads back to ShowPage and the one viewer kept here. Topics and web links the viewer
 * reports come back through the same public methods.
 */
#include "shell/help/shell_help_desk.h"

#include <QRect>

namespace zn {

TShellHelpDesk::TShellHelpDesk(THelpServices services) : services_(std::move(services)) {
  // The callback holds this, so copies of the services must not be called once the desk is gone.
  services_.ShowPage = [this](const std::string& file) { ShowPage(file); };
}

TShellHelpDesk::~TShellHelpDesk() = default;

void TShellHelpDesk::OpenHelpPage(const std::string& linkName) { OpenHelpLink(services_, linkName); }

void TShellHelpDesk::OpenHelpTopic(const std::string& topic) { RunHelpViewer(services_, topic); }

void TShellHelpDesk::ShowHelpPopup(const THelpAnchor& anchor, const std::string& page) {
  const QRect rect(anchor.Left, anchor.Top, anchor.Right - anchor.Left, anchor.Bottom - anchor.Top);
  zn::ShowHelpPopup(services_, rect, page);
}

void TShellHelpDesk::OpenWebPage(const std::string& address) { OpenWebLink(services_, address); }

void TShellHelpDesk::ShowPage(const std::string& file) {
  if (!viewer_) {
    THelpViewerLinks links;
    links.PagesFolder = services_.PagesFolder;
    links.ShowTopic = [this](const std::string& topic) { OpenHelpTopic(topic); };
    links.OpenWebLink = [this](const std::string& address) { OpenWebPage(address); };
    viewer_ = std::make_unique<THelpViewer>(std::move(links));
  }
  viewer_->ShowPage(file);
}

}  // namespace zn
