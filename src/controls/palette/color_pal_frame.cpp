/*
 * Builds a narrow palette bar and turns clicks on its colour cells into property commands for the
 * selection or into changes of the default fill style. UpdateFrame is the hub: it reads the
 * published properties and the colour servers, refills the parallel lists of colours, IDs and
 * names when needed, and repaints. The boxes show off-screen buffers that the paint methods fill
 * beforehand, and in the scrolling box painting and hit testing share the same first index.
 * lastFillRef_, reserveShown_ and changeCount_ remember what is on display, so unchanged parts can
 * be skipped. The fill controls are refreshed before the reserve fill and the built-in colours,
 * because both use their result.
 */
#include "controls/palette/color_pal_frame.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>

#include "controls/core/form_buttons.h"
#include "controls/palette/cell_icons.h"
#include "controls/palette/color_action_engine.h"
#include "controls/palette/color_pal_context.h"
#include "controls/palette/pal_paint_box.h"
#include "controls/palette/property_cmd.h"
#include "document/fill_ref_names.h"
#include "document/fill_swatch.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_action.h"
#include "foundation/data/data_values.h"
#include "foundation/resources/global_server.h"
#include "foundation/text/utf_text.h"
#include "geometry/fill/fill_style.h"
#include "resources/colour/local_colour_server.h"
#include "resources/colour/uni_color_server.h"

namespace zn {
namespace {

// The height the bar was laid out for; rows from the palette box's lower
// edge down keep their distance to the bottom.
constexpr int kDesignHeight = 642;
constexpr int kPaletteTop = 279;
// 642 - 570 = 72 pixels stay reserved below the palette box for the scroll button, the two tool
// buttons and the default swatches.
constexpr int kBottomRows = kDesignHeight - 570;
// At this height the palette box still has room for two rows of cells.
constexpr int kMinHeight = kPaletteTop + kBottomRows + 2 * kPalPitch;
constexpr uint32_t kCellOutline = 0xFFDCDCDC;
constexpr int32_t kRelativeRowTop = 135;
constexpr int32_t kDockerToolID = 502;
constexpr int32_t kHiddenToolProvider = 11;
// As a signed value this is the smallest int32_t, so tests such as fill >= 0 and id >= 0 reject
// it.
constexpr int32_t kClearRef = static_cast<int32_t>(0x80000000u);
constexpr int32_t kContourCutRef = 0x20000001;
constexpr int32_t kRegistrationRef = 0x20000002;
constexpr int32_t kUnderBaseRef = 0x20000003;
// ResolveColorID looks up IDs from 0 up to, but not including, this limit. The three special refs
// above start at 0x20000001 and so pass through it unchanged.
constexpr int32_t kColorIDLimit = 0x10000000;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The mask drops the alpha byte, leaving 0xRRGGBB for Qt.
QColor ScreenColor(uint32_t color) { return QColor::fromRgb(color & 0xFFFFFF); }

// Right and Bottom are exclusive, so the line runs inside the rectangle: for {1, 1, 15, 15} the
// right edge is column 14 and the bottom edge is row 14.
void Outline(TBitmap32& bitmap, const TRect& r, uint32_t color) {
  bitmap.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, color);
  bitmap.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, color);
  bitmap.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, color);
  bitmap.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, color);
}

// The sunken edge around a box: shadow left and top, highlight right and
// bottom.
void SunkenEdge(TBitmap32& bitmap) {
  const int32_t w = bitmap.Width();
  const int32_t h = bitmap.Height();
  constexpr uint32_t kShadow = 0xFFA0A0A0;
  constexpr uint32_t kHighlight = 0xFFFFFFFF;
  bitmap.FillRect({0, 0, w, 1}, kShadow);
  bitmap.FillRect({0, 0, 1, h}, kShadow);
  bitmap.FillRect({0, h - 1, w, h}, kHighlight);
  bitmap.FillRect({w - 1, 0, w, h}, kHighlight);
}

// Keeps the buffer at least 1 by 1 even while the box has no size yet. The old picture is lost, so
// the caller has to paint again afterwards.
void ResizeBuffer(TPalPaintBox& box) {
  box.Buffer.SetSize(std::max(1, box.width()), std::max(1, box.height()));
  box.Buffer.FillRect(box.Buffer.BoundsRect(), kColorPalFrameColor);
}

// Without a focus policy of its own the button leaves the keyboard focus where it was when it is
// clicked.
QToolButton* Button(QWidget* parent, const QString& text, const QString& hint) {
  QToolButton* button = HintedToolButton(text, hint, parent);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// The short hint of a hint text "short|long" for the tool tip.
QString TipOf(const std::string& hint) {
  // Just the bar character is dropped and both halves stay: "Fill Buffer|\nClick to copy" becomes
  // a two-line tip.
  QString text = Q(hint);
  text.replace("|", "");
  return text;
}

// The bar separates the parts of a hint, so one inside a colour name would be taken for the
// separator. Names are stripped before they go into a hint.
std::string Unpiped(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '|'), text.end());
  return text;
}

}  // namespace

