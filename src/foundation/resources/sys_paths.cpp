/*
 * Turns numeric path IDs into absolute paths by joining a fixed table of relative parts to eight
 * base folders. Load derives the base folders from the host, lets the settings move some of them
 * and then records what is still missing; an empty string in folders_ is the one mark for missing.
 * Resolve does each lookup and creates the folder on the way when its base is writable, so asking
 * for a path can change the disk. The free functions work on one process-wide table, which has to
 * be loaded before it yields paths.
 */
#include "foundation/resources/sys_paths.h"

#include <filesystem>

#include "platform/settings_store.h"

namespace zn {
namespace {

using enum TBaseFolder;

constexpr char kProductFolder[] = "/CorvaneCorp/ZantrelDemo";
// The table below spells this folder out in its own entries, so a change here must be made there
// too.
constexpr char kGuiFolder[] = "GuiZNX/";

// The row's position is its path ID minus one, so rows must not be reordered or inserted in the
// middle. A Relative that ends with a separator stands for a folder, any other for a file.
struct TSysPathEntry {
  const char* Key;
  TBaseFolder Base;
  const char* Relative;
};

// Folders end with a separator. The GUI data files lie in "/System/GuiData/"
// + kGuiFolder.
constexpr std::array<TSysPathEntry, kSysPathCount> kSysPathTable = {{
    {"VecPalDir", bfProgram, "/Resources/Clipart/"},
    {"EffectPresetDir", bfProgram, "/Resources/EffectPresets/"},
    {"TextureDirExtra", bfProgram, "/Resources/TexturesExtra/"},
    {"BackupFileDir", bfCache, "/AutoBackups/"},
    {"zn3DataFolder", bfProgram, "/System/Data/"},
    {"HelpDir", bfProgram, "/Help/"},
    {"HtmlDir", bfProgram, "/Help/Html/"},
    {"HtmlFileDir", bfProgram, "/Help/Html/HelpPages/"},
    {"HtmlHintDir", bfProgram, "/Help/Html/Popups/"},
    {"WelcomeDir", bfProgram, "/Help/Html/Gateway/"},
    {"FillTextureDir", bfProgram, "/Resources/Textures/"},
    {"ZClipDir", bfProgram, "/Resources/ZClips/"},
    {"FontDir", bfFonts, "/"},
    {"FontCacheDir", bfCache, "/FontCache/"},
    {"CorvaneFonts", bfFonts, "/CorvaneFonts/"},
    {"FontFolders", bfFonts, "/SystemData/"},
    {"CutFileDir", bfData, "/Cutfiles/"},
    {"FontStoreDir", bfData, "/FontStore/"},
    {"RipICCDir", bfData, "/RIP/ICC/"},
    {"RipDrvDir", bfData, "/RIP/Drivers/"},
    {"RipFileDir", bfData, "/RIP/PrintJobs/"},
    {"CustFolder", bfUserData, "/Customers/"},
    {"TextureDirUser", bfUserData, "/UserTextures/"},
    {"SkinFileName", bfProgram, "/System/GuiData/GuiZNX/Zn3_Skin.ini"},
    {"ActionTableFN", bfProgram, "/System/GuiData/GuiZNX/ActionMap.dat"},
    {"AboutFileName", bfProgram, "/System/GuiData/GuiZNX/about.fp"},
    {"SplashFileName", bfProgram, "/System/GuiData/GuiZNX/splash.fp"},
    {"EffectListFile", bfProgram, "/Resources/System/effectlist.txt"},
    {"VecShapeList", bfProgram, "/Resources/System/vecshapes.txt"},
    {"EndCapList", bfProgram, "/Resources/System/Endcaps.txt"},
    {"PageSizeList", bfProgram, "/Resources/System/pagesizes.txt"},
    {"VecPalList", bfProgram, "/Resources/System/vecpals.txt"},
    {"GraPalList", bfProgram, "/Resources/System/GradPal.txt"},
    {"FillTextureList", bfProgram, "/Resources/System/TextureList.txt"},
    {"PalLibFilename", bfProgram, "/Resources/System/_ColLib.dat"},
    {"SysFile_EPSLoader", bfInstall, "/System/Bin/EPSConverter.exe"},
    {"DicFilename", bfProgram, "/System/Dictionarys/multidic.dic"},
    {"HyphenFilename", bfProgram, "/System/Dictionarys/hyphen.txt"},
    {"DefPresetInifile", bfProgram, "/System/Data/TracePresets.ini"},
    {"CmykLut33", bfProgram, "/System/Data/cmyk.lut33"},
    {"FillTextureListCache", bfCache, "/TextureList.cache"},
    {"CurrBackupIniFile", bfCache, "/AutoBackups/ActiveJobs.ini"},
    {"DebugTextLog", bfCache, "/~debug.txt"},
    {"TempBMPFile ", bfCache, "/~temp.bmp"},
    {"znDataFileName ", bfData, "/System/settings.zini"},
    {"DontDetectBackupFile", bfData, "/System/DontDetectBackups.txt"},
    {"MRUInifile ", bfData, "/System/FileHistory.txt"},
    {"ImportPathIni", bfData, "/System/ImportHist.ini"},
    {"PalLibIni", bfUserData, "/ColorLibs/CurrLib.ini"},
    {"UserSettingsFilename", bfUserData, "/Settings/user settings.znconfig"},
    {"UserFeedback", bfUserData, "/Feedback.txt"},
    {"FontIdSampleJpg", bfProgram, "/System/Data/FISJP.dat"},
}};

// The base folders the settings values move, in the order they are read.
struct TFolderValue {
  TBaseFolder Base;
  const char* Name;
};
// Only bases with a row here can be moved; bfCache and bfInstall have none.
constexpr std::array<TFolderValue, 6> kFolderValues = {{
    {bfProgram, "PfDir"},
    {bfData, "PdDir"},
    {bfFonts, "CFDir"},
    {bfClipArt, "ZCDir"},
    {bfUserData, "AdDir"},
    {bfDocuments, "DocDir"},
}};

// Indexed by TBaseFolder, so the order must follow the enum.
constexpr std::array<const char*, kBaseFolderCount> kCaptions = {
    "Program", "Data", "Fonts", "Clip art", "User data", "Documents", "Cache", "Installation"};

size_t Index(TBaseFolder base) { return static_cast<size_t>(base); }

// Folders the program writes to: they need not exist beforehand.
bool IsWritable(TBaseFolder base) {
  // Decides two things: Load keeps such a folder without looking for it on disk, and EnsureFolder
  // creates it. The other bases must already exist when Load runs.
  return base == bfData || base == bfUserData || base == bfDocuments || base == bfCache;
}

std::string WithoutTrailingSeparators(std::string_view name) {
  while (!name.empty() && name.back() == '/') name.remove_suffix(1);
  return std::string(name);
}

// Base and Relative with exactly the one separator that Relative may start
// with; empty when Base is.
std::string JoinFolder(std::string_view base, std::string_view relative) {
  // Without this, an empty base and "/Fonts" would give a folder at the file-system root.
  if (base.empty()) return {};
  if (relative.empty()) return std::string(base);
  // "/a/b/" with "/Fonts" and "/a/b" with "Fonts" both give "/a/b/Fonts".
  std::string joined = WithoutTrailingSeparators(base);
  if (!relative.starts_with('/')) joined += '/';
  joined += relative;
  return joined;
}

}  // namespace

std::string ExistingFolder(std::string_view name) {
  std::string folder = WithoutTrailingSeparators(name);
  std::error_code ec;
  // The error_code overload answers false instead of throwing when the folder cannot be examined.
  // A name made only of separators is empty by now and counts as no folder.
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return {};
  return folder;
}

std::string JoinExistingFolder(std::string_view base, std::string_view relative) {
  return ExistingFolder(JoinFolder(base, relative));
}

std::string FolderOrDefault(std::string_view defaultFolder, std::string_view candidate) {
  // Only the candidate is checked; the default comes back as it is, even when empty or not on
  // disk.
  std::string folder = ExistingFolder(candidate);
  return folder.empty() ? std::string(defaultFolder) : folder;
}

TSysPaths TSysPaths::Load(const THostFolders& host) {
  // Where each base folder is looked for before the settings move any.
  std::array<std::string, kBaseFolderCount> expected;
  expected[Index(bfInstall)] = JoinFolder(InstallPrefix(host.Executable), "/share/zantrel");
  expected[Index(bfProgram)] = expected[Index(bfInstall)];
  // The checked folder is used for the next two, so without a program folder the fonts and clip
  // art have no expected place either, and their messages name no path.
  const std::string program = ExistingFolder(expected[Index(bfProgram)]);
  expected[Index(bfFonts)] = JoinFolder(program, "/Fonts");
  expected[Index(bfClipArt)] = JoinFolder(program, "/Resources/ZClips");
  expected[Index(bfData)] = JoinFolder(host.DataHome, kProductFolder);
  // Built on the derived data folder before any setting is read: moving "PdDir" later does not
  // take the user data along, just as "PfDir" leaves fonts and clip art where they were.
  expected[Index(bfUserData)] = JoinFolder(expected[Index(bfData)], "/UserData");
  expected[Index(bfDocuments)] = JoinFolder(host.Documents, "/Zantrel Files");
  expected[Index(bfCache)] = JoinFolder(host.CacheHome, kProductFolder);

  TSysPaths paths;
  for (size_t i = 0; i < kBaseFolderCount; ++i) {
    const TBaseFolder base = static_cast<TBaseFolder>(i);
    paths.folders_[i] = IsWritable(base) ? expected[i] : ExistingFolder(expected[i]);
    // Prepared for every base, found or not, because NoteMissingFolders and Resolve pick the text
    // up later, when the expected place is no longer known.
    paths.missing_[i] = std::string(kCaptions[i]) + " folder not found";
    if (!expected[i].empty()) paths.missing_[i] += ": " + expected[i];
  }
  // Settings come first, so that a folder they supply is not reported as missing.
  paths.ApplySettings(host);
  paths.NoteMissingFolders();
  return paths;
}

void TSysPaths::ApplySettings(const THostFolders& host) {
  const std::optional<TSettingsLocation> location = LocateUserKey(host.ConfigHome, kProductSettingsKey);
  if (!location) return;  // no configuration folder: nothing overridden
  try {
    const TSettingsStore store(location->FileName);
    for (const TFolderValue& value : kFolderValues) {
      std::string& folder = folders_[Index(value.Base)];
      // The present folder is the fallback twice: for a value that is not set and for one that
      // names no existing folder. A base that was missing can be filled in here.
      folder = FolderOrDefault(folder, store.ReadString(kPathsSection, value.Name, folder));
    }
  } catch (const ESettingsError& e) {
    problems_.push_back(e.what());  // the folders derived so far stay
  }
}

void TSysPaths::NoteMissingFolders() {
  for (size_t i = 0; i < kBaseFolderCount; ++i) {
    if (!folders_[i].empty()) continue;
    // The installation folder is the program folder unless "PfDir" moved it:
    // one message for both.
    if (i == Index(bfInstall) && folders_[Index(bfProgram)].empty()) continue;
    problems_.push_back(missing_[i]);
  }
}

std::string TSysPaths::EnsureFolder(TBaseFolder base, const std::string& folder, std::string* error) const {
  // Read-only places pass unchecked, so a path below them may name something that is not there.
  if (!IsWritable(base)) return folder;
  std::error_code ec;
  // Creates missing parents too and reports no error when the folder already exists; the test
  // below then confirms that a folder is really there.
  std::filesystem::create_directories(folder, ec);
  if (!ec && std::filesystem::is_directory(folder, ec)) return folder;
  if (error != nullptr)
    *error = "Cannot create folder " + folder + ": " + (ec ? ec.message() : std::string("not a folder"));
  return {};
}

std::string TSysPaths::GetBaseFolder(TBaseFolder base) const {
  const std::string& folder = folders_[Index(base)];
  // An empty name means missing and must not reach EnsureFolder, which would try to create it. The
  // reason for a failure is dropped here.
  return folder.empty() ? folder : EnsureFolder(base, folder, nullptr);
}

std::string TSysPaths::Resolve(int32_t pathID, std::string* error) const {
  if (pathID < 1 || pathID > kSysPathCount) {
    if (error != nullptr) *error = "Unknown system path ID " + std::to_string(pathID);
    return {};
  }
  // IDs start at 1, rows at 0. With the cache base at "/c", ID 4 takes row 3 and gives
  // "/c/AutoBackups/", while ID 42 gives "/c/AutoBackups/ActiveJobs.ini"; both create
  // "/c/AutoBackups", and the file itself is not created.
  const TSysPathEntry& entry = kSysPathTable[static_cast<size_t>(pathID - 1)];
  const std::string& base = folders_[Index(entry.Base)];
  if (base.empty()) {
    if (error != nullptr) *error = missing_[Index(entry.Base)];
    return {};
  }
  const std::string path = JoinFolder(base, entry.Relative);
  // A folder entry ends with a separator; a file entry needs its parent.
  const std::string folder = path.substr(0, path.rfind('/'));
  return EnsureFolder(entry.Base, folder, error).empty() ? std::string() : path;
}

std::string TSysPaths::GetSysPath(int32_t PathID) const { return Resolve(PathID, nullptr); }

std::string TSysPaths::GetSysPathError(int32_t PathID) const {
  std::string error;
  // Resolves the path afresh instead of recalling an earlier failure, so this too may create the
  // folder.
  Resolve(PathID, &error);
  return error;
}

TSysPaths& SysPaths() {
  // Built on the first call. Loading and clearing assign to this same object, so a reference to it
  // stays valid.
  static TSysPaths paths;
  return paths;
}

void LoadSysPaths() { LoadSysPaths(ReadHostFolders()); }

// The whole object is replaced, Product included, so product texts set before loading fall back to
// their defaults.
void LoadSysPaths(const THostFolders& host) { SysPaths() = TSysPaths::Load(host); }

void ClearSysPaths() { SysPaths() = TSysPaths(); }

std::string GetSysPath(int32_t PathID) { return SysPaths().GetSysPath(PathID); }

std::string GetSysPathKey(int32_t PathID) {
  if (PathID < 1 || PathID > kSysPathCount) return "??" + std::to_string(PathID);
  return kSysPathTable[static_cast<size_t>(PathID - 1)].Key;
}

std::string GetGuiFolder() { return kGuiFolder; }

}  // namespace zn
