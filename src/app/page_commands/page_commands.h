#pragma once
// The page and master-page commands of the document editor: adding,
// inserting, cloning, deleting, moving and setting up pages, choosing master
// pages, moving or copying objects between pages, copying page settings, and
// the full-screen view. The document window's page tree calls several of
// them with page indexes; the editor reaches the rest through its actions
// and command properties (page_actions.h).
//
// Every command works on the host's active document and page and does
// nothing without them, for an index out of range or a cancelled dialog.
// Each change is one undo step handed to the host; a step that would change
// nothing is never built. Steps that move pages within the list carry the
// renumbering of the master-page references they shift.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "app/page_commands/page_command_services.h"
#include "foundation/data/data_action.h"

namespace zn {

class IAppDialogs;
class TDataList;
class TznPagelist;

// The page actions and command properties.
enum : int32_t {
  kActionNewPage = 500188,
  kActionDeletePages = 500189,
  kActionPageSetup = 500190,
  kActionGoToPage = 500191,
  kActionMoveToPage = 500192,  // a placeholder that only says so
  kActionClonePage = 500193,
  kActionInsertPages = 500194,
  kActionInsertPdfPage = 500197,
  kActionSelectAllOnPage = 500301,
  kActionFullScreenPreview = 500323,
  kActionMoveSelectionToMaster = 500329,
  kActionAcquireMasterContent = 500330,
  kActionPageSetupSecondTab = 500351,
  kActionClonePageOnto = 500356,
};
enum : int32_t { kPropSendSelectionToPage = 100279, kPropCopyFromPage = 100280 };
inline constexpr char kMoveToPagePlaceholder[] = "Do_AID_MoveToPage";

// Object kinds that select all leaves out: dynamic dimensions and guides.
inline constexpr int32_t kDynamicDimObjKind = 111;
inline constexpr int32_t kGuideObjKind = 112;
// The clone kind a page clone gets and the one a clone of the selection
// gets.
inline constexpr int32_t kPageCloneKind = 3;
inline constexpr int32_t kObjectCloneKind = 0;
// Pages the insert command accepts.
inline constexpr int32_t kMaxInsertedPages = 99;
// The edit mode page moves and master-content moves return to.
inline constexpr int32_t kObjectEditMode = 1;

inline constexpr char kKillJobMessage[] = "Kill job?";
inline constexpr char kInsertPdfTitle[] = "Insert PDF Page";
inline constexpr char kInsertPdfUnreadable[] = "The file is not a PDF file this program can read.";
inline constexpr char kInsertPdfEmpty[] = "The first page of the PDF file holds nothing to insert.";
inline constexpr char kSourceNotMasterMessage[] =
    "The Source Page must be set as a Master Page inorder to use this feature!";

// Commands returned by the page selection dialog for sending the selection.
enum : int32_t { kSendMove = 2, kSendCopy = 3, kSendClone = 4 };
// Commands returned by the page selection dialog for copying from a page.
enum : int32_t { kCopySize = 5, kCopyGuides = 6, kCopyFill = 7, kCopyShapes = 8, kCopyAll = 9 };

struct TPageCommandServices {
  IPageCommandHost* Host = nullptr;  // required
  // Optional; without them the dialogs count as cancelled (message boxes
  // answer with their default button), the full-screen view and clones of
  // objects are not available.
  IPageDialogs* Dialogs = nullptr;
  IAppDialogs* AppDialogs = nullptr;
  IFullScreenView* FullScreen = nullptr;
  TCloneMaker MakeClone;
};

class TPageCommands;

// A page action: its id and the command it runs.
using TPageCommand = void (*)(TPageCommands& commands);
struct TPageActionBinding {
  int32_t ActionID;
  TPageCommand Command;
};
// Every page action with its command (500301 included, which the editor
// publishes in its own step).
std::span<const TPageActionBinding> PageActionBindings();

class TPageCommands {
 public:
  explicit TPageCommands(TPageCommandServices services) : services_(std::move(services)) {}

  // ---- Pages ----
  void NewPage();
  void InsertPages();
  // The first page of a PDF file the user chooses, appended after the last
  // page ("Insert PDF") and shown; a file that cannot be read or whose page
  // gives nothing is refused with a message.
  void InsertPdfPage();
  void ClonePage();
  void DeletePages();
  // Index -1: the active page.
  void DeletePage(int32_t index);
  void GoToPage();
  void EditPageSetup(int32_t tab);
  // After: 0 before Target, 1 after it.
  void MovePage(int32_t index, int32_t target, int32_t after);

  // ---- Master pages ----
  void SetPageMaster(int32_t index, bool isMaster);
  void SetShowMaster(int32_t index, bool show);
  void SetPageBackground(int32_t index, int32_t masterIndex);
  // Target -1 or out of range: the active page.
  void ClonePageOnto(int32_t source, int32_t target);
  void ClonePageDialog();
  void MoveSelectionToMaster();
  void AcquireMasterContent();

  // ---- Objects between pages ----
  // Mode kSendMove, kSendCopy or kSendClone.
  void MoveSelectionToPage(int32_t target, int32_t mode);
  void SendSelectionToPage(int32_t n);
  void CopyFromPage(int32_t n);
  void CopyPageSettings(int32_t source, int32_t target, bool fill, bool size);
  void SelectAllOnPage();

  // ---- View ----
  void ShowFullScreenPreview();

  // ---- Publication ----
  // Adds the page actions that apply now: always 500188, 500189, 500190,
  // 500351, 500191, 500193, 500194; with an active document also 500330,
  // 500356, 500323; with a selection also 500192 and 500329.
  void RegisterPageActions(TDataList& list, bool replace);
  // The handler of a page action (500301 included, which the editor
  // publishes in its own step); unassigned for other ids.
  TDataActionEvent PageActionHandler(int32_t actionID);
  // Runs the command of a page command property with its value; false for
  // other ids.
  bool SetPageCommandProp(int32_t id, int32_t value);
  void MoveToPagePlaceholder();

  // The page list of the active document, renumbered; null without an
  // active document and page.
  TznPagelist* ActivePageList() const;
  IPageCommandHost& Host() const { return *services_.Host; }

 private:
  // Runs the command of row Row of the page action bindings.
  template <size_t Row>
  void RunAction(void*);
  TPageChoice SelectPage(int32_t mode) const;
  int32_t ActivePageIndex() const;
  void SelectLink(TZnLink* link) const;
  // Deletes the listed pages unless none would remain; false when nothing
  // was deleted.
  bool DeletePageList(std::vector<int32_t> pages, const char* caption);
  // Appends copies of page Source's objects that Take accepts.
  void CopyObjectsFrom(int32_t source, int32_t command);

  TPageCommandServices services_;
};

}  // namespace zn
