#pragma once
// TZnDocWindow: the MDI document window that shows one page of an open
// document and lets the edit modes work on it. The application state makes
// it through the window factory and drives it as an IEditWindow; the window
// registers with the state as its host, follows document changes through
// the application's tasks (redraw areas, pages deleted or re-linked) and
// keeps its page, caption, rulers, scroll bars, page navigation and zoom
// list up to date.
//
// Its properties (210 to 234, 100113) are served through the MDI child
// manager, which forwards the commands of the window's tool strip to the
// current child's SetData; commands it does not handle itself go to the
// generic edit window, the view's mouse dispatcher. The form is owned by
// the MDI area: references to it are not counted, and Close(true) frees it
// once control returns to the event loop. GUI thread only.
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/api/editing_interfaces.h"
#include "app/doc_window/doc_window_services.h"
#include "app/thumbnails/page_panel_props.h"
#include "controls/core/child_tool_form.h"
#include "drawing/shapes/shape_interfaces.h"
#include "drawing/view/view_box_ex.h"
#include "geometry/fill/fill_data_ids.h"

class QComboBox;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace zn {

class TEditableRulers;
class TGeneralEdit;
class TStaticHotBtn;
class TWindowZoom;
class TZnDocument;

// The window's properties (the page panel's own are beside the panel).
enum : int32_t {
  kPropShowRulers = 210,
  kPropPrevPage = 211,
  kPropNextPage = 212,
  kPropZoomIn = 213,
  kPropZoomOut = 214,
  kPropZoomAll = 215,
  kPropPageThumbnails = 219,
  kPropFirstPage = 220,
  kPropLastPage = 221,
  kPropFrostMaster = 222,
  kPropShowMaster = 230,
  kPropSetMaster = 231,
  kPropRulersShown = 100113,
};
// The window's actions.
enum : int32_t {
  kActionFitExtent = 500262,
  kActionFitPage = 500263,
  kActionZoomSelection = 500264,
  kActionFitWidth = 500265,
  kActionFitHeight = 500266,
  kActionZoomIn = 500267,
  kActionZoomOut = 500268,
};
// Fill kind and fill reference (geometry/fill/fill_data_ids.h) never reach
// the page through the window.
// Bits of the page-change bracket.
inline constexpr uint8_t kPageLinkChanged = 2;
inline constexpr uint8_t kLayerChanged = 4;
inline constexpr uint8_t kPageListChanged = 8;
inline constexpr uint8_t kPageStatusChanged = 16;
// The stored setting of the rulers' visibility.
inline constexpr int32_t kSettingRulersShown = 300047;
// The view's identity as a control.
inline constexpr int32_t kViewBoxCtrlID = 10;
inline constexpr int32_t kViewBoxPropertyID = 100;
// The rulers' unit text until the workspace's unit is shown (their
// background is the rulers' own grey).
inline constexpr char kRulerUnitText[] = "mm";
// Redraw areas grow by this many pixels before they are invalidated.
inline constexpr float kRedrawMarginPixels = 5.0f;
// The page rectangle of a new window, in millimetres.
inline constexpr float kInitialPageMillimetres = 1000.0f;
// The status channels of the main form the window writes to.
inline constexpr int32_t kStatusInfoChannel = 0;
inline constexpr int32_t kStatusPointerChannel = 1;
inline constexpr int32_t kStatusCaptionChannel = 3;
// The grid's properties in the document information.
enum : int32_t {
  kPropShowGrid = 1219,
  kPropSnapToGrid = 1220,
  kPropGridSpacingX = 1221,
  kPropGridSpacingY = 1222,
  kPropGridDots = 100255,
};
// The zoom list shows this many rows when it drops down.
inline constexpr int32_t kZoomListVisibleRows = 28;

struct TDocGrid {
  bool Show = false;
  bool Snap = false;
  bool Dots = false;
  TPoint2D Spacing;
  friend bool operator==(const TDocGrid&, const TDocGrid&) = default;
};

class TZnDocWindow : public TChildToolForm, public IEditWindow, public IPropHost, public IActionPublisher {
 public:
  // Services.Painter is required (an assertion failure without it).
  explicit TZnDocWindow(TDocWindowServices services, QWidget* parent = nullptr);
  ~TZnDocWindow() override;

  // ---- TChildToolForm ----
  void SetSilentActivate(bool value) override;
  void SetWasActive(bool value) override;
  void UpdateControls() override;
  std::unique_ptr<TData> GetData(int32_t id) override;
  // False without a page; the window's own commands give true; fill kind and
  // fill reference give false; anything else goes to the page as one undo
  // step when the page handles it (true either way).
  bool SetData(const TData* data) override;
  void SetDataList(const TDataList* list) override;

