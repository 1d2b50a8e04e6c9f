#pragma once
// The start page in the running program: the welcome window with the names
// its pages use, shown modally, and the chosen command run afterwards.
//
// Names a page may use: the commands "LOAD_RECENT" (the recent-files
// dialog), "NEW_DOC", "LOAD_DOC", "SETTINGS" and "RECENT_1", "RECENT_2", ...
// (the recent documents, listed where the page holds the marker
// kRecentListMarker), and the actions "RECOVER_DOCS" (reopens the backed-up
// documents and closes the window) and "ERASE_BU_DOCS" (removes them; the
// window stays).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/start/welcome_form.h"

class QWidget;

namespace zn {

inline constexpr int32_t kActOpenSettings = 500281;
// The page's place for the list of recent documents, and how many it lists.
inline constexpr char kRecentListMarker[] = "<!--zn_recent-->";
inline constexpr int32_t kStartPageRecentCount = 8;
// Ids of the two actions; only ids above this run after the window closes.
inline constexpr int32_t kRecoverDocsID = 1;
inline constexpr int32_t kEraseBackupDocsID = 0;
inline constexpr int32_t kLastWelcomeActionID = 100;

struct TStartPageServices {
  std::function<void()> RecoverDocs;
  std::function<void()> EraseBackupDocs;
  // Runs the published action of an id.
  std::function<void(int32_t actionID)> ExecuteAction;
  // Document file names, most recent first.
  std::vector<std::string> RecentFiles;
  TWelcomeLinks Links;
};

// Registers the start page's names on Form and fills in the recent list.
void RegisterStartPageNames(TWelcomeFrm& form, const TStartPageServices& services);

// Shows Page in the welcome window over Parent (ReturnPage after an action)
// and runs it through RunModal (QDialog::exec when empty); after an OK
// close with a command id above 100 that action runs.
void ShowWelcomePage(const std::string& page, const std::string& returnPage, const TStartPageServices& services,
                     QWidget* parent, const std::function<int(TWelcomeFrm&)>& runModal = {});

}  // namespace zn
