#pragma once
// What the page commands need around them: the active document and page,
// the hand-over of undo steps and of a new selection (the document editor,
// or TAppStatePageHost over the application state), the page selection and
// page setup dialogs, the full-screen view, and the maker of clone objects
// (which live with the effects). Each is an interface so that the commands
// run headless in tests with fakes.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/interface_list.h"
#include "foundation/undo/undo_record.h"
#include "platform/point_rect.h"

namespace zn {

class TPageData;
class TZnDocument;
class TZnLink;
class TznPageObj;

class IPageCommandHost {
 public:
  virtual ~IPageCommandHost() = default;
  // Borrowed; null when there is none.
  virtual TZnDocument* ActiveDocument() = 0;
  virtual TznPageObj* ActivePage() = 0;
  // Hands Step to the active document's undo manager, executed; without an
  // active document the step is released. Null does nothing.
  virtual void ExecuteUndo(TRef<TZnUndo> step) = 0;
  // Makes Items the selection (its window, layer and mode follow).
  virtual void SetSelection(const TInterfaceList& items) = 0;
};

// What the page selection dialog answers: the command (negative when
// cancelled), the chosen page and the pages ticked in its list.
struct TPageChoice {
  int32_t Command = -1;
  int32_t Page = -1;
  std::vector<int32_t> Pages;
};

// Modes of the page selection dialog.
enum : int32_t {
  kPageDlgGoTo = 0,
  kPageDlgDelete = 1,
  kPageDlgSendSelection = 2,  // + n: commands 2 move, 3 copy, 4 clone
  kPageDlgCopyFrom = 5,       // + n: commands 5 size, 6 guides, 7 fill, 8 shapes, 9 all
  kPageDlgCloneOnto = 10,
  kPageDlgExtract = 20,
};

// Dialog ids of the output subsystem's page dialogs.
inline constexpr int32_t kPageSetupDialogID = 250;
inline constexpr int32_t kPageSelectionDialogID = 251;

class IPageDialogs {
 public:
  virtual ~IPageDialogs() = default;
  // "Page Selection" in Mode with CurrentPage marked.
  virtual TPageChoice SelectPage(int32_t mode, int32_t currentPage, TZnDocument* doc) = 0;
  // "Page Setup" for Page on tab page Tab; the edited state, null when
  // cancelled.
  virtual TRef<TPageData> EditPageSetup(TznPageObj* page, int32_t tab) = 0;
};

class IFullScreenView {
 public:
  virtual ~IFullScreenView() = default;
  // Desktop size in pixels.
  virtual TPoint DesktopSize() = 0;
  // The busy cursor on or off.
  virtual void SetBusy(bool busy) = 0;
  // Shows Bitmap over the whole desktop until the user closes it.
  virtual void Show(const TBitmap32& bitmap) = 0;
};

// A new clone object of CloneKind showing Source; null when the clone does
// not accept the source or no clone maker exists.
using TCloneMaker = std::function<TRef<TZnLink>(TZnLink* source, int32_t cloneKind)>;

// The clone maker the clone objects install at start-up; empty until then.
const TCloneMaker& PageCloneMaker();
void SetPageCloneMaker(TCloneMaker maker);

}  // namespace zn
