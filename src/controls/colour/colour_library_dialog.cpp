/*
 * Lets the user browse and edit a colour library: palettes in a tree, the current palette's
 * colours in a list, and one colour's details on a page beside them. Control runs left to right:
 * choosing a palette sets lib_.CurrentIndex and refills the list, and choosing a row loads that
 * colour into the page. Changes to the library go through editor_, after which the views are
 * filled again. updating_ is raised while the code fills widgets, so that their signals are not
 * taken for user actions. Tree items hold plain pointers to nodes under root_, so tree and root_
 * must be replaced together.
 */
#include "controls/colour/colour_library_dialog.h"

#include <QCheckBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/colour/colour_channels_panel.h"
#include "controls/themed/pickers/colour_picker_button.h"
#include "controls/colour/hue_picker_model.h"
#include "controls/core/form_buttons.h"
#include "resources/colour/colour_name_paths.h"
#include "resources/colour/colour_palette_tree.h"
#include "resources/colour/uni_color_server.h"

namespace zn {
namespace {

constexpr int kNodeRole = Qt::UserRole;

// Gives null for a null item and for an item whose node has not been set yet, since an unset value
// converts to 0. The pointer is good only until BuildTree replaces root_.
TPalNode* NodeOf(const QTreeWidgetItem* item) {
  return item ? reinterpret_cast<TPalNode*>(item->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

// The channel model a library colour shows in: RGB colours keep HSV when
// that is shown; models without channels here show none.
int ShownIndexOf(uint8_t model, int visible) {
  // The result serves as an index into the panel's model list. With HSV on show an RGB or grey
  // colour stays in HSV; with LAB on show the same colour switches the panel to RGB.
  switch (model) {
    case cmGrayScale:
    case cmRGB:
      return visible == chHSV ? chHSV : chRGB;
    case cmCieLab:
      return chLAB;
    case cmCMY:
      return chCMY;
    case cmCMYK:
      return chCMYK;
    default:
      return -1;
  }
}

}  // namespace

TColourLibraryDialog::TColourLibraryDialog(IUniColorServer& server, TColourLibraryFiles files,
                                           std::function<bool(uint32_t&)> editRgb, IHelpDesk* help,
                                           QWidget* parent)
    : QDialog(parent),
      server_(server),
      lib_(*server.GetColorLib()),
      converter_(*server.GetConverter()),
      files_(std::move(files)),
      editor_(lib_),
      editRgb_(std::move(editRgb)),
      help_(help) {
  setWindowTitle("Color Libraries");
  resize(902, 668);
  BuildLayout(editRgb_);
  BuildMenus();
  TUniColorRec start;
  TStandardColorConverter::MakeRGBColor(start, 0.8f, 0, 0);
  // No colour is loaded yet, so the rows show zeros and are disabled. The panel still holds the
  // dark red start colour, which New Color and Find Color use until a swatch is selected.
  channels_->SetVisibleModel(-1);
  channels_->ShowColour(start);
}

TColourLibraryDialog::~TColourLibraryDialog() {
  // The lists go with the window after this object's fields: they must not
  // report their clearing to it then.
  paletteTree_->disconnect(this);
  colourList_->disconnect(this);
}

void TColourLibraryDialog::BuildLayout(std::function<bool(uint32_t&)> editRgb) {
  paletteTree_ = new QTreeWidget(this);
  paletteTree_->setHeaderHidden(true);
  paletteTree_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  paletteTree_->viewport()->setAcceptDrops(true);
  // Drag and drop events of an item view arrive at its viewport, so the filter has to sit there
  // and not on the tree itself.
  paletteTree_->viewport()->installEventFilter(this);
  connect(paletteTree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { PaletteChosen(item); });
  connect(paletteTree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { NodeRenamed(item); });
  auto storeExpanded = [](QTreeWidgetItem* item, bool expanded) {
    if (TPalNode* node = NodeOf(item)) node->Expanded = expanded;
  };
  connect(paletteTree_, &QTreeWidget::itemExpanded, this,
          [storeExpanded](QTreeWidgetItem* i) { storeExpanded(i, true); });
  connect(paletteTree_, &QTreeWidget::itemCollapsed, this,
          [storeExpanded](QTreeWidgetItem* i) { storeExpanded(i, false); });

  colourList_ = new QTreeWidget(this);
  colourList_->setHeaderHidden(true);
  colourList_->setRootIsDecorated(false);
  colourList_->setDragEnabled(true);
  colourList_->setDragDropMode(QAbstractItemView::DragDrop);
  colourList_->viewport()->setAcceptDrops(true);
  colourList_->viewport()->installEventFilter(this);
  connect(colourList_, &QTreeWidget::currentItemChanged, this, [this] { LoadColour(); });

  pages_ = new QWidget(this);
  pages_->setFixedWidth(307);
  auto* general = new QGroupBox("General", pages_);
  auto* form = new QFormLayout(general);
  const char* labels[4] = {"Code", "Name", "Vendor", "Palette Name"};
  for (int i = 0; i < 4; ++i) {
    details_[i] = new QLineEdit(general);
    details_[i]->setEnabled(false);
    form->addRow(labels[i], details_[i]);
  }
  auto* channelBox = new QGroupBox("Color Channels", pages_);
  auto* channelLayout = new QVBoxLayout(channelBox);
  // The order must match the values of the channel model constants, because ShownIndexOf returns
  // those constants as indexes into this list.
  channels_ = new TColourChannelsPanel(
      converter_, {{"RGB", chRGB}, {"HSV", chHSV}, {"CMY", chCMY}, {"CMYK", chCMYK}, {"LAB", chLAB}}, 1, channelBox);
  // A channel edit reaches only the picker button; the library keeps its old colour until Update
  // is pressed.
  channels_->OnColourEdited = [this] {
    if (updating_ == 0) picker_->SetColor(ScreenColour(converter_, channels_->Colour()));
  };
  picker_ = new TColourPickerButton("More Colors", channelBox);
  picker_->OnChange = [this](uint32_t color) {
    if (updating_ > 0) return;
    TUniColorRec rgb, converted;
    const TRGBFloat c = Color32ToRgb(color);
    TStandardColorConverter::MakeRGBColor(rgb, c.R, c.G, c.B);
    // The picked RGB colour is converted into the model of the colour on show, so a CMYK swatch
    // remains CMYK. ShowColour reports nothing, so the change does not come back through
    // OnColourEdited.
    converter_.ConvertColor(rgb, channels_->Colour().Model, converted);
    channels_->ShowColour(converted);
  };
  picker_->OnCustom = [this, editRgb] {
    uint32_t color = picker_->Color();
    if (editRgb && editRgb(color)) picker_->SetColor(color, true);
  };
  auto* update = new QPushButton("Update", channelBox);
  connect(update, &QPushButton::clicked, this, [this] { UpdateColour(); });
  channelLayout->addWidget(channels_);
  channelLayout->addWidget(picker_);
  channelLayout->addWidget(update);
  auto* pageLayout = new QVBoxLayout(pages_);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pageLayout->addWidget(general);
  pageLayout->addWidget(channelBox);
  pageLayout->addStretch();

  auto* splitter = new QSplitter(this);
  splitter->addWidget(paletteTree_);
  splitter->addWidget(colourList_);
  auto* centre = new QHBoxLayout;
  centre->addWidget(splitter, 1);
  centre->addWidget(pages_);

  showDetails_ = new QCheckBox("Show Color Details", this);
  // Checked before the signal is connected, so ShowDetails does not run during construction.
  showDetails_->setChecked(true);
  connect(showDetails_, &QCheckBox::toggled, this, [this](bool shown) { ShowDetails(shown); });
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(showDetails_);
  bottom->addStretch();
  AddCloseButtons(*this, *bottom,
                  {.OnAccept = [this] { AcceptClicked(); },
                   .HelpLink = kColourLibraryHelpLink,
                   .Help = help_,
                   .Parent = this});

  status_ = new QStatusBar(this);
  status_->setSizeGripEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(centre, 1);
  layout->addLayout(bottom);
  layout->addWidget(status_);
}

void TColourLibraryDialog::ShowLibrary() {
  BuildTree();
  status_->showMessage(QString::fromStdString(files_.Current));
}

bool TColourLibraryDialog::Execute(int32_t& paletteIndex) {
  ShowLibrary();
  const bool ok = exec() == QDialog::Accepted;
  const int32_t chosen = ok ? lib_.CurrentIndex : -1;
  // True only for a real change: with palette 3 passed in, OK on 3 gives false, while OK on 5
  // stores 5 and gives true. After a cancel or without a current palette the argument stays
  // untouched.
  if (!ok || chosen < 0 || chosen == paletteIndex) return false;
  paletteIndex = chosen;
  return true;
}

void TColourLibraryDialog::BuildTree() {
  ++updating_;
  // The items go before root_ is replaced, as they point at its nodes. Clearing also moves the
  // current item, which updating_ keeps from reaching PaletteChosen.
  paletteTree_->clear();
  root_ = BuildPaletteTree(lib_);
  for (int32_t i = 0; i < root_->GetCount(); ++i) {
    auto* item = new QTreeWidgetItem(paletteTree_);
    AddNodes(item, *root_->GetItem(i));
  }
  --updating_;
  if (QTreeWidgetItem* current = PaletteItem(lib_.CurrentIndex)) paletteTree_->setCurrentItem(current);
  // Needed even though selecting an item fills the list, because the current palette may have no
  // item and the old rows must still go.
  FillColours();
}

// The item is already in the tree, so setting its text fires itemChanged; callers must hold
// updating_ or NodeRenamed would take it for a rename.
void TColourLibraryDialog::AddNodes(QTreeWidgetItem* item, TPalNode& node) {
  item->setText(0, QString::fromStdU16String(node.GetText()));
  item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(&node)));
  if (node.Kind == pnVendor || node.Kind == pnPalette) item->setFlags(item->flags() | Qt::ItemIsEditable);
  for (int32_t i = 0; i < node.GetCount(); ++i) AddNodes(new QTreeWidgetItem(item), *node.GetItem(i));
  item->setExpanded(node.Expanded);
}

QTreeWidgetItem* TColourLibraryDialog::PaletteItem(int32_t paletteID) const {
  for (QTreeWidgetItemIterator it(paletteTree_); *it; ++it) {
    const TPalNode* node = NodeOf(*it);
    if (node && node->Kind == pnPalette && node->Palette && node->Palette->GetID() == paletteID) return *it;
  }
  return nullptr;
}

void TColourLibraryDialog::PaletteChosen(QTreeWidgetItem* item) {
  const TPalNode* node = NodeOf(item);
  // Nodes other than palettes, such as vendors, leave the current palette and its colour list as
  // they are.
  if (updating_ > 0 || !node || node->Kind != pnPalette || !node->Palette) return;
  lib_.CurrentIndex = node->Palette->GetID();
  FillColours();
}

// Row i shows colour i of the palette; CurrentColour and the editing commands rely on that. Row
// signals are ignored during the fill, so callers select a row afterwards, when LoadColour will
// act on it.
void TColourLibraryDialog::FillColours() {
  ++updating_;
  colourList_->clear();
  if (const TUniColorPalette* palette = lib_.GetCurrentPalette())
    for (int32_t i = 0; i < palette->GetCount(); ++i) {
      const TuniColorObj& colour = *palette->GetColor(i);
      std::u16string name;
      ColorDisplayName(colour, name);
      auto* row = new QTreeWidgetItem(colourList_);
      row->setText(0, QString::fromStdU16String(name));
      row->setIcon(0, ColourSwatchIcon(ScreenColour(converter_, colour.Color)));
      row->setFlags(row->flags() | Qt::ItemIsDragEnabled);
    }
  --updating_;
}

// Gives -1 when no row is current.
int TColourLibraryDialog::CurrentColour() const { return colourList_->indexOfTopLevelItem(colourList_->currentItem()); }

void TColourLibraryDialog::LoadColour() {
  const TUniColorPalette* palette = lib_.GetCurrentPalette();
  const TuniColorObj* colour = palette ? palette->GetColor(CurrentColour()) : nullptr;
  if (updating_ > 0 || !colour) return;
  // Held while panel and picker are set, so that neither treats the loaded colour as an edit and
  // converts or passes it on.
  ++updating_;
  const int shown = ShownIndexOf(colour->Color.Model, channels_->VisibleModel());
  channels_->SetVisibleModel(shown);
  channels_->ShowColour(colour->Color);
  picker_->SetColor(ScreenColour(converter_, colour->Color));
  const TColourDetails details = DetailsOf(*palette, *colour);
  const std::u16string* texts[4] = {&details.Code, &details.Name, &details.Vendor, &details.PaletteName};
  for (int i = 0; i < 4; ++i) {
    details_[i]->setText(QString::fromStdU16String(*texts[i]));
    // A colour whose model has no channels here shows its texts greyed out.
    details_[i]->setEnabled(shown >= 0);
  }
  --updating_;
}

void TColourLibraryDialog::NodeRenamed(QTreeWidgetItem* item) {
  TPalNode* node = NodeOf(item);
  const std::u16string text = item->text(0).toStdU16String();
  if (updating_ > 0 || !node) return;
  // With the details hidden the library is not to be edited, and an empty name is refused. The old
  // text is put back under updating_, because setText fires itemChanged again.
  if (!showDetails_->isChecked() || text.empty()) {
    ++updating_;
    item->setText(0, QString::fromStdU16String(node->GetText()));
    --updating_;
    return;
  }
  if (node->Kind == pnPalette && node->Palette) {
    editor_.RenamePalette(node->Palette->GetID(), text);
    node->Text.clear();
  } else if (node->Kind == pnVendor) {
    node->Text = text;
    // A vendor is no record of its own here: its name is stored in every palette below the node,
    // so each one is changed.
    for (int32_t i = 0; i < node->GetCount(); ++i)
      if (TPalNode* child = node->GetItem(i); child->Palette) {
        child->Palette->Vendor = text;
        editor_.RenamePalette(child->Palette->GetID(), child->Palette->PaletteName);
      }
  }
  // The page may be showing the vendor or palette name that has just changed.
  LoadColour();
}

// Hiding the page also blocks editing: the actions are disabled here, while renaming and dropping
// look at the check box themselves.
void TColourLibraryDialog::ShowDetails(bool shown) {
  pages_->setVisible(shown);
  for (QAction* action : editActions_) action->setEnabled(shown);
}

bool TColourLibraryDialog::eventFilter(QObject* watched, QEvent* event) {
  const bool onPalettes = watched == paletteTree_->viewport();
  // These events are kept from the views, whose built-in handling would move items without
  // changing the library.
  if ((onPalettes || watched == colourList_->viewport()) &&
      (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop))
    return DropColour(watched, event);
  return QDialog::eventFilter(watched, event);
}

// Handles enter, move and drop alike, since the Qt drag events derive from QDropEvent. Enter and
// move only answer whether a drop would be taken and show the target in the window title; the
// library changes on the drop itself.
bool TColourLibraryDialog::DropColour(QObject* target, QEvent* event) {
  auto* drop = static_cast<QDropEvent*>(event);
  const bool fromColours = drop->source() == colourList_ && showDetails_->isChecked();
  const QPoint at = drop->position().toPoint();
  const int from = CurrentColour();
  const TUniColorPalette* source = lib_.GetCurrentPalette();
  const TuniColorObj* colour = source ? source->GetColor(from) : nullptr;
  if (target == paletteTree_->viewport()) {
    const TPalNode* node = NodeOf(paletteTree_->itemAt(at));
    // A copy needs a palette node other than the source palette; within the source, dragging in
    // the list changes the order instead.
    const bool valid = fromColours && colour && node && node->Kind == pnPalette && node->Palette.get() != source;
    if (!valid) {
      drop->ignore();
      return true;
    }
    setWindowTitle(QString::fromStdU16String(node->Palette->PaletteName + u"  " + colour->Name));
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (event->type() == QEvent::Drop) CopyColourTo(node->Palette->GetID());
    return true;
  }
  QTreeWidgetItem* row = colourList_->itemAt(at);
  if (!fromColours || !colour || !row) {
    drop->ignore();
    return true;
  }
  const QRect rect = colourList_->visualItemRect(row);
  // The lower half of a row means after it. Taking the colour out shifts later rows up by one:
  // dragging row 1 to the lower half of row 3 gives 4, then 3, while dragging row 3 to the upper
  // half of row 1 gives 1.
  int to = colourList_->indexOfTopLevelItem(row) + (at.y() > rect.center().y() ? 1 : 0);
  if (to > from) --to;
  setWindowTitle(QString("%1 , %2").arg(from).arg(to));
  drop->setDropAction(Qt::MoveAction);
  drop->accept();
  if (event->type() == QEvent::Drop) MoveColour(from, to);
  return true;
}

// A handler in OnMessage replaces the modal warning box.
void TColourLibraryDialog::Message(const QString& text) {
  if (OnMessage)
    OnMessage(text);
  else
    QMessageBox::warning(this, windowTitle(), text);
}

}  // namespace zn
