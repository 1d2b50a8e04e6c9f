#pragma once
// The document editor's action table: every document action id with the
// rule that says when it is available, and the handler a command group binds
// to it. The rules are fixed here for all ids; the command groups only bind
// handlers (each through its registration function, see doc_command_groups.h),
// so an id whose command is not built yet has no handler and is never
// published.
//
// Publication asks each row, in table order, whether its rule holds on the
// state of this publication (TDocPublishState, filled by the editor) and adds
// the available ones with a handler to the action list. An action runs its
// handler with the editor; the command road finds no action for an id that
// was not published.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "foundation/data/data_list.h"

namespace zn {

class IAppEditMode;
class TDocEditor;
class TZnDocument;

// Commands no fixed id reaches (saving, printing, cutting, the RIP), under
// ids of our own that no other action uses.
enum : int32_t {
  kActionSaveDocument = 500102,
  kActionSaveDocumentAs = 500103,
  kActionSendToRip = 500336,
  kActionCutFileManager = 500359,
  kActionPrintPage = 500362,
  kActionCutPage = 500363,
  kActionContourCutPage = 500364,
};

// Order flags of the selection among its siblings.
enum : uint32_t {
  kOrderCanSendBack = 1,      // a selected sibling lies above an unselected one
  kOrderCanBringForward = 2,  // a selected sibling lies below an unselected one
  kOrderHasChildren = 4,      // some sibling has children
};

// What one publication looks at. Document and Mode are borrowed for the
// publication only.
struct TDocPublishState {
  TZnDocument* Document = nullptr;
  IAppEditMode* Mode = nullptr;
  int32_t ModeID = 0;
  bool CanEditSelection = false;
  int32_t SelectedCount = 0;
  uint32_t OrderFlags = 0;
  int32_t WindowCount = 0;
  int32_t RecentCount = 0;
  // The active document: changed since it was loaded, has a file name, and
  // has steps to undo and to redo.
  bool Changed = false;
  bool HasFileName = false;
  bool CanUndo = false;
  bool CanRedo = false;
  // The clipboard has something to paste; shading parameters were copied.
  bool CanPaste = false;
  bool ShadingHeld = false;
  // The one selected object is a text object / is a clone / is an image.
  bool SingleIsText = false;
  bool SingleIsClone = false;
  bool SingleIsImage = false;
};

// When an action is available. The words follow the table: Document needs
// an active document, Window also an active edit mode, Selection at least one
// selected object, Editable a mode that can edit the selection, Several more
// than one and One exactly one editable selected object.
enum class TDocAvail : uint8_t {
  Always,
  Document,
  Changed,              // document changed since loading
  ChangedWithFile,      // ... and it has a file name
  CanUndo,
  CanRedo,
  Window,
  Selection,
  SelectionShading,     // selection and copied shading parameters
  Editable,
  EditableObjectMode,   // editable, edit mode 1
  PasteObjectMode,      // window, edit mode 1, something to paste
  EditableBringForward, // editable, order flag 2
  EditableSendBack,     // editable, order flag 1
  EditableWithChildren, // editable, order flag 4
  Several,
  One,
  OneNotClone,
  Text,
  Image,                // window, exactly one selected object, an image
  WindowList,           // at least one edit window registered
  WindowSlot,           // window list with more windows than the row's index
  MoreWindows,          // more than 10 windows
  RecentSlot,           // recent list with more entries than the row's index
};

struct TDocActionRule {
  int32_t ID;
  TDocAvail Avail;
  int32_t Index = 0;  // the window or recent-file slot
};

// Every document action in publication order.
std::span<const TDocActionRule> DocActionRules();
// True when the rule holds on State.
bool IsAvailable(const TDocActionRule& rule, const TDocPublishState& state);

using TDocActionHandler = std::function<void(TDocEditor& editor)>;

class TDocActionTable {
 public:
  // One row per rule; Editor is handed to every handler.
  explicit TDocActionTable(TDocEditor& editor);
  ~TDocActionTable();
  TDocActionTable(const TDocActionTable&) = delete;
  TDocActionTable& operator=(const TDocActionTable&) = delete;

  // Binds (or replaces) the handler of an id; an id outside the table is an
  // assertion failure, so a group cannot publish what the table does not know.
  void Bind(int32_t id, TDocActionHandler handler);
  bool IsBound(int32_t id) const;
  // Adds the bound actions whose rule holds.
  void Publish(TDataList& list, bool replace, const TDocPublishState& state) const;

 private:
  struct TRow;
  TRow* FindRow(int32_t id) const;

  TDocEditor& editor_;
  std::vector<std::unique_ptr<TRow>> rows_;
};

}  // namespace zn
