/*
 * Runs the page setup dialog, where three tabs of controls edit one page through a model and a
 * preview beside them shows the result. Controls are bound to value IDs: GetData reads the present
 * value from the model and SetData writes a changed one back. Pickers and colour choosers turn
 * their result into a value for such an ID and submit it the same way. A changed number then leads
 * to updated controls and a redrawn preview. The tabs must be built before FillLists and
 * ChooseFillKind run, since these use the lists and groups made there.
 */
#include "shell/dialogs/page_setup_form.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/core/form_buttons.h"
#include "controls/core/help_buttons.h"
#include "controls/core/static_check_box.h"
#include "controls/core/static_tool_btn.h"
#include "controls/core/theme_page_control.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "controls/themed/edits/string_edit_ctrl.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
#include "controls/themed/pickers/dynamic_ctrl.h"
#include "document/fill_brush.h"
#include "foundation/data/data_values.h"
#include "drawing/qt_bridge.h"
#include "foundation/text/work_space.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/matrix_obj.h"
#include "output/print_dialogs/dialog_preview.h"
#include "output/printing/preview_dimension.h"
#include "resources/gradient/gradient_startup.h"
#include "resources/paper_size_formatter.h"
#include "resources/paper_size_painter.h"
#include "resources/texture/texture_painter.h"
#include "resources/texture/texture_prop_formatter.h"
#include "shell/dialogs/preview_box.h"

namespace zn {
namespace {

constexpr TColor32 kSetupPreviewBack = 0xFFDCDCDC;
constexpr TColor32 kTileOutlineColor = 0xFF7F7F7F;
// The dimension lines stand this far from the page's edges (pixels).
constexpr float kDimensionDistance = 20;
// The action of the texture picker's extra entry: a texture from a file.
constexpr int32_t kPageSetupTextureFile = 500275;
// The action of the gradient picker's extra entry: the gradient editor.
constexpr int32_t kPageSetupGradientEdit = 22;

// Maps a parallelogram given by three corners; the fourth is P1 + P2 - P0, so (0,0), (100,0) and
// (0,50) give (100,50). The new corner goes between P1 and P2 so that the outline runs round the
// shape and does not cross itself.
QPolygonF DevicePolygon(const TAffineMatrix& m, const TTriPoints& p) {
  auto map = [&](const TPoint2D& q) { return QPointF(m.DX + m.M11 * q.X + m.M21 * q.Y, m.DY + m.M12 * q.X + m.M22 * q.Y); };
  const TPoint2D p3{p.P1.X + p.P2.X - p.P0.X, p.P1.Y + p.P2.Y - p.P0.Y};
  return QPolygonF({map(p.P0), map(p.P1), map(p3), map(p.P2)});
}

}  // namespace

TPageSetupForm::TPageSetupForm(TRef<TznPageObj> page, int32_t tab, IHelpDesk* help, QWidget* parent,
                               TPageFillChoosers choosers, std::shared_ptr<IPreviewDimensionDrawer> dimensions,
                               const TBtnDrawerSlot* drawers)
    : TModalDlgToolForm(kPageSetupOwnerID, nullptr, LiveDialogHostServices(), parent),
      help_(help),
      model_(std::move(page)),
      choosers_(std::move(choosers)),
      dimensions_(std::move(dimensions)),
      paperSizeProp_(kPagePaperSizeDataID, "Page Size", "", "", nullptr),
      textureProp_(kPageSetupTexture, "Image", "", "", nullptr),
      gradientProp_(kPageSetupGradient, "Gradient Fill", "", "", nullptr) {
  setWindowTitle(kPageSetupCaption);
  tabs_ = new TThemePageControl(drawers, this);
  tabs_->addTab(BuildSizeTab(), "Page Setup");
  tabs_->addTab(BuildBackgroundTab(), "Page Background");
  tabs_->addTab(BuildMastersTab(), "Master Pages");
  // The range is taken from the tabs already added, so this must follow the addTab calls. A number
  // outside it opens the nearest tab: 7 becomes 2 and -1 becomes 0.
  tabs_->setCurrentIndex(std::clamp<int32_t>(tab, 0, tabs_->count() - 1));
  tabs_->setMinimumWidth(380);

  preview_ = new TPreviewBox(this);
  preview_->setMinimumSize(380, 380);
  preview_->OnResized = [this] { RefreshPreview(); };

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  AddCloseButtons(*this, *buttons,
                  {.OnAccept = [this] { AcceptPage(); },
                   .OnCancel = [this] { CancelPage(); },
                   .HelpLink = kPageSetupHelpLink,
                   .Help = help_,
                   .Parent = this})
      .Accept->setDefault(true);

  auto* body = new QHBoxLayout;
  body->addWidget(tabs_);
  body->addWidget(preview_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);

  // The lists need their entries first, because GetData looks up a list's row with findData, which
  // finds nothing in an empty list. ChooseFillKind comes last: it hides the groups of the other
  // fill kinds and refreshes the controls and the preview.
  FillLists();
  Start();
  ChooseFillKind(model_.FillKind);
}

// ---- Building ---------------------------------------------------------------------

QToolButton* TPageSetupForm::PopupHelp(QWidget* parent, const char* page) {
  QToolButton* button = HelpPopupButton(parent);
  ConnectHelpPopup(*button, help_, page);
  return button;
}

// Registering the list under its ID makes GetData and SetData translate between its rows and the
// IDs of its items. A list made with ListControl alone is not registered, and its value is the row
// or kind number itself.
QComboBox* TPageSetupForm::ItemList(int32_t id) {
  QComboBox* list = ListControl(id);
  lists_.emplace_back(list, id);
  return list;
}

// Null means that the ID has no registered list; callers then treat its value as a plain number.
QComboBox* TPageSetupForm::ListOf(int32_t id) const {
  for (const auto& [list, listID] : lists_)
    if (listID == id) return list;
  return nullptr;
}

QWidget* TPageSetupForm::BuildSizeTab() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  // Stays empty here; FillLists puts in the media names of the model.
  medias_ = ListControl(kPageSetupMediaDataID);
  orientation_ = ListControl(kPageSetupLandscape, {"Portrait", "Landscape"});
  // The catalogue's sizes by category, picked in the list of painter 130
  // (no "Edit Size" entry while the dialog edits the size itself).
  paperSizeProp_.ContentID = kPaperSizePainterID;
  paperSizeProp_.FormatID = kPaperSizeFormatterID;
  sizes_ = PickerControl(paperSizeProp_, choosers_.PaperSizePainter, choosers_.PaperSizeFormatter);
  form->addRow("Page Type", medias_);
  form->addRow("Page Orientation", orientation_);
  form->addRow("Page Size", sizes_);
  form->addRow("Width", NumberControl(kPageWidthDataID, 0.1, 100000, 3));
  form->addRow("Height", NumberControl(kPageHeightDataID, 0.1, 100000, 3));

