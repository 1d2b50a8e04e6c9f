#pragma once
// The edits of the colour library dialog on the library in memory: new and
// deleted palettes, new, deleted, updated, moved and copied colours, and
// renamed palettes. Every edit marks the library modified; reaching disk is
// the save's business. Indexes out of range change nothing.
#include <cstdint>
#include <string>

#include "resources/colour/colour_types.h"

namespace zn {

class TColorLib;
class TUniColorPalette;
class TuniColorObj;

// What the details page shows of a colour: its name and code, and the
// vendor and palette it came from (its own palette's when it has no origin).
struct TColourDetails {
  std::u16string Name;
  std::u16string Code;
  std::u16string Vendor;
  std::u16string PaletteName;
};
TColourDetails DetailsOf(const TUniColorPalette& palette, const TuniColorObj& colour);

class TColourLibraryEditor {
 public:
  explicit TColourLibraryEditor(TColorLib& lib) : lib_(lib) {}

  bool Modified() const { return modified_; }

  // A custom palette of that name (nothing for an empty one), sorted into
  // the library, which keeps its current palette; the new palette's index.
  int32_t NewPalette(const std::u16string& name);
  // Removes the palette; the one after it (else the one before) becomes
  // current.
  bool DeletePalette(int32_t index);
  bool RenamePalette(int32_t index, const std::u16string& name);

  // Appends "Color " + (count + 1) of Color; its index, -1 without palette.
  int32_t NewColour(int32_t palette, const TUniColorRec& color);
  bool DeleteColour(int32_t palette, int32_t colour);
  // Name, code and origin (empty when vendor and palette are the palette's
  // own) and the colour value.
  bool UpdateColour(int32_t palette, int32_t colour, const TColourDetails& details, const TUniColorRec& color);
  // Moves a colour within its palette to index To.
  bool MoveColour(int32_t palette, int32_t from, int32_t to);
  // Appends a copy to another palette; a colour without origin takes its
  // source palette's vendor and name as origin.
  bool CopyColour(int32_t fromPalette, int32_t colour, int32_t toPalette);

 private:
  TuniColorObj* Colour(int32_t palette, int32_t colour) const;

  TColorLib& lib_;
  bool modified_ = false;
};

// Reads a library file into Lib. A file that is missing, holds no palette
// or has bytes no palette accounts for is refused with a message, and Lib
// is left as it was.
bool ReadLibraryFile(const std::string& fileName, TColorLib& lib, std::string& message);
// The same for the bytes of a file; Name goes into the message.
bool ReadLibraryBytes(const std::string& bytes, const std::string& name, TColorLib& lib, std::string& message);
// The name "Save" writes to, or empty when it must ask (the default library
// is never overwritten); and the name "Save As" proposes.
std::string SaveTarget(const std::string& current, const std::string& defaultLibrary);
std::string ProposedSaveName(const std::string& current, const std::string& defaultLibrary);

}  // namespace zn
