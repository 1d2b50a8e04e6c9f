#pragma once
// The "Shading Effects Editor": a modeless tool window on top of the main
// window for the shading effect of the selection. Its tool strip opens the
// effects library, copies and pastes effects through the effects buffer,
// picks a texture, gradient or solid fill, selects the shading effect or the
// fill for editing, shows the "Advanced " page and collapses the window to
// the strip. The lighting page shows both lights on the light-source
// sphere; dragging a light submits its new direction to the selection. The
// lighting, bevel and reflection pages hold rows of the effect's values;
// the bevel page edits the edge profile beside a preview of its bevel, the
// reflections page previews both textures. The "Advanced " page shows the
// effects buffer as text, which "Update" takes back, the paste options
// (all on again whenever the window is made) and the sigmoid preset. Copy,
// paste, the collapse button and the paste options are properties of the
// window's owner id, edited through tool controls, so lessons record and
// play them back.
#include <QPointer>
#include <functional>
#include <optional>

#include "app/effect_commands/effect_dialogs.h"
#include "effects/raster/light_dir.h"
#include "framework/builder/dlg_tools.h"
#include "shell/dialogs/shade_edit_pages.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace zn {

class IEffectsLibraryDialog;
class IHelpDesk;
class TAppState;
class TBtnDrawerSlot;
class TLightSphereView;

inline constexpr int32_t kShadeEditOwnerID = 280;

// The window's own properties.
enum : int32_t {
  kShadePropCopy = 1,      // 1 while the selection has effects to copy; write: copy
  kShadePropPaste = 2,     // 1 while there are effects to paste and a selection; write: paste
  kShadePropCollapse = 3,  // write: the window collapses to its tool strip or expands
  kShadePropPasteFillStyles = 10,
  kShadePropPasteSoftShadows = 11,
  kShadePropPasteOtherEffects = 12,
};

class TShadeEditForm final : public TModalDlgToolForm {
 public:
  // Help (may be null) shows the groups' help pages; Textures paints and
  // names the textures of the previews and pickers; Library (may be null:
  // then the presets button does nothing) picks a preset effect; Drawers
  // (may be null): the current button drawer, behind the pages.
  TShadeEditForm(TAppState& state, IHelpDesk* help, TShadeTextureServices textures, QWidget* parent = nullptr,
                 IEffectsLibraryDialog* library = nullptr, const TBtnDrawerSlot* drawers = nullptr);
  ~TShadeEditForm() override;

  // The controls follow the selection and the effects buffer.
  void UpdateControls() override;
  std::unique_ptr<TData> GetData(int32_t id) override;
  bool SetData(const TData* value) override;

  // The tool strip.
  void CopyEffects();
  void PasteEffects();
  void EditShading();
  // The fill mode on the selection's effect group.
  void EditFill();
  void ToggleOptions();
  void ToggleCollapsed();
  // "Update": the text becomes the effects buffer.
  void TakeBufferText();

  // Light 1 or 2 becomes the one the sphere moves.
  void ChooseLight(int light);
  // The sphere's mouse (sphere pixels).
  void SpherePressed(QPoint p);
  void SphereDragged(QPoint p);
  void SphereReleased();

  // The packed direction of light 1 or 2 as the selection has it; nothing
  // without a shading effect.
  std::optional<int32_t> LightOf(int light) const { return light == 2 ? light2_ : light1_; }
  QImage SphereImage() const;
  QToolButton* CopyButton() const { return copy_; }
  QToolButton* PasteButton() const { return paste_; }
  QTabWidget* Pages() const { return pages_; }
  QPlainTextEdit* BufferText() const { return bufferText_; }
  QCheckBox* PasteOption(int index) const { return pasteOptions_[index]; }
  // The value row of PropertyID; null when the editor has none.
  TShadePropRow* Row(int32_t propertyID) const;
  const TShadePageParts& Parts() const { return parts_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QWidget* MakeToolStrip();
  QWidget* MakeLightingPage();
  QWidget* MakeAdvancedPage();
  // A tool strip button that writes 1 to the window's property Id.
  QToolButton* CommandButton(const char* caption, const char* hint, int32_t id);
  // The effects buffer's paste option of property Id; null for others.
  static bool* PasteOptionOf(int32_t id);
  // The lights and rows show what the selected shading effect publishes.
  void ReadShading();
  void RedrawSphere();

  TAppState& state_;
  IEffectsLibraryDialog* library_;
  QWidget* strip_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QWidget* advanced_ = nullptr;
  QToolButton* copy_ = nullptr;
  QToolButton* paste_ = nullptr;
  QToolButton* editFx_ = nullptr;
  QPushButton* lightButtons_[2] = {};
  TLightSphereView* sphere_ = nullptr;
  QPlainTextEdit* bufferText_ = nullptr;
  QCheckBox* pasteOptions_[3] = {};
  TShadePageParts parts_;
  std::optional<int32_t> light1_;
  std::optional<int32_t> light2_;
  int chosenLight_ = 1;
  int activeLight_ = 0;
  bool collapsed_ = false;
};

// The window for the shading editor action, made on first use and kept.
// Textures (may be unset) gives the texture lists' painter and formatter
// when the window is made: the texture server registers them after this
// object exists.
class TShellShadingEditor final : public IShadingEditorWindow {
 public:
  TShellShadingEditor(QWidget* parent, IEffectsLibraryDialog* library, IHelpDesk* help,
                      std::function<TShadeTextureServices()> textures, const TBtnDrawerSlot* drawers)
      : parent_(parent), library_(library), help_(help), textures_(std::move(textures)), drawers_(drawers) {}
  ~TShellShadingEditor() override;
  void Show(TAppState& state) override;
  void BufferChanged() override;
  void RefreshIfShowing() override;
  TShadeEditForm* Form() const { return form_.data(); }

 private:
  QPointer<QWidget> parent_;
  IEffectsLibraryDialog* library_;
  IHelpDesk* help_;
  std::function<TShadeTextureServices()> textures_;
  const TBtnDrawerSlot* drawers_;
  // Owned by the parent window when there is one.
  QPointer<TShadeEditForm> form_;
};

}  // namespace zn