  auto* options = new QGroupBox("Options", page);
  auto* optionForm = new QFormLayout(options);
  optionForm->addRow("Bleed", NumberControl(kPageBleedDataID, 0, 1000, 3));
  // Kept as a member because AcceptPage reads the text straight from the control.
  name_ = TextControl(kPageNameDataID);
  optionForm->addRow("Page Name", name_);
  optionForm->addRow(CheckControl("Show Page Border", kPageBorderDataID));
  optionForm->addRow(CheckControl("Set as Master Page", kPageIsMasterDataID));
  optionForm->addRow(PopupHelp(options, kPageOptionsHelpPage));
  form->addRow(options);
  return page;
}

QWidget* TPageSetupForm::BuildBackgroundTab() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  QStringList fillStyles;
  // The rows must follow the order of the fill kind numbers, since GetData gives model_.FillKind
  // as the row and SetData takes the row as the kind.
  for (const char* item : kPageFillStyleItems) fillStyles << item;
  fillStyle_ = ListControl(kPageSetupFillKindDataID, fillStyles);
  auto* styleRow = new QHBoxLayout;
  styleRow->addWidget(new QLabel("Page Fill Style", page));
  styleRow->addWidget(fillStyle_, 1);
  styleRow->addWidget(PopupHelp(page, kPageBackgroundHelpPage));
  layout->addLayout(styleRow);

  // Each group is stored under the number of its fill kind, which lets ChooseFillKind show one and
  // hide the others by index.
  groups_[kPageFillUniform] = new QGroupBox("Fill Color", page);
  fillColor_ = new QPushButton("Fill Color", groups_[kPageFillUniform]);
  connect(fillColor_, &QPushButton::clicked, this, [this] { ChooseFillColor(); });
  (new QVBoxLayout(groups_[kPageFillUniform]))->addWidget(fillColor_);

  groups_[kPageFillPalette] = new QGroupBox("Palette Color", page);
  auto* paletteForm = new QFormLayout(groups_[kPageFillPalette]);
  paletteForm->addRow("Palette Color", ItemList(kPageSetupPaletteColor));
  // Without a chooser the button is left out, and the list of the document's colours is the way to
  // pick one. The mask passed on keeps the low 24 bits of the fill, which are matched with the
  // item IDs in the list.
  if (choosers_.PickPaletteColour) {
    auto* select = new QPushButton("Select", groups_[kPageFillPalette]);
    connect(select, &QPushButton::clicked, this,
            [this] { ChooseFill(choosers_.PickPaletteColour, kPageSetupPaletteColor, 0x00FFFFFF); });
    paletteForm->addRow(select);
  }

  groups_[kPageFillGradient] = new QGroupBox("Gradient Fill", page);
  auto* gradientForm = new QFormLayout(groups_[kPageFillGradient]);
  // The document's gradients, then the catalogue by category; the list's
  // extra entry opens the gradient editor on the page's fill.
  gradientProp_.ContentID = kGradientPainterID;
  gradientProp_.FormatID = kGradientFormatterID;
  TDynamicCtrl* gradientPicker = PickerControl(gradientProp_, choosers_.GradientPainter, choosers_.GradientFormatter);
  // The extra entry gets its action only when there is an editor to open. Its payload comes back
  // to GradientPicked with this action as ID, which tells it from an ordinary pick.
  gradientPicker->ActionID = choosers_.EditGradient ? kPageSetupGradientEdit : 0;
  gradientPicker->OnSubmitData = TCmdProc::Bind<&TPageSetupForm::GradientPicked>(this);
  gradientForm->addRow("Gradient Fill", gradientPicker);

  groups_[kPageFillImage] = new QGroupBox("Image", page);
  auto* imageForm = new QFormLayout(groups_[kPageFillImage]);
  // The document's textures, then the catalogue by category; the list's
  // extra entry loads the user's own image file.
  textureProp_.ContentID = kTexturePainterID;
  textureProp_.FormatID = kTextureFormatterID;
  texturePicker_ = PickerControl(textureProp_, choosers_.TexturePainter, choosers_.TextureFormatter);
  texturePicker_->ActionID = choosers_.AddTextureFromFile ? kPageSetupTextureFile : 0;
  // Picks go through TexturePicked first, because the file action has to be turned into a
  // texture's item ID before it can be submitted as the page's texture.
  texturePicker_->OnSubmitData = TCmdProc::Bind<&TPageSetupForm::TexturePicked>(this);
  imageForm->addRow("Image", texturePicker_);
  imageForm->addRow("Width", NumberControl(kPageSetupTileWidth, 0, 100000, 3));
  imageForm->addRow("Height", NumberControl(kPageSetupTileHeight, 0, 100000, 3));
  imageForm->addRow(CheckControl("Tiled", kPageSetupTiled));
  auto* fitRow = new QHBoxLayout;
  const std::pair<const char*, int32_t> fits[] = {
      {"Fit to Width", kPageFitToWidth}, {"Fit to Height", kPageFitToHeight}, {"Auto Size", kPageFitAutoSize}};
  for (const auto& [caption, fit] : fits) {
    // The buttons share one ID and differ in the value they send, which SetData passes to
    // FitPicture. They are not checkable, so none stays pressed after its action.
    TStaticToolBtn* button = ButtonControl(caption, kPageSetupFitDataID, fit);
    button->setCheckable(false);
    fitRow->addWidget(button);
  }
  imageForm->addRow(fitRow);
  for (int32_t kind = kPageFillUniform; kind <= kPageFillImage; ++kind) layout->addWidget(groups_[kind]);
  layout->addStretch(1);
  return page;
}

