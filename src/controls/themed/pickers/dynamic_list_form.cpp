/*
 * Shows a painter's items in one or two grids inside a pop-up, with an optional category chooser,
 * an entry for more items and a preview beside the window. Setup must run before the window is
 * dropped down, because it lays out the parts and fixes the size used for positioning. Positions
 * carry kChoiceRefFlag when they belong to dg1_ and lack it for dg_. A pick or a press on the
 * extra entry is only recorded and closes the window; DoCloseUp then calls the owner. While
 * selecting_ is set, selection changes come from the code itself and do not count as user input.
 */
#include "controls/themed/pickers/dynamic_list_form.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <chrono>

#include "controls/themed/pickers/painter_list_grid.h"
#include "foundation/resources/item_reference.h"
#include "resources/category_server.h"

namespace zn {
namespace {

constexpr int32_t kSeparatorHeight = 8;
constexpr int32_t kMoreHeight = 24;
constexpr int32_t kCategoryBarHeight = 46;
constexpr int32_t kCategoryListWidth = 150;
constexpr int32_t kTypeAheadPauseMs = 1250;
const QColor kMoreFocusBack(255, 238, 194);

// A monotonic clock, so a change of the system time cannot upset the type-ahead pause; only
// differences between its values are used.
int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A silver and a grey line across.
class TSeparator final : public QWidget {
 public:
  explicit TSeparator(QWidget* parent) : QWidget(parent) { setFixedHeight(kSeparatorHeight); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter canvas(this);
    canvas.setPen(QColor(192, 192, 192));
    canvas.drawLine(1, 3, width() - 2, 3);
    canvas.setPen(QColor(128, 128, 128));
    canvas.drawLine(1, 4, width() - 2, 4);
  }
};

// The "More Items..." entry: the painter's text centred, framed on a light
// orange while it has the focus; hovering gives it the focus.
class TMoreEntry final : public QWidget {
 public:
  TMoreEntry(QWidget* parent, std::function<void()> choose, std::function<bool(QKeyEvent*)> key)
      : QWidget(parent), choose_(std::move(choose)), key_(std::move(key)) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setFixedHeight(kMoreHeight);
  }
  QString Text;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter canvas(this);
    if (hasFocus()) {
      canvas.fillRect(rect(), kMoreFocusBack);
      canvas.setPen(Qt::black);
      canvas.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
      canvas.fillRect(rect(), palette().color(QPalette::Base));
    }
    canvas.setPen(palette().color(QPalette::Text));
    canvas.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, Text);
  }
  void mouseMoveEvent(QMouseEvent*) override {
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) choose_();
  }
  void keyPressEvent(QKeyEvent* event) override {
    // The owner's handler sees the key first; the default handling runs only when it returns
    // false.
    if (!key_(event)) QWidget::keyPressEvent(event);
  }
  // Refusing Qt's own focus change lets Tab arrive in keyPressEvent, and so in MoreKey, which
  // decides where the focus goes.
  bool focusNextPrevChild(bool) override { return false; }
  void focusInEvent(QFocusEvent*) override { update(); }
  void focusOutEvent(QFocusEvent*) override { update(); }

 private:
  std::function<void()> choose_;
  std::function<bool(QKeyEvent*)> key_;
};

// The large preview beside the list; it never takes the activation.
class TPreviewForm final : public QWidget {
 public:
  // Keeps a reference to the painter and a callback for the position. The position is read at
  // paint time, so a plain update() is enough to show another item. The painter must outlive this
  // window, which is why the list frees the preview before letting go of the painter.
  TPreviewForm(IDynamicPainter& painter, std::function<int32_t()> position)
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
        painter_(painter),
        position_(std::move(position)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setEnabled(false);
    resize(painter.GetPreviewWidth(), painter.GetPreviewHeight());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter canvas(this);
    canvas.fillRect(rect(), Qt::white);
    const int32_t pos = position_();
    // A negative position, or one whose index part is 0xFFFFFF, names no item and leaves the
    // preview white.
    if (pos >= 0 && (pos & ~kChoiceRefFlag) != 0xFFFFFF)
      painter_.DrawPreview(pos, canvas, TRect{0, 0, width(), height()});
  }

