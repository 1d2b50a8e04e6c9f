#pragma once
// The page selection, page setup and print dialogs of the page commands and
// the output commands, parented to the window of the given widget.
#include <QPointer>
#include <QWidget>

#include <functional>

#include "app/output_commands/output_commands.h"
#include "app/page_commands/page_command_services.h"
#include "output/print_dialogs/print_job_keeper.h"
#include "shell/dialogs/page_setup_form.h"

namespace zn {

class IHelpDesk;
class TBtnDrawerSlot;

class TShellOutputDialogs final : public IPageDialogs, public IOutputDialogs {
 public:
  // Help (may be null): where the dialogs' help buttons go. The page setup
  // offers what Choosers gives when it opens (the resource servers are
  // installed after the main window is made); Output gives the folders, spoolers and
  // message boxes of the output road; Drawers (may be null) paints behind
  // the dialogs' pages.
  TShellOutputDialogs(QWidget* inside, IHelpDesk* help, std::function<TPageFillChoosers()> choosers = {},
                      std::function<TOutputServices()> output = {}, const TBtnDrawerSlot* drawers = nullptr);
  TShellOutputDialogs(const TShellOutputDialogs&) = delete;
  TShellOutputDialogs& operator=(const TShellOutputDialogs&) = delete;

  TPageChoice SelectPage(int32_t mode, int32_t currentPage, TZnDocument* doc) override;
  TRef<TPageData> EditPageSetup(TznPageObj* page, int32_t tab) override;

  void ShowPrintDialog(int32_t dialogID, TznPageObj* page, TZnDocument* doc) override;
  // The "Cutfile Manager" on a cut job of Page.
  void ShowCutFileManager(int32_t dialogID, int32_t mode, TznPageObj* page, TZnDocument* doc) override;
  // With the RIP printers of the RIP drivers folder.
  void ShowRipTileDialog(TcmfFile& artwork) override;

 private:
  QWidget* Parent() const;

  TOutputServices Output() const { return output_ ? output_() : TOutputServices(); }

  QPointer<QWidget> inside_;
  IHelpDesk* help_;
  const TBtnDrawerSlot* drawers_;
  std::function<TPageFillChoosers()> choosers_;
  std::function<TOutputServices()> output_;
  TPrintJobKeeper jobs_;
};

}  // namespace zn