QWidget* TPageSetupForm::BuildMastersTab() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  form->addRow(CheckControl("Display Master Page", kPageShowMasterDataID));
  form->addRow("Master Page", NumberControl(kPageMasterIndexDataID, 1, 100000, 0));
  // Bound to the same ID as the check box on the size tab, so both read and write one model value.
  form->addRow(CheckControl("Set as Master Page", kPageIsMasterDataID));
  form->addRow("Cropmarks", NumberControl(kPageCropMarksDataID, 0, 100, 0));
  form->addRow(PopupHelp(page, kMasterPagesHelpPage));
  return page;
}

// Also called when a chooser may have added a colour to the document, so it clears and refills.
// Signals are blocked because clearing and adding items moves a combo's current row, which would
// otherwise look like a user's choice.
void TPageSetupForm::FillLists() {
  const QSignalBlocker b1(medias_);
  medias_->clear();
  for (const std::string& name : model_.MediaNames()) medias_->addItem(QString::fromStdString(name));
  const std::pair<int32_t, std::vector<TNamedEntry>> lists[] = {{kPageSetupPaletteColor, model_.DocumentColors()}};
  for (const auto& [id, entries] : lists)
    for (const auto& [combo, boundID] : lists_)
      if (boundID == id) {
        const QSignalBlocker block(combo);
        combo->clear();
        // The item's ID is stored as the row's data, so that findData can turn an ID into a row
        // and itemData a row into an ID.
        for (const TNamedEntry& entry : entries) combo->addItem(QString::fromStdString(entry.Name), entry.ID);
      }
}