 private:
  IDynamicPainter& painter_;
  std::function<int32_t()> position_;
};

}  // namespace

TFDynamicListCatFrm::TFDynamicListCatFrm()
    : dg_(new TPainterListGrid(0, this)),
      dg1_(new TPainterListGrid(kChoiceRefFlag, this)),
      separator_(new TSeparator(this)),
      moreSeparator_(new TSeparator(this)),
      more_(new TMoreEntry(
          this, [this] { ChooseMore(); }, [this](QKeyEvent* key) { return MoreKey(key); })),
      categoryBar_(new QWidget(this)),
      categoryLabel_(new QLabel(QStringLiteral("Category:"), categoryBar_)),
      categoryCombo_(new QComboBox(categoryBar_)),
      categoryMore_(new QPushButton(categoryBar_)),
      categoryPanel_(new QWidget(this)),
      categoryList_(new QListWidget(categoryPanel_)) {
  // The layout methods set a fixed size, so the sizing grips of the base class are turned off.
  Sizeable = false;
  Clock = SteadyMs;
  setObjectName(QStringLiteral("DynamicListCatFrm"));
  setAutoFillBackground(true);
  QPalette colors = palette();
  colors.setColor(QPalette::Window, colors.color(QPalette::Base));
  setPalette(colors);
  dg_->setObjectName(QStringLiteral("dg"));
  dg1_->setObjectName(QStringLiteral("dg1"));
  more_->setObjectName(QStringLiteral("dMore"));
  categoryCombo_->setMaxVisibleItems(28);
  categoryLabel_->setGeometry(8, 14, 60, 20);
  for (TPainterListGrid* grid : {dg_, dg1_}) {
    grid->OnPick = [this, grid](int32_t pos) { Pick(*grid, pos); };
    grid->OnKey = [this, grid](QKeyEvent* key) { return GridKey(*grid, key); };
    grid->OnSelected = [this, grid](int32_t pos) { GridSelected(*grid, pos); };
    grid->OnFocusIn = [this, grid] {
      grid->setToolTip(painter_ ? QString::fromStdString(painter_->GetItemHint(grid->Selection() | grid->Flag()))
                                : QString());
      // Moving the focus between grids changes what PreviewPosition returns, so an existing
      // preview is refreshed. This does not create one, and focus changes made by
      // SelectListPosition are skipped.
      if (preview_ && !selecting_) UpdatePreview();
    };
  }
  connect(categoryCombo_, &QComboBox::activated, this, [this](int index) {
    ChooseCategory(index);
    // ChooseCategory lays the window out again and that moves the focus into a grid; giving it
    // back lets the user go on stepping through categories with the keyboard.
    categoryCombo_->setFocus(Qt::OtherFocusReason);
  });
  connect(categoryList_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Unlike the combo box's activated signal, currentRowChanged also fires when code sets the
    // row, so selecting_ keeps Setup and ChooseCategory from coming back in here. Row -1 is sent
    // when the list is cleared.
    if (selecting_ || row < 0) return;
    ChooseCategory(row);
    categoryList_->setFocus(Qt::OtherFocusReason);
  });
  connect(categoryMore_, &QPushButton::clicked, this, [this] { ChooseMore(); });
  for (QWidget* part : {static_cast<QWidget*>(dg_), static_cast<QWidget*>(dg1_), separator_, moreSeparator_, more_,
                        categoryBar_, categoryPanel_})
    part->hide();
}

TFDynamicListCatFrm::~TFDynamicListCatFrm() { FreePreview(); }

// A painter that is a category server but has no categories gets the plain layout. A null painter
// gives false.
bool TFDynamicListCatFrm::HasCategories() const {
  auto* categories = dynamic_cast<ICategoryServer*>(painter_.get());
  return categories && categories->GetCategoryCount() > 0;
}

// The extra entry needs both a handler and a text from the painter; without either it is left out.
bool TFDynamicListCatFrm::ShowsMore() const {
  return OnMore && painter_ && !painter_->GetMoreItemsText().empty();
}

