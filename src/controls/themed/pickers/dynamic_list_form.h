#pragma once
// TFDynamicListCatFrm: the drop-down list of a resource picker. It shows a
// resource server's items through the server's list painter: first the
// items the document already uses, then the catalogue, a "More Items..."
// entry when its owner has an action for it, and, for painters that sort
// their catalogue into categories, a category bar and list. A large
// preview of the item under the cursor floats beside the list.
//
// Hovering selects; a click or Enter picks. Typing searches the names of
// the focused grid (keys within 1250 ms of each other add up). After the
// window closed, OnPick gets the picked item's server reference and OnMore
// runs when the "More Items..." entry was chosen.
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>

#include "controls/core/control_services.h"
#include "controls/themed/pickers/drop_down_form.h"
#include "drawing/dynamic_painter.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace zn {

class TPainterListGrid;

class TFDynamicListCatFrm final : public TfmDropDown {
 public:
  TFDynamicListCatFrm();
  ~TFDynamicListCatFrm() override;

  // Lays the window out for Painter; Current (a server reference of the
  // control's value) becomes the selection. Without a painter the window
  // will not drop down.
  void Setup(TRef<IDynamicPainter> painter, int32_t current);

  std::function<void(int32_t ref)> OnPick;
  std::function<void()> OnMore;
  // Milliseconds of a steady clock, for the type-ahead pause.
  std::function<int64_t()> Clock;

  TPainterListGrid* ActiveGrid() const { return dg_; }
  TPainterListGrid* CatalogueGrid() const { return dg1_; }
  QWidget* MoreEntry() const { return more_; }
  QWidget* CategoryBar() const { return categoryBar_; }
  QComboBox* CategoryCombo() const { return categoryCombo_; }
  QListWidget* CategoryList() const { return categoryList_; }
  QWidget* PreviewWindow() const { return preview_; }
  const std::string& TypedText() const { return typed_; }
  // The list position the preview shows: the active grid's selection
  // while it has the focus, else the catalogue's (with kChoiceRefFlag).
  int32_t PreviewPosition() const;

  // Selects a list position as the program does (a catalogue position
  // carries kChoiceRefFlag); the grid takes the focus.
  void SelectListPosition(int32_t pos);
  // Chooses category Index in both category controls.
  void ChooseCategory(int32_t index);
  // Command playback on the open window: walks the selection to the item
  // with ItemID (-1: to the extra entry) with Services' pauses and sounds,
  // then closes without picking anything.
  void Play(int32_t itemID, const TControlServices* services);

 protected:
  void DoDropDown() override;
  void DoCloseUp() override;
  bool CanDropDown() override;
  void showEvent(QShowEvent* event) override;

 private:
  void LayOut(int32_t current);
  void LayOutWithCategories(int32_t current);
  bool HasCategories() const;
  bool ShowsMore() const;
  void Pick(TPainterListGrid& grid, int32_t pos);
  void ChooseMore();
  bool GridKey(TPainterListGrid& grid, QKeyEvent* key);
  bool MoreKey(QKeyEvent* key);
  void TypeAhead(TPainterListGrid& grid, const QString& text, bool backspace);
  void GridSelected(TPainterListGrid& grid, int32_t pos);
  void UpdatePreview();
  void FreePreview();

  TRef<IDynamicPainter> painter_;
  TPainterListGrid* dg_;
  TPainterListGrid* dg1_;
  QWidget* separator_;
  QWidget* moreSeparator_;
  QWidget* more_;
  QWidget* categoryBar_;
  QLabel* categoryLabel_;
  QComboBox* categoryCombo_;
  QPushButton* categoryMore_;
  QWidget* categoryPanel_;
  QListWidget* categoryList_;
  QPointer<QWidget> preview_;
  std::string typed_;
  int64_t lastKey_ = -1000000;
  int32_t startPos_ = -1;
  int32_t pickedRef_ = -1;
  bool picked_ = false;
  bool moreChosen_ = false;
  bool selecting_ = false;
};

// Opens a list window for Painter below Control with Current selected.
// Returns at once; the window frees itself after it closed and then calls
// OnPick with the picked item's server reference, and OnMore when the
// "More Items..." entry was chosen (the entry shows only with OnMore set).
// Null when nothing opens (no painter, or a server without items).
TFDynamicListCatFrm* OpenDynamicList(TRef<IDynamicPainter> painter, int32_t current, QWidget* control,
                                     std::function<void(int32_t ref)> onPick, std::function<void()> onMore);
// A list window is open (fly-out panels stay open meanwhile although the
// list takes the activation from them).
bool DynamicListOpen();
// Opens the list as OpenDynamicList does (with the extra entry when
// ShowMore) and plays the walk to ItemID on it; nothing while another
// list is open.
void PlayDynamicList(TRef<IDynamicPainter> painter, int32_t itemID, QWidget* control, bool showMore,
                     const TControlServices* services);

}  // namespace zn