TColorPalFrame::TColorPalFrame(IColorPalContext& context, std::function<bool(int32_t& index)> pickLibraryColour,
                               QWidget* parent)
    : QFrame(parent),
      context_(context),
      pickLibraryColour_(std::move(pickLibraryColour)),
      systemCodes_(BuiltInColorCodes()) {
  setObjectName("ColorPalFrame");
  setAutoFillBackground(true);
  QPalette colors = palette();
  colors.setColor(QPalette::Window, ScreenColor(kColorPalFrameColor));
  setPalette(colors);
  QFont font("Trebuchet MS");
  font.setPixelSize(11);
  setFont(font);
  setFixedWidth(kColorPalWidth);
  setMinimumHeight(kMinHeight);
  // The children must exist before the first resize or Arrange, since Arrange uses their pointers
  // without a check.
  BuildControls();
  resize(kColorPalWidth, kDesignHeight);
  // Qt holds back the resize event of a hidden widget until it is shown, so the layout is done
  // here directly.
  Arrange();
}

// The bar can be deleted while its holder lives on, so the filter that event() installed there is
// withdrawn.
TColorPalFrame::~TColorPalFrame() {
  if (parentWidget()) parentWidget()->removeEventFilter(this);
}

// Creates the child widgets, which Qt deletes with the bar, and connects them to the methods. Rows
// above the scroll-up button get their final place here; those from that button down are placed by
// Arrange, as most of them move with the height.
void TColorPalFrame::BuildControls() {
  header_ = new QWidget(this);
  header_->setGeometry(0, 0, kColorPalWidth, 23);
  header_->setAutoFillBackground(true);
  QPalette band = header_->palette();
  band.setColor(QPalette::Window, QColor(210, 214, 222));
  header_->setPalette(band);
  imClose_ = new QLabel(QStringLiteral("\u25B6"), header_);
  imOpen_ = new QLabel(QStringLiteral("\u25C0"), header_);
  // A QLabel has no click signal, so presses on the two arrows reach DockerClicked through
  // eventFilter.
  for (QLabel* image : {imClose_, imOpen_}) {
    image->setGeometry(1, 2, 16, 16);
    image->setCursor(Qt::PointingHandCursor);
    image->installEventFilter(this);
  }
  imClose_->setToolTip("Close Docker");
  imOpen_->setToolTip("Show Docker");
  displayLabel_ = new QLabel("Display", header_);
  displayLabel_->move(23, 4);
  topLine_ = new QFrame(this);
  topLine_->setFrameShape(QFrame::HLine);
  topLine_->setFrameShadow(QFrame::Sunken);
  topLine_->setGeometry(0, 21, kColorPalWidth, 2);
  fillLabel_ = new QLabel("Fill Controls:", this);
  fillLabel_->move(2, 28);

  // Makes a 22 by 22 sunken frame with a 20 by 20 box inside its one-pixel border. bevelled(3, 50)
  // puts the frame at (2, 49), so the box itself starts at (3, 50). To hide such a box, hide its
  // parent, or the empty frame stays visible.
  auto bevelled = [this](int x, int y) {
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::Panel);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(x - 1, y - 1, 22, 22);
    auto* box = new TPalPaintBox(bevel);
    box->setGeometry(1, 1, 20, 20);
    ResizeBuffer(*box);
    return box;
  };
  pbFno_ = bevelled(3, 50);
  pbFno_->setCursor(Qt::PointingHandCursor);
  pbFno_->OnMouseDown = [this](Qt::MouseButton, int, int) { CurrentFillClicked(); };
  dCopy2fb_ = Button(this, QStringLiteral("\u203A"), "Copy Fill to Reserve Fill");
  dCopy2fb_->setGeometry(25, 49, 14, 22);
  connect(dCopy2fb_, &QToolButton::clicked, this, [this] { CopyFillToReserve(); });
  pbFillBuff_ = bevelled(40, 50);
  pbFillBuff_->setCursor(Qt::PointingHandCursor);
  pbFillBuff_->setToolTip("Copy Reserve Fill to Selected Object");
  pbFillBuff_->OnMouseDown = [this](Qt::MouseButton, int, int) { ReserveFillClicked(); };

  dWireFrame_ = Button(this, "Wire", "Wireframe Fill (Object Level)\nToggles Solid/Wireframe fill");
  dWireFrame_->setCheckable(true);
  dWireFrame_->setGeometry(1, 77, 32, 32);
  connect(dWireFrame_, &QToolButton::clicked, this, [this] { ToggleWireframe(); });
  dReverseFill_ = Button(this, "Rev", "Reverse Fill\nTurn Reverse Fill On/Off");
  dReverseFill_->setCheckable(true);
  dReverseFill_->setGeometry(32, 77, 32, 32);
  connect(dReverseFill_, &QToolButton::clicked, this, [this] { ToggleReverseFill(); });

  pbSPal_ = new TPalPaintBox(this);
  pbSPal_->setGeometry(0, 114, kColorPalWidth, 152);
  pbSPal_->OnMouseDown = [this](Qt::MouseButton button, int x, int y) { SystemMouseDown(button, x, y); };
  pbSPal_->OnMouseMove = [this](int x, int y) { SystemMouseMove(x, y); };
  // Repainting without a cell rectangle when the mouse leaves ends the hover display of the last
  // cell.
  pbSPal_->OnLeave = [this] { pbSPal_->Repaint(); };
  dUp_ = Button(this, QStringLiteral("\u25B4"), "Scroll Up");
  connect(dUp_, &QToolButton::clicked, this, [this] { ScrollUp(); });
  pbPal_ = new TPalPaintBox(this);
  pbPal_->OnMouseDown = [this](Qt::MouseButton button, int x, int y) { PaletteMouseDown(button, x, y); };
  pbPal_->OnMouseMove = [this](int x, int y) { PaletteMouseMove(x, y); };
  pbPal_->OnLeave = [this] { pbPal_->Repaint(); };
  // UpdateFrame can return early when the palette is unchanged, which would leave the freshly
  // cleared buffer empty. The explicit RepaintPalette fills it again and fits the scroll position
  // to the new height.
  pbPal_->OnResize = [this] {
    ResizeBuffer(*pbPal_);
    UpdateFrame();
    RepaintPalette();
  };
  dDown_ = Button(this, QStringLiteral("\u25BE"), "Scroll Down (Display more Colors)");
  connect(dDown_, &QToolButton::clicked, this, [this] { ScrollDown(); });
  libraryBtn_ = Button(this, "Lib", "Color Library\nSelect and Edit Current Color Palette");
  connect(libraryBtn_, &QToolButton::clicked, this, [this] { LibraryClicked(); });
  docColorsBtn_ = Button(this, "Doc", "Display Document Colors\nDisplay the Colors in use for the current document");
  docColorsBtn_->setCheckable(true);
  connect(docColorsBtn_, &QToolButton::clicked, this, [this] { ToggleDocumentColors(); });
  bottomLine_ = new QFrame(this);
  bottomLine_->setFrameShape(QFrame::HLine);
  bottomLine_->setFrameShadow(QFrame::Sunken);
  fillIcon_ = new QLabel("F", this);
  fillIcon_->setToolTip("Fill");
  penIcon_ = new QLabel("P", this);
  penIcon_->setToolTip("Pen Color");
  shapeDefFill_ = new QWidget(this);
  shapeDefPen_ = new QWidget(this);
  for (QWidget* swatch : {shapeDefFill_, shapeDefPen_}) swatch->setAutoFillBackground(true);
}

