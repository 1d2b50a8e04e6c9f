/*
 * Keeps the catalogue of installed fonts and ties it to the font list of the current document.
 * LoadFonts fills the catalogue from the host's families, UpdateFontList later adjusts it in
 * place, and the Find methods turn a face name into a catalogue ID, with fallbacks. The text
 * state's default style is shared between documents: DetachLocal saves it into the outgoing one
 * and AttachLocal loads it from the incoming one. Signatures and previews are produced on request
 * from the font objects held in the items.
 */
#include "text/font_server.h"

#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "foundation/resources/item_reference.h"
#include "platform/app_fonts.h"
#include "platform/font_families.h"
#include "text/font_inspector.h"
#include "text/font_obj_ttf.h"
#include "resources/selection_highlight.h"
#include "text/font_preview_utils.h"
#include "text/local_font_server.h"
#include "text/text_state.h"

namespace zn {
namespace {


// Progress goes out every this many families.
constexpr size_t kProgressEvery = 8;

void Report(TFontProgress progress, void* form, int32_t phase, const std::string& text = {}, int32_t percent = 0) {
  if (progress) progress(form, phase, text, percent);
}

// Share of the work before item i, so item 8 of 40 reports 20. An empty list gives 0 instead of a
// division by zero.
int32_t Percent(size_t i, size_t count) {
  return count ? static_cast<int32_t>(std::lround(static_cast<double>(i) * 100.0 / static_cast<double>(count))) : 0;
}

// Null for a null item and for an item that is not a stored font, so callers test the result and
// not the item.
TZNFontObj* FontOf(const TStorageItem* item) {
  const auto* stored = dynamic_cast<const TStoredFont*>(item);
  return stored ? stored->FontObj.get() : nullptr;
}

TTextStyle* DefaultStyle() { return TextState() ? &TextState()->DefaultTextStyle() : nullptr; }

TZNFontObj* DefaultFont() { return TextState() ? &TextState()->DefaultFontObj() : nullptr; }

// Skips fonts that are not TrueType, are marked cache-only or already have a signature, so
// repeated calls do no work twice.
void EnsureSignature(TZNFontObj* font, IFontSignatures& signatures, const std::string& cacheFolder) {
  auto* ttf = dynamic_cast<TZNFontObjTTF*>(font);
  if (ttf && !ttf->CacheOnly() && !ttf->GetSignature()) ttf->SetSignature(signatures.MakeSignature(*ttf, cacheFolder));
}

}  // namespace

TRef<TZNFontObj> MakeTrueTypeFont(const std::string& faceName) { return TZNFontObjTTF::Create(faceName, 0); }

// Clone(nullptr) supplies a complete set of values to start from; only the font entry and the size
// are then replaced.
TTextStyleValues NewTextStyleValues(int32_t entry, float size) {
  const TRef<TTextStyle> style = TTextStyle::Clone(nullptr);
  style->SetIntVar(kStyleFontEntry, entry);
  style->SetFloatVar(kStyleSize, size);
  return style->Values();
}

TFontObjServer::TFontObjServer()
    : TBaseGlobalServer(kFontServerID),
      FamilyLister(ListFontFamilies),
      FontMaker(MakeTrueTypeFont),
      AliasLister(MetricAliasFamilies) {
  // Registers this server as the text state's font list. ClearServer withdraws it again, but only
  // while the text state still points here, so a list registered later by another server is left
  // alone.
  if (TextState()) TextState()->SetGlobalFontList(this);
}

TFontObjServer::~TFontObjServer() { ClearServer(); }

void TFontObjServer::ClearServer() {
  // A first start's background run draws glyphs: it must not outlive the
  // server (and with it the application it draws through).
  if (Signatures) Signatures->Prefetch({}, {});
  LibraryNames.clear();
  if (TextState() && TextState()->GlobalFontList() == static_cast<IZnFontList*>(this))
    TextState()->SetGlobalFontList(nullptr);
  TBaseGlobalServer::ClearServer();
}

void TFontObjServer::AddFamily(const std::string& name) { AddFont(FontMaker(name)); }

void TFontObjServer::AddFont(TRef<TZNFontObj> font) {
  // A null font and a font beyond kMaxChoiceItems are both dropped silently; callers such as
  // LoadFonts pass on whatever their maker returns.
  if (font && GetChoiceCount() < kMaxChoiceItems) AddChoice(MakeRef<TStoredFont>(std::move(font)));
}

void TFontObjServer::LoadFonts(TFontProgress progress, void* form) {
  ClearChoices();
  Report(progress, form, kProgressStart, kLoadingFontsCaption);
  // The test font goes in before the host's families, so it comes first in the catalogue rather
  // than in sorted order.
  if (Load3DFont && !FontFolder.empty()) {
    const std::string file = (FontFolder.back() == '/' ? FontFolder : FontFolder + '/') + k3DTestFontFile;
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error))
      AddFont(Load3DFont(file));
  }
  std::vector<std::string> names = FamilyLister();
  SortFamilyNames(names);
  for (size_t i = 0; i < names.size(); ++i) {
    AddFamily(names[i]);
    // With 20 families this reports at items 0, 8 and 16, as 0, 40 and 80 percent. Completion is
    // told by kProgressEnd, not by reaching 100.
    if (i % kProgressEvery == 0) Report(progress, form, kProgressStep, names[i], Percent(i, names.size()));
  }
  Report(progress, form, kProgressEnd);
}

