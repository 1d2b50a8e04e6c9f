/*
 * Catalogues palette files by category and offers the shapes of one loaded palette. Control runs
 * down a chain: LoadCatalogue sets the resources and picks a category, SetCategory collects the
 * palette names and picks an index, SetCategoryIndex turns that into a resource ID, LoadPalette
 * reads the file, and MakeCurrent rebuilds the catalogue. The category node is a plain pointer
 * into the category tree, so it must be cleared whenever the tree is replaced or released.
 */
#include "resources/vector_palette/vec_pal_server.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "foundation/resources/item_reference.h"
#include "platform/file_bytes.h"
#include "resources/shape_cells.h"

namespace zn {
namespace {

std::string ItemName(int32_t index) { return "Item " + std::to_string(index); }

}  // namespace

bool TStoredClipCrv::Equals(const TStorageItem& other) const {
  const auto* clip = dynamic_cast<const TStoredClipCrv*>(&other);
  // Items without a shape equal nothing, not even themselves; a copy equals its source because
  // both share one shape.
  return clip && clip->shape_ && shape_ && clip->shape_->GetHash() == shape_->GetHash();
}

TRef<TStorageItem> TStoredClipCrv::MakeCopy() const {
  auto copy = MakeRef<TStoredClipCrv>(shape_);
  CopyStateTo(*copy);
  return copy;
}

TRef<TVecPalRes> LoadVecPalFile(const std::string& fileName) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return nullptr;
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  memory->SetPosition(0);
  TDataStream stream(std::move(memory));
  return TVecPalRes::LoadFromStream(stream);
}

TGlobalVecPalServer::TGlobalVecPalServer() : TBaseGlobalServer(kVecPalServerID) {}

// During destruction the virtual call resolves to this class's own ClearServer.
TGlobalVecPalServer::~TGlobalVecPalServer() { ClearServer(); }

void TGlobalVecPalServer::LoadCatalogue(const std::string& clipArtFolder, const std::string& categoryFile) {
  auto map = MakeRef<TResourceMap>();
  if (!clipArtFolder.empty() && std::filesystem::is_directory(clipArtFolder))
    map->ScanFolderTree(map->AddFolder(clipArtFolder), kVecPalResKind, kVecPalFileMask);
  SetResources(map, categoryFile.empty() ? nullptr : LoadResCatFile(categoryFile));
  SetCategory(1);
  SetCategoryIndex(0);
}

void TGlobalVecPalServer::SetResources(TRef<TResourceMap> map, TRef<TResCatNode> root) {
  // -1 is used as the ID of no palette. The old one is dropped before the map and tree it came
  // from are replaced.
  LoadPalette(-1);
  resourceMap_ = std::move(map);
  categoryTree_ = std::move(root);
  categoryNode_ = nullptr;
  // Resetting to -1 lets the next SetCategory through even when it asks for the same category as
  // before.
  currentCategory_ = -1;
  currentIndex_ = -1;
  paletteNames_.reset();
}

void TGlobalVecPalServer::SetCategory(int32_t id) {
  // A repeated refresh of the same category therefore keeps the palette that was chosen in it.
  if (id == currentCategory_) return;
  LoadPalette(-1);
  currentCategory_ = id;
  categoryNode_ = categoryTree_ ? categoryTree_->FindNode(id) : nullptr;
  paletteNames_.reset();
  if (categoryNode_) {
    paletteNames_.emplace();
    for (size_t k = 0; k < categoryNode_->ItemIDs.size(); ++k) {
      const TFileRes* res = resourceMap_ ? resourceMap_->FindRes(categoryNode_->ItemIDs[k]) : nullptr;
      // Names stay in step with ItemIDs, so a missing file keeps its place: a missing third entry
      // becomes "Item 2".
      paletteNames_->push_back(res ? std::filesystem::path(res->FileName).stem().string()
                                   : ItemName(static_cast<int32_t>(k)));
    }
  }
  currentIndex_ = -1;
  SetCategoryIndex(0);
}

void TGlobalVecPalServer::LoadPalette(int32_t id) {
  // The ID alone is not enough, since it is 0 when nothing is loaded. A load that failed is tried
  // again on the next call.
  if (loadedPalette_ && id == currentPaletteID_) return;
  TRef<TVecPalRes> palette;
  if (const TFileRes* res = resourceMap_ ? resourceMap_->FindRes(id) : nullptr) {
    palette = LoadVecPalFile(resourceMap_->GetFileName(res));
    // The map's ID replaces the one stored in the file; otherwise the early return above could
    // miss a palette that is already loaded.
    if (palette) palette->SetID(id);
  }
  MakeCurrent(std::move(palette));
}

void TGlobalVecPalServer::MakeCurrent(TRef<TVecPalRes> palette) {
  // This also covers null on both sides, where there is nothing to clear.
  if (palette.get() == loadedPalette_.get()) return;
  loadedPalette_ = std::move(palette);
  ClearChoices();
  if (!loadedPalette_) {
    currentPaletteID_ = 0;
    return;
  }
  currentPaletteID_ = loadedPalette_->GetID();
  // The catalogue holds at most kMaxChoiceItems entries; shapes past that
  // are not offered.
  const int32_t count = std::min(loadedPalette_->GetCurveCount(), kMaxChoiceItems);
  for (int32_t i = 0; i < count; ++i) {
    // The item shares the shape kept by the palette and holds its own reference, so the shape
    // outlives the palette while an item remains.
    auto item = MakeRef<TStoredClipCrv>(loadedPalette_->GetCurve(i));
    // The third shape gets 0x4000002.
    item->SetID(kClipCurveIDBase + i);
    AddChoice(item);
  }
}

TGeoCurvePtr TGlobalVecPalServer::MakeClipCurve(int32_t itemID) const {
  const auto* item = dynamic_cast<const TStoredClipCrv*>(GetChoiceItem(IndexOfChoiceID(itemID)));
  return item && item->Shape() ? MakeInsertedShapeCurve(*item->Shape()) : nullptr;
}

int32_t TGlobalVecPalServer::GetCategoryCount() const {
  return paletteNames_ ? static_cast<int32_t>(paletteNames_->size()) : 0;
}

// With three palettes, 1 gives the second name, 5 gives "Item 5" and -1 gives an empty string;
// without a category -1 gives "Item -1".
std::string TGlobalVecPalServer::GetCategoryName(int32_t index) const {
  if (paletteNames_ && index < 0) return {};
  if (!paletteNames_ || index >= GetCategoryCount()) return ItemName(index);
  return (*paletteNames_)[static_cast<size_t>(index)];
}

void TGlobalVecPalServer::SetCategoryIndex(int32_t index) {
  // The index is kept as given, even outside the list; in a category, such an index unloads the
  // palette.
  currentIndex_ = index;
  if (!categoryNode_) return;
  const bool inside = index >= 0 && static_cast<size_t>(index) < categoryNode_->ItemIDs.size();
  LoadPalette(inside ? categoryNode_->ItemIDs[static_cast<size_t>(index)] : -1);
}

void TGlobalVecPalServer::ClearServer() {
  TBaseGlobalServer::ClearServer();
  loadedPalette_.Reset();
  currentPaletteID_ = 0;
  resourceMap_.Reset();
  categoryTree_.Reset();
  // The node belonged to the tree just released, so the pointer must go with it.
  categoryNode_ = nullptr;
  paletteNames_.reset();
}

}  // namespace zn
