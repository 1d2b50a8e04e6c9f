#pragma once
// TPageSetupModel: the state and rules of the "Page Setup" dialog without
// widgets. It edits a copy of one page's state (size, options, background
// fill) and answers it on "Accept"; "Cancel" drops it. The background is
// edited as a fill kind with its reference and, for an image, the size and
// placement of one texture tile in page millimetres; "Accept" writes them
// back into the copy's fill style.
//
// Values are exchanged by property id: the page's own ids, the fill ids
// below, and 10 for the orientation (true when the page is wider than
// high). SetValue answers false for ids it does not take.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/pages/page_data.h"
#include "document/pages/page_obj.h"
#include "geometry/affine_matrix.h"

namespace zn {

inline constexpr int32_t kPageSetupOwnerID = 250;
inline constexpr char kPageSetupCaption[] = "Page Setup";

// Property ids the dialog adds to the page's.
enum : int32_t {
  kPageSetupAction = 1,
  kPageSetupLandscape = 10,
  kPageSetupPaletteColor = 1255,
  kPageSetupFillColor = 10210,
  kPageSetupTexture = 100111,
  kPageSetupGradient = 100129,
  kPageSetupTileWidth = 100273,
  kPageSetupTileHeight = 100274,
  kPageSetupTiled = 100275,
};

// FillKind, in the order of the "Page Fill Style" combo.
enum : int32_t {
  kPageFillNone = 0,
  kPageFillUniform = 1,
  kPageFillPalette = 2,
  kPageFillGradient = 3,
  kPageFillImage = 4,
};
inline constexpr const char* kPageFillStyleItems[] = {"(None)", "Uniform Color", "Spot Color", "Gradient", "Image"};

// A texture's pixels are taken at this resolution for its natural size.
inline constexpr float kTextureNaturalDpi = 96;

// An entry of the dialog's lists: an item's id (paper sizes, textures) or
// index (colours, gradients) and its name.
struct TNamedEntry {
  int32_t ID = 0;
  std::string Name;
};

class TPageSetupModel {
 public:
  explicit TPageSetupModel(TRef<TznPageObj> page);

  TznPageObj& Page() const { return *page_; }
  // The edited copy; null after Cancel.
  TPageData* Data() const { return data_.get(); }

  std::optional<double> Value(int32_t id) const;
  bool SetValue(int32_t id, double value);
  std::u16string PageName() const;
  void SetPageName(const std::u16string& name);

  // ---- Background ----
  void SetFillKind(int32_t kind);
  bool HasTexture() const { return hasTexture_; }
  // One tile's width (height) made the page's width (height); only with a
  // texture.
  void FitToWidth();
  void FitToHeight();
  // The page takes the tile's size and tiling goes off; only with a
  // texture of non-zero tile size.
  void AutoSize();
  // The square frame page textures are placed in.
  TRect2D TextureFrame() const;
  TRect2D PageRect() const;
  // The edited fill as the drawing code reads it.
  TFillPosInfo FillInfo() const;

  // ---- Paper sizes ----
  // The media (palettes) of the paper-size server and the one shown.
  std::vector<std::string> MediaNames() const;
  int32_t MediaIndex() const;
  void SetMediaIndex(int32_t index);

  // The document's colours by index.
  std::vector<TNamedEntry> DocumentColors() const;
  // The item ID of the document's gradient at Index; -1 for none.
  int32_t DocumentGradientID(int32_t index) const;

  // ---- Preview ----
  // The master page the edited page shows: the page at the edited master
  // index when the page shows one and it is another page; else null.
  TznPageObj* MasterPage() const;
  std::optional<TAffineMatrix> PreviewMatrix(int32_t previewWidth, int32_t previewHeight) const;

  // "Accept": the fill written into the copy, which is answered.
  TRef<TPageData> Accept();
  void Cancel();

  int32_t FillKind = kPageFillNone;
  int32_t Fill = 0;
  float TileWidth = 0;
  float TileHeight = 0;
  bool Tiled = false;
  // One tile in page millimetres: its top-left, top-right and bottom-left.
  TTriPoints TextureTransform;
  TAffineMatrix GradientTransform;

 private:
  bool ApplyFillProp(int32_t id, double value);
  bool ApplyPageProp(int32_t id, double value);
  void LoadTexture(bool resetSize);
  void UpdateTextureTransform();
  void SetTileSize(float width, float height);

  TRef<TznPageObj> page_;
  TRef<TPageData> data_;
  bool hasTexture_ = false;
  // The image's size in pixels while there is a texture.
  int32_t imageWidth_ = 0;
  int32_t imageHeight_ = 0;
};

}  // namespace zn
