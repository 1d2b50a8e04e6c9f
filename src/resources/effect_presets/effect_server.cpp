#include "resources/effect_presets/effect_server.h"

#include <algorithm>
#include <filesystem>

#include "foundation/resources/item_reference.h"

namespace zn {
namespace {

// The preset file a quoted list line names inside Folder; empty when the
// name is empty or would leave the folder. Stored names may use either
// separator.
std::string PresetPath(const std::string& folder, std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  const std::filesystem::path relative(name);
  if (name.empty() || relative.is_absolute()) return {};
  for (const auto& part : relative)
    if (part == "..") return {};
  return folder + name;
}

// The line without its first and last character.
std::string Inner(const std::string& line) { return line.size() < 2 ? std::string() : line.substr(1, line.size() - 2); }

}  // namespace

bool TStoredEffect::Equals(const TStorageItem& other) const {
  const auto* effect = dynamic_cast<const TStoredEffect*>(&other);
  return effect && preset_ && effect->preset_ && preset_->SameFile(*effect->preset_);
}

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
  if (!lines) return;
  const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + '/';
  TEffectPal* current = nullptr;
  const auto addPalette = [&](std::string name) {
    palettes_.push_back(MakeRef<TEffectPal>(std::move(name)));
    palettes_.back()->SetID(GetCategoryCount() - 1);
    current = palettes_.back().get();
  };
  for (const std::string& line : *lines) {
    if (line.empty()) continue;
    if (line.front() == '"') {
      const std::string path = PresetPath(base, Inner(line));
      TRef<TFileEffect> preset = path.empty() ? nullptr : TFileEffect::LoadFromFile(path);
      if (!preset) continue;
      if (!current) addPalette(kDefaultEffectPalette);
      current->Presets.push_back(std::move(preset));
    } else if (line.front() == '[') {
      addPalette(Inner(line));
    }
  }
}

TEffectPal* TGlobalEffectServer::GetPalette(int32_t index) const {
  return index >= 0 && index < GetCategoryCount() ? palettes_[static_cast<size_t>(index)].get() : nullptr;
}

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
  currentPalette_ = index;
  RebuildCatalogue();
}

void TGlobalEffectServer::RebuildCatalogue() {
  ClearChoices();
  const TEffectPal* palette = GetPalette(currentPalette_);
  if (!palette) return;
  const size_t count = std::min(palette->Presets.size(), static_cast<size_t>(kMaxChoiceItems));
  for (size_t i = 0; i < count; ++i) AddChoice(MakeRef<TStoredEffect>(palette->Presets[i]));
}

void TGlobalEffectServer::ClearServer() {
  TBaseGlobalServer::ClearServer();
  palettes_.clear();
  currentPalette_ = -1;
}

}  // namespace zn
