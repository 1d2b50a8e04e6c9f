/*
 * Keeps a library of effect preset files grouped into palettes and shows one palette at a time as
 * the server's catalogue. AppendIndexList turns index list lines into palettes_ of loaded presets;
 * SetCategoryIndex then picks a palette and RebuildCatalogue wraps its presets as TStoredEffect
 * items. The program's folder and lines are kept so that a change to the user's presets can
 * rebuild the whole list, program palettes first. LoadIndexList leaves currentPalette_ at -1, so a
 * palette must be selected after it to fill the catalogue.
 */
#include "resources/effect_presets/effect_server.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "foundation/resources/item_reference.h"
#include "resources/list_file_lines.h"

namespace zn {
namespace {

// The preset file a quoted list line names inside Folder; empty when the
// name is empty or would leave the folder. Stored names may use either
// separator.
std::string PresetPath(const std::string& folder, std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  const std::filesystem::path relative(name);
  if (name.empty() || relative.is_absolute()) return {};
  // Compares whole path parts, so "a..b.fxp" passes while "a/../b.fxp" is refused.
  for (const auto& part : relative)
    if (part == "..") return {};
  return folder + name;
}

// An empty folder stays empty: adding '/' would turn names relative to the current directory into
// names at the root.
std::string WithSeparator(const std::string& folder) {
  return folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

// Name as the file name of a preset: without separators, control
// characters and leading dots, at most 64 characters, with the extension.
std::string PresetFileName(const std::string& name) {
  std::string leaf;
  for (const char c : name)
    if (c != '/' && c != '\\' && c != '"' && static_cast<unsigned char>(c) >= 0x20) leaf += c;
  // For a name of only dots and spaces the search gives npos and everything is erased, which
  // leaves the empty result that callers must refuse. A name such as ..\Glow becomes "..Glow"
  // above, "Glow" here and "Glow.fxp" at the end.
  leaf.erase(0, leaf.find_first_not_of(". "));
  while (!leaf.empty() && leaf.back() == ' ') leaf.pop_back();
  if (leaf.size() > 64) leaf.resize(64);
  return leaf.empty() ? leaf : leaf + kEffectPresetExtension;
}

// Contents written to a temporary file beside FileName that then takes its
// place, so that a failed write leaves the old file whole.
bool WriteWholeFile(const std::string& fileName, const std::string& contents) {
  const std::string temporary = fileName + ".part";
  {
    // The inner block closes the stream before the rename, since some platforms refuse to rename
    // an open file. The flush brings out write errors that buffering would otherwise hide until
    // the close.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(contents.data(), static_cast<std::streamsize>(contents.size())) || !out.flush()) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, fileName, error);
  if (!error) return true;
  std::filesystem::remove(temporary, error);
  return false;
}

// The line without its first and last character.
std::string Inner(const std::string& line) { return line.size() < 2 ? std::string() : line.substr(1, line.size() - 2); }

}  // namespace

bool TStoredEffect::Equals(const TStorageItem& other) const {
  const auto* effect = dynamic_cast<const TStoredEffect*>(&other);
  return effect && preset_ && effect->preset_ && preset_->SameFile(*effect->preset_);
}

// Clones the preset, so the copy does not share its TFileEffect with this item.
TRef<TStorageItem> TStoredEffect::MakeCopy() const {
  auto copy = MakeRef<TStoredEffect>(preset_ ? preset_->Clone() : nullptr);
  CopyStateTo(*copy);
  return copy;
}

std::string TStoredEffect::GetName() const {
  std::string name = preset_ ? preset_->GetName() : std::string();
  return name.empty() ? "Effect #" + std::to_string(GetID()) : name;
}

TGlobalEffectServer::TGlobalEffectServer() : TBaseGlobalServer(kEffectServerID) {}

TGlobalEffectServer::~TGlobalEffectServer() { ClearServer(); }

void TGlobalEffectServer::LoadIndexList(const std::string& folder, const std::vector<std::string>* lines) {
  palettes_.clear();
  currentPalette_ = -1;
  ClearChoices();
  programFolder_ = folder;
  // SetUserFolder and AddUserPreset pass the address of programLines_ itself; the conditional
  // yields a temporary copy, so the assignment never reads from the vector it is changing.
  programLines_ = lines ? *lines : std::vector<std::string>();
  AppendIndexList(programFolder_, programLines_);
  AppendUserPalettes();
}

void TGlobalEffectServer::AppendIndexList(const std::string& folder, const std::vector<std::string>& lines) {
  const std::string base = WithSeparator(folder);
  // Starts as null on each call, so presets at the top of the user's list open a "Default" palette
  // of their own instead of joining the program's last one. It stays valid while palettes_ grows,
  // because the vector moves references and not the palettes.
  TEffectPal* current = nullptr;
  const auto addPalette = [&](std::string name) {
    palettes_.push_back(MakeRef<TEffectPal>(std::move(name)));
    palettes_.back()->SetID(GetCategoryCount() - 1);
    current = palettes_.back().get();
  };
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (line.front() == '"') {
      const std::string path = PresetPath(base, Inner(line));
      TRef<TFileEffect> preset = path.empty() ? nullptr : TFileEffect::LoadFromFile(path);
      // Skipped before a default palette is made, so a list of unloadable files creates no empty
      // "Default". With loadable files, the lines "A.fxp", [Nature], "B.fxp" give Default (ID 0)
      // with A and Nature (ID 1) with B.
      if (!preset) continue;
      if (!current) addPalette(kDefaultEffectPalette);
      current->Presets.push_back(std::move(preset));
    } else if (line.front() == '[') {
      addPalette(Inner(line));
    }
  }
}

void TGlobalEffectServer::AppendUserPalettes() {
  if (userFolder_.empty()) return;
  std::vector<std::string> lines;
  if (ReadListFile(userFolder_ + kUserEffectListName, lines)) AppendIndexList(userFolder_, lines);
}

void TGlobalEffectServer::SetUserFolder(const std::string& folder) {
  userFolder_ = folder.empty() ? folder : WithSeparator(folder);
  // Must be taken before the reload, which sets currentPalette_ to -1. The index still names the
  // same program palette afterwards, because user palettes come after those.
  const int32_t shown = currentPalette_;
  LoadIndexList(programFolder_, &programLines_);
  SetCategoryIndex(shown);
}

int32_t TGlobalEffectServer::FindPalette(const std::string& name) const {
  for (int32_t i = 0; i < GetCategoryCount(); ++i)
    if (palettes_[static_cast<size_t>(i)]->Name == name) return i;
  return -1;
}

bool TGlobalEffectServer::AddUserPreset(const std::string& name, const std::string& bytes) {
  const std::string leaf = PresetFileName(name);
  if (userFolder_.empty() || leaf.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(userFolder_, error);
  if (error || !WriteWholeFile(userFolder_ + leaf, bytes)) return false;
  std::vector<std::string> lines;
  ReadListFile(userFolder_ + kUserEffectListName, lines);
  const std::string entry = '"' + leaf + '"';
  // The entry is compared as a whole line, quotes included, so saving under a listed name replaces
  // the file without listing it twice.
  if (std::find(lines.begin(), lines.end(), entry) == lines.end()) {
    if (std::find(lines.begin(), lines.end(), std::string("[") + kUserEffectPalette + "]") == lines.end())
      lines.insert(lines.begin(), std::string("[") + kUserEffectPalette + "]");
    lines.push_back(entry);
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    if (!WriteWholeFile(userFolder_ + kUserEffectListName, text)) return false;
  }
  // Needed even when only the file changed: a loaded preset holds the trailer of the old contents,
  // whose offsets need not fit the new ones. The reload also resets the shown index, so the
  // selection below rebuilds the catalogue even if that palette was on show before.
  LoadIndexList(programFolder_, &programLines_);
  SetCategoryIndex(FindPalette(kUserEffectPalette));
  return true;
}

TEffectPal* TGlobalEffectServer::GetPalette(int32_t index) const {
  return index >= 0 && index < GetCategoryCount() ? palettes_[static_cast<size_t>(index)].get() : nullptr;
}

// The ID leads to a reference that points either into the catalogue or at an active item, and each
// kind has its own lookup.
std::optional<std::vector<std::string>> TGlobalEffectServer::ReadPresetText(int32_t itemID) const {
  const int32_t ref = IndexOfID(itemID);
  const auto* item = dynamic_cast<const TStoredEffect*>(IsChoiceRef(ref) ? GetChoiceItem(ChoiceRefIndex(ref))
                                                                          : GetActiveItem(ref));
  if (!item || !item->Preset()) return std::nullopt;
  return item->Preset()->ReadEffectText();
}

std::string TGlobalEffectServer::GetCategoryName(int32_t index) const {
  const TEffectPal* palette = GetPalette(index);
  return palette ? palette->Name : std::string();
}

void TGlobalEffectServer::SetCategoryIndex(int32_t index) {
  if (index == currentPalette_) return;
  // A bad index is stored as given; GetPalette answers null for it and the catalogue stays empty.
  currentPalette_ = index;
  RebuildCatalogue();
}

void TGlobalEffectServer::RebuildCatalogue() {
  ClearChoices();
  const TEffectPal* palette = GetPalette(currentPalette_);
  if (!palette) return;
  // Presets beyond the catalogue's limit stay in the palette but are not offered as choices.
  const size_t count = std::min(palette->Presets.size(), static_cast<size_t>(kMaxChoiceItems));
  for (size_t i = 0; i < count; ++i) AddChoice(MakeRef<TStoredEffect>(palette->Presets[i]));
}

void TGlobalEffectServer::ClearServer() {
  TBaseGlobalServer::ClearServer();
  palettes_.clear();
  currentPalette_ = -1;
}

}  // namespace zn
