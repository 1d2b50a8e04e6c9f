#pragma once
// TFontStorage: the font store, a folder of copies of the font files of
// installed faces with an index file "fontlist.ini", so that a document's
// fonts can travel to another installation. The font server stores the
// files of a document's fonts; the document reader installs stored files
// for the fonts a document names but this host lacks.
//
// The index has one section per face (the sanitised face name) with one key
// per stored style ("0" to "3") whose value is the stored file's name. The
// index is outside input: only a plain file name (no separator, not "." or
// "..") counts, and it always resolves inside the store folder. Stored font
// files are written whole or not at all, and never above kMaxFontBlobSize.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/release_obj.h"

namespace zn {

inline constexpr char kFontIndexFileName[] = "fontlist.ini";

// True for a name that stays inside the folder it is joined to.
bool IsPlainFileName(const std::string& name);

class TFontStorage : public TRefObj {
 public:
  // The folders of the process's path table (font paths 12 and 11).
  TFontStorage();
  // Given folders (each with or without a trailing separator; empty = none).
  TFontStorage(const std::string& libraryFolder, const std::string& storeFolder);

  // False when the folders are missing; else reads the index on first use.
  bool OpenIndex();
  // Opens the index on Text instead of the file (index text held
  // elsewhere); false when not ready.
  bool OpenIndexText(std::string text);
  void CloseIndex() { index_.reset(); }
  bool IsReady() const { return ready_; }

  // True when the open index has a section for the face.
  bool HasFont(const std::string& faceName) const;
  // Write and read the style's entry; the index must be open and FileName
  // a plain file name (assertions).
  // SetEntry writes the index file at once (std::system_error when that
  // fails; the index then stays as it was).
  void SetEntry(const std::string& faceName, const std::string& fileName, int32_t style);
  // Empty when absent.
  std::string GetEntry(const std::string& faceName, int32_t style) const;
  // The stored file of the face and style when its entry is a plain file
  // name and the file exists; else empty.
  std::string GetFontFile(const std::string& faceName, int32_t style) const;
  // Sanitised face name + "[Bold]", "[Italic]" or "[Bold-Italic]" for
  // styles 1 to 3 + ".ttf"; empty for an empty face name.
  static std::string StoredFileName(const std::string& faceName, int32_t style);
  // The font file of the installed face (the family itself, never a stand-in
  // family); nothing when it is not installed, empty or above
  // kMaxFontBlobSize.
  static std::optional<std::string> ExtractFontData(const std::string& faceName, int32_t style);
  // Copies the face's file into the store and records it, unless it is
  // recorded already. FilePath: the stored file's full path, empty when
  // nothing is or was stored. False when nothing could be stored.
  bool StoreFont(const std::string& faceName, int32_t style, std::string& filePath);

  const std::string& LibraryFolder() const { return libraryFolder_; }
  const std::string& StoreFolder() const { return storeFolder_; }
  const std::string& IndexFile() const { return indexFile_; }

 private:
  std::string libraryFolder_;
  std::string storeFolder_;
  std::string indexFile_;
  bool ready_ = false;
  // The index text while open.
  std::optional<std::string> index_;
};

}  // namespace zn
