#pragma once
// TShadeToolFrame: the docked panel that edits the shading effect of the
// selected object: its two light sources, the bevel's edge profile,
// reflection and bump mapping and preview settings. Every value is a
// property the shading effect publishes; the panel stores no effect data.
// Besides its value rows it has a sphere on which a light's direction is
// dragged, and a curve editor of the edge profile's five points beside a
// shaded preview of the bevel. Both submit their value when the mouse is
// released.
#include <QFrame>
#include <cstdint>
#include <optional>

#include "controls/core/edit_ctrl_frame.h"
#include "controls/panels/panel_services.h"
#include "controls/panels/profile_editor.h"
#include "effects/raster/light_dir.h"
#include "controls/panels/side_panel_factory.h"

class QComboBox;
class QRadioButton;
class QTabWidget;

namespace zn {

class TPanelPaintBox;
class TStaticPreviewBox;

inline constexpr int32_t kShadePanelOwnerID = 210;
inline constexpr int32_t kLight1DirProp = 20033;
inline constexpr int32_t kLight2DirProp = 20038;
inline constexpr int32_t kProfilePresetProp = 100155;
// The control id of the commands the panel builds itself.
inline constexpr int32_t kShadeCmdCtrlID = 1;

class TShadeToolFrame final : public TEditCtrlFrame {
 public:
  TShadeToolFrame(const TSidePanelServices& services, ITool* tool);

  // The inherited update, then the profile follows the published words.
  void UpdateControls() override;

  // Whether a shading effect is selected (the profile words are published).
  bool EffectPresent() const { return effectPresent_; }
  const TProfileEditModel& Profile() const { return profile_; }
  QTabWidget* Pages() const { return pages_; }
  TPanelPaintBox* LightSphere() const { return sphere_; }
  TPanelPaintBox* ProfileEditor() const { return editor_; }
  TPanelPaintBox* ProfilePreview() const { return preview_; }
  QRadioButton* Light1Button() const { return light1_; }
  QRadioButton* Light2Button() const { return light2_; }
  QComboBox* PresetList() const { return presets_; }
  TStaticPreviewBox* Light1Box() const { return light1Box_; }
  TStaticPreviewBox* Light2Box() const { return light2Box_; }
  // The direction the sphere shows; nothing without an effect.
  std::optional<TLightDir> ShownLight() const { return shownLight_; }

  // The sphere's mouse: press and moves with the left button show a
  // direction, the release submits it.
  void SphereMouseDown(int32_t x, int32_t y);
  void SphereMouseMove(int32_t x, int32_t y, Qt::MouseButtons buttons);
  void SphereMouseUp(int32_t x, int32_t y);
  // The profile editor's mouse.
  void EditorMouseDown(int32_t x, int32_t y);
  void EditorMouseMove(int32_t x, int32_t y, Qt::MouseButtons buttons);
  void EditorMouseUp();
  // Loads preset Index of the list (0 round, 1 linear, 2 sigmoid, 3 the
  // user's) into the editor; submits nothing.
  void PresetChosen(int32_t index);

 private:
  void BuildLightingPage(QWidget* page, const TSidePanelServices& services);
  void BuildProfilesPage(QWidget* page, const TSidePanelServices& services);
  void BuildAdvancedPage(QWidget* page, const TSidePanelServices& services);
  // The stored direction of the checked light, shown on the sphere.
  void ShowCheckedLight();
  void ShowLight(std::optional<TLightDir> light);
  void SyncProfile();
  void PaintEditor(QPainter& painter);
  void PaintPreview(QPainter& painter);
  void Submit(int32_t propertyID, int32_t value, int32_t toolID);

  TProfileEditModel profile_;
  std::optional<TPackedProfile> packedShown_;
  std::optional<TLightDir> shownLight_;
  bool effectPresent_ = false;
  // The preset words written at the editor's top left; empty when none.
  QString presetCaption_;
  QTabWidget* pages_ = nullptr;
  TPanelPaintBox* sphere_ = nullptr;
  TPanelPaintBox* editor_ = nullptr;
  TPanelPaintBox* preview_ = nullptr;
  QRadioButton* light1_ = nullptr;
  QRadioButton* light2_ = nullptr;
  QComboBox* presets_ = nullptr;
  TStaticPreviewBox* light1Box_ = nullptr;
  TStaticPreviewBox* light2Box_ = nullptr;
};

class TShadePanel_ControlFactory final : public TSidePanelFactory {
 public:
  explicit TShadePanel_ControlFactory(TSidePanelServices services, IToolUsage* tools = nullptr)
      : TSidePanelFactory(std::move(services), tools) {}
  TEditCtrlFrame* CreateFrame(ITool* tool) override;
};

}  // namespace zn
