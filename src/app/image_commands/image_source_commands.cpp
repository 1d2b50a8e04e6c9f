/*
 * Brings pictures in from files, the clipboard or a scanner. Pictures loaded for placing go
 * through PlaceImage, which wraps them in an image object and starts the paste mode with it
 * instead of inserting it directly. Filter imports leave the loading to the import registry, and
 * vectorizing a file inserts only the traced result, as an undo step. The scanner picked by one
 * command is remembered in a small state shared with the scan command.
 */
#include "app/image_commands/image_source_commands.h"

#include <QString>
#include <filesystem>
#include <memory>

#include "app/api/edit_ids.h"
#include "app/app_dialogs.h"
#include "app/app_state.h"
#include "app/clipboard/clipboard_commands.h"
#include "app/clipboard/global_clipboard.h"
#include "app/doc_editor/doc_editor.h"
#include "app/image_commands/image_edit_commands.h"
#include "app/image_commands/vectorize_dialog.h"
#include "document/undo/undo_builders.h"
#include "foundation/resources/sys_paths.h"
#include "foundation/undo/debug_log.h"
#include "import/bitmap/image_import_filter.h"
#include "import/filters/import_filter_reg.h"
#include "import/filters/standard_filters.h"
#include "images/zn_image_shape.h"

namespace zn {
namespace {

// The system path of the clip-art folders.
constexpr int32_t kClipArtPathID = 12;

// The scanner chosen with "Select Scanner" for this editor's session; -1
// until the user chooses.
struct TScannerChoice {
  // An index into the scanner list as it was when the user chose, not a name, so it can point
  // elsewhere once the list changes.
  int32_t Selected = -1;
};

bool ContainsWia(const std::string& name) {
  // The name is put in upper case first, so "Wia" and "wia" match as well.
  return QString::fromStdString(name).toUpper().contains(QStringLiteral("WIA"));
}

// An empty name from SelectFile ends the command. Unlike ImportImageFile, this hands the name back
// to the registry with the filter id and never loads the picture itself.
void ImportThroughFilter(TDocEditor& e, int32_t filterID, const std::string& folder) {
  TImportFilterReg* imports = e.Services().Imports;
  if (!imports || !e.State().GetActiveDocument()) return;
  const std::string name = imports->SelectFile(filterID, folder);
  if (!name.empty()) imports->ImportFileName(name, filterID);
}

void ImportImageFile(TDocEditor& e) {
  TImportFilterReg* imports = e.Services().Imports;
  if (!imports || !e.State().GetActiveDocument()) return;
  const std::string name = imports->SelectFile(kImageFilterID, {});
  if (name.empty() || !std::filesystem::exists(name)) return;
  TLoadedImage loaded;
  if (TRawImageLoader::LoadFromFile(name, loaded)) PlaceImage(e.State(), loaded);
}

void PasteImage(TDocEditor& e) {
  if (!e.State().GetActiveDocument()) return;
  TLoadedImage loaded;
  ISystemClipboard* clipboard = e.Services().SystemClipboard;
  // A missing clipboard service and a clipboard without a usable picture lead to the same message.
  if (!clipboard || !LoadClipboardPicture(*clipboard, loaded)) {
    ShowMessage(e.State().Dialogs, kNoImageOnClipboard, TMsgKind::Information);
    return;
  }
  PlaceImage(e.State(), loaded);
}

void SelectScanner(TDocEditor& e, TScannerChoice& choice) {
  const std::vector<std::string> names = TRawImageLoader::ListScanners();
  if (names.empty()) {
    ShowMessage(e.State().Dialogs, kNoScannersDetected, TMsgKind::Warning);
    return;
  }
  IImageDialogs* dialogs = e.Services().ImageDialogs;
  if (!dialogs) return;
  CloseFlyouts(e.State().Dialogs);
  // A remembered index that no longer fits falls back to the first entry: with 3 remembered and
  // two scanners listed, 0 is preselected.
  const int32_t preselected = choice.Selected >= 0 && choice.Selected < int32_t(names.size()) ? choice.Selected : 0;
  // Cancelling leaves the earlier choice alone, while an accepted dialog with nothing chosen
  // stores -1 and so returns ScanImage to its automatic pick.
  if (const std::optional<int32_t> chosen = dialogs->SelectScanner(names, preselected)) choice.Selected = *chosen;
}

void ScanImage(TDocEditor& e, const TScannerChoice& choice) {
  if (!e.State().GetActiveDocument()) return;
  int32_t index = choice.Selected;
  // Scanners are listed only when none was chosen; a remembered index goes straight to the scan.
  // ScannerToUse then gives -1 only for an empty list.
  if (index < 0) {
    index = ScannerToUse(-1, TRawImageLoader::ListScanners());
    if (index < 0) {
      ShowMessage(e.State().Dialogs, kNoScannersDetected, TMsgKind::Warning);
      return;
    }
  }
  TLoadedImage loaded;
  // A scan that fails (a device gone, a cancelled page) ends quietly.
  if (!TRawImageLoader::AcquireFromScanner(index, loaded)) {
    DebugLog("ED", "Scan failed: " + loaded.Error);
    return;
  }
  PlaceImage(e.State(), loaded);
}

void VectorizeImageFile(TDocEditor& e) {
  // The reference is held for the whole function, because parent is a plain pointer into the same
  // object and is used again after the dialogs.
  const TRef<IznLinkObj> layer = e.State().GetActiveLayer() ? e.State().GetActiveLayer()->GetLayerLink() : nullptr;
  auto* parent = dynamic_cast<TZnLink*>(layer.get());
  TImportFilterReg* imports = e.Services().Imports;
  IVectorizeDialog* dialog = e.Services().Vectorizer;
  if (!parent || !imports || !dialog) return;
  // Passed to the insert step at the end: a layer with four children gives 4, the place behind the
  // last.
  const int32_t count = parent->GetChildCount();
  const std::string name = imports->SelectFile(kImageFilterID, {});
  if (name.empty() || !std::filesystem::exists(name)) return;
  TLoadedImage loaded;
  if (!TRawImageLoader::LoadFromFile(name, loaded)) return;
  // The picture only lends its pixels to the dialog; it never enters the
  // document.
  const TRef<TznImageShape> image = NewImageObject(loaded, {0, 0}, kPlacedPixelSize);
  CloseFlyouts(e.State().Dialogs);
  std::optional<TVectorizeOutcome> outcome = dialog->Execute(*image, {});
  // Two different cases end here: the dialog was cancelled, or it was accepted without a traced
  // result.
  if (!outcome || !outcome->Result) return;
  DebugLog("ED", kVectorizedImageCaption);
  e.ExecuteUndo(MakeInsertLinkUndo(outcome->Result.get(), parent, false, kVectorizedImageCaption, count));
}

}  // namespace

std::string PlacedPictureCaption(const TRawImageData& image) {
  return PlacedImageCaption(image.GetSourceName(), image.GetWidth(), image.GetHeight());
}

// Returns false before touching the paste list when there is no picture or no active page.
// Otherwise the list is filled before the mode changes, so the paste mode finds the new object
// when it starts. No undo step is made here.
bool PlaceImage(TAppState& state, const TLoadedImage& loaded) {
  if (!loaded.Image || !state.GetActivePage()) return false;
  const TRef<TznImageShape> image = NewImageObject(loaded, {0, 0}, kPlacedPixelSize);
  state.ClearPasteList();
  state.SetPasteList({TRef<IInterface>(static_cast<TZnLink*>(image.get()))}, PlacedPictureCaption(*loaded.Image));
  state.SetEditModeByID(kModePaste);
  return true;
}

bool LoadClipboardPicture(ISystemClipboard& clipboard, TLoadedImage& loaded) {
  // The types are tried in table order, and one that is absent, too large or unreadable only moves
  // on to the next. The size is checked before decoding, so oversized data never reaches the
  // loader.
  for (const char* type : kClipboardPictureTypes) {
    if (!clipboard.HasData(type)) continue;
    const std::optional<std::vector<uint8_t>> bytes = clipboard.GetData(type);
    if (bytes && bytes->size() <= kMaxBundleBytes && TRawImageLoader::LoadFromClipboard(type, *bytes, loaded))
      return true;
  }
  // A failed attempt may have left something in the result, so it is reset before the error is
  // set.
  loaded = TLoadedImage{};
  loaded.Error = kNoImageOnClipboard;
  return false;
}

// An empty list gives -1 even when a scanner was chosen. Without a choice, the names "Flatbed" and
// "Wia Feeder" give 1, and a list with no such name gives 0.
int32_t ScannerToUse(int32_t chosen, const std::vector<std::string>& names) {
  if (names.empty()) return -1;
  if (chosen >= 0) return chosen;
  for (size_t i = 0; i < names.size(); ++i)
    if (ContainsWia(names[i])) return static_cast<int32_t>(i);
  return 0;
}

void RegisterImageSourceCommands(TDocEditor& editor) {
  // Both scanner actions hold this one object, so it lives as long as either binding, and each
  // registered editor gets its own.
  auto choice = std::make_shared<TScannerChoice>();
  editor.Actions().Bind(kActImportImage, ImportImageFile);
  editor.Actions().Bind(kActPasteImage, PasteImage);
  editor.Actions().Bind(kActSelectScanner, [choice](TDocEditor& e) { SelectScanner(e, *choice); });
  editor.Actions().Bind(kActScanImage, [choice](TDocEditor& e) { ScanImage(e, *choice); });
  editor.Actions().Bind(kActVectorizeImageFile, VectorizeImageFile);
  editor.Actions().Bind(kActImportBitmapFile, [](TDocEditor& e) { ImportThroughFilter(e, kImageFilterID, {}); });
  editor.Actions().Bind(kActImportClipArt, [](TDocEditor& e) { ImportThroughFilter(e, kClipArtFilterID, {}); });
  editor.Actions().Bind(kActImportCorporateArt, [](TDocEditor& e) {
    // The folder name is appended as it stands, so the system path has to end in a separator.
    ImportThroughFilter(e, kClipArtFilterID, GetSysPath(kClipArtPathID) + "Corporate/");
  });
  editor.Actions().Bind(kActImportRoadSigns, [](TDocEditor& e) {
    ImportThroughFilter(e, kClipArtFilterID, GetSysPath(kClipArtPathID) + "RoadSigns/");
  });
  editor.Actions().Bind(kActImportLogo, [](TDocEditor& e) { ImportThroughFilter(e, kLogoFilterID, {}); });
}

}  // namespace zn
