#pragma once
// The document editor's output commands for the active page: the print
// dialog, the cut file manager, plain and contour cut with the hand-over to
// the cut spooler, sending the page's artwork to the RIP, and starting the
// two spooler programs. None of them changes the document, and none fails
// silently: what went wrong, or that there was nothing to do, is shown.
//
// The spoolers are separate programs the user names in the settings; they
// start with an argument vector, never through a shell, and nobody waits
// for them. A cut starts the cut spooler only when spool files were
// written, and the cut maker is released however the cut ends.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/data/data_action.h"
#include "foundation/release_obj.h"
#include "output/output_services.h"

namespace zn {

class IAppDialogs;
class TCutMaker;
class TDataList;
class TZnDocument;
class TcmfFile;
class TznPageObj;

// Dialog ids of the output dialogs.
inline constexpr int32_t kPrintDialogID = 260;
inline constexpr int32_t kCutManagerDialogID = 270;
inline constexpr int32_t kCutManagerMode = 0;

// Actions of the spoolers; the other output commands run under the ids the
// document editor's action table gives them (doc_action_table.h).
enum : int32_t {
  kActionStartCutSpooler = 500260,
  kActionStartRipSpooler = 500365,
};

inline constexpr char kRipSelectedPlaceholder[] = "DoAID_Ripselected";
inline constexpr char kNothingOnPageToCut[] = "There is nothing to cut on this page.";
inline constexpr char kNoContourOnPage[] =
    "There is nothing to cut on this page: no outline is drawn in the contour-cut color.";
inline constexpr char kNothingForTheRip[] = "There is nothing on this page to send to the RIP.";

class IOutputDialogs {
 public:
  virtual ~IOutputDialogs() = default;
  // "Print Options" for Page of Doc (either may be null), modal.
  virtual void ShowPrintDialog(int32_t dialogID, TznPageObj* page, TZnDocument* doc) = 0;
  // "Cutfile Manager" in Mode for Page of Doc, modal.
  virtual void ShowCutFileManager(int32_t dialogID, int32_t mode, TznPageObj* page, TZnDocument* doc) = 0;
  // "Send Artwork to RIP" for Artwork: set up, shown modally, its artwork
  // resources released.
  virtual void ShowRipTileDialog(TcmfFile& artwork) = 0;
};

using TCutMakerFactory = std::function<TRef<TCutMaker>(TZnDocument* doc, int32_t mode, TznPageObj* page)>;
using TArtworkBuilder = std::function<TRef<TcmfFile>(TznPageObj* page)>;

struct TOutputCommandServices {
  // The active document and page; either may answer null.
  std::function<TZnDocument*()> ActiveDocument;
  std::function<TznPageObj*()> ActivePage;
  // The folders, spoolers and message boxes, asked anew for every command;
  // empty: the system path table's folders, no spooler, no messages.
  std::function<TOutputServices()> Output;
  // Without dialogs the dialog commands do nothing. Optional; defaults: a
  // cut maker over the document page, the page's output tree (raster kept)
  // with the application's output copies.
  IOutputDialogs* Dialogs = nullptr;
  // The plain message boxes, and closing the fly-outs before a dialog;
  // null: none shows and none closes.
  IAppDialogs* AppDialogs = nullptr;
  TCutMakerFactory MakeCutMaker;
  TArtworkBuilder BuildArtwork;
};

class TOutputCommands {
 public:
  explicit TOutputCommands(TOutputCommandServices services);

  void ShowPrintDialog();
  void ShowCutFileManager();
  // True when spool files were written and the spooler started.
  bool CutPage() { return CutWithMode(0); }
  bool ContourCutPage() { return CutWithMode(1); }
  void SendToRip();
  bool StartCutSpooler();
  bool StartRipSpooler();
  void RipSelected();

  // Adds the output actions: the two spoolers always, the commands on the
  // active page while a document is active.
  void RegisterOutputActions(TDataList& list, bool replace);
  // The handler of an output action; unassigned for other ids.
  TDataActionEvent OutputActionHandler(int32_t actionID);

 private:
  template <auto Method>
  void RunAction(void*) {
    (void)(this->*Method)();
  }
  bool CutWithMode(int32_t mode);
  TOutputServices Output() const;

  TOutputCommandServices services_;
};

}  // namespace zn
