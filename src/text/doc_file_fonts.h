#pragma once
// TDocFileFontService: the fonts' side of the document file. It describes
// and writes the glyph caches of a document's TrueType fonts and, when a
// file is read, finds each stored font among the installed ones, installs
// it for this process from the program's font store, or rebuilds it from
// its stored glyphs or the host's nearest face.
//
// Fonts from the store are registered for this process only, and only
// files the store's own index names inside its folder are taken.
#include <string>

#include "document/file/file_font_service.h"
#include "text/font_storage.h"

namespace zn {

class TFontObjServer;

class TDocFileFontService : public IFileFontService {
 public:
  void ClearGlyphMarks(TLocalServer& fontServer) override;
  bool DescribeFont(const TStorageItem& item, std::string& faceName, uint8_t& familyKind) override;
  bool HasGlyphCaches(const TStorageItem& item) override;
  bool SaveGlyphCache(const TStorageItem& item, int32_t face, TDataStream& stream) override;

  // Through Fonts; null without it.
  TRef<TStorageItem> FindInstalledFont(const std::string& faceName, bool allowPrefix) override;
  bool InstallMissingFont(const std::string& faceName) override;
  TRef<TStorageItem> FontFromCache(TDataStream& stream, const std::string& faceName, int32_t fontID) override;
  TRef<TStorageItem> FontFromMapper(const std::string& faceName, int32_t fontID) override;

  // The font store to install from; null: the one of the process's paths.
  TRef<TFontStorage> Storage;
  // The installed fonts (borrowed; cleared before the server goes); null:
  // no installed font is found.
  TFontObjServer* Fonts = nullptr;
};

// The service start-up installs.
TDocFileFontService& DocFileFontService();

}  // namespace zn
