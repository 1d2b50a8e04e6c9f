/*
 * Draws the characters of the current font in a grid and turns a mouse release over a cell into a
 * command that inserts the character. Both UpdateControls and PaintGrid go through SyncFont, which
 * compares the source's font reference with the shown one and drops the cached glyph size when
 * they differ. The mouse handlers, the labels and the painting share one hot index. The check box
 * is read whenever an index is turned into a character code, so no stored code has to be converted
 * when it is toggled.
 */
#include "controls/panels/font_symbol_frame.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "controls/core/static_edit_ctrl.h"
#include "controls/panels/flyout_parts.h"
#include "controls/themed/pickers/item_highlight.h"
#include "foundation/data/data_values.h"
#include "foundation/resources/dynamic_server.h"
#include "text/stored_font.h"

namespace zn {
namespace {

constexpr int32_t kFontIdBase = 0x2000000;
constexpr int32_t kChoiceIndexBit = 0x1000000;
constexpr int32_t kSymbolGridLeft = 8;
constexpr int32_t kGridTop = 40;
constexpr int32_t kMeasureSize = 100;
constexpr char kCurrentFontCaption[] = "Current Font: ";

// Gives nothing when the item is null, of another type or without a font object; dynamic_cast
// passes null through, so callers hand over what the server returns without testing it.
std::optional<TSymbolFont> FontOfItem(const TStorageItem* item) {
  const auto* stored = dynamic_cast<const TStoredFont*>(item);
  if (!stored || !stored->FontObj) return std::nullopt;
  return TSymbolFont{stored->FontObj->GetFaceName(), stored->FontObj->GetStyle()};
}

// setPixelSize does not accept sizes below 1, hence the clamp. Style 3 gives bold italic.
QFont FaceFont(const TSymbolFont& font, int32_t pixelSize) {
  QFont result(QString::fromStdString(font.FaceName));
  result.setPixelSize(std::max(1, pixelSize));
  result.setBold((font.Style & 1) != 0);
  result.setItalic((font.Style & 2) != 0);
  return result;
}

QString CharacterOf(int32_t code) {
  const std::u16string text = SymbolCharacter(code);
  return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

}  // namespace

std::optional<TSymbolFont> ResolveFontRef(const IDynamicServer& server, int32_t ref) {
  // Ids must be sorted out first: 0x3000000, for one, also has the catalogue bit set and would be
  // taken for an index further down.
  if (ref >= kFontIdBase) {
    // The catalogue wins: once it knows the id, the active items are not tried, even if its item
    // turns out to hold no font.
    if (const int32_t choice = server.IndexOfChoiceID(ref); choice >= 0) return FontOfItem(server.GetChoiceItem(choice));
    if (const int32_t active = server.IndexOfActiveID(ref); active >= 0) return FontOfItem(server.GetActiveItem(active));
    return std::nullopt;
  }
  if (ref < 0) return std::nullopt;
  // The mask keeps the low 24 bits: 0x1000005 becomes 5 and, with the bit set, means catalogue
  // item 5, while a plain 5 means active item 5.
  const int32_t index = ref & (kChoiceIndexBit - 1);
  if ((ref & kChoiceIndexBit) != 0)
    return index < server.GetChoiceCount() ? FontOfItem(server.GetChoiceItem(index)) : std::nullopt;
  return index < server.GetActiveCount() ? FontOfItem(server.GetActiveItem(index)) : std::nullopt;
}

TFontSymbolFrame::TFontSymbolFrame(const TSidePanelServices& services, TFontSymbolSource source, ITool* tool)
    : TToolBarFrame(services.Host, tool),
      services_(services),
      source_(std::move(source)),
      fontEdit_(new TStaticEditCtrl(services.Controls, this)),
      extended_(new QCheckBox(QStringLiteral("Extended Character Set"), this)),
      grid_(new TPanelPaintBox(this)),
      label1_(new QLabel(this)),
      labelFont_(new QLabel(this)),
      info_(new QLabel(this)) {
  setFont(QFont(QStringLiteral("Trebuchet MS"), 8));
  resize(576, 396);
  fontEdit_->setGeometry(8, 1, 265, 27);
  fontEdit_->SetMargin(15);
  fontEdit_->SetIconGap(4);
  fontEdit_->SetDefWidth(250);
  fontEdit_->OwnerID = 0;
  fontEdit_->PropertyID = kSymbolFontPropID;
  extended_->move(296, 8);
  extended_->adjustSize();
  close_ = AddCloseButton(this, QRect(544, 8, 23, 22), [this] { services_.CancelFlyouts(); });
  AddBevel(this, QRect(6, 38, 565, 325), false);
  grid_->setGeometry(kSymbolGridLeft, kGridTop, 561, 321);
  WireGridBox(*grid_, this);
  AddBevel(this, QRect(6, 369, 563, 19), true);
  label1_->setGeometry(17, 372, 280, 14);
  labelFont_->setGeometry(304, 372, 37, 14);
  info_->setGeometry(352, 372, 210, 14);
  // A repaint is enough, since DrawCell asks the box for its state. The empty qOverload picks the
  // update() without arguments among QWidget's overloads.
  QObject::connect(extended_, &QCheckBox::toggled, grid_, qOverload<>(&QWidget::update));
}

bool TFontSymbolFrame::SyncFont() {
  const int32_t ref = source_.CurrentFontRef ? source_.CurrentFontRef() : 0;
  if (ref == shownFontRef_) return false;
  // Size and caption belong to the old font and go before the lookup. shownFontRef_ moves on only
  // after a successful lookup, so a reference that yields no font is looked up again at the next
  // call.
  gridFontSize_ = 0;
  label1_->clear();
  const std::optional<TSymbolFont> font = source_.FindFont ? source_.FindFont(ref) : std::nullopt;
  // Without a font the grid keeps the previous one and the change still
  // counts, so the hot cell goes.
  if (!font) return true;
  shownFontRef_ = ref;
  gridFont_ = FaceFont(*font, kMeasureSize);
  QFont small = FaceFont(*font, labelFont_->height());
  labelFont_->setFont(small);
  labelFont_->clear();
  label1_->setText(QString::fromLatin1(kCurrentFontCaption) + QString::fromStdString(font->FaceName));
  return true;
}

// Text extents grow roughly in proportion to the font size, so one measurement at kMeasureSize
// gives the scale. With a cell of 40 pixels, say, and a largest extent of 125, the result is 40 /
// 125 * 100 = 32. Codes up to 255 are measured whichever set is shown, so switching sets keeps the
// size.
int32_t TFontSymbolFrame::GridFontPixelSize() {
  if (gridFontSize_ > 0) return gridFontSize_;
  QFont measured = gridFont_;
  measured.setPixelSize(kMeasureSize);
  const QFontMetrics metrics(measured);
  int32_t width = 1;
  const int32_t height = std::max(1, metrics.height());
  for (int32_t code = kFirstSymbolCode; code <= 255; ++code)
    width = std::max(width, int32_t(metrics.horizontalAdvance(CharacterOf(code))));
  const double scale = double(kSymbolGrid.CellSize) / std::max(width, height);
  gridFontSize_ = std::max(1, int32_t(std::lround(scale * kMeasureSize)));
  return gridFontSize_;
}

void TFontSymbolFrame::UpdateControls() {
  TToolBarFrame::UpdateControls();
  if (!SyncFont()) return;
  // Set directly, because SetHotIndex returns early when the index is already -1 and would then
  // skip the repaint that the new font needs.
  hotIndex_ = -1;
  info_->clear();
  labelFont_->clear();
  grid_->update();
}

void TFontSymbolFrame::ShowHotCharacter() {
  info_->clear();
  labelFont_->clear();
  const int32_t code = SymbolCodeAt(hotIndex_, extended_->isChecked());
  if (code < 0) return;
  labelFont_->setText(CharacterOf(code) + QLatin1Char(' '));
  info_->setText(QString::fromStdString(SymbolInfoText(code)));
}

void TFontSymbolFrame::DrawCell(QPainter& painter, int32_t index) {
  const int32_t code = SymbolCodeAt(index, extended_->isChecked());
  if (code < 0) return;
  // The box is the cell less 2 pixels at the left and top and 3 at the right and bottom, which
  // keeps the white fill off the grid lines drawn earlier. The character is centred in the whole
  // cell but clipped to the box.
  const QRect box = kSymbolGrid.CellRect(index).adjusted(2, 2, -3, -3);
  painter.fillRect(box, Qt::white);
  painter.save();
  painter.setClipRect(box);
  painter.setPen(Qt::black);
  painter.drawText(kSymbolGrid.CellRect(index), Qt::AlignCenter, CharacterOf(code));
  painter.restore();
  // Drawn after restore(), so the highlight lies over the character and is not cut by its clip.
  if (index == hotIndex_) DrawItemHighlight(painter, box);
}

void TFontSymbolFrame::PaintGrid(QPainter& painter) {
  painter.fillRect(grid_->rect(), Qt::white);
  painter.setPen(QColor(Qt::lightGray));
  const int32_t cell = kSymbolGrid.CellSize;
  for (int32_t i = 1; i < kSymbolGrid.Columns; ++i) painter.drawLine(cell * i, 0, cell * i, grid_->height());
  for (int32_t j = 1; j < kSymbolGrid.Rows; ++j) painter.drawLine(0, cell * j, grid_->width(), cell * j);
  // Catches a font change that UpdateControls has not seen yet, before the font is used below. The
  // index is set directly, since SetHotIndex would ask for another repaint from within this one.
  if (SyncFont()) hotIndex_ = -1;
  // gridFont_ stays at the measuring size; only this copy takes the fitted one.
  QFont font = gridFont_;
  font.setPixelSize(GridFontPixelSize());
  painter.setFont(font);
  for (int32_t i = 0; i < kSymbolGrid.Count(); ++i) DrawCell(painter, i);
}

void TFontSymbolFrame::SetHotIndex(int32_t index) {
  // Moves within one cell end here, so labels and grid are redone only when the cell changes.
  if (index == hotIndex_) return;
  hotIndex_ = index;
  ShowHotCharacter();
  grid_->update();
}

void TFontSymbolFrame::GridMouseMove(int32_t x, int32_t y) { SetHotIndex(kSymbolGrid.IndexAt(x, y)); }

void TFontSymbolFrame::GridMouseUp(int32_t x, int32_t y) {
  const int32_t code = SymbolCodeAt(kSymbolGrid.IndexAt(x, y), extended_->isChecked());
  // A release outside the cells leaves the fly-out open.
  if (code < 0) return;
  services_.CancelFlyouts();
  SubmitControlCmd(LiveSubmitProc(), TCtrlInfo{0, kInsertTextPropID, kFontSymbolToolID, -kInsertTextPropID},
                   std::make_unique<TDataString>(kInsertTextPropID, SymbolCharacter(code)), ctDynList);
}

TEditCtrlFrame* TznFontSymbolFrameControlFactory::CreateFrame(ITool* tool) {
  auto* frame = TEditCtrlFrame::Create<TFontSymbolFrame>(Services(), source_, tool);
  // Makes a new frame take over the current font at once instead of at the next refresh.
  frame->UpdateControls();
  return frame;
}

}  // namespace zn
