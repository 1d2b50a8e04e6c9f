/*
 * Opens the page and output dialogs modally and turns their outcome into what the commands expect.
 * Each call builds its form on the stack and asks the stored functions for choosers and output
 * services at that moment, so that changes since construction are seen. The job keeper is the
 * state carried from one print dialog to the next.
 */
#include "shell/dialogs/output_dialogs_install.h"

#include <filesystem>

#include "app/output_commands/doc_cut_page.h"
#include "document/pages/page_data.h"
#include "document/zn_document.h"
#include "output/cut_dialog/cut_dialog_form.h"
#include "document/pages/page_obj.h"
#include "shell/dialogs/page_selection_form.h"
#include "shell/dialogs/page_setup_form.h"
#include "foundation/resources/sys_paths.h"
#include "shell/dialogs/print_form.h"
#include "shell/dialogs/rip_form.h"

namespace zn {

// Help and drawers are kept as plain pointers, so they must outlive this object.
TShellOutputDialogs::TShellOutputDialogs(QWidget* inside, IHelpDesk* help,
                                         std::function<TPageFillChoosers()> choosers,
                                         std::function<TOutputServices()> output, const TBtnDrawerSlot* drawers)
    : inside_(inside),
      help_(help),
      drawers_(drawers),
      choosers_(std::move(choosers)),
      output_(std::move(output)) {}

// Once the widget is gone the dialogs open without a parent.
QWidget* TShellOutputDialogs::Parent() const { return inside_ ? inside_->window() : nullptr; }

TPageChoice TShellOutputDialogs::SelectPage(int32_t mode, int32_t currentPage, TZnDocument* doc) {
  TPageSelectionForm form(TRef<TZnDocument>(doc), mode, currentPage, {}, Parent());
  TPageChoice choice;
  // A cancelled dialog gives a default-made choice.
  if (form.ShowModal() != QDialog::Accepted) return choice;
  const TSelectPageModel& model = form.Model();
  choice.Command = model.ResultOperation;
  choice.Page = model.ResultPage;
  choice.Pages = model.SelectedPages;
  return choice;
}

// Null stands for both a missing page and a cancelled dialog.
TRef<TPageData> TShellOutputDialogs::EditPageSetup(TznPageObj* page, int32_t tab) {
  if (!page) return nullptr;
  TPageSetupForm form(TRef<TznPageObj>(page), tab, help_, Parent(), choosers_ ? choosers_() : TPageFillChoosers(),
                      Output().Dimensions, drawers_);
  if (form.ShowModal() != QDialog::Accepted) return nullptr;
  return TRef<TPageData>(form.Model().Data());
}

void TShellOutputDialogs::ShowPrintDialog(int32_t, TznPageObj* page, TZnDocument* doc) {
  if (!doc) return;
  TPrintForm form(TRef<TZnDocument>(doc), TRef<TznPageObj>(page), jobs_.JobFor(doc->GetID()), help_, Parent(),
                  Output(), drawers_);
  // Jobs are looked up by document id, and only an accepted one is handed to the keeper.
  if (form.ShowModal() == QDialog::Accepted) jobs_.Keep(TRef<TznPrintJobInfo>(&form.Model().Job()));
}

}  // namespace zn

namespace zn {

// The page is required but the document is optional; without one the job keeps the maker's own
// source name.
void TShellOutputDialogs::ShowCutFileManager(int32_t, int32_t mode, TznPageObj* page, TZnDocument* doc) {
  if (!page) return;
  TOutputServices output = Output();
  TRef<TCutMaker> maker = TCutMaker::Create(MakeDocCutPage(doc, page), mode);
  // An empty folder leaves the maker's own spool folder in force.
  if (!output.Folders.CutSpool.empty()) maker->SpoolFolderOverride = output.Folders.CutSpool;
  if (doc) {
    // The job is named after the document's file, without folder or extension.
    std::string title;
    doc->GetTitle(title);
    // Only the last extension goes: "work/sign.a.zn" gives "sign.a".
    maker->SourceName = std::filesystem::path(title).stem().string();
  }
  // Must be fetched before the services are moved into the form.
  TWorkSpace& units = output.Units();
  TCutDialogForm form(std::move(maker), std::move(output), &units, help_, Parent(), drawers_);
  form.exec();
}

// The printers are loaded from the drivers folder at each opening.
void TShellOutputDialogs::ShowRipTileDialog(TcmfFile& artwork) {
  const TOutputServices output = Output();
  TRipForm form(TRef<TcmfFile>(&artwork), LoadRipPrinters(output.Folders.RipDrivers), output, help_, Parent(),
                drawers_);
  form.exec();
}

}  // namespace zn