void TFDynamicListCatFrm::Setup(TRef<IDynamicPainter> painter, int32_t current) {
  painter_ = std::move(painter);
  if (!painter_) return;
  // Refresh comes before the grids and layouts ask the painter for its counts and sizes.
  painter_->Refresh(current);
  dg_->SetPainter(painter_.get());
  dg1_->SetPainter(painter_.get());
  static_cast<TMoreEntry*>(more_)->Text = QString::fromStdString(painter_->GetMoreItemsText());
  if (HasCategories()) {
    auto* categories = dynamic_cast<ICategoryServer*>(painter_.get());
    // Filling the category widgets changes their current row, which would otherwise be taken for a
    // user's choice and start a new layout.
    selecting_ = true;
    categoryCombo_->clear();
    categoryList_->clear();
    for (int32_t i = 0; i < categories->GetCategoryCount(); ++i) {
      const QString name = QString::fromStdString(categories->GetCategoryName(i));
      categoryCombo_->addItem(name);
      categoryList_->addItem(name);
    }
    categoryCombo_->setCurrentIndex(categories->GetCategoryIndex());
    categoryList_->setCurrentRow(categories->GetCategoryIndex());
    selecting_ = false;
    LayOutWithCategories(current);
  } else {
    LayOut(current);
  }
}

// Stacks dg_, a separator, dg1_, another separator and the extra entry, leaving out hidden parts.
// With grids 40 and 60 high, dg1_ starts at 48 and ends at 108, the entry fills 116 to 140, and
// the window becomes 141 high. Finally the current item is selected.
void TFDynamicListCatFrm::LayOut(int32_t current) {
  IDynamicPainter& p = *painter_;
  dg_->move(0, 0);
  dg_->LayOut(p.GetItemWidth(), p.GetActiveCount(), p.GetActiveRows(), p.GetColumns(), p.GetItemHeight());
  // isVisibleTo tells whether the grid would show once the window does; isVisible would be false
  // here, since the first layout runs before the window is shown.
  const bool active = dg_->isVisibleTo(this);
  separator_->setVisible(active);
  if (active) separator_->setGeometry(0, dg_->height(), dg_->width(), kSeparatorHeight);
  dg1_->move(0, active ? dg_->height() + kSeparatorHeight : 0);
  dg1_->LayOut(p.GetItemWidth(), p.GetChoiceCount(), p.GetChoiceRows(), p.GetColumns(), p.GetItemHeight());
  const int32_t width = std::max(dg_->width(), dg1_->width());
  int32_t bottom = std::max(dg_->isVisibleTo(this) ? dg_->geometry().bottom() + 1 : 0,
                            dg1_->isVisibleTo(this) ? dg1_->geometry().bottom() + 1 : 0);
  moreSeparator_->hide();
  more_->hide();
  if (ShowsMore()) {
    if (dg_->isVisibleTo(this) || dg1_->isVisibleTo(this)) {
      moreSeparator_->setGeometry(0, bottom, width, kSeparatorHeight);
      moreSeparator_->show();
      bottom += kSeparatorHeight;
    }
    more_->setGeometry(0, bottom, std::max(width, 120), kMoreHeight);
    more_->show();
    bottom += kMoreHeight;
  }
  setFixedSize(std::max({width, more_->isVisibleTo(this) ? more_->width() : 0, 1}) + 1, bottom + 1);
  startPos_ = p.ServerToListIndex(current);
  SelectListPosition(startPos_);
}

