#pragma once
// THelpToolFrame: the docked "Fast Hints" panel. Whenever the tool
// framework refreshes it, it shows the help page of the context engine's
// current context-help name, loaded from the help pages folder a short
// moment later (four ticks of 200 ms), so that quick changes of context do
// not load every page on the way. Back, forward and a button that opens the
// help pages in the desktop's browser sit in its title bar; a hidden
// diagnostics strip (Ctrl+click on the left edge of the picture) shows what
// it loads.
#include <QFrame>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "controls/core/edit_ctrl_frame.h"
#include "controls/panels/help_links.h"
#include "controls/panels/panel_services.h"
#include "drawing/preview/preview_services.h"
#include "controls/panels/side_panel_factory.h"

class QCheckBox;
class QLabel;
class QTextBrowser;

namespace zn {

class TStaticHotBtn;

inline constexpr int32_t kHelpPanelOwnerID = 212;
// The panel's own properties: open the help pages, back, forward.
inline constexpr int32_t kHelpViewerProp = 10;
inline constexpr int32_t kHelpBackProp = 11;
inline constexpr int32_t kHelpForwardProp = 12;
inline constexpr int32_t kHelpTimerInterval = 200;
inline constexpr int32_t kHelpLoadTicks = 4;
// The page of a page host that holds the help panel.
inline constexpr int32_t kHelpHostPageID = 507;

struct THelpPanelSource {
  // The context engine's current context-help name; unset: none.
  std::function<std::string()> HelpName;
  // Whether Parent is a page host that does not show the help page now
  // (hidden, or another page than kHelpHostPageID in front); unset: no
  // parent is such a host.
  std::function<bool(const QWidget* parent)> ParentHidesHelp;
  THelpServices Help;
};

class THelpToolFrame final : public TEditCtrlFrame {
 public:
  THelpToolFrame(const TSidePanelServices& services, THelpPanelSource source, ITool* tool);
  ~THelpToolFrame() override;

  // The inherited update, then the current context-help name is shown.
  void UpdateControls() override;
  // -1 under ids 10, 11 and 12 (keeps the buttons enabled); null else.
  std::unique_ptr<TData> GetData(int32_t propertyID) override;
  // The buttons' commands: back, forward, the help pages.
  bool SetData(const TData* data) override;

  // Asks for the page of Name (".html.html" read as ".html").
  void ShowHelpTopic(std::string name);
  // One 200 ms tick of the load delay.
  void TimerTick();
  // Navigates to CurrentTopic's page now when the panel is where it shows;
  // a missing page leaves the shown one.
  void LoadCurrentPage();

  const std::string& CurrentTopic() const { return currentTopic_; }
  int32_t LoadCountdown() const { return loadCountdown_; }
  bool TimerRunning() const { return timer_ != nullptr; }
  QTextBrowser* Browser() const { return browser_; }
  QWidget* Diagnostics() const { return diagnostics_; }
  QCheckBox* UseTimerBox() const { return useTimer_; }
  QCheckBox* ForceNowBox() const { return forceNow_; }
  QWidget* Picture() const { return picture_; }
  // The page file the browser was last sent to; empty before.
  const std::string& LoadedPage() const { return loadedPage_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTitleBar(const TSidePanelServices& services);
  void BuildDiagnostics();
  TStaticHotBtn* AddButton(const TSidePanelServices& services, int32_t propertyID, const char* caption, int x);
  void StartTimer();
  bool ShownWhereItBelongs() const;

  THelpPanelSource source_;
  IPreviewClock* clock_;
  std::unique_ptr<IPreviewTimer> timer_;
  std::string currentTopic_;
  std::string loadedPage_;
  int32_t loadCountdown_ = 0;
  int32_t updateCount_ = 0;
  bool firstPaint_ = true;
  QWidget* bar_ = nullptr;
  QWidget* picture_ = nullptr;
  QWidget* diagnostics_ = nullptr;
  QLabel* counterLabel_ = nullptr;
  QLabel* nameLabel_ = nullptr;
  QLabel* pathLabel_ = nullptr;
  QCheckBox* useTimer_ = nullptr;
  QCheckBox* forceNow_ = nullptr;
  QTextBrowser* browser_ = nullptr;
};

class THelpPanel_ControlFactory final : public TSidePanelFactory {
 public:
  THelpPanel_ControlFactory(TSidePanelServices services, THelpPanelSource source, IToolUsage* tools = nullptr)
      : TSidePanelFactory(std::move(services), tools), source_(std::move(source)) {}
  TEditCtrlFrame* CreateFrame(ITool* tool) override;

 private:
  THelpPanelSource source_;
};

}  // namespace zn