void TFontObjServer::InstallFontLibrary(TFontProgress progress, void* form) {
  if (LibraryFolder.empty()) return;
  const auto inspector = MakeRef<TFontInspector>();
  if (!inspector->Open(LibraryFolder)) return;
  Report(progress, form, kProgressStart, kInstallingLibraryCaption);
  while (inspector->IsSearching()) inspector->Next();
  // The count is read only after the search has run to its end, so the percentages refer to the
  // full number of files.
  const int32_t count = inspector->GetCount();
  for (int32_t i = 0; i < count; ++i) {
    const TFontItem* item = inspector->GetItem(i);
    // For this process only; a file the host refuses names no library font.
    if (AddAppFontFile(item->FilePath)) LibraryNames.insert(item->FaceName);
    Report(progress, form, kProgressStep, item->FaceName, Percent(static_cast<size_t>(i), static_cast<size_t>(count)));
  }
  Report(progress, form, kProgressEnd);
}

// Compares the host's current families with the catalogue and changes only the difference. Items
// whose name is still listed keep their font objects, together with any signature already made,
// which a full LoadFonts would discard.
void TFontObjServer::UpdateFontList() {
  RefreshHostFonts();
  std::vector<std::string> names = FamilyLister();
  SortFamilyNames(names);
  std::unordered_map<std::string, bool> listed;
  for (const std::string& name : names) listed.emplace(name, false);
  auto& items = GetChoiceList();
  bool removed = false;
  // Runs from the end because taking out an item moves the later ones down; the indexes still to
  // be visited stay valid.
  for (int32_t i = items.Count() - 1; i >= 0; --i) {
    const auto it = listed.find(items[i]->GetName());
    if (it == listed.end()) {
      // The temporary takes over the reference that Extract hands out and releases it at the end
      // of the statement.
      TRef<TStorageItem>::Adopt(items.Extract(i));
      removed = true;
    } else {
      it->second = true;
    }
  }
  // New families are appended after the existing items in sorted order among themselves; the
  // catalogue as a whole is not sorted again.
  for (const std::string& name : names)
    if (!listed[name]) AddFamily(name);
  // Pick lists must notice a removal as they notice an addition.
  if (removed) ChoiceChanged();
}

int32_t TFontObjServer::IndexOfFont(const std::string& faceName) const {
  // Searching from the end means that the later of two fonts with the same name is returned.
  for (int32_t i = GetChoiceCount() - 1; i >= 0; --i)
    if (GetChoiceName(i) == faceName) return i;
  return -1;
}

// Walks the catalogue up to the named font and returns the ID of the last font of the wanted kind
// seen so far. Take text font A (ID 1), symbol font S (ID 2) and text font T (ID 3): asking for S
// as a text font answers 1 with found set, and asking for an unknown name answers 3 with found
// clear. The result is 0 when no font of the kind was passed.
int32_t TFontObjServer::FindFontOfKind(const std::string& faceName, bool symbol, bool& found) const {
  int32_t candidate = 0;
  found = false;
  for (int32_t i = 0; i < GetChoiceCount(); ++i) {
    const TZNFontObj* font = GetChoiceFont(i);
    if (!font) continue;
    const uint8_t kind = font->GetFamilyKind();
    if (symbol ? kind == kFamilySymbol : kind < kFamilySymbol) candidate = GetChoiceItem(i)->GetID();
    if (font->GetFaceName() == faceName) {
      found = true;
      break;
    }
  }
  return candidate;
}

// The exact name is tried first, then its aliases in the order the lister gives them. If none is
// in the catalogue, the fallback from the first search is returned, so callers get an ID even for
// an unknown face.
int32_t TFontObjServer::FindFontOrAlias(const std::string& faceName, bool symbol) const {
  bool found = false;
  const int32_t id = FindFontOfKind(faceName, symbol, found);
  if (found || !AliasLister) return id;
  for (const std::string& alias : AliasLister(faceName)) {
    const int32_t aliasID = FindFontOfKind(alias, symbol, found);
    if (found) return aliasID;
  }
  return id;
}

int32_t TFontObjServer::FindTextFont(const std::string& faceName) const { return FindFontOrAlias(faceName, false); }

