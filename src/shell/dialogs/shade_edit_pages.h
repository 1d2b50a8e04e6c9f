#pragma once
// The value rows of the shading editor: the lights' angles and strengths,
// the surface material, the preview quality, the bevel and its profile
// presets, reflections and bump mapping. Each row shows what the selected
// shading effect publishes under its property and sends an edit out as a
// property command of the selection, as the docked shading panel does; a
// row whose property the effect does not publish (no shading selected, or
// bump mapping or reflections off) is disabled. The bevel page adds the
// profile editor and preview, the reflections page the texture previews,
// and five groups a "?" button that shows their help page.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "shell/dialogs/shade_edit_pictures.h"

class QCheckBox;
class QDoubleSpinBox;
class QToolButton;

namespace zn {

class IHelpDesk;
class TDataList;

class TShadePropRow final : public QWidget {
 public:
  // Angle: a direction kept in radians, shown and typed in degrees as the
  // program's other angle fields show them.
  enum class TKind : uint8_t { Number, Whole, Angle, Switch, Colour };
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

// What the pages show the selected shading with, and the services their
// buttons, previews and pickers use (Help may be null).
struct TShadePageParts {
  IHelpDesk* Help = nullptr;
  TShadeTextureServices Textures;
  std::vector<TShadePropRow*> Rows;
  TShadeProfileEditor* Profile = nullptr;
  TShadeTexturePreview* ReflectionMap = nullptr;
  TShadeTexturePreview* BumpMap = nullptr;
  TShadeTextureEdit* ReflectionEdit = nullptr;
  TShadeTextureEdit* BumpEdit = nullptr;
  // Everything shows what Published holds.
  void ShowValues(const TDataList& published) const;
};

// The groups and pages; each adds what it makes to Parts.
QWidget* MakeLightRows(int light, TShadePageParts& parts);
QWidget* MakeSurfaceGroup(TShadePageParts& parts);
QWidget* MakePreviewGroup(TShadePageParts& parts);
QWidget* MakeBevelPage(TShadePageParts& parts);
QWidget* MakeReflectionsPage(TShadePageParts& parts);
// A button that loads the profile preset (0 round, 1 linear, 2 sigmoid).
QToolButton* MakeProfilePresetButton(int32_t preset);

// Runs the published action ActionID (a colour or library action); false
// when it is not available.
bool RunPublishedAction(int32_t actionID);

}  // namespace zn