// Puts the categories in a column on the left and a bar across the top, with the grids in the
// remaining area. The extra action becomes a button in the bar and more_ stays hidden, so the key
// handling that looks for more_ passes it by.
void TFDynamicListCatFrm::LayOutWithCategories(int32_t current) {
  IDynamicPainter& p = *painter_;
  categoryBar_->show();
  categoryPanel_->show();
  dg_->move(kCategoryListWidth, kCategoryBarHeight);
  dg_->LayOut(p.GetItemWidth(), p.GetActiveCount(), p.GetActiveRows(), p.GetColumns(), p.GetItemHeight());
  const bool active = dg_->isVisibleTo(this);
  separator_->setVisible(active);
  if (active) separator_->setGeometry(kCategoryListWidth, dg_->geometry().bottom() + 1, dg_->width(), kSeparatorHeight);
  dg1_->move(kCategoryListWidth, kCategoryBarHeight + (active ? dg_->height() + kSeparatorHeight : 0));
  dg1_->LayOut(p.GetItemWidth(), p.GetChoiceCount(), p.GetChoiceRows(), p.GetColumns(), p.GetItemHeight(), true);
  const int32_t width = std::max(dg_->width(), dg1_->width());
  const int32_t bottom = std::max({dg_->isVisibleTo(this) ? dg_->geometry().bottom() + 1 : kCategoryBarHeight,
                                   dg1_->isVisibleTo(this) ? dg1_->geometry().bottom() + 1 : kCategoryBarHeight});
  moreSeparator_->hide();
  more_->hide();
  const int32_t barWidth = kCategoryListWidth + width + 1;
  categoryBar_->setGeometry(0, 0, barWidth, kCategoryBarHeight);
  categoryPanel_->setGeometry(0, kCategoryBarHeight, kCategoryListWidth, bottom - kCategoryBarHeight);
  categoryList_->setGeometry(categoryPanel_->rect());
  // The combo box takes what the button leaves. With a grid width of 300 the bar is 451 wide;
  // without a button the combo box ends at 435 and, starting at 72, is 363 wide. It does not get
  // narrower than 60.
  int32_t comboRight = barWidth - 16;
  categoryMore_->setVisible(ShowsMore());
  if (ShowsMore()) {
    categoryMore_->setText(QString::fromStdString(p.GetMoreItemsText()));
    categoryMore_->adjustSize();
    categoryMore_->move(barWidth - 16 - categoryMore_->width(), 12);
    comboRight = categoryMore_->x() - 16;
  }
  categoryCombo_->setGeometry(72, 12, std::max(comboRight - 72, 60), 22);
  setFixedSize(barWidth, bottom + 1);
  startPos_ = p.ServerToListIndex(current);
  SelectListPosition(startPos_);
}

void TFDynamicListCatFrm::ChooseCategory(int32_t index) {
  auto* categories = dynamic_cast<ICategoryServer*>(painter_.get());
  if (!categories || index < 0) return;
  // The combo box and the list are brought into step with selecting_ set, so that setting the row
  // does not call this method again.
  selecting_ = true;
  categoryCombo_->setCurrentIndex(index);
  categoryList_->setCurrentRow(index);
  selecting_ = false;
  // The category must change before the layout, which reads the item counts from the painter. The
  // preview belongs to the old category's selection and is dropped.
  categories->SetCategoryIndex(index);
  FreePreview();
  LayOutWithCategories(-1);
  dg1_->update();
}

// Selects and focuses an item from a flagged position. Flag plus 5 selects item 5 of dg1_, and an
// index part of 0xFFFFFF selects its first item. A negative position falls back to the first item
// of dg_, or of dg1_ when dg_ is hidden. A flagged position changes nothing while dg1_ is hidden.
void TFDynamicListCatFrm::SelectListPosition(int32_t pos) {
  selecting_ = true;
  if (pos >= 0 && (pos & kChoiceRefFlag) != 0) {
    const int32_t choice = pos & 0xFFFFFF;
    if (dg1_->isVisibleTo(this)) {
      dg1_->Select(choice == 0xFFFFFF ? 0 : choice);
      dg1_->setFocus(Qt::OtherFocusReason);
    }
  } else if (dg_->isVisibleTo(this)) {
    dg_->Select(std::max(pos, 0));
    dg_->setFocus(Qt::OtherFocusReason);
  } else if (dg1_->isVisibleTo(this)) {
    dg1_->Select(0);
    dg1_->setFocus(Qt::OtherFocusReason);
  }
  selecting_ = false;
}

