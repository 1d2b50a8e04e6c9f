#pragma once
// The load procedure of the PDF import filter: one page of the file as a
// bundle. A file of several pages asks which page to import.
#include <string>

#include "document/file/clipboard_object.h"
#include "import/filters/import_host.h"

namespace zn {

inline constexpr int32_t kPdfFilterID = 104;
inline constexpr char kPdfFilterText[] = "PDF - Adobe Portable Document|*.pdf";
inline constexpr char kPdfPageCaption[] = "Select Page to Import";
inline constexpr char kPdfPagePrompt[] = "Please select the page you wish to import from pages: 1 to ";
inline constexpr char kPdfEncryptedText[] =
    "The PDF file is encrypted (password protected) and cannot be imported.";

// Null when the file is missing, does not open as a PDF or its page holds
// nothing to import. A cancelled page question, or an answer that is no
// page number of the file, throws EImportCancelled. An encrypted file
// throws EImportRefused with kPdfEncryptedText: its text and pictures are
// enciphered and would import as garbage.
TRef<TClipboardObject> LoadPdfFile(IImportHost* host, const std::string& fileName);

}  // namespace zn
