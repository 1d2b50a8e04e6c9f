/*
 * Edits change the TColorLib passed to the constructor directly, addressing palettes and colours
 * by index. Each edit checks its indexes first and raises modified_ only on the path that goes
 * through with the change. A colour's Name packs its name, code and origin into one string, so
 * showing, updating and copying a colour all split or rebuild that string. The free functions at
 * the end serve files: reading goes through a trial library before the real one is loaded, and
 * SaveTarget decides whether a save may reuse the current file name.
 */
#include "controls/colour/colour_library_editor.h"

#include <filesystem>

#include "platform/file_bytes.h"
#include "resources/colour/colour_library.h"
#include "resources/colour/colour_library_choice.h"
#include "resources/colour/colour_name_paths.h"

namespace zn {

// The origin part of the stored name wins; only when it does not split into vendor and palette do
// the palette's own names stand in.
TColourDetails DetailsOf(const TUniColorPalette& palette, const TuniColorObj& colour) {
  TColourDetails details;
  std::u16string origin;
  SplitPalettePath(colour.Name, details.Name, details.Code, origin);
  if (!SplitVendorPath(origin, details.Vendor, details.PaletteName)) {
    details.Vendor = palette.Vendor;
    details.PaletteName = palette.PaletteName;
  }
  return details;
}

// The edits take a null result as "no such colour", whether the palette or the colour index was
// bad.
TuniColorObj* TColourLibraryEditor::Colour(int32_t palette, int32_t colour) const {
  const TUniColorPalette* p = lib_.GetPalette(palette);
  return p ? p->GetColor(colour) : nullptr;
}

int32_t TColourLibraryEditor::NewPalette(const std::u16string& name) {
  if (name.empty()) return -1;
  // Held by pointer because sorting shifts indexes. If the current palette is at 2 and the new one
  // sorts in at 0, the current one has to be found again at 3, which its ID gives after
  // NumberPalettes.
  TUniColorPalette* current = lib_.GetCurrentPalette();
  auto palette = MakeRef<TUniColorPalette>();
  palette->Header.Group = kGroupCustom;
  palette->Header.UserFlag = 1;
  palette->PaletteName = name;
  lib_.AddPalette(palette.get());
  lib_.SortPalettes();
  lib_.NumberPalettes();
  if (current) lib_.CurrentIndex = current->GetID();
  modified_ = true;
  return palette->GetID();
}

bool TColourLibraryEditor::DeletePalette(int32_t index) {
  if (!lib_.GetPalette(index)) return false;
  // Extract hands over the reference the list held, so it is released here.
  lib_.Palettes.Extract(index)->_Release();
  lib_.NumberPalettes();
  const int32_t count = lib_.GetPaletteCount();
  // The palette after the deleted one has moved into its index. Of 4 palettes, deleting 1 keeps 1
  // current, while deleting 3 leaves a count of 3 and makes 2 current. An emptied library gets -1.
  lib_.CurrentIndex = count == 0 ? -1 : std::min(index, count - 1);
  modified_ = true;
  return true;
}

bool TColourLibraryEditor::RenamePalette(int32_t index, const std::u16string& name) {
  TUniColorPalette* palette = lib_.GetPalette(index);
  if (!palette || name.empty()) return false;
  palette->PaletteName = name;
  modified_ = true;
  return true;
}

int32_t TColourLibraryEditor::NewColour(int32_t palette, const TUniColorRec& color) {
  TUniColorPalette* p = lib_.GetPalette(palette);
  if (!p) return -1;
  // With 3 colours in the palette the new one is "Color 4" at index 3. The text is plain ASCII, so
  // widening it char by char gives valid UTF-16.
  const std::string name = "Color " + std::to_string(p->GetCount() + 1);
  p->AddColor(MakeRef<TuniColorObj>(color, std::u16string(name.begin(), name.end())).get());
  modified_ = true;
  return p->GetCount() - 1;
}

bool TColourLibraryEditor::DeleteColour(int32_t palette, int32_t colour) {
  if (!Colour(palette, colour)) return false;
  lib_.GetPalette(palette)->Colors.Extract(colour)->_Release();
  modified_ = true;
  return true;
}

bool TColourLibraryEditor::UpdateColour(int32_t palette, int32_t colour, const TColourDetails& details,
                                        const TUniColorRec& color) {
  TuniColorObj* item = Colour(palette, colour);
  if (!item) return false;
  const TUniColorPalette& p = *lib_.GetPalette(palette);
  // Origin stays empty while the details match the palette's own names. DetailsOf then reads them
  // from the palette, so such a colour follows a later RenamePalette.
  std::u16string origin;
  if (details.Vendor != p.Vendor || details.PaletteName != p.PaletteName)
    MakeVendorPath(details.Vendor, details.PaletteName, origin);
  MakePalettePath(details.Name, details.Code, origin, item->Name);
  item->Color = color;
  modified_ = true;
  return true;
}

bool TColourLibraryEditor::MoveColour(int32_t palette, int32_t from, int32_t to) {
  TUniColorPalette* p = lib_.GetPalette(palette);
  if (!p || !p->GetColor(from) || to < 0 || to >= p->GetCount()) return false;
  // Counts as success but does not mark the library modified.
  if (from == to) return true;
  // The target index applies to the list after removal: moving 0 to 2 in A B C D leaves B C D,
  // then gives B C A D. The list's reference travels with the pointer, so nothing is released.
  TuniColorObj* item = p->Colors.Extract(from);
  p->Colors.Insert(to, item);
  modified_ = true;
  return true;
}

bool TColourLibraryEditor::CopyColour(int32_t fromPalette, int32_t colour, int32_t toPalette) {
  const TuniColorObj* item = Colour(fromPalette, colour);
  TUniColorPalette* target = lib_.GetPalette(toPalette);
  if (!item || !target || fromPalette == toPalette) return false;
  const TUniColorPalette& source = *lib_.GetPalette(fromPalette);
  std::u16string name, code, origin;
  SplitPalettePath(item->Name, name, code, origin);
  // An existing origin is kept, so a copy of a copy still names the palette the colour first came
  // from.
  if (origin.empty()) MakeVendorPath(source.Vendor, source.PaletteName, origin);
  std::u16string path;
  MakePalettePath(name, code, origin, path);
  target->AddColor(MakeRef<TuniColorObj>(item->Color, path).get());
  modified_ = true;
  return true;
}

bool ReadLibraryFile(const std::string& fileName, TColorLib& lib, std::string& message) {
  std::string bytes;
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error) || !ReadFileBytes(fileName, bytes)) {
    message = "The color library \"" + fileName + "\" cannot be read.";
    return false;
  }
  return ReadLibraryBytes(bytes, fileName, lib, message);
}