void TFDynamicListCatFrm::GridSelected(TPainterListGrid& grid, int32_t pos) {
  if (!painter_) return;
  // A move by the user ends the typed prefix; TypeAhead puts it back after its own moves.
  if (!selecting_) typed_.clear();
  grid.setToolTip(QString::fromStdString(painter_->GetItemHint(pos | grid.Flag())));
  // Queued because callers such as GridKey select first and move the focus afterwards, and
  // PreviewPosition depends on the focus. With this window as context, the call is dropped if the
  // window is destroyed first.
  if (!selecting_) QMetaObject::invokeMethod(this, [this] { UpdatePreview(); }, Qt::QueuedConnection);
}

void TFDynamicListCatFrm::Pick(TPainterListGrid& grid, int32_t pos) {
  if (!painter_ || pos < 0 || pos >= grid.Count()) return;
  // Translated to a server index now, because DoCloseUp clears the painter's maps before it
  // reports the pick.
  pickedRef_ = painter_->ListToServerIndex(pos | grid.Flag());
  picked_ = true;
  CloseUp();
}

void TFDynamicListCatFrm::ChooseMore() {
  moreChosen_ = true;
  CloseUp();
}

// Handles the keys that cross from one part to another, and type-ahead. Returning true means the
// key is used up; false leaves it to the grid.
bool TFDynamicListCatFrm::GridKey(TPainterListGrid& grid, QKeyEvent* key) {
  const int32_t at = grid.Selection();
  const int32_t columns = grid.Columns();
  const bool dgShown = dg_->isVisibleTo(this);
  const bool dg1Shown = dg1_->isVisibleTo(this);
  switch (key->key()) {
    case Qt::Key_Down:
      // Leaves dg_ when no item lies directly below. With 10 items in 4 columns, item 6 goes to
      // column 2 of dg1_ although the last row holds items 8 and 9. If dg1_ has no item in that
      // column, the key is left to the grid.
      if (&grid == dg_ && at + columns >= grid.Count()) {
        const int32_t column = std::max(at, 0) % columns;
        if (!dg1Shown || column >= dg1_->Count()) return false;
        dg1_->Select(column);
        dg1_->setFocus(Qt::OtherFocusReason);
        return true;
      }
      if (&grid == dg1_ && at / columns == grid.RowCount() - 1 && more_->isVisibleTo(this)) {
        more_->setFocus(Qt::OtherFocusReason);
        return true;
      }
      return false;
    case Qt::Key_Up:
      if (&grid == dg1_ && at < columns && dgShown) {
        const int32_t column = std::max(at, 0);
        // Aims at the same column in the last row of dg_, or one row higher where that row is too
        // short. With 10 items in 4 columns and 3 rows, column 1 gives item 9, while column 3
        // gives 11, which becomes 7.
        int32_t target = (dg_->RowCount() - 1) * dg_->Columns() + column;
        if (target >= dg_->Count()) target -= dg_->Columns();
        if (target >= 0) {
          dg_->Select(target);
          dg_->setFocus(Qt::OtherFocusReason);
        }
        return true;
      }
      return false;
    // Tab is used up even when there is nowhere to go, so the focus stays within the list.
    case Qt::Key_Tab:
      if (&grid == dg1_ && more_->isVisibleTo(this)) more_->setFocus(Qt::TabFocusReason);
      return true;
    case Qt::Key_Backspace:
      TypeAhead(grid, QString(), true);
      return true;
    default:
      break;
  }
  const QString text = key->text();
  if (text.isEmpty() || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  TypeAhead(grid, text, false);
  return true;
}

// Collects typed characters into a prefix and selects a matching item, searching from the current
// selection. Typing "b" and then "l" within the pause looks for "bl"; after 1250 ms or more the
// "l" starts a new prefix. Without a match the selection stays and the prefix is kept.
void TFDynamicListCatFrm::TypeAhead(TPainterListGrid& grid, const QString& text, bool backspace) {
  if (!painter_) return;
  const int64_t now = Clock();
  if (now - lastKey_ >= kTypeAheadPauseMs) typed_.clear();
  lastKey_ = now;
  if (backspace) {
    if (!typed_.empty()) typed_.pop_back();
  } else {
    typed_ += text.toStdString();
  }
  if (typed_.empty()) return;
  const int32_t start = std::max(grid.Selection(), 0);
  // The two grids have separate searches, and the one for dg1_ takes a flagged start. The result
  // is cut down to its index part, since Select works within one grid.
  const int32_t found =
      &grid == dg_ ? painter_->FindActiveByName(start, typed_) : painter_->FindChoiceByName(start | kChoiceRefFlag, typed_);
  const int32_t pos = found < 0 ? -1 : (found & 0xFFFFFF);
  if (pos >= 0 && pos != grid.Selection()) {
    // When Select reports back through GridSelected, typed_ is cleared as for any move by the
    // user, so the prefix is saved and restored around it.
    const std::string kept = typed_;
    grid.Select(pos);
    typed_ = kept;
  }
}

// Makes the extra entry part of the keyboard round: Tab and Up prefer dg1_, the grid just above,
// while Down wraps to dg_ at the top. If the preferred grid is hidden the other one is used, and
// with neither shown the key is not handled.
bool TFDynamicListCatFrm::MoreKey(QKeyEvent* key) {
  const bool dgShown = dg_->isVisibleTo(this);
  const bool dg1Shown = dg1_->isVisibleTo(this);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      ChooseMore();
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Up:
      if (dg1Shown) dg1_->setFocus(Qt::OtherFocusReason);
      else if (dgShown) dg_->setFocus(Qt::OtherFocusReason);
      return dg1Shown || dgShown;
    case Qt::Key_Down:
      if (dgShown) dg_->setFocus(Qt::OtherFocusReason);
      else if (dg1Shown) dg1_->setFocus(Qt::OtherFocusReason);
      return dg1Shown || dgShown;
    default:
      return false;
  }
}