// ---- Changes ----------------------------------------------------------------------

void TPageSetupForm::SubmitValue(int32_t id, double value) {
  // When the model answers false, the controls and the preview are left as they are.
  if (!model_.SetValue(id, value)) return;
  RefreshControls();
  RefreshPreview();
}

void TPageSetupForm::ChooseMedia(int32_t index) {
  model_.SetMediaIndex(index);
  RefreshControls();
}

// Gives each value in the form its control works with: text for the name, a row for a list, a
// number otherwise. Where the model has no value, the lists and pickers get -1, unless an item has
// that ID.
std::unique_ptr<TData> TPageSetupForm::GetData(int32_t id) {
  switch (id) {
    case kPageNameDataID:
      return std::make_unique<TDataString>(id, model_.PageName());
    case kPageSetupMediaDataID:
      return std::make_unique<TDataInt>(id, model_.MediaIndex());
    case kPageSetupFillKindDataID:
      return std::make_unique<TDataInt>(id, model_.FillKind);
    case kPageSetupFitDataID:
      // Commands: none of them is the current one.
      return std::make_unique<TDataInt>(id, -1);
    case kPagePaperSizeDataID:
    case kPageSetupTexture:
    case kPageSetupGradient:
      // The document's size, texture or gradient the page has, by its
      // active index.
      return std::make_unique<TDataInt>(id, static_cast<int32_t>(model_.Value(id).value_or(-1)));
    default:
      break;
  }
  if (QComboBox* list = ListOf(id)) {
    // If the list holds the IDs 4, 9 and 12 and the page has 9, the answer is row 1. An ID that is
    // not in the list gives -1, which is no row.
    return std::make_unique<TDataInt>(id, list->findData(static_cast<int32_t>(model_.Value(id).value_or(-1))));
  }
  return NumberData(id, model_.Value(id));
}

void TPageSetupForm::FitPicture(int32_t fit) {
  switch (fit) {
    case kPageFitToWidth:
      model_.FitToWidth();
      break;
    case kPageFitToHeight:
      model_.FitToHeight();
      break;
    case kPageFitAutoSize:
      model_.AutoSize();
      break;
    // An unknown number, such as the -1 that GetData gives for this ID, changes nothing and causes
    // no redraw.
    default:
      return;
  }
  RefreshControls();
  RefreshPreview();
}

// The counterpart of GetData. It returns false for a null value, one that NumberOf cannot read, or
// a row outside a registered list. True means that the value was passed on, not that the model
// changed: SubmitValue drops the model's answer.
bool TPageSetupForm::SetData(const TData* value) {
  if (!value) return false;
  std::u16string text;
  if (value->ID == kPageNameDataID && value->GetString(text)) {
    model_.SetPageName(text);
    return true;
  }
  const std::optional<double> number = NumberOf(value);
  if (!number) return false;
  // The whole number serves for rows, kinds and commands, while plain values are submitted from
  // the uncut number at the end: 210.5 has index 210 but is stored as 210.5.
  const auto index = static_cast<int32_t>(*number);
  switch (value->ID) {
    case kPageSetupMediaDataID:
      ChooseMedia(index);
      return true;
    case kPageSetupFillKindDataID:
      ChooseFillKind(index);
      return true;
    case kPageSetupFitDataID:
      FitPicture(index);
      return true;
    default:
      break;
  }
  if (QComboBox* list = ListOf(value->ID)) {
    if (index < 0 || index >= list->count()) return false;
    // The row is turned back into the item's ID here, so the model gets IDs and not row numbers.
    SubmitValue(value->ID, list->itemData(index).toInt());
    return true;
  }
  SubmitValue(value->ID, *number);
  return true;
}

