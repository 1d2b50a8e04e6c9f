/*
 * Builds the lists behind the font pickers and paints their rows and previews. A category choice
 * or a refresh selects catalogue indices, sorts them and stores them as a pair of maps between
 * list positions and server indices. Counting, searching and drawing then go through these maps,
 * and a flag tells a category without fonts from maps not built yet. Drawing resolves a position
 * to a stored item and asks the font server for a ready bitmap, setting the name in its own font
 * where there is none.
 */
#include "text/font_painters.h"

#include <QPainter>

#include <algorithm>
#include <utility>

#include "drawing/qt_bridge.h"
#include "foundation/resources/item_reference.h"
#include "text/face_name_compare.h"
#include "text/font_obj_ttf.h"
#include "resources/selection_highlight.h"
#include "text/font_preview_utils.h"
#include "text/font_server.h"
#include "text/local_font_server.h"

namespace zn {
namespace {

constexpr int32_t kStripWidth = 220;
constexpr int32_t kStripHeight = 26;
constexpr int32_t kPreviewWidth = 450;
constexpr int32_t kPreviewHeight = 418;
// Where no cached strip exists, the name is set in its own font this high.
constexpr int32_t kFallbackNamePixels = 14;

// The order must follow the kFontCategory values, since the category index is used directly as the
// subscript.
const char* const kCategoryNames[kFontCategoryCount] = {
    "All Fonts",        "Font Library",      "Generic typefaces", "Decorative typefaces",
    "Modern typefaces", "Roman typefaces",   "Script typefaces",  "Swiss typefaces",
    "Symbol typefaces", "Shaded / 3D Fonts", "Show Similar Fonts"};

// Symbol and 3-D fonts after the text fonts, each group by face name.
int CompareFontItems(const TZNFontObj* a, const TZNFontObj* b) {
  // A null font counts as a text font and compares with an empty name, so the order stays defined
  // for catalogue entries without a font object.
  const auto late = [](const TZNFontObj* f) { return f && f->GetFamilyKind() >= kFamilySymbol ? 1 : 0; };
  if (late(a) != late(b)) return late(a) - late(b);
  return CompareFaceNames(a ? a->GetFaceName() : std::string(), b ? b->GetFaceName() : std::string());
}

// The face name set in the font itself, for a font without cached strip,
// on white or on the selection gradient.
void DrawFallbackName(QPainter& canvas, const TRect& rect, const std::string& name, bool selected) {
  TBitmap32 field(rect.Right - rect.Left, rect.Bottom - rect.Top);
  // The white ground comes first because the highlight is drawn over it.
  field.Clear(Color32(255, 255, 255));
  if (selected) DrawSelectedHighlight(field, kSelectedHighlightAlpha);
  canvas.drawImage(rect.Left, rect.Top, WrapBitmap(std::as_const(field)));
  QFont font(QString::fromStdString(name));
  font.setPixelSize(kFallbackNamePixels);
  canvas.setFont(font);
  canvas.setPen(Qt::black);
  canvas.drawText(ToQRect(rect).adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(name));
}

void DrawPreviewBitmap(QPainter& canvas, const TRect& rect, const TBitmap32& bitmap) {
  canvas.drawImage(rect.Left, rect.Top, WrapBitmap(bitmap));
}

}  // namespace

std::string FontCategoryName(int32_t index) {
  return index >= 0 && index < kFontCategoryCount ? kCategoryNames[index] : "?? " + std::to_string(index);
}

// The cast reads the Server member, which the base has already filled, because the parameter is
// empty after the move. The pointer owns nothing and lives as long as Server does; it is null for
// another kind of server, which the methods below test for.
TFontBigPainter::TFontBigPainter(TRef<IDynamicServer> server, int32_t catalogueRows, int32_t columns)
    : TStoredDynamicPainter(std::move(server)), fonts_(dynamic_cast<TFontObjServer*>(Server.get())) {
  ItemWidth = kStripWidth;
  ItemHeight = kStripHeight;
  PreviewWidth = kPreviewWidth;
  PreviewHeight = kPreviewHeight;
  ChoiceRows = catalogueRows;
  Columns = columns;
  MoreItemsText = kFontManagerCaption;
}

void TFontBigPainter::Refresh(int32_t index) {
  TStoredDynamicPainter::Refresh(index);
  ReferenceEntry = index;
  // Comes last because the similar-fonts list reads the reference entry set just above.
  BuildCategoryMaps();
}

void TFontBigPainter::ClearMaps() {
  TStoredDynamicPainter::ClearMaps();
  ChoiceServerToList.clear();
  ChoiceListToServer.clear();
  // Must fall together with the maps; otherwise the cleared list would count as a category with no
  // fonts.
  mapped_ = false;
}

int32_t TFontBigPainter::GetChoiceCount() const {
  // An empty map means "all" to the base; a category may show none.
  return mapped_ ? static_cast<int32_t>(ChoiceListToServer.size()) : TStoredDynamicPainter::GetChoiceCount();
}

void TFontBigPainter::SetCategoryIndex(int32_t index) {
  // Choosing the current category again does not rebuild the list; after a change of the catalogue
  // or the reference, Refresh does that.
  if (index == Category) return;
  Category = index;
  BuildCategoryMaps();
}

bool TFontBigPainter::InCategory(int32_t choice) const {
  // The similar category lets every font through, since this test is reached for it only when no
  // likeness order could be built; the user then sees the full list by name.
  if (Category == kFontCategoryAll || Category == kFontCategorySimilar) return true;
  const TZNFontObj* font = fonts_->GetChoiceFont(choice);
  if (!font) return false;
  if (Category == kFontCategoryLibrary) return fonts_->IsLibraryFont(font->GetFaceName());
  // Category 2 stands for kind 0, so category 8 selects the fonts of kind 6.
  return font->GetFamilyKind() == Category - kFontCategoryFirstKind;
}

void TFontBigPainter::SetChoiceMaps(const std::vector<int32_t>& shown) {
  // Both maps are written together and must stay inverse to each other. With five catalogue fonts
  // and Shown {4, 1}, position 0 leads to font 4 and position 1 to font 1; in the other direction
  // fonts 4 and 1 get 0 and 1, and the rest stay at kNotFoundRef. The indices in Shown must be
  // below the server's choice count, as they are used unchecked.
  ChoiceServerToList.assign(static_cast<size_t>(Server->GetChoiceCount()), kNotFoundRef);
  ChoiceListToServer = shown;
  for (size_t pos = 0; pos < shown.size(); ++pos) ChoiceServerToList[shown[pos]] = static_cast<int32_t>(pos);
  mapped_ = true;
}

void TFontBigPainter::BuildCategoryMaps() {
  // Without a font server the maps stay unset, so the base class goes on listing the whole
  // catalogue.
  if (!fonts_) return;
  if (Category == kFontCategorySimilar && BuildSimilarMaps()) return;
  std::vector<int32_t> shown;
  for (int32_t i = 0; i < fonts_->GetChoiceCount(); ++i)
    if (InCategory(i)) shown.push_back(i);
  // The stable sort leaves fonts that compare equal in catalogue order.
  std::stable_sort(shown.begin(), shown.end(), [this](int32_t a, int32_t b) {
    return CompareFontItems(fonts_->GetChoiceFont(a), fonts_->GetChoiceFont(b)) < 0;
  });
  SetChoiceMaps(shown);
}

// Orders the catalogue by likeness to the reference font. Each false return happens before the
// maps are touched, so that the caller can fall back to the list by name.
bool TFontBigPainter::BuildSimilarMaps() {
  const auto* local = dynamic_cast<const TLocalFontServer*>(fonts_->GetCurrentLocal());
  if (!local || ReferenceEntry < 0 || ReferenceEntry >= local->GetCount() || !fonts_->Signatures) return false;
  const TStoredFont* entry = local->GetEntry(ReferenceEntry);
  const auto* reference = entry ? dynamic_cast<const TZNFontObjTTF*>(entry->FontObj.get()) : nullptr;
  if (!reference) return false;
  // Has to run before signatures are read, since a font's signature is null until one is set.
  fonts_->EnsureSignatures();
  const TFontSigObj* signature = reference->GetSignature();
  if (!signature) return false;
  std::vector<int32_t> shown;
  for (int32_t i = 0; i < fonts_->GetChoiceCount(); ++i) {
    auto* item = dynamic_cast<TStoredFont*>(fonts_->GetChoiceItem(i));
    const auto* ttf = item ? dynamic_cast<const TZNFontObjTTF*>(item->FontObj.get()) : nullptr;
    // Fonts without a signature cannot be compared and are left out of this list.
    if (!ttf || !ttf->GetSignature()) continue;
    // The result is kept on the catalogue item itself, where the sort below reads it; each rebuild
    // overwrites it.
    item->Similarity = fonts_->Signatures->CompareSignatures(*signature, *ttf->GetSignature(), kSignatureLetterGroups);
    shown.push_back(i);
  }
  // A single comparable font gives no order worth showing, so the list by name is used instead.
  if (shown.size() < 2) return false;
  // The unchecked cast holds because only items that passed the dynamic cast above were put in the
  // list.
  const auto similarity = [this](int32_t i) { return static_cast<TStoredFont*>(fonts_->GetChoiceItem(i))->Similarity; };
  std::stable_sort(shown.begin(), shown.end(), [&](int32_t a, int32_t b) {
    // Smaller values go first; equal ones are ordered as in the other categories.
    if (similarity(a) != similarity(b)) return similarity(a) < similarity(b);
    return CompareFontItems(fonts_->GetChoiceFont(a), fonts_->GetChoiceFont(b)) < 0;
  });
  SetChoiceMaps(shown);
  return true;
}

int32_t TFontBigPainter::FindChoiceByName(int32_t start, const std::string& text) const {
  const int32_t count = GetChoiceCount();
  // A start that resolves below zero begins at the first position, and one past the end finds
  // nothing.
  for (int32_t pos = std::max(ChoiceRefIndex(std::max(start, 0)), 0); pos < count; ++pos) {
    // The position is turned into a choice reference and sent through the map, because the server
    // knows names by catalogue index only.
    const int32_t choice = ChoiceRefIndex(ListToServerIndex(MakeChoiceRef(pos)));
    if (SameFaceName(Server->GetChoiceName(choice), text)) return mapped_ ? pos : choice;
  }
  return kNotFoundRef;
}

const TStorageItem* TFontBigPainter::ItemAt(int32_t index) const {
  const int32_t serverIndex = ListToServerIndex(index);
  if (serverIndex == kNotFoundRef) return nullptr;
  return IsChoiceRef(serverIndex) ? Server->GetChoiceItem(ChoiceRefIndex(serverIndex))
                                  : Server->GetActiveItem(serverIndex);
}

// The server's bitmap already depends on the selected state, so only the dotted frame is added for
// both kinds of row. Saving and restoring the canvas keeps pen, brush and font changes from
// reaching the next row.
void TFontBigPainter::DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool, bool) {
  const TStorageItem* item = ItemAt(index);
  if (!item) return;
  canvas.save();
  if (auto preview = fonts_ ? fonts_->GetItemPreview(item, selected) : nullptr)
    DrawPreviewBitmap(canvas, rect, *preview);
  else
    DrawFallbackName(canvas, rect, item->GetName(), selected);
  if (selected) {
    canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
    canvas.setBrush(Qt::NoBrush);
    // Qt draws a one-pixel outline one pixel beyond the rectangle's width and height, so a 220 x
    // 26 row needs 219 x 25 to stay inside itself.
    canvas.drawRect(ToQRect(rect).adjusted(0, 0, -1, -1));
  }
  canvas.restore();
}

void TFontBigPainter::DrawPreview(int32_t index, QPainter& canvas, const TRect& rect) {
  const TStorageItem* item = ItemAt(index);
  if (!item) return;
  canvas.save();
  if (auto preview = fonts_ ? fonts_->GetStyledItemPreview(item) : nullptr)
    DrawPreviewBitmap(canvas, rect, *preview);
  else
    DrawFallbackName(canvas, rect, item->GetName(), false);
  canvas.restore();
}

std::string TFontBigPainter::GetItemHint(int32_t index) const {
  const int32_t serverIndex = ListToServerIndex(index);
  if (IsChoiceRef(serverIndex)) return "Choice: " + std::to_string(ChoiceRefIndex(serverIndex));
  return "Active: " + std::to_string(serverIndex);
}

TFontSmallPainter::TFontSmallPainter(TRef<IDynamicServer> server, int32_t catalogueRows, int32_t columns)
    : TFontBigPainter(std::move(server), catalogueRows, columns) {
  // Sets the field alone; the list is filtered once Refresh builds the maps.
  Category = kFontCategorySymbol;
}

}  // namespace zn
