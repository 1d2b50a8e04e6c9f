// Insert PDF Page: the first page of a PDF file becomes a new page after the
// document's last, with the objects the PDF import gives.
#include <optional>
#include <string>

#include "app/app_dialogs.h"
#include "app/page_commands/page_commands.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "import/pdf/pdf_file.h"
#include "import/pdf/pdf_import_filter.h"
#include "import/pdf/pdf_loader.h"

namespace zn {

void TPageCommands::InsertPdfPage() {
  TznPagelist* list = ActivePageList();
  IAppDialogs* dialogs = services_.AppDialogs;
  if (!list || !dialogs) return;
  TFileDialogRequest request;
  request.Title = kInsertPdfTitle;
  request.Filter = kPdfFilterText;
  // Filter entries are joined by bars, each a description followed by its pattern; this adds a
  // second entry after the PDF one.
  request.Filter += "|All Files|*.*";
  request.DefaultExtension = ".pdf";
  const std::optional<std::string> fileName = dialogs->OpenFileName(request);
  if (!fileName) return;
  const auto loader = MakeRef<TznPDFLoader>();
  // Returns nothing, so the failure paths can report and leave in a single return statement.
  const auto refuse = [dialogs](const char* text) {
    ShowMessage(dialogs, text, TMsgKind::Error, TMsgButtons::Ok, kInsertPdfTitle);
  };
  // The loader is asked about encryption only after Open has failed, to choose the message.
  if (!loader->Open(*fileName)) return refuse(loader->IsEncrypted() ? kPdfEncryptedText : kInsertPdfUnreadable);
  const int32_t before = list->GetPageCount();
  try {
    // A false result means there was no page to insert. Only EPdfError is turned into a message;
    // other exceptions go on to the caller.
    if (!loader->InsertPage(*Host().ActiveDocument())) return refuse(kInsertPdfEmpty);
  } catch (const EPdfError&) {
    return refuse(kInsertPdfUnreadable);
  }
  // The new page is taken to be the last one: growing from 4 to 5 pages selects index 4.
  if (list->GetPageCount() > before) SelectLink(list->GetPage(list->GetPageCount() - 1));
}

}  // namespace zn
