#pragma once
// TFontSymbolFrame: a character map of the current symbol font in a
// fly-out of the text tools. Moving over a cell shows the character large
// and describes it; a click closes the fly-out and inserts the character
// at the caret of the text in edit, as a command. "Extended Character Set"
// switches the grid from codes 32-143 to 144-255.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "controls/panels/panel_paint_box.h"
#include "controls/panels/panel_services.h"
#include "controls/panels/symbol_grid.h"
#include "controls/panels/tool_bar_frame.h"
#include "controls/panels/side_panel_factory.h"

class QCheckBox;
class QLabel;
class QToolButton;

namespace zn {

class IDynamicServer;
class TStaticEditCtrl;

// The font of the symbols (a font reference) and the text property that
// inserts text at the caret.
inline constexpr int32_t kSymbolFontPropID = 100393;
inline constexpr int32_t kInsertTextPropID = 100394;
inline constexpr int32_t kFontSymbolToolID = 1068;

struct TSymbolFont {
  std::string FaceName;
  // Bit 0 bold, bit 1 italic.
  uint8_t Style = 0;
};

// A font reference resolved in a font server: from 0x2000000 up a font id
// (its catalogue item, else its active item); with bit 0x1000000 a
// catalogue index (low 24 bits); else an active index. Nothing when no
// font is found.
std::optional<TSymbolFont> ResolveFontRef(const IDynamicServer& server, int32_t ref);

// What the panel reads: the current font reference and its font.
struct TFontSymbolSource {
  std::function<int32_t()> CurrentFontRef;
  std::function<std::optional<TSymbolFont>(int32_t ref)> FindFont;
};

class TFontSymbolFrame final : public TToolBarFrame {
 public:
  TFontSymbolFrame(const TSidePanelServices& services, TFontSymbolSource source, ITool* tool);

  // The inherited update, then the font follows the current reference; a
  // new font clears the hot cell and repaints the grid.
  void UpdateControls() override;

  TPanelPaintBox* Grid() const { return grid_; }
  QCheckBox* ExtendedBox() const { return extended_; }
  QLabel* FontLabel() const { return label1_; }
  QLabel* CharLabel() const { return labelFont_; }
  QLabel* InfoLabel() const { return info_; }
  TStaticEditCtrl* FontEdit() const { return fontEdit_; }
  int32_t HotIndex() const { return hotIndex_; }
  int32_t ShownFontRef() const { return shownFontRef_; }
  // The grid font's size for the shown font (the largest character fits a
  // cell); computed when first needed after a font change.
  int32_t GridFontPixelSize();

  void GridMouseMove(int32_t x, int32_t y);
  void GridMouseLeave() { SetHotIndex(-1); }
  // A release at (X, Y) of the grid (any button).
  void GridMouseUp(int32_t x, int32_t y);
  void PaintGrid(QPainter& painter);

 private:
  // True when the current reference differs from the shown one.
  bool SyncFont();
  void SetHotIndex(int32_t index);
  void ShowHotCharacter();
  void DrawCell(QPainter& painter, int32_t index);

  TSidePanelServices services_;
  TFontSymbolSource source_;
  int32_t shownFontRef_ = 0;
  // 0 until computed for the shown font.
  int32_t gridFontSize_ = 0;
  int32_t hotIndex_ = 0;
  QFont gridFont_;
  TStaticEditCtrl* fontEdit_;
  QCheckBox* extended_;
  QToolButton* close_ = nullptr;
  TPanelPaintBox* grid_;
  QLabel* label1_;
  QLabel* labelFont_;
  QLabel* info_;
};

class TznFontSymbolFrameControlFactory final : public TSidePanelFactory {
 public:
  TznFontSymbolFrameControlFactory(TSidePanelServices services, TFontSymbolSource source, IToolUsage* tools = nullptr)
      : TSidePanelFactory(std::move(services), tools), source_(std::move(source)) {}
  TEditCtrlFrame* CreateFrame(ITool* tool) override;

 private:
  TFontSymbolSource source_;
};

}  // namespace zn
