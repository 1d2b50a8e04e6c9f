/*
 * Binds the free help functions to one set of services and directs their page output to a viewer
 * window made on first use.
 */
#include "shell/help/help_desk.h"

#include <QRect>

namespace zn {

THelpDesk::THelpDesk(THelpServices services) : services_(std::move(services)) {
  // The callback holds this, so the object must stay at its address.
  services_.ShowPage = [this](const std::string& file) { ShowPage(file); };
}

THelpDesk::~THelpDesk() = default;

// Without zn:: the member of the same name would hide the free function.
void THelpDesk::OpenHelpLink(const std::string& linkName) { zn::OpenHelpLink(services_, linkName); }

void THelpDesk::RunHelpViewer(const std::string& topic) { zn::RunHelpViewer(services_, topic); }

void THelpDesk::ShowHelpPopup(const THelpAnchor& anchor, const std::string& page) {
  // QRect takes width and height: edges 10 and 110 become width 100.
  const QRect rect(anchor.Left, anchor.Top, anchor.Right - anchor.Left, anchor.Bottom - anchor.Top);
  zn::ShowHelpPopup(services_, rect, page);
}

void THelpDesk::OpenWebLink(const std::string& address) { zn::OpenWebLink(services_, address); }

void THelpDesk::ShowPage(const std::string& file) {
  if (!viewer_) {
    THelpViewerLinks links;
    links.PagesFolder = services_.PagesFolder;
    links.ShowTopic = [this](const std::string& topic) { RunHelpViewer(topic); };
    links.OpenWebLink = [this](const std::string& address) { OpenWebLink(address); };
    viewer_ = std::make_unique<THelpViewer>(std::move(links));
  }
  viewer_->ShowPage(file);
}

}  // namespace zn
