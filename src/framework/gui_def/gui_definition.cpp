/*
 * Loads a program's interface definition from an ini text whose sections name further files, and
 * hands their contents to a builder. GuiSectionFiles turns a section into a list of paths in index
 * order, and small helpers read these as lines or as component stores. LoadGuiDefinition runs the
 * sections in a fixed order: shortcuts, contexts and their help, properties, settings, then tools.
 * Stores are freed as soon as the builder has used them, so the builder must not keep references
 * to them.
 */
#include "framework/gui_def/gui_definition.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <set>

#include "foundation/text/property_text.h"
#include "framework/gui_def/tool_store_io.h"
#include "framework/settings/user_settings.h"
#include "platform/file_bytes.h"
#include "platform/profile_file.h"

namespace zn {
namespace {

bool FileExists(const std::string& fileName) {
  std::error_code ec;
  // The error code overload makes a failed lookup answer false instead of throwing.
  return std::filesystem::is_regular_file(fileName, ec);
}

// FileName with its extension (from the last dot of its last part) replaced
// by Extension, or Extension appended when it has none.
std::string ChangeFileExt(const std::string& fileName, std::string_view extension) {
  const size_t dot = fileName.find_last_of('.');
  const size_t slash = fileName.find_last_of('/');
  // A dot in a folder name is no extension: "a.b/tool" gets the new one appended, while
  // "x/tool.txt" has its own replaced.
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? fileName.substr(0, dot) : fileName) + std::string(extension);
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A line break at the very end adds no empty line: "a\r\nb\n" gives "a" and "b", and empty text
  // gives no lines.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

// The numbers I of the lines that could be key "G<I>" of some section: the
// only indexes worth asking for, however large Count claims to be.
std::set<int32_t> CandidateKeyIndexes(std::string_view iniText, int32_t count) {
  // The set drops duplicates and sorts, so files load by number and not by their place in the
  // text. Lines of other sections may add numbers too; GuiSectionFiles drops those for which its
  // own section has no value.
  std::set<int32_t> indexes;
  for (const std::string& line : SplitTextLines(iniText)) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || std::toupper(static_cast<unsigned char>(line[start])) != 'G') continue;
    size_t end = start + 1;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
    const std::optional<int32_t> index = TryStrToInt(std::string_view(line).substr(start + 1, end - start - 1));
    if (index && *index >= 1 && *index <= count) indexes.insert(*index);
  }
  return indexes;
}

void ForEachFileLines(const std::vector<TGuiFileEntry>& files,
                      const std::function<void(const std::vector<std::string>&)>& use) {
  for (const TGuiFileEntry& file : files) {
    std::vector<std::string> lines;
    // A file that cannot be read is passed over and the rest still load.
    if (ReadTextFileLines(file.Path, lines)) use(lines);
  }
}

// The text stores of a section, each handed to Use and freed after it.
void ForEachTextStore(const std::vector<TGuiFileEntry>& files, const std::function<void(TToolComponentStore&)>& use) {
  for (const TGuiFileEntry& file : files)
    if (const std::unique_ptr<TToolComponentStore> store = LoadToolStoreText(file.Path)) use(*store);
}

// The store of one GUI_Tools entry: packed, else binary (both renamed
// "Part_<Index>"), else the text form; null when none exists.
std::unique_ptr<TToolComponentStore> LoadToolEntry(const std::string& path, int32_t index) {
  const std::string binary = ChangeFileExt(path, ".bui");
  std::unique_ptr<TToolComponentStore> store;
  // The first form found decides. For "x/a.txt" the order is "x/a.bui.lz", "x/a.bui", then
  // "x/a.txt"; if the chosen loader returns null, no other form is tried.
  if (FileExists(binary + ".lz"))
    store = LoadToolStorePacked(binary + ".lz");
  else if (FileExists(binary))
    store = LoadToolStoreBinary(binary);
  else
    return LoadToolStoreText(path);
  // Text stores return earlier and keep the name their loader gave them.
  if (store) store->Name = "Part_" + std::to_string(index);
  return store;
}

}  // namespace

// Indexes below 10 get a leading zero: 5 gives "G05" and 12 gives "G12".
std::string GuiFileKey(int32_t index) { return (index >= 0 && index < 10 ? "G0" : "G") + std::to_string(index); }

std::vector<TGuiFileEntry> GuiSectionFiles(std::string_view iniText, std::string_view section,
                                           const std::string& folder) {
  std::vector<TGuiFileEntry> files;
  const std::optional<std::string> countText = GetProfileValue(iniText, section, "Count");
  // A missing Count gives 0, and with it no files, even when the section has keys.
  const int32_t count = countText ? StrToIntDefZero(*countText) : 0;
  for (const int32_t index : CandidateKeyIndexes(iniText, count)) {
    const std::optional<std::string> name = GetProfileValue(iniText, section, GuiFileKey(index));
    // Folder is put in front unchanged, so it must be empty or end in a slash.
    if (name && !name->empty()) files.push_back({index, folder + *name});
  }
  return files;
}

bool ReadTextFileLines(const std::string& fileName, std::vector<std::string>& lines) {
  std::string bytes;
  const bool ok = ReadFileBytes(fileName, bytes);
  // The old contents of lines are replaced even when reading fails, so callers have to look at the
  // result.
  lines = SplitTextLines(bytes);
  return ok;
}

void LoadGuiDefinition(const std::string& fileName, IGuiDefinitionBuilder& builder) {
  std::string ini;
  ReadFileBytes(fileName, ini);
  const size_t slash = fileName.find_last_of('/');
  // The slash is kept for the joining in GuiSectionFiles. Without one the folder is empty and the
  // names stay relative.
  const std::string folder = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
  const auto files = [&](std::string_view section) { return GuiSectionFiles(ini, section, folder); };

  builder.SetProductDisplayName(
      GetProfileValue(ini, "GUI_ID", "ProductName").value_or(builder.ProductDisplayName()));

  TToolShortCutlist& shortCuts = builder.ShortCuts();
  shortCuts.Clear();
  ForEachFileLines(files("GUI_ShortCuts"), [&](const auto& lines) { shortCuts.LoadLines(lines); });
  // Sorted once, after the last file has added its lines.
  shortCuts.Sort();

  ForEachFileLines(files("GUI_Contexts"), [&](const auto& lines) { builder.LoadContexts(lines); });
  // Built when the contexts of the whole section are in, so that the index covers them.
  builder.BuildContextIndex();
  ForEachFileLines(files("GUI_ContextHelp"), [&](const auto& lines) { builder.LoadContextHelp(lines); });

  ForEachTextStore(files("GUI_Properties"), [&](TToolComponentStore& store) { builder.LoadPropertyStore(store); });
  ForEachTextStore(files("GUI_SettingProps"), [&](TToolComponentStore& store) { builder.LoadSettingStore(store); });

  if (TUserSettings* settings = builder.UserSettings()) {
    // The setting stores come before this step, so the properties they bring can be indexed, and
    // the user's saved values are loaded after that. A builder without settings skips both.
    settings->Registry().IndexProps();
    settings->LoadFromFile(builder.UserSettingsFileName());
  }

  // Tools come last, when shortcuts, contexts, properties and settings are loaded. An entry
  // without a store is skipped.
  for (const TGuiFileEntry& entry : files("GUI_Tools"))
    if (const std::unique_ptr<TToolComponentStore> store = LoadToolEntry(entry.Path, entry.Index))
      builder.BuildFromStore(*store);
}

}  // namespace zn
