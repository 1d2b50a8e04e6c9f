#pragma once
// The texture library: TGlobalTexture32Server (server ID 120) keeps a
// catalogue of the texture files found in the texture folders, grouped into
// categories read from a category list; the catalogue holds the textures of
// one category at a time. Each document keeps the textures it uses in a
// TLocalTexture32Server (texture_local_server.h).
//
// Categories are numbered depth first from the root (root 0, each node
// before its children); category index I, as ICategoryServer counts, is
// node I + 1, since the root is no category of its own. Textures of the
// extra and user folders are listed under the root's categories "Extra" and
// "User", created when the list has none.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/resources/base_global_server.h"
#include "foundation/resources/res_cat_node.h"
#include "foundation/resources/resource_map.h"
#include "resources/category_server.h"
#include "resources/texture/stored_texture.h"

namespace zn {

class TSysPaths;

// Resource IDs given to textures saved into the extra and user folders.
inline constexpr int32_t kExtraTextureFirstID = 0x2000100;
inline constexpr int32_t kExtraTextureFloor = 0x20000FF;
inline constexpr int32_t kUserTextureFirstID = 0x3000000;
inline constexpr int32_t kUserTextureFloor = 0x2FFFFFF;
inline constexpr int32_t kSavedTextureCeiling = 0x7FFFFFFE;
// The resource ID of the blank texture every document starts with.
inline constexpr int32_t kBlankTextureID = 1;
inline constexpr TColor32 kBlankTextureColor = 0xFFE0E0E0;
inline constexpr int32_t kBlankTextureSize = 32;
// System path IDs of the texture folders and lists.
inline constexpr int32_t kTextureFolderPathID = 11;
inline constexpr int32_t kTextureCachePathID = 41;
inline constexpr int32_t kTextureListPathID = 34;
inline constexpr int32_t kExtraTextureFolderPathID = 3;
inline constexpr int32_t kUserTextureFolderPathID = 23;
inline constexpr char kTextureFileMask[] = "*.texture";

// What other parts of the program ask of the texture server.
class ITextureServer : public virtual IInterface {
 public:
  // Activates Item in the current document (an equal catalogue item is
  // copied instead) and adds one usage when AddUsage; the active index, or
  // kNoItemRef without a current document.
  virtual int32_t AddTexture(TRef<TStoredTexture32> item, bool addUsage) = 0;
  virtual TResourceMap* GetResourceMap() const = 0;
  virtual TResCatNode* GetCategoryTree() const = 0;
  virtual int32_t GetActiveCount() const = 0;
  // Null outside the active list.
  virtual TStoredTexture32* GetActiveTexture(int32_t index) const = 0;
  // The node ID of the category shown; -1 for none.
  virtual int32_t GetCategory() const = 0;
  virtual void SetCategory(int32_t id) = 0;
  // A new item (header only) of the catalogued texture with that resource
  // ID; null when the ID is not catalogued or its file cannot be read.
  virtual TRef<TStoredTexture32> LoadTexture(int32_t resourceID) = 0;
  // A new item holding the picture of an image file (JPEG, PNG, BMP, ...)
  // in memory, its ID 0; null when the file cannot be decoded or its
  // picture exceeds the texture limits.
  virtual TRef<TStoredTexture32> LoadImageFileTexture(const std::string& fileName) = 0;
};

class TGlobalTexture32Server : public TBaseGlobalServer, public ICategoryServer, public ITextureServer {
 public:
  TGlobalTexture32Server();
  ~TGlobalTexture32Server() override;

  // The catalogue as start-up builds it: the texture folder (system path 11)
  // from its cache (path 41) or scanned for "*.texture" files, the category
  // list (path 34), the extra (3) and user (23) folders, and the first
  // category shown. Missing folders and files shrink the catalogue.
  void LoadCatalogue(const TSysPaths& paths);

  // List the texture files of Path and the folders below it under the
  // category "Extra" or "User"; each file keeps its own folder, so textures
  // in sub-folders load too.
  void AddExtraFolder(const std::string& path);
  void AddUserFolder(const std::string& path);
  // Takes Root (null allowed) as the category tree; no category is shown
  // and the catalogue is empty afterwards.
  void SetCategoryTree(TRef<TResCatNode> root);
  // Index of the root's direct child named Name; -1 when none.
  int32_t IndexOfCategory(const std::u16string& name) const;
  // Store Texture as a new file in the extra or user folder under a new
  // resource ID (the category's largest ID plus 1, or the range's first),
  // which the texture takes and the category lists; a texture from a ".JPG"
  // file writes its full image as JPEG of quality 80. The new ID; 0, with
  // the texture unchanged, when the folder is missing, and 0 when the file
  // cannot be written.
  int32_t SaveToExtra(TFileTexture32& texture);
  int32_t SaveToUser(TFileTexture32& texture);

  const std::vector<std::u16string>& CategoryNames() const { return categoryNames_; }
  const std::string& ExtraFolder() const { return extraFolder_.Path; }
  const std::string& UserFolder() const { return userFolder_.Path; }

  // ICategoryServer
  int32_t GetCategoryCount() const override;
  int32_t GetCategoryIndex() const override;
  std::string GetCategoryName(int32_t index) const override;
  void SetCategoryIndex(int32_t index) override;

  // ITextureServer
  int32_t AddTexture(TRef<TStoredTexture32> item, bool addUsage) override;
  TResourceMap* GetResourceMap() const override { return resourceMap_.get(); }
  TResCatNode* GetCategoryTree() const override { return categoryTree_.get(); }
  int32_t GetActiveCount() const override { return TBaseGlobalDynamicServer::GetActiveCount(); }
  TStoredTexture32* GetActiveTexture(int32_t index) const override;
  int32_t GetCategory() const override { return currentCategory_; }
  void SetCategory(int32_t id) override;
  TRef<TStoredTexture32> LoadTexture(int32_t resourceID) override;
  TRef<TStoredTexture32> LoadImageFileTexture(const std::string& fileName) override;

  // IGlobalServer
  // Detaches the current document and releases catalogue, resource map,
  // category tree and names.
  void ClearServer() override;
  TRef<TLocalServer> CreateLocalServer() override;

 private:
  struct TSavedFolder {
    int32_t FolderID = -1;
    std::string Path;
  };
  void AddCategoryFolder(const std::string& path, const std::u16string& category, TSavedFolder& folder);
  int32_t SaveToFolder(TFileTexture32& texture, const TSavedFolder& folder, const std::u16string& category,
                       int32_t floor, int32_t first);
  TResCatNode* CategoryNode(const std::u16string& name) const;
  void RebuildCategoryNames();
  void RebuildCatalogue();

  TRef<TResCatNode> categoryTree_;
  TRef<TResourceMap> resourceMap_;
  std::vector<std::u16string> categoryNames_;
  int32_t currentCategory_ = -1;
  TSavedFolder userFolder_;
  TSavedFolder extraFolder_;
};

}  // namespace zn