// Looks for a symbol face only when the catalogue has at least one; otherwise the default text
// face stands in and the requested name is not used.
int32_t TFontObjServer::FindSymbolFont(const std::string& faceName) const {
  for (int32_t i = 0; i < GetChoiceCount(); ++i) {
    const TZNFontObj* font = GetChoiceFont(i);
    if (font && font->GetFamilyKind() == kFamilySymbol) return FindFontOrAlias(faceName, true);
  }
  return FindTextFont(kDefaultTextFace);
}

// Makes missing signatures before returning, for the catalogue and for the current document's own
// fonts.
void TFontObjServer::EnsureSignatures() {
  if (!Signatures) return;
  for (int32_t i = 0; i < GetChoiceCount(); ++i) EnsureSignature(GetChoiceFont(i), *Signatures, CacheFolder);
  for (int32_t i = 0; i < GetActiveCount(); ++i) EnsureSignature(FontOf(GetActiveItem(i)), *Signatures, CacheFolder);
}

// Hands over just the catalogue fonts that still lack a signature. The vector holds references, so
// those fonts stay alive even if the catalogue drops them meanwhile.
void TFontObjServer::PrefetchSignatures() {
  if (!Signatures) return;
  std::vector<TRef<TZNFontObjTTF>> fonts;
  for (int32_t i = 0; i < GetChoiceCount(); ++i) {
    auto* ttf = dynamic_cast<TZNFontObjTTF*>(GetChoiceFont(i));
    if (ttf && !ttf->CacheOnly() && !ttf->GetSignature()) fonts.emplace_back(ttf);
  }
  Signatures->Prefetch(std::move(fonts), CacheFolder);
}

TZNFontObj* TFontObjServer::GetChoiceFont(int32_t index) const { return FontOf(GetChoiceItem(index)); }

// The index counts entries of the current document, not catalogue items. Without a document every
// index gives the default font, which is null when there is no text state.
TZNFontObj* TFontObjServer::GetFontObj(int32_t index) {
  if (const auto* local = dynamic_cast<const TLocalFontServer*>(GetCurrentLocal())) return local->GetFontObj(index);
  return DefaultFont();
}

TRef<TLocalServer> TFontObjServer::CreateLocalServer() { return MakeRef<TLocalFontServer>(*this); }

void TFontObjServer::AttachLocal(TLocalServer* local) {
  // Attaching the current document again must change nothing: loading its saved values here would
  // overwrite style changes made since it was attached.
  if (local == GetCurrentLocal()) return;
  TBaseGlobalServer::AttachLocal(local);  // the outgoing document saves its style in DetachLocal
  TTextStyle* style = DefaultStyle();
  if (!style) return;
  if (const auto* fonts = dynamic_cast<const TLocalFontServer*>(local)) {
    for (int32_t i = 0; i < kTextStyleValueCount; ++i) style->SetIntVar(i, fonts->SavedTextStyle[i]);
  } else if (!local) {
    // An entry number means nothing without a document, so it returns to 0; the other style values
    // stay as they are.
    style->SetIntVar(kStyleFontEntry, 0);
  }
}

void TFontObjServer::DetachLocal(TLocalServer* local) {
  // Only the current document may save the shared style; for another one the values would belong
  // to someone else.
  if (!local || local != GetCurrentLocal()) return;
  const TTextStyle* style = DefaultStyle();
  if (auto* fonts = dynamic_cast<TLocalFontServer*>(local); fonts && style) fonts->SavedTextStyle = style->Values();
  TBaseGlobalServer::DetachLocal(local);
}

TRef<IInterface> TFontObjServer::GetServerObject() {
  return TRef<IInterface>(static_cast<IFontPreviewServer*>(this));
}

std::unique_ptr<TBitmap32> TFontObjServer::GetStyledItemPreview(const TStorageItem* item) {
  const TZNFontObj* font = FontOf(item);
  return font ? font->GetStyledPreview(CacheFolder) : nullptr;
}

std::unique_ptr<TBitmap32> TFontObjServer::GetItemPreview(const TStorageItem* item, bool selected) {
  const TZNFontObj* font = FontOf(item);
  std::unique_ptr<TBitmap32> bitmap = font ? font->GetPreviewBitmap(CacheFolder) : nullptr;
  // Returned as it is, because a bitmap without pixels has no last row or first column to draw on.
  if (!bitmap || bitmap->Width() == 0 || bitmap->Height() == 0) return bitmap;
  const int32_t last = bitmap->Height() - 1;
  // Lines go down the left edge and along the bottom row. They are drawn before the highlight, so
  // a selected item is highlighted with its lines already in place.
  bitmap->FillRect({0, 0, 1, last + 1}, kPreviewLineColour);
  bitmap->FillRect({0, last, bitmap->Width(), last + 1}, kPreviewLineColour);
  if (selected) DrawSelectedHighlight(*bitmap, kSelectedHighlightAlpha);
  return bitmap;
}

}  // namespace zn