// With the focus outside dg_, for example on the extra entry, the selection of dg1_ counts. -1
// means nothing to preview.
int32_t TFDynamicListCatFrm::PreviewPosition() const {
  if (dg_->hasFocus()) return dg_->Selection();
  return dg1_->Selection() < 0 ? -1 : (dg1_->Selection() | kChoiceRefFlag);
}

void TFDynamicListCatFrm::UpdatePreview() {
  // A queued call can arrive after the window has closed, and must not open a preview then.
  if (!painter_ || !isVisible()) return;
  if (preview_) {
    preview_->update();
    return;
  }
  const int32_t w = painter_->GetPreviewWidth();
  const int32_t h = painter_->GetPreviewHeight();
  // A painter without a preview size gets no preview window.
  if (w <= 0 || h <= 0) return;
  preview_ = new TPreviewForm(*painter_, [this] { return PreviewPosition(); });
  const QScreen* screen = this->screen();
  // QRect::right() is the last pixel inside, hence the 1. A window at 1500, 300 wide, with a 200
  // wide preview would reach 2000; on a screen ending at 1920 the preview goes to the left, at
  // 1300. With no screen known it stays on the right.
  const int32_t screenRight = screen ? screen->geometry().right() + 1 : x() + width() + w;
  const int32_t px = x() + width() + w > screenRight ? x() - w : x() + width();
  preview_->move(px, y());
  preview_->show();
}

void TFDynamicListCatFrm::FreePreview() {
  // Closing also deletes the preview, through WA_DeleteOnClose.
  if (preview_) preview_->close();
  preview_ = nullptr;
}

// The extra entry does not count: with no items in either grid the window does not open.
bool TFDynamicListCatFrm::CanDropDown() {
  return painter_ && (painter_->GetActiveCount() != 0 || painter_->GetChoiceCount() != 0);
}

// Clears the outcome of an earlier opening, so that closing without a choice reports nothing.
void TFDynamicListCatFrm::DoDropDown() {
  picked_ = false;
  moreChosen_ = false;
  pickedRef_ = -1;
  TfmDropDown::DoDropDown();
}

void TFDynamicListCatFrm::showEvent(QShowEvent* event) {
  TfmDropDown::showEvent(event);
  // The focus set while laid out hidden takes effect once shown.
  SelectListPosition(startPos_);
}

