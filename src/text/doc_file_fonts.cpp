/*
 * Describes and saves the fonts of a document and finds or rebuilds them for a file being read.
 * The ways to get a font are separate calls that each answer null or false on failure, so the
 * caller decides the order in which to try them. Fonts and Storage are the shared state:
 * InstallMissingFont registers files and refreshes the list in Fonts, which FindInstalledFont then
 * searches.
 */
#include "text/doc_file_fonts.h"

#include "foundation/assertion.h"
#include "foundation/read_error.h"
#include "platform/app_fonts.h"
#include "text/font_obj_ttf.h"
#include "text/font_server.h"
#include "text/local_font_server.h"
#include "text/stored_font.h"

namespace zn {
namespace {

constexpr int32_t kStoredStyleCount = 4;

// Null both for an item that is no stored font and for one that holds another kind of font.
const TZNFontObjTTF* TrueTypeOf(const TStorageItem& item) {
  const auto* font = dynamic_cast<const TStoredFont*>(&item);
  return font ? dynamic_cast<const TZNFontObjTTF*>(font->FontObj.get()) : nullptr;
}

// The font and the item around it must carry the same ID; a font that could not be created passes
// through as null.
TRef<TStorageItem> WrapFont(TRef<TZNFontObj> font, int32_t fontID) {
  if (!font) return nullptr;
  font->SetID(fontID);
  auto item = MakeRef<TStoredFont>(std::move(font));
  item->SetID(fontID);
  return item;
}

}  // namespace

TDocFileFontService& DocFileFontService() {
  static TDocFileFontService service;
  return service;
}

void TDocFileFontService::ClearGlyphMarks(TLocalServer& fontServer) {
  if (auto* local = dynamic_cast<TLocalFontServer*>(&fontServer)) local->ClearGlyphMarks();
}

bool TDocFileFontService::DescribeFont(const TStorageItem& item, std::string& faceName, uint8_t& familyKind) {
  const auto* font = dynamic_cast<const TStoredFont*>(&item);
  if (!font || !font->FontObj) return false;
  faceName = font->FontObj->GetFaceName();
  familyKind = font->FontObj->GetFamilyKind();
  return true;
}

bool TDocFileFontService::HasGlyphCaches(const TStorageItem& item) { return TrueTypeOf(item) != nullptr; }

bool TDocFileFontService::SaveGlyphCache(const TStorageItem& item, int32_t face, TDataStream& stream) {
  const TZNFontObjTTF* font = TrueTypeOf(item);
  if (!font || face < 0 || face >= kStoredStyleCount) return false;
  // A family without that face answers with the font itself, whose cache
  // has its own block already.
  const TZNFontObjTTF* companion = face == 0 ? font : font->SelectVariant(face);
  // Without this test the same cache would be written a second time under another face number.
  if (face != 0 && companion == font) return false;
  return companion->SaveGlyphCache(stream);
}

TRef<TStorageItem> TDocFileFontService::FindInstalledFont(const std::string& faceName, bool allowPrefix) {
  TFontObjServer* server = Fonts;
  if (!server || faceName.empty()) return nullptr;
  int32_t index = server->IndexOfFont(faceName);
  if (index < 0 && allowPrefix) {
    for (int32_t i = 0; i < server->GetChoiceCount(); ++i) {
      // The loop goes on after a match to look for a second one: "Old" finds "Oldtown" when it is
      // the only such name. The test is case-sensitive.
      if (server->GetChoiceName(i).starts_with(faceName)) {
        // Two candidates: the cut name says not which.
        if (index >= 0) return nullptr;
        index = i;
      }
    }
  }
  const TStorageItem* item = index >= 0 && index <= 0xFFFFFE ? server->GetChoiceItem(index) : nullptr;
  return item ? item->MakeCopy() : nullptr;
}

bool TDocFileFontService::InstallMissingFont(const std::string& faceName) {
  // Without a Storage of its own the service opens a temporary store for this call only.
  TRef<TFontStorage> storage = Storage ? Storage : MakeRef<TFontStorage>();
  if (!storage->OpenIndex() || !storage->HasFont(faceName)) return false;
  int32_t added = 0;
  for (int32_t style = 0; style < kStoredStyleCount; ++style) {
    const std::string file = storage->GetFontFile(faceName, style);
    // Styles without a file are skipped; one registered file is enough for success.
    if (!file.empty() && AddAppFontFile(file)) ++added;
  }
  storage->CloseIndex();
  if (added == 0) return false;
  if (Fonts) Fonts->UpdateFontList();
  return true;
}

TRef<TStorageItem> TDocFileFontService::FontFromCache(TDataStream& stream, const std::string& faceName,
                                                      int32_t fontID) {
  TRef<TznFontCache> cache;
  try {
    // Damage in the stored cache ends as null for these two exception types; others pass on to the
    // caller.
    cache = TznFontCache::LoadFromStream(stream);
  } catch (const EAssertionFailed&) {
    return nullptr;
  } catch (const EReadError&) {
    return nullptr;
  }
  if (!cache) return nullptr;
  // The caller's name and style 0 replace what the cache holds before the font is made from it.
  cache->FaceName = faceName;
  cache->Style = 0;
  return WrapFont(TZNFontObjTTF::CreateFromCache(std::move(cache)), fontID);
}

TRef<TStorageItem> TDocFileFontService::FontFromMapper(const std::string& faceName, int32_t fontID) {
  return WrapFont(TZNFontObjTTF::Create(faceName, 0), fontID);
}

}  // namespace zn
