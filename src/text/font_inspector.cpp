/*
 * Turns a folder into font items in two phases: Open only lists and sorts the matching paths, and
 * each Next then reads one font file, so a caller can spread the slow part over many steps. An
 * unreadable file gives -1 while the search goes on, so a loop has to watch IsSearching, not the
 * result of Next.
 */
#include "text/font_inspector.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "text/font_file_utils.h"

namespace zn {
namespace {

std::string LowerAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool IsTrueTypeFileName(const std::filesystem::path& path) { return LowerAscii(path.extension().string()) == ".ttf"; }

}  // namespace

int32_t FaceStyleOf(const std::string& subfamily, const std::string& filePath) {
  const std::string sub = LowerAscii(subfamily);
  if (sub == "bold") return kFaceBold;
  if (sub == "italic") return kFaceItalic;
  if (sub == "bold italic" || sub == "bold-italic") return kFaceBoldItalic;
  int32_t style = kFaceRegular;
  // The markers are looked for in the whole path, folder names included. A name with both "[Bold]"
  // and "[Italic]" ends as 2, not 3.
  if (filePath.find("[Bold]") != std::string::npos) style = kFaceBold;
  if (filePath.find("[Italic]") != std::string::npos) style = kFaceItalic;
  if (filePath.find("[Bold-Italic]") != std::string::npos) style = kFaceBoldItalic;
  return style;
}

TRef<TFontItem> MakeFontItem(const std::string& fileName) {
  const auto info = ReadFontFileInfo(fileName);
  if (!info) return nullptr;
  auto item = MakeRef<TFontItem>();
  item->FaceName = info->FamilyName;
  item->FilePath = info->FilePath;
  item->Style = FaceStyleOf(info->SubfamilyName, info->FilePath);
  return item;
}

bool TFontInspector::Open(const std::string& folder) {
  Close();
  if (folder.empty()) return false;
  folder_ = folder.back() == '/' ? folder : folder + '/';
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && IsTrueTypeFileName(it->path())) files_.push_back(it->path().string());
  }
  // Directory order is unspecified; sorting makes the item order repeatable.
  std::sort(files_.begin(), files_.end());
  searching_ = !files_.empty();
  return searching_;
}

int32_t TFontInspector::Next() {
  if (!searching_) return -1;
  TRef<TFontItem> item = MakeFontItem(files_[next_]);
  // The step comes before the null check, so an unreadable file is not tried again. With two
  // files, next_ becomes 1 and the search goes on, then 2 and it ends.
  searching_ = ++next_ < files_.size();
  if (!item) return -1;
  Items.Add(item.Detach());
  return Items.Count() - 1;
}

void TFontInspector::Close() {
  Items.ReleaseAll();
  files_.clear();
  next_ = 0;
  searching_ = false;
}

TFontItem* TFontInspector::GetItem(int32_t index) const {
  return index >= 0 && index < Items.Count() ? Items[index] : nullptr;
}

}  // namespace zn