// Gives all extra height to the palette box. At the design height of 642 the lower edge is 642 -
// 72 = 570 and the box is 291 high; at 800 the edge is 728 and the box 449, with the rows below
// moved down by 158.
void TColorPalFrame::Arrange() {
  const int h = std::max(height(), kMinHeight);
  const int paletteBottom = h - kBottomRows;
  dUp_->setGeometry(0, 267, kColorPalWidth, 12);
  pbPal_->setGeometry(0, kPaletteTop, kColorPalWidth, paletteBottom - kPaletteTop);
  dDown_->setGeometry(0, paletteBottom, kColorPalWidth, 12);
  libraryBtn_->setGeometry(0, paletteBottom + 14, 32, 32);
  docColorsBtn_->setGeometry(32, paletteBottom + 14, 32, 32);
  bottomLine_->setGeometry(0, paletteBottom + 49, kColorPalWidth, 2);
  fillIcon_->setGeometry(3, paletteBottom + 53, 14, 14);
  shapeDefFill_->setGeometry(18, paletteBottom + 54, 13, 13);
  penIcon_->setGeometry(34, paletteBottom + 53, 14, 14);
  shapeDefPen_->setGeometry(48, paletteBottom + 54, 13, 13);
}

void TColorPalFrame::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  Arrange();
}

bool TColorPalFrame::eventFilter(QObject* watched, QEvent* event) {
  // A press on either arrow is consumed here, whereas the holder's resize event below is merely
  // observed and passed on.
  if ((watched == imClose_ || watched == imOpen_) && event->type() == QEvent::MouseButtonPress) {
    DockerClicked();
    return true;
  }
  // Docked, the bar takes the height of its holder.
  if (watched == parentWidget() && event->type() == QEvent::Resize) resize(kColorPalWidth, parentWidget()->height());
  return QFrame::eventFilter(watched, event);
}

