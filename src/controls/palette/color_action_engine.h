#pragma once
// TUniColorActionEngine: the actions through which the user picks a colour
// for a colour-valued property (the fill and outline of the selection, the
// colours of effects, image objects, 3-D logos and the dimension tool) and
// turns the gradient of the fill being edited. An accepted value goes out as
// an ordinary property command; the engine changes no object itself and
// opens no undo step. The dialogs come in as hooks, so that an action whose
// dialog the program lacks is simply not offered.
//
// The one engine also serves the palette bar and the page set-up directly
// (EditRGBColor, PickLibraryColor); the shell context holds it for them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/engines/action_engine.h"

namespace zn {

class IColorPalContext;
class IUniColorServer;
class TGlobalGradientServer;
class TGradRange;

struct TColorDialogs {
  // The RGB colour dialog on Color ($RRGGBB); true with the accepted colour.
  std::function<bool(uint32_t& color)> EditRgb;
  // The colour library: a palette of Server's library chosen in place of
  // PaletteIndex; true when the user accepted a palette.
  std::function<bool(IUniColorServer& server, int32_t& paletteIndex)> PickPalette;
  // The dialog for document colours on the colour at ColorIndex of the
  // server's active colours (-1: a new one); true with the accepted
  // colour's active index and the palette index, which it may change.
  std::function<bool(IUniColorServer& server, int32_t& paletteIndex, int32_t& colorIndex)> EditColor;
  // The gradient editor on Gradient (which it may replace), opened on its
  // library page when LibraryPage; true when the user accepted.
  std::function<bool(TRef<TGradRange>& gradient, bool libraryPage)> EditGradient;
  // The texture library on Selection (a catalogue index with
  // kChoiceRefFlag, an active index without, or -1); true with the chosen
  // entry.
  std::function<bool(int32_t& selection)> PickTexture;
  // The open dialog of image files; the chosen file, empty when cancelled.
  std::function<std::string()> SelectImageFile;
  // Called before each of these opens: the main form's fly-outs close.
  std::function<void()> BeforeDialog;
};

// Action ids.
enum : int32_t {
  kActPaletteFill = 500108,
  kActRgbDimension1 = 500352,
  kActRgbDimension2 = 500353,
  kActRgbDimension3 = 500354,
  kActRgbFill = 500109,
  kActRgbFillTwin = 500119,
  kActRgbLine = 500113,
  kActRgbSoftShadow = 500110,
  kActRgbEffect1 = 500111,
  kActRgbEffect2 = 500112,
  kActRgbLogo = 500278,
  kActRgbImage1 = 500114,
  kActRgbImage2 = 500115,
  kActRgbImage3 = 500116,
  kActGradientFill = 500117,
  kActGradientFillTwin = 500121,
  kActTextureFill = 500274,
  kActTextureFillTwin = 500122,
  kActTurnGradient = 500340,
  kActResetGradient = 500341,
  kActTextureFileFill = 500275,
  kActTextureFileTint1 = 500319,
  kActTextureFileTint2 = 500320,
};
inline constexpr int32_t kGradientAngleProp = 100125;

class TUniColorActionEngine final : public TActionEngine {
 public:
  // Becomes the global colour engine. Context (borrowed) outlives it.
  TUniColorActionEngine(IColorPalContext& context, TColorDialogs dialogs);

  // The dimension tool's colours always; the others while the active
  // document has a selection. Flags other than 0 replace present actions.
  void PublishActions(TDataList& list, int32_t flags) override;
  std::vector<int32_t> ActionIDs() const override;

  // The RGB colour dialog on the property's current value; an accepted
  // colour is submitted (also when unchanged).
  void EditPropertyColor(int32_t propertyID);
  // Turns the edited gradient by a quarter, or back to 0; nothing while its
  // angle is not published.
  void TurnGradient();
  void ResetGradient();

  // The RGB colour dialog on Fill; on success Fill is $10000000 or RGB.
  bool EditRGBColor(int32_t& fill);
  // The dialog for document colours on the fill (500108 and its twins): a
  // palette changed in it is submitted to the colour oracle, another
  // document colour as the fill (its place in the document's colours).
  void EditFillColor();
  // The gradient editor on the fill's gradient (500117, 500121): an
  // accepted gradient joins the document's gradients and, when it is
  // another one, becomes the fill.
  void EditFillGradient();
  // The gradient editor on Fill; on success Fill is $40000000 or the new
  // gradient's active index.
  bool EditGradient(int32_t& fill);
  // The texture library on the fill's texture (500274, 500122): a chosen
  // catalogue texture joins the document's textures and becomes the fill.
  void PickFillTexture();
  // The colour library; on success PaletteIndex is the chosen palette,
  // which differs from the one given.
  bool PickLibraryColor(int32_t& paletteIndex);
  // The dialog for document colours on Fill (a fill whose top byte is above
  // 15 counts as none); on success Fill is the chosen colour's active index.
  // A palette changed in the dialog is not submitted.
  bool PickPaletteColor(int32_t& fill);
  // A texture from the user's image file (500275, 500319, 500320): the file
  // is loaded, joins the document's textures (an equal catalogue texture is
  // taken instead) and becomes the value of PropertyID. True when it did.
  bool AddTextureFromFile(int32_t propertyID);
  // The colour library on the colour server's current palette; a palette
  // chosen there becomes the current one and the properties are
  // republished.
  void ChooseLibraryPalette();

 protected:
  ~TUniColorActionEngine() override;

 private:
  class TAction;
  bool DialogColor(int32_t value, uint32_t& color);
  // Edits the active gradient at Index (0 for a negative one; blue to
  // black when the document has none) and activates the accepted one; its
  // active index, or -1.
  int32_t EditGradientAt(TGlobalGradientServer& server, int32_t index, bool libraryPage);

  IColorPalContext& context_;
  TColorDialogs dialogs_;
  std::vector<std::unique_ptr<TAction>> always_;
  std::vector<std::unique_ptr<TAction>> withSelection_;
};

}  // namespace zn
