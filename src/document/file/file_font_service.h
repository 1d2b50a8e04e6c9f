#pragma once
// IFileFontService: what the document file needs of the fonts, which live
// above the document model. Start-up installs the text library's service;
// without one a file is written with face names only (no glyph caches) and
// its font table is not read back.
//
// The file layer decides what is written and in which order a missing font
// is looked for; the service answers each single step.
#include <cstdint>
#include <string>

#include "foundation/release_obj.h"
#include "foundation/resources/local_server.h"
#include "foundation/resources/storage_item.h"

namespace zn {

class TDataStream;

class IFileFontService {
 public:
  // Before a save: every glyph of the document's fonts counts as unused
  // until the text marks what it shows.
  virtual void ClearGlyphMarks(TLocalServer& fontServer) = 0;
  // Face name (UTF-8) and family kind of a font item; false when it holds
  // no font.
  virtual bool DescribeFont(const TStorageItem& item, std::string& faceName, uint8_t& familyKind) = 0;
  // True when the item holds a TrueType font, whose glyph caches go into
  // the file.
  virtual bool HasGlyphCaches(const TStorageItem& item) = 0;
  // Writes the used glyphs of face Face of the item's font (0 the font
  // itself, 1 to 3 its bold, italic and bold-italic companions); false when
  // there is no such face or no glyph of it is in use.
  virtual bool SaveGlyphCache(const TStorageItem& item, int32_t face, TDataStream& stream) = 0;

  // A copy of the installed font named FaceName; with AllowPrefix, else of
  // the only installed face whose name begins with FaceName. Null when none.
  virtual TRef<TStorageItem> FindInstalledFont(const std::string& faceName, bool allowPrefix) = 0;
  // Registers, for this process only, the program's stored font files of
  // FaceName and rereads the installed fonts; true when a file was added.
  virtual bool InstallMissingFont(const std::string& faceName) = 0;
  // A font item rebuilt from the glyph cache in Stream, named FaceName in
  // style 0, whose font and item take FontID; null when the cache cannot be
  // read.
  virtual TRef<TStorageItem> FontFromCache(TDataStream& stream, const std::string& faceName, int32_t fontID) = 0;
  // A font item of FaceName in style 0 as the host's font matching gives it,
  // whose font and item take FontID.
  virtual TRef<TStorageItem> FontFromMapper(const std::string& faceName, int32_t fontID) = 0;

 protected:
  ~IFileFontService() = default;
};

// The installed service (borrowed), or null.
IFileFontService* FileFontService();
// Installs Service (null removes it); it must outlive its use.
void SetFileFontService(IFileFontService* service);

}  // namespace zn