bool TColorPalFrame::event(QEvent* event) {
  // Qt sends ParentAboutToChange while parentWidget() is still the old holder, and ParentChange
  // once it is the new one. The filter is therefore taken off in the first event and installed in
  // the second.
  if (event->type() == QEvent::ParentAboutToChange && parentWidget()) parentWidget()->removeEventFilter(this);
  if (event->type() == QEvent::ParentChange && parentWidget()) {
    parentWidget()->installEventFilter(this);
    // The new holder may already have its final size and send no resize event, so its height is
    // taken over at once. A height of 0 means it has not been laid out yet.
    if (parentWidget()->height() > 0) resize(kColorPalWidth, parentWidget()->height());
  }
  return QFrame::event(event);
}

// ---- Lists ----

void TColorPalFrame::ClearLists() {
  // The three lists are parallel and must be emptied together. The first index goes back to 0
  // because it pointed into the old list.
  paletteTitle_ = "No Palette Selected";
  colors_.clear();
  colorIDs_.clear();
  colorNames_.clear();
  changeCount_ = 0;
  firstIndex_ = 0;
}

// Fills the lists from the current palette of the global server. Without a server or palette they
// stay empty under the title "No Palette Selected".
void TColorPalFrame::LoadPalette() {
  ClearLists();
  showingDocColors_ = false;
  IGlobalServer* global = context_.GlobalColorServer();
  IUniColorServer* server = UniColorServerOf(global);
  TUniColorPalette* current = server ? server->GetCurrentPalette() : nullptr;
  if (!current) return;
  // UpdateFrame compares this count with the server's to decide whether the palette has to be
  // loaded again.
  changeCount_ = global->GetChoiceChangeCount();
  const std::string brand = Utf16ToUtf8(current->Vendor);
  const std::string name = Utf16ToUtf8(current->PaletteName);
  paletteTitle_ = brand.empty() ? name : brand + " " + name;
  for (int32_t i = 0; i < current->GetCount(); ++i) {
    TuniColorObj* item = current->GetColor(i);
    // Skipped entries shift the later ones, so a position in the lists need not equal the index in
    // the palette. Clicks therefore go by the stored ID.
    if (!item) continue;
    colorIDs_.push_back(item->GetID());
    colors_.push_back(server->GetColor32(item->Color) | 0xFF000000u);
    colorNames_.push_back(server->GetColorText(item));
  }
}

// Lists the colours in use: first the active entries of the server with a usage count above 0,
// then the simple RGB colours of the local server. Without a current local server the lists stay
// empty.
void TColorPalFrame::LoadDocumentColors() {
  ClearLists();
  showingDocColors_ = true;
  IGlobalServer* global = context_.GlobalColorServer();
  IUniColorServer* server = UniColorServerOf(global);
  if (!server || !global->GetCurrentLocal()) return;
  changeCount_ = global->GetActiveChangeCount();
  paletteTitle_ = "Document Colors";
  for (int32_t i = 0; i < server->GetActiveCount(); ++i) {
    TuniColorObj* item = server->GetActiveColor(i);
    if (!item || item->UsageCount <= 0) continue;
    colorIDs_.push_back(item->GetID());
    colors_.push_back(server->GetColor32(item->Color) | 0xFF000000u);
    colorNames_.push_back(server->GetColorText(item));
  }
  auto* local = dynamic_cast<TLocalUniColorServer*>(global->GetCurrentLocal());
  if (!local || !local->SimpleColors) return;
  for (int32_t i = 0; i < local->SimpleColors->GetCount(); ++i) {
    const TSimpleColorObj* entry = local->SimpleColors->GetItem(i);
    if (!entry) continue;
    int32_t r = 0, g = 0, b = 0;
    entry->GetRGB(r, g, b);
    // Simple colours have no entry ID, so their packed value takes its place in the ID list. Their
    // name is built from the components, for example "(255,0,0)".
    colorIDs_.push_back(static_cast<int32_t>(entry->Value));
    colors_.push_back(entry->GetColor32());
    colorNames_.push_back("(" + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + ")");
  }
}

// ---- Refresh ----

void TColorPalFrame::UpdateFrame() {
  // The order matters: UpdateFillControls sets lastFillRef_, which UpdateReserveFill needs for the
  // copy button, and the relative colours, which PaintSystemPalette draws. Without a global colour
  // server the lists stay as they are and both boxes are still repainted.
  docColorsBtn_->setChecked(ShowDocumentColors());
  UpdateDockerImages();
  UpdateFillControls();
  UpdateReserveFill();
  UpdateDefaultSwatches();
  if (IGlobalServer* global = context_.GlobalColorServer()) {
    if (ShowDocumentColors()) {
      LoadDocumentColors();
    } else {
      // An unchanged palette needs no repaint. Coming back from the document colours always
      // reloads, because the lists then hold the wrong entries and changeCount_ came from a
      // different counter.
      if (!showingDocColors_ && global->GetChoiceChangeCount() == changeCount_) return;
      LoadPalette();
    }
  }
  ResizeBuffer(*pbSPal_);
  PaintSystemPalette();
  pbSPal_->Repaint();
  RepaintPalette();
}

