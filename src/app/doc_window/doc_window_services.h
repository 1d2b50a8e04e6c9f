#pragma once
// What a document window takes from the program around it. The pieces that
// are built elsewhere (the page thumbnail panel, the page sizer, the view
// painters and grid snapping, the document editor's page commands, the main
// form's close decision) reach the window through the small interfaces and
// callbacks here; each may be absent, and the window then goes without it.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/generic_edit_window.h"
#include "controls/core/control_services.h"
#include "controls/core/tool_ctrl_host.h"
#include "drawing/mouse_clients/mouse_client.h"
#include "foundation/commands/tool_interface.h"

namespace zn {

class IIconResources;
class TAppStatus;
class TBackgroundPainter;
class TMDIChildManager;
class TWorkSpace;
class TZnDocWindow;
class IznLinkObj;

// The screen's physical resolution, which the zoom percentage depends on.
class IScreenResolution {
 public:
  virtual ~IScreenResolution() = default;
  // Physical pixels per inch of the screen that shows Widget (positive).
  virtual double PixelsPerInch(const QWidget* widget) const = 0;
};

// The page thumbnail panel on the right of the window.
class IPageThumbnailPanel {
 public:
  virtual ~IPageThumbnailPanel() = default;
  // The panel's widget; the window lays it out and owns it.
  virtual QWidget* Widget() = 0;
  virtual int32_t NodeCount() const = 0;
  virtual void SetNodeCount(int32_t count) = 0;
  virtual void Repaint() = 0;
  // The window caption without extension, for the panel's header.
  virtual void SetCaption(const std::string& caption) = 0;
  virtual bool IsShown() const = 0;
  virtual void SetShown(bool shown) = 0;
  // Follows the application-wide thumbnail setting.
  virtual void FollowSetting() = 0;
};

// The page sizer: a mouse client that drags the page's corner.
class IPageSizer : public IMouseClient {
 public:
  virtual void SetPageCorner(const TPoint2D& corner) = 0;
};

// The document editor's page commands on the page a window shows.
class IDocWindowPageCommands {
 public:
  virtual ~IDocWindowPageCommands() = default;
  virtual void SetShowMaster(IznLinkObj* page, bool show) = 0;
  virtual void SetPageMaster(IznLinkObj* page, bool master) = 0;
  virtual void NewPage(IznLinkObj* page) = 0;
  virtual void DeletePage(IznLinkObj* page) = 0;
  virtual void EditPageSetup(IznLinkObj* page, int32_t tab) = 0;
};

// The grid snapping of one window (its grid, its view's scale).
using TWindowSnapRect =
    std::function<void(TZnDocWindow& window, const TRect2D& r, TSnapEdges edges, TSnapData& data, float scale)>;
using TWindowSnapPoint = std::function<void(TZnDocWindow& window, const TPoint2D& p, TSnapData& data, float scale)>;

struct TDocWindowServices {
  // Required: the painter the view's jobs go to.
  TBackgroundPainter* Painter = nullptr;
  TToolHostServices Host;
  TControlServices Controls;
  TMDIChildManager* Manager = nullptr;
  // Clock, pointer and cursors of the generic edit window.
  TEditWindowServices EditWindow;
  // Required: the units of the rulers and of the page the window starts
  // with, the shell's work space that its documents are handed as well.
  TWorkSpace* WorkSpace = nullptr;
  const IScreenResolution* Screen = nullptr;
  // The tool strip's pictures, named after its buttons; null: none.
  const IIconResources* Icons = nullptr;
  TAppStatus* Status = nullptr;
  // Marks the published properties out of date (the window's changed
  // outside a command).
  std::function<void()> InvalidateProps;
  IDocWindowPageCommands* PageCommands = nullptr;
  // Where the tool strip's buttons send their commands; empty: the live
  // command submitter when there is one and a manager serves the window's
  // properties, else the window's own SetData.
  TCmdProc SubmitCmd;
  // The close box asks the main form, which closes the document or the
  // window through the application state (the window id is the argument).
  std::function<void(int32_t windowID)> RequestClose;
  // The main form's status text handler (text, channel).
  std::function<void(const std::string& text, int32_t channel)> StatusText;
  // The global text-input control (null while there is none): it takes the
  // focus back from the window's controls and hands its wheel to the active
  // window.
  std::function<QWidget*()> KeyboardEdit;

  // Slots of the pieces drawn by the view painters.
  std::function<std::unique_ptr<IPageThumbnailPanel>(TZnDocWindow& window)> MakeThumbnailPanel;
  std::function<TRef<IPageSizer>(TZnDocWindow& window)> MakePageSizer;
  std::function<void(TZnDocWindow& window)> InstallPainters;
  TWindowSnapRect SnapRectToGrid;
  TWindowSnapPoint SnapPointToGrid;
};

// The physical resolution Qt reports for the widget's screen (96 when it
// reports none).
class TQtScreenResolution final : public IScreenResolution {
 public:
  double PixelsPerInch(const QWidget* widget) const override;
};

}  // namespace zn
