#include "import/pdf/pdf_import_filter.h"

#include <charconv>
#include <filesystem>

#include "import/filters/generic_clip_filter.h"
#include "import/pdf/pdf_loader.h"

namespace zn {
namespace {

// The page index (from 0) the user picks, or EImportCancelled.
int32_t AskPage(IImportHost* host, int32_t pageCount) {
  const std::optional<std::string> answer =
      host ? host->AskText(kPdfPageCaption, kPdfPagePrompt + std::to_string(pageCount), "1") : std::nullopt;
  if (!answer) throw EImportCancelled();
  std::string_view text = *answer;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int32_t page = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), page);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || page < 1 || page > pageCount)
    throw EImportCancelled();
  return page - 1;
}

}  // namespace

TRef<TClipboardObject> LoadPdfFile(IImportHost* host, const std::string& fileName) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error)) return nullptr;
  auto loader = MakeRef<TznPDFLoader>();
  if (!loader->Open(fileName)) {
    if (loader->IsEncrypted()) throw EImportRefused(kPdfEncryptedText);
    return nullptr;
  }
  const int32_t page = loader->PageCount() > 1 ? AskPage(host, loader->PageCount()) : 0;
  return loader->GetPageObject(page);
}

}  // namespace zn