void TColorPalFrame::RepaintPalette() {
  // Runs first because it may correct firstIndex_, from which PaintPalette starts.
  UpdateScrollButtons();
  PaintPalette();
  pbPal_->Repaint();
}

void TColorPalFrame::PaintPalette() {
  TBitmap32& buffer = pbPal_->Buffer;
  if (buffer.Width() != pbPal_->width() || buffer.Height() != pbPal_->height()) ResizeBuffer(*pbPal_);
  buffer.FillRect(buffer.BoundsRect(), kColorPalFrameColor);
  const int32_t count = static_cast<int32_t>(colors_.size());
  // Cells are placed relative to the first visible colour: with firstIndex_ at 8, colour 8 lands
  // in cell 0. The loop stops at the first cell that begins at or below the lower edge, so a long
  // palette costs little more than its visible part.
  for (int32_t i = firstIndex_; i < count; ++i) {
    const TRect cell = PalCellRect(i - firstIndex_);
    buffer.FillRect(cell, colors_[static_cast<size_t>(i)] | 0xFF000000u);
    Outline(buffer, cell, kCellOutline);
    if (cell.Top >= buffer.Height()) break;
  }
  // Drawn last so that the cells cannot cover the edge.
  SunkenEdge(buffer);
}

void TColorPalFrame::PaintSystemPalette() {
  TBitmap32& buffer = pbSPal_->Buffer;
  buffer.FillRect(buffer.BoundsRect(), kColorPalFrameColor);
  static constexpr TCellIcon kIcons[] = {TCellIcon::Clear, TCellIcon::Crop, TCellIcon::Cut, TCellIcon::Under};
  for (int32_t i = 0; i < kSystemColorCount; ++i) {
    const TRect cell = PalCellRect(i);
    // The first four cells show icons instead of colours, and the first of them sits one pixel
    // further in. The others take their colour from systemCodes_, including the relative ones that
    // follow the current fill.
    if (i < 4) {
      const int32_t inset = i == 0 ? 2 : 1;
      DrawCellIcon(buffer, kIcons[i], cell.Left + inset, cell.Top + inset);
    } else {
      buffer.FillRect(cell, 0xFF000000u | static_cast<uint32_t>(systemCodes_[static_cast<size_t>(i)]));
    }
    Outline(buffer, cell, kCellOutline);
  }
  SunkenEdge(buffer);
}

void TColorPalFrame::UpdateScrollButtons() {
  // The result of FitPalScroll is written back, so an index that no longer suits the list length
  // or box height is corrected before painting.
  const TPalScroll scroll = FitPalScroll(firstIndex_, static_cast<int32_t>(colors_.size()), pbPal_->height());
  firstIndex_ = scroll.FirstIndex;
  dUp_->setEnabled(scroll.UpEnabled);
  dDown_->setEnabled(scroll.DownEnabled);
}

void TColorPalFrame::ScrollUp() {
  if (firstIndex_ <= 0) return;
  firstIndex_ = PalScrollUp(firstIndex_, pbPal_->height());
  RepaintPalette();
}

void TColorPalFrame::ScrollDown() {
  // No limit is checked here; RepaintPalette passes the new index through FitPalScroll.
  firstIndex_ = PalScrollDown(firstIndex_, pbPal_->height());
  RepaintPalette();
}

int32_t TColorPalFrame::PaletteIndexAt(int32_t x, int32_t y) const {
  return PalCellIndexAt(x, y, firstIndex_, static_cast<int32_t>(colors_.size()));
}

int32_t TColorPalFrame::SystemIndexAt(int32_t x, int32_t y) const {
  return PalCellIndexAt(x, y, 0, kSystemColorCount);
}

// ---- Hover and clicks ----

namespace {

void ShowHover(TPalPaintBox& box, int32_t index, int32_t x, int32_t y, const std::string& hint) {
  // A negative index means that no cell is under the mouse, so cursor, hint and hover display are
  // all reset.
  if (index < 0) {
    box.Repaint();
    box.unsetCursor();
    box.setToolTip({});
    QToolTip::hideText();
    return;
  }
  // Integer division snaps the position to the cell's corner: x = kPalPitch + 3 gives kPalPitch +
  // 1.
  const int32_t left = (x / kPalPitch) * kPalPitch + 1;
  const int32_t top = (y / kPalPitch) * kPalPitch + 1;
  box.Repaint(TRect{left, top, left + kPalCell, top + kPalCell});
  box.setCursor(Qt::PointingHandCursor);
  const QString text = Q(hint);
  // A tip still on screen belongs to the previous cell and is closed when the text differs. Moves
  // within one cell leave it open.
  if (box.toolTip() != text) QToolTip::hideText();
  box.setToolTip(text);
}

}  // namespace

