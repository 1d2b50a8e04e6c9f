#pragma once
// TComboboxCtrl: the drop-down list with which list and Boolean properties
// are picked by index. Items may carry icons (named icon pictures, one per
// item). A choice goes out as a ctCombo command: a TDataBool (index 0 is
// False, any other True) with BooleanData, else the index as TDataInt, the
// item's text as display text, then OnPicked is told.
//
// With DoForceDropDown (the default) any key opens the list instead of
// changing the value; Escape brings back the committed choice; Enter on a
// mixed value commits the shown choice to all objects. A mixed value is
// shown in blue. Showing a value never submits anything.
#include <QComboBox>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "controls/core/tool_button_contract.h"
#include "controls/core/tool_control_contract.h"

namespace zn {

class IIconResources;

class TComboboxCtrl final : public QComboBox,
                            public TFormOwnedInterface,
                            public IToolCtrl,
                            public ISimulateCtrl,
                            public TPickNotifier {
 public:
  // Icons (borrowed, may be null) draws the items' icons.
  explicit TComboboxCtrl(const IIconResources* icons = nullptr, QWidget* parent = nullptr);

  // One item per line; IconText names their icons, one per line.
  void SetItemText(const QStringList& items);
  void SetIconText(const QStringList& names);
  bool BooleanData = false;
  bool DoForceDropDown = true;
  // The value each item stands for, in item order; empty: its index. A
  // value no item stands for shows no selection.
  std::vector<int32_t> ItemValues;
  TCmdProc OnSetData;
  // Kept for the host; the control never raises it.
  TCmdProc OnPreviewData;

  int32_t Value() const { return value_; }
  bool Mixed() const { return mixed_; }
  // The icon of item Index at 16 pixels; null when it has none or its
  // picture does not load.
  QImage ItemIcon(int32_t index) const;
  // Item Index names an icon (whether or not its picture loads).
  bool NamesIcon(int32_t index) const;
  // Sets Value and the selection, submits the choice and tells OnPicked.
  void Commit(int32_t index);

  TCtrlInfo GetCtrlInfo() override { return info_; }
  void SetCtrlInfo(const TCtrlInfo& info) override { info_ = info; }
  std::unique_ptr<TData> GetPayload() override;
  // An integer (or Boolean as 0/1) value; null and other values are ignored.
  void DisplayData(const TData* data) override;
  // Shows the command's value as the selection; submits nothing.
  void SimulateCmd(IUserCmd* cmd) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowSelection();
  // Shows the item that stands for Value.
  void ShowValue(int32_t value);

  const IIconResources* icons_;
  QStringList iconNames_;
  TCtrlInfo info_{-1, -1, -1, -1};
  int32_t value_ = -1;
  bool mixed_ = false;
};

// Draws one item of an owner-drawn list the way the combo box does: its
// icon (IconX is where it goes), its text, and the highlight when
// Selected. The text follows the icon; without an icon it starts 2 pixels
// after IconX, or at IconX when the item names an icon that did not load.
void DrawComboItem(QPainter& canvas, const QRect& rect, const QString& text, const QImage& icon, bool namesIcon,
                   int32_t iconX, bool selected, const QColor& back);

}  // namespace zn
