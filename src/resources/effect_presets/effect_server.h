#pragma once
// The effect preset server (server ID 400): the library of ready-made
// effect groups. An index list groups preset files into named palettes:
//   "[Name]"       starts a palette (the brackets are cut off)
//   "\"File.ext\"" a preset file of the preset folder (the quotes are cut
//                  off); presets before any palette go into "Default"
// Other lines are ignored, and so are files that are missing or no preset
// files. The catalogue shows the presets of one palette; documents keep no
// presets of their own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/resources/base_global_server.h"
#include "resources/category_server.h"
#include "resources/effect_presets/file_effect.h"

namespace zn {

inline constexpr char kDefaultEffectPalette[] = "Default";
// The palette of the presets users save, and the index list of their
// folder.
inline constexpr char kUserEffectPalette[] = "My Effects";
inline constexpr char kUserEffectListName[] = "effectlist.txt";
inline constexpr char kEffectPresetExtension[] = ".fxp";
// System path IDs of the index list and the preset folder.
inline constexpr int32_t kEffectListPathID = 28;
inline constexpr int32_t kEffectPresetFolderPathID = 2;

// One palette of presets; its ID is its index in the server's list.
class TEffectPal : public TRefObj {
 public:
  explicit TEffectPal(std::string name) : Name(std::move(name)) {}

  std::string Name;
  std::vector<TRef<TFileEffect>> Presets;
};

class TStoredEffect : public TStorageItem {
 public:
  explicit TStoredEffect(TRef<TFileEffect> preset) : preset_(std::move(preset)) {}

  // Another stored preset of the same, non-empty file name.
  bool Equals(const TStorageItem& other) const override;
  // A copy of the preset; counts, position and ID copied.
  TRef<TStorageItem> MakeCopy() const override;
  // The preset's name; "Effect #" and the ID when it has none.
  std::string GetName() const override;

  TFileEffect* Preset() const { return preset_.get(); }

 private:
  TRef<TFileEffect> preset_;
};

class TGlobalEffectServer : public TBaseGlobalServer, public ICategoryServer, public IServerObject {
 public:
  TGlobalEffectServer();
  ~TGlobalEffectServer() override;

  // Rebuilds the palettes from Lines (null: none) with preset files named
  // relative to Folder, followed by the user's palettes. A name that leaves
  // the folder ("..", an absolute path) is skipped. No palette is shown
  // afterwards.
  void LoadIndexList(const std::string& folder, const std::vector<std::string>* lines);

  // The folder of the user's own presets and their index list (empty:
  // none); its palettes are read at once and follow the program's.
  void SetUserFolder(const std::string& folder);
  const std::string& GetUserFolder() const { return userFolder_; }
  // Saves preset file Bytes as Name (made a plain file name) in the user's
  // folder, created when missing, and lists it in the user palette, which
  // is then shown; a preset of the same name is replaced. False, with the
  // folder as it was, without a user folder, for a name that leaves nothing
  // or when the file cannot be written.
  bool AddUserPreset(const std::string& name, const std::string& bytes);
  // The palette index of Name; -1 when there is none.
  int32_t FindPalette(const std::string& name) const;

  // Null for a bad index.
  TEffectPal* GetPalette(int32_t index) const;
  // The effect text of the preset with item ID ItemID (the value of the
  // effect preset property), from which the caller builds the effect group;
  // nothing when no preset has that ID or its text cannot be read.
  std::optional<std::vector<std::string>> ReadPresetText(int32_t itemID) const;

  // ICategoryServer: the palettes.
  int32_t GetCategoryCount() const override { return static_cast<int32_t>(palettes_.size()); }
  int32_t GetCategoryIndex() const override { return currentPalette_; }
  std::string GetCategoryName(int32_t index) const override;
  // Shows palette Index (none for a bad index) as the catalogue; nothing
  // when it is shown already.
  void SetCategoryIndex(int32_t index) override;

  TRef<IInterface> GetServerObject() override { return TRef<IInterface>(static_cast<ICategoryServer*>(this)); }

  // Also releases the palettes.
  void ClearServer() override;
  // No documents, no local servers.
  void AttachLocal(TLocalServer*) override {}
  void DetachLocal(TLocalServer*) override {}

 private:
  void RebuildCatalogue();
  // Adds the palettes of Lines, presets named relative to Folder.
  void AppendIndexList(const std::string& folder, const std::vector<std::string>& lines);
  void AppendUserPalettes();

  int32_t currentPalette_ = -1;
  std::vector<TRef<TEffectPal>> palettes_;
  std::string programFolder_;
  std::vector<std::string> programLines_;
  std::string userFolder_;
};

}  // namespace zn