void TColorPalFrame::PaletteMouseMove(int32_t x, int32_t y) {
  const int32_t index = PaletteIndexAt(x, y);
  std::string name;
  if (index >= 0)
    name = index < static_cast<int32_t>(colorNames_.size()) ? Unpiped(colorNames_[static_cast<size_t>(index)])
                                                            : "? " + std::to_string(index);
  ShowHover(*pbPal_, index, x, y, index >= 0 ? PaletteCellHint(name, paletteTitle_) : std::string());
}

void TColorPalFrame::SystemMouseMove(int32_t x, int32_t y) {
  const int32_t index = SystemIndexAt(x, y);
  const std::string hint =
      index >= 0 ? SystemCellHint(index, std::string(kBuiltInColors[static_cast<size_t>(index)].Name)) : std::string();
  ShowHover(*pbSPal_, index, x, y, hint);
}

void TColorPalFrame::PaletteMouseDown(Qt::MouseButton button, int32_t x, int32_t y) {
  const int32_t index = PaletteIndexAt(x, y);
  if (index < 0 || index >= static_cast<int32_t>(colorIDs_.size())) return;
  ColorClicked(button, colorIDs_[static_cast<size_t>(index)], true);
}

void TColorPalFrame::SystemMouseDown(Qt::MouseButton button, int32_t x, int32_t y) {
  const int32_t index = SystemIndexAt(x, y);
  if (index < 0) return;
  ColorClicked(button, SystemCellValue(index, systemCodes_), false);
}

// The right button means pen, any other button fill. With a document active and nothing selected
// the default style is changed directly; otherwise one property command goes out with the value as
// clicked.
void TColorPalFrame::ColorClicked(Qt::MouseButton button, int32_t value, bool fromPalette) {
  const bool pen = button == Qt::RightButton;
  TFillStyle* defaults = context_.DefaultFillStyle();
  if (context_.HasActiveDocument() && context_.SelectionCount() == 0) {
    // Nothing selected: the click sets what new objects take.
    if (!defaults) return;
    // The defaults store the document's own reference, so a palette ID is translated first.
    // Built-in cells deliver a value that needs no translation.
    if (fromPalette) value = ResolveColorID(value);
    if (pen) {
      const int32_t lineStyle = defaults->GetLineStyle();
      int32_t newStyle = lineStyle;
      // The built-in clear value turns the line off with style 0. Another colour lifts style 0 to
      // 1, so that choosing a pen colour also switches the line on; a style of 2, say, is kept.
      if (!fromPalette && value == kClearRef)
        newStyle = 0;
      else if (lineStyle == 0)
        newStyle = 1;
      const int32_t slots[] = {newStyle, value};
      // The mask names the slots to change, and the array holds their values, style before colour.
      // The fill branch below changes slot 0 alone, which is the slot UpdateDefaultSwatches reads
      // as the fill.
      defaults->SetMaskedValues(slots, (1u << kLineStyleSlot) | (1u << kLineColorSlot));
    } else {
      const int32_t slots[] = {value};
      defaults->SetMaskedValues(slots, 1u);
    }
    // No property command is sent on this path, so the swatches are refreshed directly.
    UpdateDefaultSwatches();
    return;
  }
  SubmitIntProperty(pen ? kPalLineColorProp : kPalFillRefProp, value);
}

int32_t TColorPalFrame::ResolveColorID(int32_t id) const {
  // An ID outside the range, or a missing document server, leaves the ID as it is. The same holds
  // below when the server gives no integer answer.
  TLocalUniColorServer* server = id >= 0 && id < kColorIDLimit ? context_.ActiveColorServer() : nullptr;
  if (!server) return id;
  const std::unique_ptr<TData> answer = server->TranslateData(TDataInt(kPalFillRefProp, id));
  int32_t resolved = id;
  if (answer && answer->GetInt(resolved)) return resolved;
  return id;
}

// ---- Fill controls ----

namespace {

bool PublishedBool(int32_t propID) {
  // Reads the value as published; a missing oracle, a missing value or one that is no boolean
  // counts as false.
  TPropertyOrical* oracle = FindPropertyOrical();
  const TData* data = oracle ? oracle->FindPropValue(0, propID) : nullptr;
  bool value = false;
  return data && data->GetBool(value) && value;
}

bool ReadPublishedInt(int32_t propID, int32_t& value) {
  TPropertyOrical* oracle = FindPropertyOrical();
  const TData* data = oracle ? oracle->FindPropValue(0, propID) : nullptr;
  return data && data->GetInt(value);
}

}  // namespace