  // ---- Task listeners ----
  virtual void AttachStatusListeners();
  virtual void DetachStatusListeners();
  virtual void OnUndoBeforeChange();
  virtual void OnUndoAfterChange();
  virtual void OnBeforeLinkRemoved();
  virtual void OnHandleReLink();
  virtual void OnUpdateRegions();
  virtual void OnRebuildToolsGUI() {}
  // The page's properties (not while other objects are selected) and
  // 100113; OnlyExisting updates only properties already listed.
  virtual void PublishProps(TDataList& list, bool onlyExisting);
  virtual void PublishActions(TDataList& list);

  // ---- IEditWindow ----
  int32_t GetWindowID() override { return WindowID; }
  void SetWindowID(int32_t id) override { WindowID = id; }
  bool IsActive() override { return active_; }
  void SetActive(bool value) override;
  bool IsVisible() override { return isVisible(); }
  void Show(bool visible) override;
  void SetDocument(int32_t docID, IznLinkObj* page) override;
  void SetHost(IEditWindowHost* host) override;
  void Close(bool freeWindow) override;
  int32_t GetDocID() override { return docID_; }
  TRef<IznLinkObj> GetDocLink() override { return pageLink_; }
  TRef<IEditableLayer> GetLayer() override { return layer_; }
  TRef<IMouseEditWindow> GetMouseWindow() override;
  TRef<IEditableLayer> GetLayerForMode(IAppEditMode* mode) override;
  bool AcceptsLayer(IEditableLayer* layer) override;
  bool ShowItem(IznLinkObj* item) override;

  // ---- IPropHost ----
  std::unique_ptr<TData> GetPropData(int32_t id) override { return GetData(id); }
  bool SetPropData(const TData* data) override { return SetData(data); }
  void SetPropList(const TDataList& list) override { SetDataList(&list); }
  void GetPropList(TDataList& list, uint8_t flags) override { PublishProps(list, (flags & 1) != 0); }
  void GetEditPropList(TDataList&, uint8_t) override {}
  bool ExecutePropAction(int32_t) override { return false; }
  // ---- IActionPublisher ----
  void GetActionList(TDataList& list) override { PublishActions(list); }

  // ---- Pages ----
  void SetRegistered(bool value);
  // The user brought the window to the front: the host makes it current and
  // the caption goes to the status bar.
  void NotifyActivated();
  bool Registered() const { return registered_; }
  // The window is being torn down: it paints and answers nothing more.
  bool Destroying() const { return destroying_; }
  // Binds Link (and Layer, or the first editable layer below the link)
  // inside a page-change bracket.
  void ShowPage(IznLinkObj* link, IEditableLayer* layer);
  void GoToPage(int32_t index);
  int32_t PageIndex() const;
  int32_t LastPageIndex() const;
  void RefreshPage();
  // Caption and grid from the document; true when the grid changed.
  bool SyncDocumentSettings();
  void UpdatePageControls();
  void BeginPageChange();
  void EndPageChange();
  void AddPageChange(uint8_t flags);

  // ---- Commands ----
  // The target of the view's and the controls' commands: the window's own
  // first, then the generic edit window.
  void DispatchCommand(IUserCmd* cmd, TCmdContext context);
  bool DispatchData(const TData& data, TCmdContext context);
  bool HandleWindowCommand(const TData& data);

  // ---- Zoom and view ----
  // Sets the zoom factor (1 = 100 %).
  void SetZoomFactor(double zoom);
  // Chooses row Index of the zoom list.
  void ChooseZoomRow(int32_t index);
  // What the user typed into the zoom list and confirmed.
  void ApplyTypedZoom(const std::string& text);
  // One zoom step with the stretch preview of the current picture.
  void ZoomInStep();
  void ZoomOutStep();
  void ZoomToSelection();
  void FitRect(const TRect2D& r, bool stepOut);
  // A wheel notch at a screen point: up zooms in; nothing outside the view.
  void WheelZoom(bool up, const QPoint& globalPos);
  // The zoom percentage the list shows now.
  std::string ZoomText() const;
  // The physical length (millimetres) of the view's shorter side.
  double ViewSideMillimetres() const;
  void InvalidateArea(const TRect2D& r, bool quick);