bool ReadLibraryBytes(const std::string& bytes, const std::string& name, TColorLib& lib, std::string& message) {
  // Checks run on a separate library, so a refused file leaves the caller's untouched.
  const TRef<TColorLib> trial = MakeRef<TColorLib>();
  trial->LoadFromBytes(bytes);
  if (trial->GetPaletteCount() == 0) {
    message = "\"" + name + "\" is not a color library.";
    return false;
  }
  // Writing the palettes read gives back as many bytes as they took: fewer
  // than the file holds means a damaged palette was left out.
  if (trial->SaveToBytes().size() != bytes.size()) {
    message = "The color library \"" + name + "\" is damaged: only " + std::to_string(trial->GetPaletteCount()) +
              " palettes could be read.";
    return false;
  }
  lib.LoadFromBytes(bytes);
  return true;
}

std::string SaveTarget(const std::string& current, const std::string& defaultLibrary) {
  if (current.empty()) return {};
  std::error_code error;
  // The name comparison works even when no such file exists. The second test catches the same file
  // under another path; if it fails with an error it yields false, and the current name is used.
  if (current == defaultLibrary || std::filesystem::equivalent(current, defaultLibrary, error)) return {};
  return current;
}

std::string ProposedSaveName(const std::string& current, const std::string& defaultLibrary) {
  if (!SaveTarget(current, defaultLibrary).empty()) return current;
  return (std::filesystem::path(defaultLibrary).parent_path() / kCustomColorLibName).string();
}

}  // namespace zn