void TColorPalFrame::UpdateFillControls() {
  dWireFrame_->setChecked(PublishedBool(kPalWireframeProp));
  dReverseFill_->setChecked(PublishedBool(kPalReverseFillProp));
  int32_t fill = 0;
  // With no fill published the frame is hidden, copying is disabled and the relative colours are
  // computed from 0. kNoFillShown makes the next published fill differ, so it is drawn again.
  if (!ReadPublishedInt(kPalFillRefProp, fill)) {
    ResizeBuffer(*pbFno_);
    pbFno_->parentWidget()->hide();
    lastFillRef_ = kNoFillShown;
    dCopy2fb_->setEnabled(false);
    UpdateRelativeColors(0);
    pbSPal_->Repaint();
    return;
  }
  pbFno_->parentWidget()->show();
  uint32_t color = 0;
  std::string name;
  GetFillDisplay(fill, color, name);
  pbFno_->setToolTip(TipOf("Current Fill|\n\"" + name + "\""));
  // The tip above is renewed on every call, while the swatch and the relative colours are redone
  // only for a different ref.
  if (fill == lastFillRef_) return;
  // Negative refs, such as the clear value, cannot be shown as wireframe.
  dWireFrame_->setEnabled(fill >= 0);
  lastFillRef_ = fill;
  TBitmap32& buffer = pbFno_->Buffer;
  buffer.SetSize(20, 20);
  // The checkerboard goes in first and shows wherever the drawing after it leaves pixels
  // untouched.
  DrawCheckerboard(buffer);
  switch (fill) {
    case kContourCutRef:
      DrawCellIcon(buffer, TCellIcon::Cut, 2, 2);
      break;
    case kRegistrationRef:
      DrawCellIcon(buffer, TCellIcon::Crop, 2, 2);
      break;
    case kUnderBaseRef:
      DrawCellIcon(buffer, TCellIcon::Under, 2, 2);
      break;
    default:
      DrawFillRefSwatch(context_.ActiveDocumentLink(), fill, buffer, {0, 0, 20, 20});
      break;
  }
  pbFno_->Repaint();
  // The base colour is sampled from the finished swatch, so this has to follow the drawing. It
  // also gives a base for fills without a single colour.
  UpdateRelativeColors(buffer.Pixel(3, 3));
  pbSPal_->Repaint();
}

void TColorPalFrame::UpdateRelativeColors(uint32_t base) {
  const std::array<int32_t, 4> relative = RelativeColors(base);
  // The codes are stored before the height test, so clicks and a later PaintSystemPalette use them
  // even if the buffer is still too short to hold the row. When it is tall enough the four cells
  // are patched in place, as UpdateFrame may skip the full repaint.
  for (size_t i = 0; i < relative.size(); ++i) systemCodes_[kFirstRelativeColor + i] = relative[i];
  TBitmap32& buffer = pbSPal_->Buffer;
  if (buffer.Height() < kRelativeRowTop + kPalCell) return;
  for (int32_t i = 0; i < 4; ++i) {
    const TRect cell{1 + i * kPalPitch, kRelativeRowTop, 1 + i * kPalPitch + kPalCell, kRelativeRowTop + kPalCell};
    buffer.FillRect(cell, 0xFF000000u | static_cast<uint32_t>(relative[static_cast<size_t>(i)]));
    Outline(buffer, cell, kCellOutline);
  }
}

void TColorPalFrame::DrawFillSwatch(TPalPaintBox& box, int32_t fillRef) {
  box.Buffer.SetSize(20, 20);
  DrawCheckerboard(box.Buffer);
  DrawFillRefSwatch(context_.ActiveDocumentLink(), fillRef, box.Buffer, {0, 0, 20, 20});
  box.Repaint();
}

void TColorPalFrame::UpdateReserveFill() {
  TLocalUniColorServer* server = context_.ActiveColorServer();
  if (!server) {
    pbFillBuff_->setToolTip({});
    reserveShown_ = 0;
    ResizeBuffer(*pbFillBuff_);
    pbFillBuff_->Repaint();
    dCopy2fb_->setEnabled(false);
    return;
  }
  const int32_t reserve = server->ReserveFill;
  // Copying makes sense only with a fill on display that differs from the reserve. This reads
  // lastFillRef_, so UpdateFillControls has to run before.
  dCopy2fb_->setEnabled(lastFillRef_ != kNoFillShown && reserve != lastFillRef_);
  if (reserve == reserveShown_) return;
  reserveShown_ = reserve;
  pbFillBuff_->setToolTip(TipOf("Fill Buffer|\nClick to copy Reserve Fill to Selected Object"));
  DrawFillSwatch(*pbFillBuff_, reserve);
}

void TColorPalFrame::CopyFillToReserve() {
  TLocalUniColorServer* server = context_.ActiveColorServer();
  if (lastFillRef_ == kNoFillShown || !server || server->ReserveFill == lastFillRef_) return;
  // The reserve lives in the document's colour server and is written directly, without a property
  // command. The refresh then redraws the box and disables the button, since both refs are now
  // equal.
  server->ReserveFill = lastFillRef_;
  UpdateReserveFill();
}