  // ---- Parts (for the host and tests) ----
  TViewBoxEx* ViewBox() const { return viewBox_; }
  TGenericEditWindow* EditWindow() const { return editWindow_.get(); }
  TEditableRulers* Rulers() const { return rulers_.get(); }
  QComboBox* ZoomList() const { return zoomList_; }
  TGeneralEdit* PageEdit() const { return pageEdit_; }
  const std::string& PageNumberFormat() const { return pageFormat_; }
  QScrollBar* HorzBar() const { return horzBar_; }
  QScrollBar* VertBar() const { return vertBar_; }
  QWidget* ToolStrip() const { return toolStrip_; }
  TStaticHotBtn* Button(int32_t propertyID) const;
  TStaticHotBtn* NewPageButton() const { return newPageBtn_; }
  TStaticHotBtn* ZoomSelectionButton() const { return zoomSelectionBtn_; }
  IPageThumbnailPanel* ThumbnailPanel() const { return thumbnails_.get(); }
  TZnDocument* Document() const;
  IznLinkObj* GetPageLink() const { return pageLink_.get(); }
  const std::string& Caption() const { return caption_; }

  TRect2D PageRect;
  TRect2D ExtentRect;
  TRect2D AreaBefore;
  TRect2D AreaAfter;
  bool RulersShown = true;
  bool FrostShown = false;
  bool IsPageLink = false;
  TDocGrid Grid;
  int32_t ChangeDepth = 0;
  uint8_t ChangeFlags = 0;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildForm();
  void BuildToolStrip(QWidget* strip);
  TStaticHotBtn* AddButton(QWidget* strip, const char* name, int32_t propertyID, TAutoActionType action,
                           const char* hint, const char* longHint);
  void CreateMouseClients();
  TStaticHotBtn* FindButton(const char* name) const;
  void ApplyPageChanges(uint8_t flags);
  void UpdateExtent();
  void FollowDeletedPage();
  void ShowRulers(bool show);
  void SetFrost(bool frosted);
  void StretchPreview(bool zoomIn);
  void GoToTypedPage();
  void ConnectWheel(bool connect);
  QWidget* KeyboardEdit() const;
  void SetStatusChannel(int32_t index);

  // The view's notifications.
  void ViewChanged(TViewWindow* sender);
  // The pointer position on the status line follows a new unit at once.
  void WorkSpaceChanged(TWorkSpace* sender);
  // The zoom text and the rulers' rectangles from the view as it is now.
  void FollowView();
  void UpdateScrollbars(const TRangeBarInfo& info);
  void RebuildLayers(TViewWindow* sender);
  void ScrollBarMoved(bool horizontal);
  // The tool strip's submit handlers.
  void SubmitToolCmd(IUserCmd* cmd, TCmdContext context);
  void NewPageClicked(IUserCmd* cmd, TCmdContext context);
  void ZoomSelectionClicked(IUserCmd* cmd, TCmdContext context);
  // The published actions.
  void ActFitExtent(void*);
  void ActFitPage(void*);
  void ActZoomSelection(void*);
  void ActFitWidth(void*);
  void ActFitHeight(void*);
  void ActZoomIn(void*) { ZoomInStep(); }
  void ActZoomOut(void*) { ZoomOutStep(); }
  // Task trampolines.
  void TaskUndoBefore(TAppStatus*) { OnUndoBeforeChange(); }
  void TaskUndoAfter(TAppStatus*) { OnUndoAfterChange(); }
  void TaskLinkRemoved(TAppStatus*) { OnBeforeLinkRemoved(); }
  void TaskReLink(TAppStatus*) { OnHandleReLink(); }
  void TaskUpdateRegions(TAppStatus*) { OnUpdateRegions(); }
  void TaskRebuildTools(TAppStatus*) { OnRebuildToolsGUI(); }

  TDocWindowServices services_;
  IEditWindowHost* host_ = nullptr;
  int32_t docID_ = -1;
  TRef<IznLinkObj> pageLink_;
  TRef<IEditableLayer> layer_;
  bool registered_ = false;
  bool active_ = false;
  bool destroying_ = false;
  bool listening_ = false;
  bool scrollGuard_ = false;
  // The text-input control whose wheel the window takes while active.
  QPointer<QWidget> wheelSource_;
  std::string caption_;
  std::string pageFormat_ = "0 of '0'";

  TViewBoxEx* viewBox_ = nullptr;
  QScrollBar* vertBar_ = nullptr;
  QScrollBar* horzBar_ = nullptr;
  QWidget* toolStrip_ = nullptr;
  TGeneralEdit* pageEdit_ = nullptr;
  QComboBox* zoomList_ = nullptr;
  QLineEdit* focusProxy_ = nullptr;
  std::vector<TStaticHotBtn*> buttons_;
  TStaticHotBtn* newPageBtn_ = nullptr;
  TStaticHotBtn* zoomSelectionBtn_ = nullptr;
  std::unique_ptr<IPageThumbnailPanel> thumbnails_;

  TRef<TGenericEditWindow> editWindow_;
  std::unique_ptr<TEditableRulers> rulers_;
  std::unique_ptr<TWindowZoom> panClient_;
  TRef<IPageSizer> pageSizer_;
};

}  // namespace zn