void TPageSetupForm::ChooseFillKind(int32_t kind) {
  model_.SetFillKind(kind);
  // Follows the kind the model has after the call, not the argument, so the visible group matches
  // the model even if it did not take the requested kind. With no fill, all the groups are hidden.
  for (int32_t k = kPageFillUniform; k <= kPageFillImage; ++k) groups_[k]->setVisible(k == model_.FillKind);
  RefreshControls();
  RefreshPreview();
}

// The chooser works on a copy of the fill number, so a cancelled choice leaves the model
// untouched. The mask cuts the result down to the part the ID stands for: 0x02000005 with mask
// 0x00FFFFFF gives 5. Without a registered list that number is submitted itself, otherwise its
// row.
void TPageSetupForm::ChooseFill(const std::function<bool(int32_t&)>& chooser, int32_t id, int32_t mask) {
  int32_t fill = model_.Fill;
  if (!chooser || !chooser(fill)) return;
  QComboBox* list = ListOf(id);
  if (!list) return SubmitOwnData(std::make_unique<TDataInt>(id, fill & mask));
  // A list takes its row: the chooser may have added the item to the
  // document (a new spot colour), so the lists learn it first.
  FillLists();
  const int32_t row = list->findData(fill & mask);
  // If the refilled list still has no such item, nothing is submitted, because SetData would
  // reject row -1.
  if (row >= 0) SubmitOwnData(std::make_unique<TDataInt>(id, row));
}

// Ends in submitting a texture's item ID, whether it was picked or loaded from a file. A command
// without an integer payload is ignored, and a file choice that gives -1 leaves the page's texture
// as it was.
void TPageSetupForm::TexturePicked(IUserCmd* cmd, TCmdContext) {
  const TData* payload = cmd ? cmd->GetPayload() : nullptr;
  int32_t value = -1;
  if (!payload || !payload->GetInt(value)) return;
  // The extra entry names the file action; a pick names the catalogue item.
  if (payload->ID == kPageSetupTextureFile) value = choosers_.AddTextureFromFile ? choosers_.AddTextureFromFile() : -1;
  if (value >= 0) SubmitOwnData(std::make_unique<TDataInt>(kPageSetupTexture, value));
}

void TPageSetupForm::GradientPicked(IUserCmd* cmd, TCmdContext) {
  const TData* payload = cmd ? cmd->GetPayload() : nullptr;
  int32_t value = -1;
  if (!payload || !payload->GetInt(value)) return;
  // The extra entry edits the fill into a gradient of the document; a pick
  // names the gradient's item.
  if (payload->ID == kPageSetupGradientEdit) {
    int32_t fill = model_.Fill;
    // The editor works on a copy of the page's fill. If it is cancelled, or the result is not a
    // gradient, the page keeps its fill.
    if (!choosers_.EditGradient || !choosers_.EditGradient(fill) || GetFillKind(fill) != fkGradient) return;
    // The fill number carries the gradient's index, while a pick gives an item ID; the translation
    // makes both ways submit the same sort of number.
    value = model_.DocumentGradientID(fill & kFillIndexMask);
  }
  if (value >= 0) SubmitOwnData(std::make_unique<TDataInt>(kPageSetupGradient, value));
}

void TPageSetupForm::ChooseFillColor() {
  // The program's own colour dialog is used when it is there; the rest of the method falls back to
  // Qt's dialog.
  if (choosers_.EditColour) return ChooseFill(choosers_.EditColour, kPageSetupFillColor, 0x00FFFFFF);
  // The dialog starts with white unless the page has a direct colour. That colour's low 24 bits
  // then get full alpha: 0x336699 becomes 0xFF336699.
  uint32_t color = 0xFFFFFFFF;
  if (GetFillKind(model_.Fill) == fkBuiltInColor) color = 0xFF000000 | (model_.Fill & 0xFFFFFF);
  const QColor chosen = QColorDialog::getColor(QColor::fromRgba(color), this, "Fill Color");
  // Qt returns an invalid colour when its dialog is cancelled. The alpha is masked off again, as
  // the fill colour is submitted as 24 bits.
  if (chosen.isValid())
    SubmitOwnData(std::make_unique<TDataInt>(kPageSetupFillColor, static_cast<int32_t>(chosen.rgb() & 0xFFFFFF)));
}

