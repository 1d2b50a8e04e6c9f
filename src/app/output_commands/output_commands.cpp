/*
 * Runs the output commands on the active page through the callbacks and dialogs in services_. The
 * constructor fills the empty callbacks except Output, so the methods can call those without
 * testing them. A cut goes from the cut maker to spool files and then to the spooler; artwork for
 * the RIP is built as an output tree and shown in a dialog. The same methods can be called
 * directly or bound as handlers in an action list.
 */
#include "app/output_commands/output_commands.h"

#include <utility>

#include "app/app_dialogs.h"
#include "app/doc_editor/doc_action_table.h"
#include "app/output_commands/app_output_copies.h"
#include "app/output_commands/doc_cut_page.h"
#include "document/output_tree/cmf_file.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "foundation/data/data_list.h"
#include "output/cutting/cut_maker.h"
#include "output/page/page_to_cmf.h"

namespace zn {
TOutputCommands::TOutputCommands(TOutputCommandServices services) : services_(std::move(services)) {
  // These defaults must come first, since the BuildArtwork default below copies ActiveDocument;
  // copied while empty, it would throw when called.
  if (!services_.ActiveDocument) services_.ActiveDocument = [] { return static_cast<TZnDocument*>(nullptr); };
  if (!services_.ActivePage) services_.ActivePage = [] { return static_cast<TznPageObj*>(nullptr); };
  if (!services_.MakeCutMaker)
    services_.MakeCutMaker = [](TZnDocument* doc, int32_t mode, TznPageObj* page) {
      return TCutMaker::Create(MakeDocCutPage(doc, page), mode);
    };
  if (!services_.BuildArtwork)
    services_.BuildArtwork = [document = services_.ActiveDocument](TznPageObj* page) {
      // The document is asked for when the artwork is built, and the copies object lives just as
      // long as the conversion that uses it.
      TAppOutputCopies copies(document());
      return PageToCmf(true, page, &copies);
    };
}

// Without a provider a default-constructed set of services is returned, so callers need no test of
// their own.
TOutputServices TOutputCommands::Output() const { return services_.Output ? services_.Output() : TOutputServices(); }

void TOutputCommands::ShowPrintDialog() {
  CloseFlyouts(services_.AppDialogs);
  if (IOutputDialogs* dialogs = services_.Dialogs)
    dialogs->ShowPrintDialog(kPrintDialogID, services_.ActivePage(), services_.ActiveDocument());
}

void TOutputCommands::ShowCutFileManager() {
  IOutputDialogs* dialogs = services_.Dialogs;
  // Tested before the fly-outs are closed, so nothing changes on screen when no dialog can follow.
  if (!dialogs) return;
  CloseFlyouts(services_.AppDialogs);
  dialogs->ShowCutFileManager(kCutManagerDialogID, kCutManagerMode, services_.ActivePage(),
                              services_.ActiveDocument());
}

bool TOutputCommands::CutWithMode(int32_t mode) {
  // One snapshot serves the messages, the spool folder and the hand-over, so a settings change
  // during the cut cannot mix two sets.
  const TOutputServices output = Output();
  // The messages outlive the maker, a counted object whose reference goes
  // also when cutting throws.
  TOutputCutMessages messages(output);
  const TRef<TCutMaker> maker = services_.MakeCutMaker(services_.ActiveDocument(), mode, services_.ActivePage());
  if (!maker) {
    output.Tell(kNothingOnPageToCut, TOutputMessageKind::Information);
    return false;
  }
  maker->Messages = &messages;
  // An empty folder name leaves the maker's own choice of spool folder in force.
  if (!output.Folders.CutSpool.empty()) maker->SpoolFolderOverride = output.Folders.CutSpool;
  const bool written = maker->WriteCutSpoolFiles();
  // The messages object is local to this call, so the pointer is cleared in case someone else
  // still holds the maker.
  maker->Messages = nullptr;
  if (!written) {
    // A failure was shown as it happened; an empty job is said here.
    if (maker->LastError.empty())
      output.Tell(mode == cmContourCut ? kNoContourOnPage : kNothingOnPageToCut, TOutputMessageKind::Information);
    return false;
  }
  // The answer is that of the hand-over, so false from here can follow a job whose files were
  // written.
  return HandToSpooler(output, TSpoolerKind::Cut, maker->WrittenFiles, maker->SpoolFolder());
}

void TOutputCommands::SendToRip() {
  TznPageObj* page = services_.ActivePage();
  IOutputDialogs* dialogs = services_.Dialogs;
  // All three are required before the tree is built, so no artwork is made that could not be
  // shown.
  if (!services_.ActiveDocument() || !page || !dialogs) return;
  // This reference keeps the artwork alive while the dialog works on it.
  const TRef<TcmfFile> artwork = services_.BuildArtwork(page);
  if (artwork)
    dialogs->ShowRipTileDialog(*artwork);
  else
    Output().Tell(kNothingForTheRip, TOutputMessageKind::Information);
}

bool TOutputCommands::StartCutSpooler() { return StartSpooler(Output(), TSpoolerKind::Cut); }

bool TOutputCommands::StartRipSpooler() { return StartSpooler(Output(), TSpoolerKind::Rip); }

void TOutputCommands::RipSelected() { ShowMessage(services_.AppDialogs, kRipSelectedPlaceholder); }

// The handlers hold this object's address, so it must outlive every list they are put in.
// RunAction fits methods with and without a result to one handler form by discarding what they
// return.
TDataActionEvent TOutputCommands::OutputActionHandler(int32_t actionID) {
  using T = TOutputCommands;
  switch (actionID) {
    case kActionStartCutSpooler: return TDataActionEvent::Bind<&T::RunAction<&T::StartCutSpooler>>(this);
    case kActionStartRipSpooler: return TDataActionEvent::Bind<&T::RunAction<&T::StartRipSpooler>>(this);
    case kActionPrintPage: return TDataActionEvent::Bind<&T::RunAction<&T::ShowPrintDialog>>(this);
    case kActionCutFileManager: return TDataActionEvent::Bind<&T::RunAction<&T::ShowCutFileManager>>(this);
    case kActionCutPage: return TDataActionEvent::Bind<&T::RunAction<&T::CutPage>>(this);
    case kActionContourCutPage: return TDataActionEvent::Bind<&T::RunAction<&T::ContourCutPage>>(this);
    case kActionSendToRip: return TDataActionEvent::Bind<&T::RunAction<&T::SendToRip>>(this);
    default: return {};
  }
}

// The document is tested here and not when an action runs: without one the list gets the 2 spooler
// actions, with one it gets 7. A list filled before a document was opened has to be registered
// again to gain the other 5.
void TOutputCommands::RegisterOutputActions(TDataList& list, bool replace) {
  auto add = [&](int32_t id) { list.SetAction(id, replace, OutputActionHandler(id)); };
  add(kActionStartCutSpooler);
  add(kActionStartRipSpooler);
  if (!services_.ActiveDocument()) return;
  for (int32_t id : {kActionPrintPage, kActionCutFileManager, kActionCutPage, kActionContourCutPage, kActionSendToRip})
    add(id);
}

}  // namespace zn
