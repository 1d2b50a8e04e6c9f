#pragma once
// The value rows of the shading editor: the lights' angles and strengths,
// the surface material, the preview quality, the bevel and its profile
// presets, reflections and bump mapping. Each row shows what the selected
// shading effect publishes under its property and sends an edit out as a
// property command of the selection, as the docked shading panel does; a
// row whose property the effect does not publish (no shading selected, or
// bump mapping or reflections off) is disabled.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QToolButton;

namespace zn {

class TDataList;

class TShadePropRow final : public QWidget {
 public:
  enum class TKind : uint8_t { Number, Whole, Switch, Colour };
  TShadePropRow(int32_t propertyID, const QString& caption, TKind kind);

  int32_t PropertyID() const { return propertyID_; }
  // Shows the value Published holds for the row's property.
  void ShowValue(const TDataList& published);
  QDoubleSpinBox* Number() const { return number_; }
  QCheckBox* Switch() const { return switch_; }

 private:
  void Submit();

  int32_t propertyID_;
  TKind kind_;
  QDoubleSpinBox* number_ = nullptr;
  QCheckBox* switch_ = nullptr;
  QToolButton* swatch_ = nullptr;
  bool showing_ = false;
};

// The groups and pages; each adds the rows it makes to Rows.
QWidget* MakeLightRows(int light, std::vector<TShadePropRow*>& rows);
QWidget* MakeSurfaceGroup(std::vector<TShadePropRow*>& rows);
QWidget* MakePreviewGroup(std::vector<TShadePropRow*>& rows);
QWidget* MakeBevelPage(std::vector<TShadePropRow*>& rows);
QWidget* MakeReflectionsPage(std::vector<TShadePropRow*>& rows);

// Runs the published action ActionID (a colour or library action); false
// when it is not available.
bool RunPublishedAction(int32_t actionID);

}  // namespace zn