void TPageSetupForm::AcceptPage() {
  // Takes the name from the edit itself, so text that was typed but not yet submitted is kept. It
  // must come before Accept, which ends the editing in the model.
  model_.SetPageName(name_->text().toStdU16String());
  model_.Accept();
  accept();
}

void TPageSetupForm::CancelPage() {
  model_.Cancel();
  reject();
}

void TPageSetupForm::keyPressEvent(QKeyEvent* event) {
  // Escape goes through CancelPage so that the model is cancelled before the dialog closes. Other
  // keys, Enter included, are left to the base form.
  if (event->key() == Qt::Key_Escape) {
    CancelPage();
    event->accept();
    return;
  }
  TModalDlgToolForm::keyPressEvent(event);
}

// ---- Refreshing -------------------------------------------------------------------

void TPageSetupForm::RefreshControls() { UpdateControls(); }

// Draws from back to front: the cleared ground, the white page with its border, the fill, the
// outline of the texture, the page preview and last the dimension lines. Without a matrix from the
// model just the cleared ground is shown.
void TPageSetupForm::RefreshPreview() {
  TBitmap32& picture = preview_->Picture();
  if (picture.Empty() || !model_.Data()) return;
  picture.Clear(kSetupPreviewBack);
  const std::optional<TAffineMatrix> fit = model_.PreviewMatrix(picture.Width(), picture.Height());
  if (fit) {
    const TAffineMatrix& m = *fit;
    const TRect2D page = model_.PageRect();
    const QPolygonF pageArea = DevicePolygon(m, {{0, 0}, {page.Right, 0}, {0, page.Bottom}});
    {
      // The block ends this painter before DrawPagePreview draws into the same bitmap; a second
      // painter is opened afterwards for the dimension lines.
      QImage image = WrapBitmap(picture);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      // The white ground belongs to the border option: without it this step is left out, and the
      // fill goes straight onto the grey ground.
      if (model_.Data()->Size.GetBool(kPageBorderSlot)) {
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::white);
        painter.drawPolygon(pageArea);
      }
      const TRef<IMatrix> matrix = AffineToIMatrix(m);
      const TRect2D device{0, 0, static_cast<float>(picture.Width()), static_cast<float>(picture.Height())};
      if (model_.FillKind != kPageFillNone)
        if (const TRef<TBorrowedFillBrush> brush = CreateFillBrushOf(&model_.Page(), model_.FillInfo(), device, matrix.get())) {
          QPainterPath path;
          path.addPolygon(pageArea);
          path.closeSubpath();
          brush->FillPath(&painter, &path);
        }
      if (model_.FillKind == kPageFillImage && model_.HasTexture()) {
        // The dashed line shows where the texture lies on the page. Its three stored corners go
        // through the same matrix as the page, so it stays in step with the fill at any preview
        // size.
        painter.setPen(QPen(QColor::fromRgba(kTileOutlineColor), 0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(DevicePolygon(m, model_.TextureTransform));
      }
    }
    DrawPagePreview(picture, m, model_.Page(), model_.MasterPage(), false);
    QImage image = WrapBitmap(picture);
    QPainter painter(&image);
    // With offsets of 40, a scale of 0.5 and a page of 400 by 600, the corners are (40,340),
    // (240,340) and (240,40). The width line then lies at y 360 and the height line at x 260, each
    // 20 pixels outside the page.
    const TPoint2D bottomLeft{m.DX, m.DY + m.M22 * page.Bottom};
    const TPoint2D bottomRight{m.DX + m.M11 * page.Right, bottomLeft.Y};
    const TPoint2D topRight{bottomRight.X, m.DY};
    // The drawer is optional; without it the page is shown with no dimensions. The lengths passed
    // are the page's own width and height, not the pixels between the end points.
    if (dimensions_) {
      dimensions_->DrawPreviewDimension(painter, {{bottomLeft.X, bottomLeft.Y + kDimensionDistance},
                                                  {bottomRight.X, bottomRight.Y + kDimensionDistance},
                                                  bottomLeft,
                                                  std::abs(page.Right),
                                                  {}});
      dimensions_->DrawPreviewDimension(painter, {{topRight.X + kDimensionDistance, topRight.Y},
                                                  {bottomRight.X + kDimensionDistance, bottomRight.Y},
                                                  topRight,
                                                  std::abs(page.Bottom),
                                                  {}});
    }
  }
  // Writing into the bitmap does not repaint the widget, so a repaint is asked for once the
  // picture is finished.
  preview_->update();
}

}  // namespace zn
