#pragma once
// The font files of a folder: TFontInspector walks the "*.ttf" files of one
// folder and tells the face name, file and style of each (the font server
// installs the font library with it); MakeFontItem reads one file.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ref_obj_list.h"
#include "foundation/release_obj.h"

namespace zn {

// Face styles of font files: bit 0 bold, bit 1 italic.
enum : int32_t { kFaceRegular = 0, kFaceBold = 1, kFaceItalic = 2, kFaceBoldItalic = 3 };

class TFontItem : public TRefObj {
 public:
  int32_t Style = kFaceRegular;
  std::string FaceName;
  std::string FilePath;

  TRefObj* GetData() const { return data_.get(); }
  // Replaces (and releases) what the item carried.
  void SetData(TRef<TRefObj> data) { data_ = std::move(data); }

 private:
  TRef<TRefObj> data_;
};

// The style a file's subfamily names ("Bold", "Italic", "Bold Italic" or
// "Bold-Italic", any case); for another subfamily the markers "[Bold]",
// "[Italic]" and "[Bold-Italic]" in FilePath (the later test wins).
int32_t FaceStyleOf(const std::string& subfamily, const std::string& filePath);

// The item of a font file; null when the file does not exist or cannot be
// read. A file without a usable name is listed as kFontNameNotFound.
TRef<TFontItem> MakeFontItem(const std::string& fileName);

class TFontInspector : public TRefObj {
 public:
  ~TFontInspector() override { Close(); }

  // Closes, then finds the files of Folder whose name ends in ".ttf" (any
  // case), in name order. False for an empty folder or when none is found.
  bool Open(const std::string& folder);
  // Reads the current file and moves on: the new item's index, or -1 when
  // the file could not be read or no search runs. The search ends with the
  // last file.
  int32_t Next();
  // Releases the items and ends a running search.
  void Close();
  int32_t GetCount() const { return Items.Count(); }
  // Null out of range.
  TFontItem* GetItem(int32_t index) const;
  bool IsSearching() const { return searching_; }
  // The open folder, with a trailing separator.
  const std::string& GetFolder() const { return folder_; }

  TReleaseList<TFontItem> Items;

 private:
  std::string folder_;
  std::vector<std::string> files_;
  size_t next_ = 0;
  bool searching_ = false;
};

}  // namespace zn
