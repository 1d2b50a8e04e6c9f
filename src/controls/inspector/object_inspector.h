#pragma once
// TDocObjectInspector: the docked tree of the active document (or of its
// active page only): document, page list, pages and their objects, guides
// and dimensions, each with its icon and display name. Selecting nodes
// selects their objects in the document, once the mouse button is up; the
// document's selection is marked back in the tree. A strip of buttons sets
// the visible, locked and cuttable states of the selection (as commands),
// shares the docked column between this tree and the property inspector,
// folds and unfolds branches, and filters which kinds of node are listed.
// Delete, keypad plus, Ctrl+Down and Ctrl+Up run the delete, duplicate,
// forward and backward actions when they are published.
//
// The tree reads everything through the links' tree interface; it holds a
// counted reference to every link it shows and drops them when it is
// rebuilt. The program tells it when to rebuild (SetDocument), reselect
// and refresh.
#include <QFrame>
#include <QPointer>
#include <cstdint>
#include <functional>

#include "document/parametric/object_param_blocks.h"
#include "drawing/link_interfaces.h"
#include "foundation/commands/tool_interface.h"
#include "foundation/interface_list.h"

class QDropEvent;
class QMenu;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zn {

class IIconResources;
class TImageList;
class TData;

// Property ids of the strip's toggles (locked: kPropLocked of the generic
// object parameters) and the actions of the tree's keys.
inline constexpr int32_t kPropVisible = 10018;
inline constexpr int32_t kPropCuttable = 10019;
inline constexpr int32_t kActionDelete = 500104;
inline constexpr int32_t kActionDuplicate = 500126;
inline constexpr int32_t kActionForward = 500129;
inline constexpr int32_t kActionBackward = 500130;

// Object-kind codes the filter knows.
inline constexpr int32_t kLastStructureKind = 8;
inline constexpr int32_t kDimensionKind = 110;
inline constexpr int32_t kDynDimensionKind = 111;
inline constexpr int32_t kGuideKind = 112;

// Which kinds of node are listed; shared by every object inspector.
struct TObjectFilter {
  bool ShowObjects = true;
  bool ShowGuides = true;
  bool ShowDimensions = true;
  bool CurrentPageOnly = false;
  // True when a child of kind Kind is not listed.
  bool Hides(int32_t kind) const;
};
TObjectFilter& ObjectFilter();

// What the tree asks of the program; every member may be unset.
struct TObjectInspectorServices {
  // The document and its active page as tree links (null when none).
  std::function<TRef<IznTreeLink>()> ActiveDocument;
  std::function<TRef<IznTreeLink>()> ActivePage;
  // Makes Links the document's selection.
  std::function<void(const TInterfaceList& links)> SetSelection;
  // A published value of the application (owner 0); null when none.
  std::function<TData*(int32_t id)> PublishedValue;
  // Hands a command of the strip to the command road.
  TCmdProc Submit;
  // The published properties must be published again.
  std::function<void()> Invalidate;
  // Whether the left mouse button is down; unset: Qt's state.
  std::function<bool()> LeftButtonDown;
  // Moves or copies (IsMove false) the dragged Links above (1), onto (2)
  // or below (3) Target.
  std::function<void(IznTreeLink* target, const TInterfaceList& links, uint8_t mode, bool isMove)> DropLinks;
  // The 16-pixel object-kind icons; null: none.
  const TImageList* Icons = nullptr;
  // The units of the objects' tool tips; null: millimetres.
  const TWorkSpace* WorkSpace = nullptr;
  // The pictures of the strip's buttons; null: the buttons show their
  // captions.
  const IIconResources* Pictures = nullptr;
};

// The context fly-out of the tree: the provider and property the tree's
// command names, and the fly-out tool it pops up.
inline constexpr int32_t kObjectInspectorProviderID = 20;
inline constexpr int32_t kContextFlyoutProp = 11;
inline constexpr int32_t kContextFlyoutToolID = 6000;

class TDocObjectInspector final : public QFrame, public TToolControl {
 public:
  explicit TDocObjectInspector(TObjectInspectorServices services, QWidget* parent = nullptr);
  ~TDocObjectInspector() override;

  // Shows the tree of Root (null empties it).
  void SetDocument(TRef<IznTreeLink> root);
  // Marks the nodes of the selected links.
  void Reselect();
  // Refreshes names, states and the strip; with "Current Page" follows the
  // active page.
  void Refresh();
  void SetHighlighted(bool value);
  void SetEnabled(bool value);
  // Applies a changed filter: republishes and shows the document or page.
  void FilterChanged();

  // Hands the tree's selection to the document now, when the left button
  // is up (else it waits for the button).
  void SyncSelection();
  bool SyncPending() const { return syncPending_; }

  // Drops the selected nodes' links at Mode (1 above, 2 onto, 3 below) of
  // Target when its link takes them; false when it refuses.
  bool DropOn(QTreeWidgetItem* target, uint8_t mode, bool isMove);

  // The layout buttons: only the tree, only the property inspector, both.
  void ShowObjectsOnly();
  void ShowPropertiesOnly();
  void ShowBoth();
  // The branch buttons: the focused node and everything below it.
  void CollapseBranch();
  void ExpandBranch();
  // The context fly-out at Point of the tree's viewport: the command that
  // names it, then the fly-out popped up at Point + (10, 10) on the screen.
  void PopupContextFlyout(QPoint point);

  QTreeWidget* Tree() const { return tree_; }
  IznTreeLink* RootLink() const { return root_.get(); }
  QToolButton* ViewButton() const { return view_; }
  QToolButton* LockButton() const { return lock_; }
  QToolButton* CutButton() const { return cut_; }
  QMenu* FilterMenu() const { return filterMenu_; }
  // The link shown by Item; null for none.
  static IznTreeLink* LinkOf(const QTreeWidgetItem* item);
  int32_t ToolID = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildStrip();
  void AddChildren(QTreeWidgetItem* item);
  void ShowNode(QTreeWidgetItem* item);
  void ScheduleSync();
  TInterfaceList SelectedLinks() const;
  // Handles a drag over or a drop on the tree; true when it was taken.
  bool DragEvent(QDropEvent* event, bool drop);
  void ToggleProperty(QToolButton* button, int32_t propID);
  void RunAction(int32_t actionID);
  // Sets this frame's height inside its pane's parent.
  void SetPanelHeight(int32_t height);

  TObjectInspectorServices services_;
  QTreeWidget* tree_ = nullptr;
  QWidget* strip_ = nullptr;
  QToolButton* view_ = nullptr;
  QToolButton* lock_ = nullptr;
  QToolButton* cut_ = nullptr;
  QMenu* filterMenu_ = nullptr;
  QTimer* syncTimer_ = nullptr;
  TRef<IznTreeLink> root_;
  int32_t updateDepth_ = 0;
  bool syncPending_ = false;
  bool highlighted_ = false;
  bool enabled_ = false;
  bool firstDocument_ = true;
};

}  // namespace zn
