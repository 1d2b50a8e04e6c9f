/*
 * Keeps a document's own list of fonts, filled from the global font server, and the text style
 * saved with it. Fonts are named by global IDs or face names, which are turned into a global index
 * and then activated to get a local entry. SavedTextStyle refers to fonts by that local entry, not
 * by the global ID. The remaining methods walk the entries to clear glyph marks or store font
 * files, and translate font references in data.
 */
#include "text/local_font_server.h"

#include "foundation/data/data_values.h"
#include "foundation/resources/item_reference.h"
#include "text/font_obj_ttf.h"
#include "text/font_storage.h"
#include "text/text_state.h"

namespace zn {

TLocalFontServer::TLocalFontServer(TFontObjServer& globalServer)
    : TLocalServer(TRef<IGlobalServer>(&globalServer)),
      SavedTextStyle(NewTextStyleValues(0, kDefaultTextSize)),
      globalServer_(&globalServer) {}

TLocalFontServer::~TLocalFontServer() {
  // Detach runs while globalServer_ is still set.
  Detach();
  globalServer_ = nullptr;
}

TStoredFont* TLocalFontServer::GetEntry(int32_t index) const {
  return dynamic_cast<TStoredFont*>(GetItem(index));
}

// An entry without a font object gets the text state's default font, so the result is null only
// when there is no text state either.
TZNFontObj* TLocalFontServer::GetFontObj(int32_t index) const {
  if (const TStoredFont* entry = GetEntry(index); entry && entry->FontObj) return entry->FontObj.get();
  return TextState() ? &TextState()->DefaultFontObj() : nullptr;
}

int32_t TLocalFontServer::ActivateFontID(int32_t id) {
  const int32_t index = globalServer_->IndexOfChoiceID(id);
  // Indexes from kNoItemRef up cannot be used as references, so they fail with -1 just like an
  // unknown ID.
  if (index < 0 || index >= kNoItemRef) return -1;
  const TStorageItem* item = globalServer_->GetChoiceItem(index);
  return item ? ActiveList->Activate(item) : -1;
}

void TLocalFontServer::SetDefaultFont() {
  const int32_t id = globalServer_->FindTextFont(kDefaultTextFace);
  if (id <= 0) return;
  const int32_t index = globalServer_->IndexOfChoiceID(id);
  // Only a failed activation keeps the old style; an index out of range skips the activation and
  // the style is still reset.
  if (index >= 0 && index < kNoItemRef && ActivateFontID(id) < 0) return;
  SavedTextStyle = NewTextStyleValues(0, kDefaultTextSize);
}

int32_t TLocalFontServer::ActivateFace(const std::string& faceName) {
  const int32_t id = faceName.empty() ? 0 : globalServer_->FindTextFont(faceName);
  return id >= 1 ? ActivateFontID(id) : -1;
}

void TLocalFontServer::SetDefaultStyle(const std::string& faceName, float size) {
  // A face that is empty, unknown or not activated gives -1, which becomes entry 0.
  SavedTextStyle = NewTextStyleValues(std::max(ActivateFace(faceName), 0), size);
}

void TLocalFontServer::SetNewDocumentStyle(int32_t fontID, float size) {
  // The present font entry stays unless the new font can be activated; the size changes in either
  // case.
  int32_t entry = SavedTextStyle[kStyleFontEntry];
  const int32_t index = fontID > 0 ? globalServer_->IndexOfChoiceID(fontID) : -1;
  if (index >= 0 && index < kNoItemRef) {
    const int32_t activated = ActivateFontID(fontID);
    if (activated >= 0) entry = activated;
  }
  SavedTextStyle = NewTextStyleValues(entry, size);
  TTextState* state = TextState();
  // The text state's default style follows only while this is the global server's current local
  // server, so other documents do not change it.
  if (!state || globalServer_->GetCurrentLocal() != this) return;
  for (int32_t i = 0; i < kTextStyleValueCount; ++i) state->DefaultTextStyle().SetIntVar(i, SavedTextStyle[size_t(i)]);
}

void TLocalFontServer::ClearGlyphMarks() {
  for (int32_t i = 0; i < GetCount(); ++i) {
    const TStoredFont* entry = GetEntry(i);
    if (auto* ttf = entry ? dynamic_cast<TZNFontObjTTF*>(entry->FontObj.get()) : nullptr) ttf->ClearGlyphMarks();
  }
}

void TLocalFontServer::StoreFontFiles() {
  TFontStorage storage;
  StoreFontFiles(storage);
}

void TLocalFontServer::StoreFontFiles(TFontStorage& storage) {
  if (!storage.OpenIndex()) return;
  std::string stored;
  for (int32_t i = 0; i < GetCount(); ++i) {
    const TStoredFont* entry = GetEntry(i);
    // Entries that are not in use or hold another kind of font object give null here and are
    // skipped.
    const auto* ttf = entry && entry->UsageCount > 0 ? dynamic_cast<const TZNFontObjTTF*>(entry->FontObj.get()) : nullptr;
    if (!ttf || ttf->CacheOnly()) continue;
    const std::string face = ttf->GetFaceName();
    storage.StoreFont(face, 0, stored);
    // Style 0 is stored above. A variant that comes back as the font itself has no font object of
    // its own, so it is not stored again.
    for (int32_t style = 1; style <= 3; ++style)
      if (ttf->SelectVariant(style) != ttf) storage.StoreFont(face, style, stored);
  }
  storage.CloseIndex();
}

std::unique_ptr<TData> TLocalFontServer::TranslateData(const TData& data) {
  int32_t id;
  // The ID is tested first, so an integer is read from font data only. Data of another kind, an
  // unreadable value or a rejected reference gives null.
  if (data.ID != kFontDataID || !data.GetInt(id)) return nullptr;
  int32_t ref = globalServer_->IndexOfID(id);
  if (!ValidateReference(ref)) return nullptr;
  return std::make_unique<TDataInt>(kFontDataID, ref);
}

}  // namespace zn