void TFDynamicListCatFrm::DoCloseUp() {
  // The preview draws through the painter, so it goes before the maps are cleared. The callbacks
  // come last, when the window is already hidden and its own cleanup is done.
  FreePreview();
  if (painter_) painter_->ClearMaps();
  TfmDropDown::DoCloseUp();
  if (picked_ && OnPick) OnPick(pickedRef_);
  if (moreChosen_ && OnMore) OnMore();
}

// Acts out a choice with pauses and sounds, then closes. An item ID of -1 skips the lookup and
// heads for the extra entry, as does an ID for which the painter returns a negative index. If that
// entry is hidden too, the list just closes.
void TFDynamicListCatFrm::Play(int32_t itemID, const TControlServices* services) {
  if (!painter_ || !isVisible()) return;
  const auto pause = [&](int32_t ms) {
    // Repaints at once, so that the new selection is on screen during the wait. Without services
    // there is neither wait nor sound.
    repaint();
    if (services) services->Wait(ms);
  };
  const auto sound = [&](TGuiSound kind) {
    if (services) services->Play(kind, false);
  };
  sound(gsRollup);
  pause(60);
  const int32_t target = itemID == -1 ? -1 : painter_->IndexOfItemID(itemID);
  if (target >= 0) {
    if ((target & kChoiceRefFlag) == 0) SelectListPosition(0);
    pause(150);
    const int32_t flag = target & kChoiceRefFlag;
    const int32_t t = target & 0xFFFFFF;
    // Walks over up to three items before the target: for index 10 it visits 7, 8 and 9, for index
    // 1 only 0. The flag is put back so that the walk stays in the target's grid.
    for (int32_t p = std::max(t - 3, 0); p < t; ++p) {
      SelectListPosition(p | flag);
      sound(gsClick);
      pause(80);
    }
    SelectListPosition(target);
    sound(gsClick);
    pause(350);
    sound(gsWhoosh);
    pause(50);
  } else if (more_->isVisible()) {
    pause(350);
    more_->setFocus(Qt::OtherFocusReason);
    sound(gsClick);
    pause(320);
    dg1_->isVisible() ? dg1_->setFocus(Qt::OtherFocusReason) : dg_->setFocus(Qt::OtherFocusReason);
    pause(80);
  }
  // Playback shows the choice; the command itself is executed by the caller.
  picked_ = false;
  moreChosen_ = false;
  CloseUp();
}

// Creates a list that deletes itself after closing, so the returned pointer must not be kept
// beyond that. The callbacks are set before Setup, because ShowsMore looks at OnMore during the
// layout. When the drop-down is refused, the deletion is already queued and the result is null.
TFDynamicListCatFrm* OpenDynamicList(TRef<IDynamicPainter> painter, int32_t current, QWidget* control,
                                     std::function<void(int32_t ref)> onPick, std::function<void()> onMore) {
  auto* list = new TFDynamicListCatFrm;
  list->FreeOnClose = true;
  list->OnPick = std::move(onPick);
  list->OnMore = std::move(onMore);
  list->Setup(std::move(painter), current);
  list->DropDownFor(control);
  if (!list->IsOpen()) return nullptr;
  return list;
}

}  // namespace zn

namespace zn {

// False also when no pop-up is active, since dynamic_cast of a null pointer gives null.
bool DynamicListOpen() { return dynamic_cast<TFDynamicListCatFrm*>(QApplication::activePopupWidget()) != nullptr; }

void PlayDynamicList(TRef<IDynamicPainter> painter, int32_t itemID, QWidget* control, bool showMore,
                     const TControlServices* services) {
  if (DynamicListOpen()) return;
  // No pick handler is passed, so playback submits nothing. The empty function for the extra entry
  // is there only because ShowsMore needs a handler to display it.
  TFDynamicListCatFrm* list = OpenDynamicList(std::move(painter), -1, control, nullptr,
                                              showMore ? std::function<void()>([] {}) : nullptr);
  if (list) list->Play(itemID, services);
}

}  // namespace zn
