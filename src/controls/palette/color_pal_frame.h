#pragma once
// TColorPalFrame: the palette bar docked beside the documents. From the top:
// the header with the docker toggle, the current fill of the selection with
// the reserve fill and the buttons that copy between them, the wireframe
// and reverse fill toggles, the forty built-in colours (the last row the
// colours next to the current fill), the scrolling box of the current
// palette or the document's colours, the colour library and document
// colour buttons, and the default fill and pen of new objects.
//
// A left (or middle) click on a colour sets the fill of the selected
// objects, a right click their pen colour, each as one property command
// (one undo step). With a document active and nothing selected the clicks
// change the default fill and pen instead and send nothing.
#include <QFrame>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/palette/palette_grid.h"
#include "foundation/commands/tool_interface.h"

class QLabel;
class QToolButton;

namespace zn {

class IColorPalContext;
class TPalPaintBox;

inline constexpr int32_t kColorPalWidth = 65;
inline constexpr uint32_t kColorPalFrameColor = 0xFFE6E6E6;
inline constexpr int32_t kNoFillShown = -1;

// Property ids the bar reads and sets.
inline constexpr int32_t kPalFillRefProp = 10210;
inline constexpr int32_t kPalLineColorProp = 10213;
inline constexpr int32_t kPalWireframeProp = 100335;
inline constexpr int32_t kPalReverseFillProp = 100466;
inline constexpr int32_t kEditFillColorAction = 500109;

class TColorPalFrame final : public QFrame, public TToolControl {
 public:
  // Context (borrowed) must outlive the frame. PickLibraryColour chooses
  // the index of a colour library palette (false when cancelled); without
  // it the library button does nothing.
  explicit TColorPalFrame(IColorPalContext& context, std::function<bool(int32_t& index)> pickLibraryColour = {},
                          QWidget* parent = nullptr);
  ~TColorPalFrame() override;

  // The full refresh after property and state changes.
  void UpdateFrame();
  void LoadPalette();
  void LoadDocumentColors();
  void PaintPalette();
  void PaintSystemPalette();
  void UpdateScrollButtons();
  int32_t PaletteIndexAt(int32_t x, int32_t y) const;
  int32_t SystemIndexAt(int32_t x, int32_t y) const;
  void UpdateFillControls();
  void UpdateRelativeColors(uint32_t base);
  void UpdateReserveFill();
  void CopyFillToReserve();
  void UpdateDefaultSwatches();
  // Display colour and name of FillRef; false without a document colour
  // server or for fills that have no single colour.
  bool GetFillDisplay(int32_t fillRef, uint32_t& color, std::string& name) const;
  // A colour ID of the palette as the active document's own entry.
  int32_t ResolveColorID(int32_t id) const;

  // Clicks and hovers (also what the boxes' mouse events call).
  void PaletteMouseDown(Qt::MouseButton button, int32_t x, int32_t y);
  void SystemMouseDown(Qt::MouseButton button, int32_t x, int32_t y);
  void PaletteMouseMove(int32_t x, int32_t y);
  void SystemMouseMove(int32_t x, int32_t y);
  void ScrollUp();
  void ScrollDown();
  void ReserveFillClicked();
  void ToggleDocumentColors();
  void ToggleWireframe();
  void ToggleReverseFill();
  void CurrentFillClicked();
  void LibraryClicked();
  void DockerClicked();

  // State, for the tool framework and tests.
  int32_t FirstIndex() const { return firstIndex_; }
  const std::string& PaletteTitle() const { return paletteTitle_; }
  bool ShowingDocColors() const { return showingDocColors_; }
  int32_t LastFillRef() const { return lastFillRef_; }
  const std::vector<uint32_t>& Colors() const { return colors_; }
  const std::vector<int32_t>& ColorIDs() const { return colorIDs_; }
  const std::vector<std::string>& ColorNames() const { return colorNames_; }
  const std::array<int32_t, kSystemColorCount>& SystemCodes() const { return systemCodes_; }
  int32_t ReserveShown() const { return reserveShown_; }

  TPalPaintBox* PaletteBox() const { return pbPal_; }
  TPalPaintBox* SystemBox() const { return pbSPal_; }
  TPalPaintBox* FillPreview() const { return pbFno_; }
  TPalPaintBox* ReservePreview() const { return pbFillBuff_; }
  QToolButton* UpButton() const { return dUp_; }
  QToolButton* DownButton() const { return dDown_; }
  QToolButton* CopyToReserveButton() const { return dCopy2fb_; }
  QToolButton* WireframeButton() const { return dWireFrame_; }
  QToolButton* ReverseFillButton() const { return dReverseFill_; }
  QToolButton* LibraryButton() const { return libraryBtn_; }
  QToolButton* DocColorsButton() const { return docColorsBtn_; }
  QWidget* DefaultFillSwatch() const { return shapeDefFill_; }
  QWidget* DefaultPenSwatch() const { return shapeDefPen_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void BuildControls();
  void Arrange();
  void ClearLists();
  void RepaintPalette();
  void ColorClicked(Qt::MouseButton button, int32_t value, bool fromPalette);
  void DrawFillSwatch(TPalPaintBox& box, int32_t fillRef);
  void UpdateDockerImages();
  bool DockerHidden() const;
  void ShowSwatch(QWidget* swatch, bool shown, uint32_t color, const std::string& hint);

  IColorPalContext& context_;
  std::function<bool(int32_t& index)> pickLibraryColour_;
  int32_t firstIndex_ = 0;
  std::string paletteTitle_;
  bool showingDocColors_ = false;
  int32_t changeCount_ = -1;
  std::vector<uint32_t> colors_;
  std::vector<int32_t> colorIDs_;
  std::vector<std::string> colorNames_;
  int32_t lastFillRef_ = -2;
  int32_t reserveShown_ = 0;
  std::array<int32_t, kSystemColorCount> systemCodes_;

  QWidget* header_ = nullptr;
  QLabel* imClose_ = nullptr;
  QLabel* imOpen_ = nullptr;
  QLabel* displayLabel_ = nullptr;
  QLabel* fillLabel_ = nullptr;
  QFrame* topLine_ = nullptr;
  QFrame* bottomLine_ = nullptr;
  TPalPaintBox* pbFno_ = nullptr;
  QToolButton* dCopy2fb_ = nullptr;
  TPalPaintBox* pbFillBuff_ = nullptr;
  QToolButton* dWireFrame_ = nullptr;
  QToolButton* dReverseFill_ = nullptr;
  TPalPaintBox* pbSPal_ = nullptr;
  QToolButton* dUp_ = nullptr;
  TPalPaintBox* pbPal_ = nullptr;
  QToolButton* dDown_ = nullptr;
  QToolButton* libraryBtn_ = nullptr;
  QToolButton* docColorsBtn_ = nullptr;
  QLabel* fillIcon_ = nullptr;
  QLabel* penIcon_ = nullptr;
  QWidget* shapeDefFill_ = nullptr;
  QWidget* shapeDefPen_ = nullptr;
};

}  // namespace zn
