#pragma once
// The vector-palette server (server ID 200): the clip-art library. Palette
// files found in the clip-art folders are catalogued by resource ID and
// grouped into categories read from the category list; the server shows the
// palettes of one category and loads one palette at a time, whose shapes
// form the catalogue. Documents keep no clip art of their own: an inserted
// shape becomes a curve object.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/resources/base_global_server.h"
#include "foundation/resources/res_cat_node.h"
#include "geometry/curve/geo_curve.h"
#include "foundation/resources/resource_map.h"
#include "resources/category_server.h"
#include "resources/vector_palette/vec_pal_file.h"

namespace zn {

// Catalogue IDs of a palette's shapes: this plus the curve index.
inline constexpr int32_t kClipCurveIDBase = 0x4000000;
inline constexpr char kVecPalFileMask[] = "*.vecpal";
// System path IDs of the clip-art folder and the category list.
inline constexpr int32_t kClipArtFolderPathID = 1;
inline constexpr int32_t kVecPalListPathID = 32;

class TStoredClipCrv : public TStorageItem {
 public:
  explicit TStoredClipCrv(TRef<TClipCrv> shape) : shape_(std::move(shape)) {}

  // Another clip shape with the same identity hash.
  bool Equals(const TStorageItem& other) const override;
  // Shares the shape; counts, position and ID copied.
  TRef<TStorageItem> MakeCopy() const override;
  std::string GetName() const override { return {}; }

  TClipCrv* Shape() const { return shape_.get(); }

 private:
  TRef<TClipCrv> shape_;
};

class TGlobalVecPalServer : public TBaseGlobalServer, public ICategoryServer, public IServerAccess {
 public:
  TGlobalVecPalServer();
  ~TGlobalVecPalServer() override;

  // Start-up: a new resource map over ClipArtFolder and its sub-folders,
  // scanned for palette files, the categories of CategoryFile, category 1
  // and its first palette. Missing folders and files leave it empty.
  void LoadCatalogue(const std::string& clipArtFolder, const std::string& categoryFile);
  // Take Map and Root as they are (null allowed); no category is shown
  // afterwards until SetCategory.
  void SetResources(TRef<TResourceMap> map, TRef<TResCatNode> root);

  // Shows the category node with that ID and its first palette; nothing
  // when it is the current one.
  void SetCategory(int32_t id);
  // Loads the palette file with that resource ID and makes it the current
  // palette, its shapes the catalogue; nothing when it is loaded already. A
  // file that is missing or cannot be read gives no palette and an empty
  // catalogue.
  void LoadPalette(int32_t id);

  // The curve the insert command makes of the catalogue shape with item ID
  // ItemID (kInsertedShapeScale times its size); null when there is no such
  // shape or it has no outline.
  TGeoCurvePtr MakeClipCurve(int32_t itemID) const;

  int32_t GetCurrentCategory() const { return currentCategory_; }
  int32_t GetCurrentPaletteID() const { return currentPaletteID_; }
  TVecPalRes* GetLoadedPalette() const { return loadedPalette_.get(); }

  // ICategoryServer: the palettes of the current category.
  int32_t GetCategoryCount() const override;
  int32_t GetCategoryIndex() const override { return currentIndex_; }
  // The palette file's name without extension; "Item " and Index when the
  // category lists no such palette file or there is no category; empty for
  // a negative Index in a category.
  std::string GetCategoryName(int32_t index) const override;
  void SetCategoryIndex(int32_t index) override;

  IInterface* GetServer() override { return static_cast<IServerAccess*>(this); }

  // Also drops the loaded palette, resource map, category tree and names.
  void ClearServer() override;
  // No documents, no local servers.
  void AttachLocal(TLocalServer*) override {}
  void DetachLocal(TLocalServer*) override {}

 private:
  void MakeCurrent(TRef<TVecPalRes> palette);

  TRef<TVecPalRes> loadedPalette_;
  TRef<TResCatNode> categoryTree_;
  TRef<TResourceMap> resourceMap_;
  std::optional<std::vector<std::string>> paletteNames_;
  int32_t currentIndex_ = -1;
  int32_t currentPaletteID_ = 0;
  int32_t currentCategory_ = -1;
  TResCatNode* categoryNode_ = nullptr;
};

// Reads the palette file FileName; null when it is missing or unreadable.
TRef<TVecPalRes> LoadVecPalFile(const std::string& fileName);

}  // namespace zn
