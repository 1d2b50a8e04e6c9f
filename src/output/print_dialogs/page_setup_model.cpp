/*
 * Holds a private clone of a page's data and turns dialog values into changes of it. Values come
 * in by id through SetValue, which tries the fill ids first and then the page's own properties;
 * Value reads them back. The fill is kept beside the clone in Fill, FillKind, the tile size and
 * the two transforms, and enters the clone's style when Accept runs. Setting the tile size or the
 * tiling recomputes the texture placement. Cancel releases the clone, after which Value, SetValue
 * and Accept answer nothing, false and null.
 */
#include "output/print_dialogs/page_setup_model.h"

#include <algorithm>
#include <cmath>

#include "document/fill_ref_use.h"
#include "document/fill_source.h"
#include "document/link_document.h"
#include "document/pages/paper_size_lookup.h"
#include "foundation/data/data_values.h"
#include "foundation/general_utils.h"
#include "foundation/resources/local_server.h"
#include "geometry/fill/fill_kinds.h"
#include "output/print_dialogs/dialog_preview.h"
#include "resources/paper_size_server.h"
#include "resources/colour/local_colour_server.h"
#include "resources/gradient/gradient_local_server.h"
#include "resources/texture/texture_local_server.h"

namespace zn {
namespace {

// The preview keeps this room around the page (the dimension lines need it).
constexpr int32_t kPreviewRoomX = 65;
constexpr int32_t kPreviewRoomY = 70;
constexpr int32_t kSetupPreviewMargin = 20;

// The placement held while there is no texture: the origin with one unit along each axis.
constexpr TTriPoints kIdentityPoints{{0, 0}, {1, 0}, {0, 1}};

// The items of a document's local server by index.
std::vector<TNamedEntry> LocalItems(const TLocalServer* server) {
  std::vector<TNamedEntry> items;
  for (int32_t i = 0; server && i < server->GetCount(); ++i)
    if (const TStorageItem* item = server->GetItem(i)) {
      std::string name = item->GetName();
      if (name.empty()) name = "#" + std::to_string(i + 1);
      // The ID is the server's index, not the position in this list, so the two differ once a
      // missing item has been skipped. An unnamed item at index 2 is listed as "#3" but keeps ID
      // 2.
      items.push_back({i, std::move(name)});
    }
  return items;
}

float Distance(const TPoint2D& a, const TPoint2D& b) { return std::hypot(b.X - a.X, b.Y - a.Y); }

// Relies on the kPageFill values from uniform to image having the same numbers as the results of
// GetFillKind. A kind outside that range counts as no fill.
int32_t KindOfFill(int32_t ref) {
  const int32_t kind = GetFillKind(ref);
  return kind >= kPageFillUniform && kind <= kPageFillImage ? kind : kPageFillNone;
}

// The reference a fill starts with when the user picks a kind that the current fill does not have;
// the kinds with a server start at its index 0.
int32_t DefaultFillOfKind(int32_t kind) {
  switch (kind) {
    case kPageFillUniform: return 0x10FFFFFF;
    case kPageFillPalette: return 0;
    case kPageFillGradient: return kGradientFillRef;
    case kPageFillImage: return kTextureFillRef;
    default: return kClearFillRef;
  }
}

}  // namespace

// The clone is made from page_, not from the parameter, which has been moved from by then. This
// works because page_ is declared before data_ and so is initialised first.
TPageSetupModel::TPageSetupModel(TRef<TznPageObj> page)
    : page_(std::move(page)), data_(ClonePageData(*page_->PageData)) {
  Fill = data_->Style.GetFillRef();
  GradientTransform = data_->Style.GetFillMatrix();
  // The style stores the placement relative to the square frame; here it becomes points in page
  // units. It must come before LoadTexture(false), which measures the tile size from these points.
  TextureTransform = MapPointsToRect(TextureFrame(), FillMatrixToTriPoints(GradientTransform));
  Tiled = (data_->Style.GetFillFlags() & kFillFlagTiled) != 0;
  LoadTexture(false);
  FillKind = KindOfFill(Fill);
}

// ---- Values -------------------------------------------------------------------

std::optional<double> TPageSetupModel::Value(int32_t id) const {
  if (!data_) return std::nullopt;
  switch (id) {
    case kPageSetupPaletteColor:
    case kPageSetupTexture:
    case kPageSetupGradient:
      // The bits above the index tell the kind of fill, so they are masked off and the list gets
      // the plain index.
      return Fill & kFillIndexMask;
    case kPageSetupFillColor:
      return Fill;
    case kPageSetupTileWidth:
    case kPageSetupTileHeight:
    case kPageSetupTiled:
      if (!hasTexture_) return std::nullopt;
      return id == kPageSetupTileWidth ? TileWidth : id == kPageSetupTileHeight ? TileHeight : (Tiled ? 1 : 0);
    case kPageSetupAction:
      return -1;
    case kPageSetupLandscape:
      // The comparison is strict, so a square page counts as portrait: 200 by 200 gives 0.
      return data_->GetWidth() > data_->GetHeight() ? 1 : 0;
    default:
      break;
  }
  // Any other id is asked of the page data, whose answer may hold a float, an integer or a flag;
  // the first type that fits is turned into the number.
  const std::unique_ptr<TData> item = data_->GetPagePropData(id);
  if (!item) return std::nullopt;
  float f = 0;
  int32_t i = 0;
  bool b = false;
  if (item->GetFloat(f)) return f;
  if (item->GetInt(i)) return i;
  if (item->GetBool(b)) return b ? 1 : 0;
  return std::nullopt;
}

bool TPageSetupModel::SetValue(int32_t id, double value) {
  if (!data_) return false;
  // An id that the fill part turns down, such as a tile width without a texture, is still offered
  // to the page properties.
  return ApplyFillProp(id, value) || ApplyPageProp(id, value);
}

std::u16string TPageSetupModel::PageName() const { return data_ ? data_->Name.GetText() : std::u16string(); }

void TPageSetupModel::SetPageName(const std::u16string& name) {
  // A name cannot travel as the double that SetValue takes, so it has its own way into the page
  // data.
  if (data_) data_->ApplyPageProp(std::make_unique<TDataString>(kPageNameDataID, name).get());
}

bool TPageSetupModel::ApplyFillProp(int32_t id, double value) {
  const int32_t v = static_cast<int32_t>(value);
  switch (id) {
    case kPageSetupPaletteColor:
      Fill = v;
      return true;
    case kPageSetupFillColor:
      Fill = v | kBuiltInColorFillRef;
      return true;
    case kPageSetupGradient: {
      // A catalogue gradient is taken into the document first; an ID the
      // document cannot resolve leaves the fill as it was.
      const TRef<TLocalGradientServer> gradients = GetLinkGradientServer(page_.get());
      const std::unique_ptr<TData> local =
          gradients ? gradients->TranslateData(TDataInt(kGradientPropertyID, v)) : nullptr;
      int32_t ref = -1;
      // Answering false here leaves Fill untouched, in contrast to the texture case below, which
      // stores -1 when the translation fails.
      if (!local || !local->GetInt(ref)) return false;
      Fill = ref;
      return true;
    }
    case kPageSetupTexture: {
      // A catalogue texture is copied into the document first.
      const TRef<TLocalTexture32Server> textures = GetLinkTextureServer(page_.get());
      const std::unique_ptr<TData> local =
          textures ? textures->TranslateData(TDataInt(kPageSetupTexture, v)) : nullptr;
      int32_t index = -1;
      Fill = local && local->GetInt(index) && index >= 0 ? kTextureFillRef | index : -1;
      // A newly chosen image starts at its natural size, centred and untiled, whatever the
      // previous tile looked like.
      LoadTexture(true);
      return true;
    }
    case kPageSetupTileWidth:
    case kPageSetupTileHeight:
      // Both pixel sizes are divisors below, so they must be positive.
      if (!hasTexture_ || imageWidth_ <= 0 || imageHeight_ <= 0) return false;
      if (id == kPageSetupTileWidth) {
        // Zero stands for the page's full width. The other side follows the image's proportions:
        // for 400 by 200 pixels, a width of 100 gives a height of 100 * 200 / 400 = 50.
        const float w = AlmostZero(static_cast<float>(value)) ? data_->GetWidth() : static_cast<float>(value);
        SetTileSize(w, w * static_cast<float>(imageHeight_) / static_cast<float>(imageWidth_));
      } else {
        const float h = AlmostZero(static_cast<float>(value)) ? data_->GetHeight() : static_cast<float>(value);
        SetTileSize(h * static_cast<float>(imageWidth_) / static_cast<float>(imageHeight_), h);
      }
      return true;
    case kPageSetupTiled:
      if (!hasTexture_) return false;
      Tiled = value != 0;
      // Tiling changes where the first tile sits, at the page corner or centred, so the placement
      // has to be computed again.
      UpdateTextureTransform();
      return true;
    default:
      return false;
  }
}

bool TPageSetupModel::ApplyPageProp(int32_t id, double value) {
  bool took = false;
  if (id == kPageSetupLandscape) {
    // A page without any size has no orientation to change; the value counts as taken and nothing
    // happens.
    if (AlmostZero(data_->GetWidth()) && AlmostZero(data_->GetHeight())) return true;
    took = data_->ApplyPageProp(std::make_unique<TDataBool>(kPageLandscapeDataID, value != 0).get());
  } else if (id == kPagePaperSizeDataID) {
    // The paper-size server turns a catalogue id into the document's index.
    TDataInt item(id, static_cast<int32_t>(value));
    const TRef<TGlobalPaperSizeServer> server = GetPaperSizeServer();
    TLocalServer* local = server ? server->GetCurrentLocal() : nullptr;
    const std::unique_ptr<TData> translated = local ? local->TranslateData(item) : nullptr;
    took = data_->ApplyPageProp(translated ? translated.get() : &item);
  } else if (id == kPageNameDataID) {
    return false;
  } else {
    // The type of the current value decides the type of the new one, since the caller passes a
    // double for everything. An id the page data does not know is refused.
    const std::unique_ptr<TData> current = data_->GetPagePropData(id);
    if (!current) return false;
    float f = 0;
    int32_t i = 0;
    if (current->GetFloat(f))
      took = data_->ApplyPageProp(std::make_unique<TDataFloat>(id, static_cast<float>(value)).get());
    else if (current->GetInt(i))
      took = data_->ApplyPageProp(std::make_unique<TDataInt>(id, static_cast<int32_t>(value)).get());
    else
      took = data_->ApplyPageProp(std::make_unique<TDataBool>(id, value != 0).get());
  }
  // A negative paper index after a change means that no listed size is set, so the index is looked
  // up from the page's present width and height.
  if (took && data_->Size.GetInt(kPagePaperSizeSlot) < 0)
    if (const TRef<TGlobalPaperSizeServer> server = GetPaperSizeServer())
      data_->Size.SetInt(kPagePaperSizeSlot, server->IndexOfSize(data_->GetWidth(), data_->GetHeight()));
  return took;
}

// ---- Background ---------------------------------------------------------------

void TPageSetupModel::SetFillKind(int32_t kind) {
  kind = std::clamp<int32_t>(kind, kPageFillNone, kPageFillImage);
  FillKind = kind;
  // A fill that already has the wanted kind is kept, so choosing the same kind again does not lose
  // its colour or image.
  const int32_t newFill = KindOfFill(Fill) == kind ? Fill : DefaultFillOfKind(kind);
  if (kind != kPageFillImage) hasTexture_ = false;
  if (newFill == Fill) return;
  // Must run while Fill still holds the old reference, as the two are compared. Compatible fills
  // keep the current transforms; otherwise the gradient matrix and the texture state are set up
  // afresh.
  const bool compatible = FillRefsCompatible(page_.get(), Fill, newFill);
  Fill = newFill;
  if (!compatible) {
    TAffineMatrix m;
    if (GetFillRefTransform(page_.get(), m, newFill)) GradientTransform = m;
    LoadTexture(true);
  }
}

// Clears the texture state first, so each early return leaves "no texture" with a zero image size.
// With resetSize the tile gets its natural size; without it the size is taken from the existing
// placement.
void TPageSetupModel::LoadTexture(bool resetSize) {
  hasTexture_ = false;
  imageWidth_ = imageHeight_ = 0;
  if (GetFillKind(Fill) != fkTexture) return;
  const TRef<TLocalTexture32Server> textures = GetLinkTextureServer(page_.get());
  const TStoredTexture32* item = textures ? textures->GetTexture(Fill & kFillIndexMask) : nullptr;
  const TFileTexture32* texture = item ? item->Texture() : nullptr;
  if (!texture || texture->Width <= 0 || texture->Height <= 0) return;
  hasTexture_ = true;
  imageWidth_ = texture->Width;
  imageHeight_ = texture->Height;
  if (resetSize) {
    Tiled = false;
    // Pixels become millimetres at 25.4 mm per inch: at 96 dpi, 960 pixels give 960 * 25.4 / 96 =
    // 254 mm.
    TileWidth = static_cast<float>(imageWidth_) * 25.4f / kTextureNaturalDpi;
    TileHeight = static_cast<float>(imageHeight_) * 25.4f / kTextureNaturalDpi;
    UpdateTextureTransform();
  } else {
    // The sizes are the lengths of the tile's top and left edges, which also holds for a rotated
    // tile.
    TileWidth = Distance(TextureTransform.P0, TextureTransform.P1);
    TileHeight = Distance(TextureTransform.P0, TextureTransform.P2);
  }
}

void TPageSetupModel::UpdateTextureTransform() {
  if (!hasTexture_) {
    TextureTransform = kIdentityPoints;
    return;
  }
  // Tiles start at the page's top-left corner, while a single image is centred. On a page 210
  // wide, a tile of 100 starts at (210 - 100) / 2 = 55; a tile wider than the page starts at a
  // negative offset.
  const float dx = Tiled ? 0 : (data_->GetWidth() - TileWidth) / 2;
  const float dy = Tiled ? 0 : (data_->GetHeight() - TileHeight) / 2;
  TextureTransform = {{dx, dy}, {dx + TileWidth, dy}, {dx, dy + TileHeight}};
}

void TPageSetupModel::SetTileSize(float width, float height) {
  TileWidth = width;
  TileHeight = height;
  UpdateTextureTransform();
}

void TPageSetupModel::FitToWidth() {
  // Going through SetValue keeps the image's proportions, so the tile's height changes along with
  // its width.
  if (hasTexture_) SetValue(kPageSetupTileWidth, data_->GetWidth());
}

void TPageSetupModel::FitToHeight() {
  if (hasTexture_) SetValue(kPageSetupTileHeight, data_->GetHeight());
}

void TPageSetupModel::AutoSize() {
  if (!hasTexture_ || AlmostZero(TileWidth) || AlmostZero(TileHeight)) return;
  const float w = TileWidth, h = TileHeight;
  // ApplyPageProp also refreshes the paper size index when the new size leaves it negative. The
  // placement is computed after both calls because it reads the page's size.
  ApplyPageProp(kPageWidthDataID, w);
  ApplyPageProp(kPageHeightDataID, h);
  Tiled = false;
  UpdateTextureTransform();
}

TRect2D TPageSetupModel::PageRect() const {
  return data_ ? TRect2D{0, 0, data_->GetWidth(), data_->GetHeight()} : TRect2D{};
}

TRect2D TPageSetupModel::TextureFrame() const { return SquareRect(PageRect()); }

TFillPosInfo TPageSetupModel::FillInfo() const {
  TFillPosInfo info;
  info.FillRef = Fill;
  info.FillFlags = Tiled ? kFillFlagTiled : 0;
  info.Bounds = PageRect();
  info.TextureBounds = TextureFrame();
  // The matrix follows FillKind. For an image this is the reverse of the mapping in the
  // constructor: page units back to the square frame, then to a matrix. Kinds other than gradient
  // and image get a default matrix.
  info.FillMatrix = FillKind == kPageFillGradient ? GradientTransform
                    : FillKind == kPageFillImage
                        ? TriPointsToFillMatrix(MapPointsFromRect(TextureFrame(), TextureTransform))
                        : TAffineMatrix{};
  return info;
}

// ---- Paper sizes --------------------------------------------------------------

std::vector<std::string> TPageSetupModel::MediaNames() const {
  std::vector<std::string> names;
  if (const TRef<TGlobalPaperSizeServer> server = GetPaperSizeServer())
    for (int32_t i = 0; i < server->GetCategoryCount(); ++i) names.push_back(server->GetCategoryName(i));
  return names;
}

int32_t TPageSetupModel::MediaIndex() const {
  const TRef<TGlobalPaperSizeServer> server = GetPaperSizeServer();
  return server ? server->GetCategoryIndex() : -1;
}

void TPageSetupModel::SetMediaIndex(int32_t index) {
  if (const TRef<TGlobalPaperSizeServer> server = GetPaperSizeServer()) server->SetCategoryIndex(index);
}

std::vector<TNamedEntry> TPageSetupModel::DocumentColors() const {
  // The temporary reference lives until the end of the full expression, so the server stays held
  // while the list is built.
  return LocalItems(GetLinkColorServer(page_.get()).get());
}

int32_t TPageSetupModel::DocumentGradientID(int32_t index) const {
  const TRef<TLocalGradientServer> gradients = GetLinkGradientServer(page_.get());
  const TStorageItem* item = gradients ? gradients->GetItem(index) : nullptr;
  return item ? item->ID : -1;
}

// ---- Preview and results ------------------------------------------------------

TznPageObj* TPageSetupModel::MasterPage() const {
  const TZnLink* parent = page_->GetParentLink();
  if (!data_ || !parent || !data_->Size.GetBool(kPageShowMasterSlot)) return nullptr;
  // The master index counts the children of the page's parent, so it is checked against their
  // number. A child that is not a page makes the cast give null.
  const int32_t index = data_->Size.GetInt(kPageMasterIndexSlot);
  if (index < 0 || index >= parent->GetChildCount()) return nullptr;
  auto* master = dynamic_cast<TznPageObj*>(parent->GetChildObj(index));
  return master == page_.get() ? nullptr : master;
}

std::optional<TAffineMatrix> TPageSetupModel::PreviewMatrix(int32_t previewWidth, int32_t previewHeight) const {
  if (!data_) return std::nullopt;
  return FitPageInPreview(data_->GetWidth(), data_->GetHeight(), previewWidth, previewHeight, kPreviewRoomX,
                          kPreviewRoomY, kSetupPreviewMargin);
}

TRef<TPageData> TPageSetupModel::Accept() {
  if (!data_) return nullptr;
  // A change of page size does not move the tile by itself, so the placement is brought up to date
  // before FillInfo reads it.
  UpdateTextureTransform();
  const TFillPosInfo info = FillInfo();
  data_->Style.SetParam(kFillRefSlot, Fill);
  // Just the tiled bit is replaced; the style's other fill flags stay as they were.
  data_->Style.SetParam(kFillFlagsSlot, (data_->Style.GetFillFlags() & ~kFillFlagTiled) | info.FillFlags);
  data_->Style.SetFillMatrix(info.FillMatrix);
  // The model's own copy is handed out, not a new clone, so later edits through the model would
  // reach the same object.
  return data_;
}

void TPageSetupModel::Cancel() { data_ = nullptr; }

}  // namespace zn