void TColorPalFrame::ReserveFillClicked() { SubmitIntProperty(kPalFillRefProp, reserveShown_); }

void TColorPalFrame::ShowSwatch(QWidget* swatch, bool shown, uint32_t color, const std::string& hint) {
  swatch->setVisible(shown);
  if (!shown) return;
  QPalette colors = swatch->palette();
  colors.setColor(QPalette::Window, ScreenColor(color));
  swatch->setPalette(colors);
  swatch->setToolTip(TipOf(hint));
}

void TColorPalFrame::UpdateDefaultSwatches() {
  TFillStyle* defaults = context_.DefaultFillStyle();
  if (!defaults) {
    shapeDefFill_->hide();
    shapeDefPen_->hide();
    return;
  }
  uint32_t color = 0;
  std::string name;
  const bool fillShown = GetFillDisplay(defaults->GetValues()[0], color, name);
  ShowSwatch(shapeDefFill_, fillShown, color, "Current Default Fill|" + name);
  // With a line width of 0 the second call is skipped and color and name still hold the fill's
  // values. That does no harm, because ShowSwatch returns before using them when nothing is shown.
  const bool penShown = defaults->GetLineWidth() > 0.0f && GetFillDisplay(defaults->GetLineColor(), color, name);
  ShowSwatch(shapeDefPen_, penShown, color, "Current Default Pen Color\n" + name);
}

bool TColorPalFrame::GetFillDisplay(int32_t fillRef, uint32_t& color, std::string& name) const {
  // The outputs are reset first, so a caller gets the frame colour and an empty name when there is
  // no server. The name is looked up even when the result is false, which lets the tip name a fill
  // without a single colour.
  color = kColorPalFrameColor;
  name.clear();
  TLocalUniColorServer* server = context_.ActiveColorServer();
  if (!server) return false;
  const bool single = FillRefToColor(server, fillRef, color);
  FillRefToName(server, fillRef, name);
  return single;
}

// ---- Buttons ----

void TColorPalFrame::ToggleWireframe() { SubmitBoolProperty(kPalWireframeProp, !PublishedBool(kPalWireframeProp)); }

void TColorPalFrame::ToggleReverseFill() {
  // Sends the opposite of the published value, not the button's own check mark, which Qt has
  // already flipped. UpdateFillControls later sets the mark to the published state.
  SubmitBoolProperty(kPalReverseFillProp, !PublishedBool(kPalReverseFillProp));
}

void TColorPalFrame::ToggleDocumentColors() {
  SetShowDocumentColors(!ShowDocumentColors());
  UpdateFrame();
}

void TColorPalFrame::CurrentFillClicked() {
  TPropertyOrical* oracle = FindPropertyOrical();
  auto* action = dynamic_cast<TDataAction*>(oracle ? oracle->FindPropValue(0, kEditFillColorAction) : nullptr);
  // The published value is itself a callable action; without one the click does nothing.
  if (action && action->Action) action->Action(nullptr);
}

void TColorPalFrame::LibraryClicked() {
  IUniColorServer* server = UniColorServerOf(context_.GlobalColorServer());
  int32_t index = -1;
  // The tests run from left to right, so the picker is not opened when there is no server to take
  // its choice. A cancelled pick leaves the palette as it is.
  if (!server || !pickLibraryColour_ || !pickLibraryColour_(index)) return;
  server->SetCurrentPaletteIndex(index);
  // The lists are not reloaded here; that is left to the next UpdateFrame.
  if (TPropertyOrical* oracle = FindPropertyOrical()) oracle->Invalidate();
}

// ---- Docker ----

bool TColorPalFrame::DockerHidden() const {
  TPropertyOrical* oracle = FindPropertyOrical();
  const std::unique_ptr<TData> value = oracle ? oracle->GetPropValue(kHiddenToolProvider, kDockerToolID) : nullptr;
  // The docker counts as hidden unless the provider answers with a boolean, so the bar then offers
  // the arrow that opens it.
  bool hidden = true;
  if (!value || !value->GetBool(hidden)) return true;
  return hidden;
}

void TColorPalFrame::UpdateDockerImages() {
  const bool hidden = DockerHidden();
  imClose_->setVisible(!hidden);
  imOpen_->setVisible(hidden);
}

void TColorPalFrame::DockerClicked() {
  if (TPropertyOrical* oracle = FindPropertyOrical())
    if (const TRef<IPropQuery> provider = oracle->GetProvider(kHiddenToolProvider)) {
      // The provider gets the opposite of the current state under the docker's tool ID. The images
      // are then set from a fresh read, so they show what the provider actually reports.
      const TDataBool value(kDockerToolID, !DockerHidden());
      provider->SetData(&value);
    }
  UpdateDockerImages();
}

}  // namespace zn
