/*
 * Builds the texture catalogue from folders and a category list, and stores new textures in the
 * extra and user folders. The resource map leads from a resource ID to a file, and the category
 * tree says which IDs belong together; a texture shows up only when both know it. SetCategory
 * picks a tree node, and RebuildCatalogue loads the header of each texture listed there through
 * LoadTexture. Changes to the tree must be followed by RebuildCategoryNames, since category
 * indexes count positions in that flat name list.
 */
#include "resources/texture/texture_server.h"

#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <filesystem>
#include <map>

#include "foundation/resources/sys_paths.h"
#include "foundation/text/utf_text.h"
#include "platform/qt/announced_picture.h"
#include "resources/texture/texture_local_server.h"
#include "resources/texture/texture_codec.h"
#include "resources/texture/texture_names.h"
#include "resources/texture/texture_resample.h"

namespace zn {
namespace {

constexpr char16_t kExtraCategory[] = u"Extra";
constexpr char16_t kUserCategory[] = u"User";

void CollectNames(const TResCatNode& node, std::vector<std::u16string>& names) {
  for (int32_t i = 0; i < node.GetChildCount(); ++i) {
    const TResCatNode* child = node.GetChild(i);
    names.push_back(child->Name);
    CollectNames(*child, names);
  }
}

// Folder index of each folder at and below Root in Map, by full path.
std::map<std::string, int32_t> FolderIndexes(const TResourceMap& map, int32_t root) {
  std::map<std::string, int32_t> indexes;
  // Folders before Root are left out, and emplace keeps the first index should a path occur twice.
  for (int32_t i = root; i < map.PathTree().Count(); ++i) indexes.emplace(map.PathTree().GetPath(i), i);
  return indexes;
}

}  // namespace

TGlobalTexture32Server::TGlobalTexture32Server() : TBaseGlobalServer(kTextureServerID) {}

// In a destructor the call reaches this class's own ClearServer, while its members still exist.
TGlobalTexture32Server::~TGlobalTexture32Server() { ClearServer(); }

// The order matters: SetCategoryTree replaces the whole tree, so the extra and user folders must
// be added after it or their categories would be lost. SetCategory comes last because it loads the
// items listed at that moment.
void TGlobalTexture32Server::LoadCatalogue(const TSysPaths& paths) {
  if (!resourceMap_) resourceMap_ = MakeRef<TResourceMap>();
  const std::string folder = paths.GetSysPath(kTextureFolderPathID);
  if (!folder.empty())
    resourceMap_->AddFolderCached(folder, kTextureResKind, kTextureFileMask, paths.GetSysPath(kTextureCachePathID));
  const std::string list = paths.GetSysPath(kTextureListPathID);
  SetCategoryTree(list.empty() ? nullptr : LoadResCatFile(list));
  if (const std::string extra = paths.GetSysPath(kExtraTextureFolderPathID); !extra.empty()) AddExtraFolder(extra);
  if (const std::string user = paths.GetSysPath(kUserTextureFolderPathID); !user.empty()) AddUserFolder(user);
  // Node 0 is the root, so 1 is the first real category.
  SetCategory(1);
}

void TGlobalTexture32Server::AddExtraFolder(const std::string& path) {
  AddCategoryFolder(path, kExtraCategory, extraFolder_);
}

void TGlobalTexture32Server::AddUserFolder(const std::string& path) { AddCategoryFolder(path, kUserCategory, userFolder_); }

void TGlobalTexture32Server::AddCategoryFolder(const std::string& path, const std::u16string& category,
                                               TSavedFolder& folder) {
  if (!resourceMap_) resourceMap_ = MakeRef<TResourceMap>();
  folder.FolderID = resourceMap_->AddFolder(path);
  // SaveToFolder later writes to this path, and an empty path makes it refuse.
  folder.Path = resourceMap_->PathTree().GetPath(folder.FolderID);

  TResCatNode* node = CategoryNode(category);
  if (!node) {
    if (!categoryTree_) categoryTree_ = MakeRef<TResCatNode>(std::u16string());
    auto created = MakeRef<TResCatNode>(category);
    node = created.get();
    categoryTree_->AddChild(std::move(created));
    // Numbers the tree again from the root, so that the new node has an ID that SetCategory can be
    // given.
    categoryTree_->NumberNodes(0);
  }

  // A map of its own tells which files this folder tree adds; each entry
  // then takes its real folder in the main map, so that files in
  // sub-folders are found when they load.
  auto found = MakeRef<TResourceMap>();
  found->ScanFolderTree(found->AddFolder(path), kTextureResKind, kTextureFileMask);
  const std::map<std::string, int32_t> folders = FolderIndexes(*resourceMap_, folder.FolderID);
  for (int32_t i = 0; i < found->Count(); ++i) {
    const TFileRes* res = found->GetRes(i);
    const auto where = folders.find(found->PathTree().GetPath(res->FolderIndex));
    auto entry = std::make_unique<TFileRes>(res->Header);
    // A folder the main map does not know falls back to the top folder of this tree.
    entry->FolderIndex = where == folders.end() ? folder.FolderID : where->second;
    entry->FileName = res->FileName;
    node->AddItemID(res->GetID());
    resourceMap_->AddRes(std::move(entry));
  }
  RebuildCategoryNames();
}

void TGlobalTexture32Server::SetCategoryTree(TRef<TResCatNode> root) {
  categoryTree_ = std::move(root);
  // With -1 here, the next SetCategory is not skipped as unchanged, even for the ID that was shown
  // in the old tree.
  currentCategory_ = -1;
  ClearChoices();
  RebuildCategoryNames();
}

void TGlobalTexture32Server::RebuildCategoryNames() {
  categoryNames_.clear();
  if (categoryTree_) CollectNames(*categoryTree_, categoryNames_);
}

// Looks at direct children of the root only, so a category "User" nested deeper does not count,
// and AddCategoryFolder would still create one at the top.
int32_t TGlobalTexture32Server::IndexOfCategory(const std::u16string& name) const {
  if (!categoryTree_) return -1;
  for (int32_t i = 0; i < categoryTree_->GetChildCount(); ++i)
    if (categoryTree_->GetChild(i)->Name == name) return i;
  return -1;
}

TResCatNode* TGlobalTexture32Server::CategoryNode(const std::u16string& name) const {
  const int32_t index = IndexOfCategory(name);
  return index < 0 ? nullptr : categoryTree_->GetChild(index);
}

int32_t TGlobalTexture32Server::SaveToExtra(TFileTexture32& texture) {
  return SaveToFolder(texture, extraFolder_, kExtraCategory, kExtraTextureFloor, kExtraTextureFirstID);
}

int32_t TGlobalTexture32Server::SaveToUser(TFileTexture32& texture) {
  return SaveToFolder(texture, userFolder_, kUserCategory, kUserTextureFloor, kUserTextureFirstID);
}

int32_t TGlobalTexture32Server::SaveToFolder(TFileTexture32& texture, const TSavedFolder& folder,
                                             const std::u16string& category, int32_t floor, int32_t first) {
  // With an error code, is_directory reports a failure as false instead of throwing.
  std::error_code ec;
  if (folder.Path.empty() || !std::filesystem::is_directory(folder.Path, ec)) return 0;
  TResCatNode* node = CategoryNode(category);
  int32_t largest = 0;
  if (node)
    for (const int32_t id : node->ItemIDs) largest = std::max(largest, id);
  // The count goes on from the largest listed ID only if that lies in the range; otherwise it
  // starts at the first. For the extra folder, 0x2000105 gives 0x2000106, while an empty category
  // (largest 0) gives 0x2000100. The ceiling keeps the addition from overflowing.
  const int32_t id = largest >= floor && largest <= kSavedTextureCeiling ? largest + 1 : first;

  // The texture takes its new ID before the save, so the old ID and file name are kept here to be
  // put back if the save fails.
  const int32_t oldID = texture.Header.ResID;
  const std::string source = texture.FileName;
  texture.Header.ResID = id;
  texture.SetID(id);
  texture.JpegQuality = UpperExtension(source) == ".JPG" ? kTextureJpegQuality : 0;
  const std::string fileName = TextureFileNameFor(folder.Path, source, id);
  if (!texture.SaveToFile(fileName)) {
    // Nothing was written, so nothing may point at the new ID.
    texture.Header.ResID = oldID;
    texture.SetID(oldID);
    texture.FileName = source;
    return 0;
  }
  // The category and the map learn of the ID only after the file is written. Without a category
  // node the texture is still saved and mapped, but no category lists it.
  if (node) node->AddItemID(id);
  auto entry = std::make_unique<TFileRes>(texture.Header);
  entry->FolderIndex = folder.FolderID;
  entry->FileName = std::filesystem::path(fileName).filename().string();
  resourceMap_->AddRes(std::move(entry));
  return id;
}

int32_t TGlobalTexture32Server::GetCategoryCount() const { return int32_t(categoryNames_.size()); }

// Gives -1 for the root and -2 when no category is shown; both are negative, and GetCategoryName
// answers them with an empty string.
int32_t TGlobalTexture32Server::GetCategoryIndex() const { return currentCategory_ - 1; }

std::string TGlobalTexture32Server::GetCategoryName(int32_t index) const {
  return index >= 0 && index < GetCategoryCount() ? Utf16ToUtf8(categoryNames_[size_t(index)]) : std::string();
}

void TGlobalTexture32Server::SetCategoryIndex(int32_t index) { SetCategory(index + 1); }

int32_t TGlobalTexture32Server::AddTexture(TRef<TStoredTexture32> item, bool addUsage) {
  const int32_t before = TBaseGlobalDynamicServer::GetActiveCount();
  const int32_t index = ActivateItem(item.get());
  item.Reset();
  if (index == kNoItemRef) return kNoItemRef;
  // The change is announced only if the active list grew; an activation that adds no entry leaves
  // the count as it was.
  if (TBaseGlobalDynamicServer::GetActiveCount() != before) ActiveChanged();
  if (addUsage) TBaseGlobalDynamicServer::AddUsage(index, 1);
  return index;
}

TStoredTexture32* TGlobalTexture32Server::GetActiveTexture(int32_t index) const {
  // The cast turns a null item into null, so an index without an item needs no test here.
  return dynamic_cast<TStoredTexture32*>(GetActiveItem(index));
}

void TGlobalTexture32Server::SetCategory(int32_t id) {
  if (id == currentCategory_) return;
  currentCategory_ = id;
  RebuildCatalogue();
}

// Clears first, so an unknown category ID leaves the catalogue empty. IDs whose file cannot be
// loaded are skipped, so a catalogue position need not match the position in ItemIDs.
void TGlobalTexture32Server::RebuildCatalogue() {
  ClearChoices();
  const TResCatNode* node = categoryTree_ ? categoryTree_->FindNode(currentCategory_) : nullptr;
  if (!node) return;
  for (const int32_t id : node->ItemIDs)
    if (TRef<TStoredTexture32> item = LoadTexture(id)) AddChoice(std::move(item));
}

TRef<TStoredTexture32> TGlobalTexture32Server::LoadTexture(int32_t resourceID) {
  if (!resourceMap_) return nullptr;
  const std::string fileName = resourceMap_->GetFileName(resourceMap_->FindRes(resourceID));
  if (fileName.empty()) return nullptr;
  TRef<TFileTexture32> texture = TFileTexture32::LoadHeaderFromFile(fileName);
  return texture ? MakeRef<TStoredTexture32>(std::move(texture)) : nullptr;
}

TRef<TStoredTexture32> TGlobalTexture32Server::LoadImageFileTexture(const std::string& fileName) {
  // The announced size is checked before any pixel is decoded.
  QImageReader reader(QString::fromStdString(fileName));
  if (!ReadAnnouncedPicture(reader).Fits(kMaxTexturePixels)) return nullptr;
  const QImage image = reader.read();
  // Checks again on the decoded picture, since its size need not be the announced one; the product
  // is taken in 64 bits so that it cannot overflow.
  if (image.isNull() || int64_t{image.width()} * image.height() > kMaxTexturePixels) return nullptr;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  auto bitmap = std::make_unique<TBitmap32>(argb.width(), argb.height());
  for (int32_t y = 0; y < argb.height(); ++y)
    std::copy_n(reinterpret_cast<const TColor32*>(argb.constScanLine(y)), argb.width(), bitmap->ScanLine(y));
  TFileResHeader header;
  InitFileResHeader(0, kTextureResKind, header);
  // The kind must be read before the next line, which gives the bitmap away.
  const uint8_t kind = GetBitmapPixelKind(*bitmap);
  TRef<TFileTexture32> texture = TFileTexture32::CreateFromBitmap(std::move(bitmap), header, kind);
  if (!texture) return nullptr;
  texture->FileName = fileName;
  // Its pixels live only here: a save embeds them.
  texture->MemoryOnly = true;
  return MakeRef<TStoredTexture32>(std::move(texture));
}

void TGlobalTexture32Server::ClearServer() {
  TBaseGlobalServer::ClearServer();
  resourceMap_.Reset();
  categoryTree_.Reset();
  categoryNames_.clear();
  currentCategory_ = -1;
}

TRef<TLocalServer> TGlobalTexture32Server::CreateLocalServer() {
  // The document's server holds a counted reference to this one, so this object must itself be
  // held by a TRef, as InstallTextureServer does.
  auto local = MakeRef<TLocalTexture32Server>(TRef<TGlobalTexture32Server>(this));
  local->SetID(kTextureServerID);
  return local;
}

}  // namespace zn
