#pragma once
// The pictures of the shading editor's pages: the edge profile's curve
// editor (227 x 227) beside the preview of the bevel it gives (177 x 177),
// the previews of the reflection and bump textures (184 x 140) and their
// texture pickers. Each follows what the selected shading effect
// publishes; a point dragged in the editor submits the profile word that
// holds it, as the docked shading panel does, and a texture picked submits
// its catalogue id (the effect takes the texture into the document).
#include <QWidget>
#include <cstdint>
#include <optional>

#include "controls/panels/profile_editor.h"
#include "drawing/dynamic_painter.h"
#include "foundation/commands/property.h"
#include "foundation/commands/tool_interface.h"
#include "resources/prop_formatter.h"

class QLabel;

namespace zn {

class TDataList;
class TDynamicCtrl;

// The texture pick list's painter and the formatter that names a texture
// reference; either may be null (no list, no name).
struct TShadeTextureServices {
  TRef<IDynamicPainter> Painter;
  TRef<IPropFormatter> Formatter;
};

inline constexpr int32_t kShadeEditorProfileSize = 227;
inline constexpr int32_t kShadeTexturePreviewWidth = 184;
inline constexpr int32_t kShadeTexturePreviewHeight = 140;

class TShadeProfileEditor final : public QWidget {
 public:
  // Preview (owned by its layout) shows the bevel of the edited profile.
  explicit TShadeProfileEditor(QLabel* preview);

  // The published profile words; hidden without a shading effect.
  void ShowProfile(const TDataList& published);
  const TProfileEditModel& Model() const { return model_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Changed();

  QLabel* preview_;
  TProfileEditModel model_{kShadeEditorProfileSize};
  std::optional<TPackedProfile> shown_;
};

class TShadeTexturePreview final : public QWidget {
 public:
  // Textures (may be null: nothing is drawn) paints the texture items.
  TShadeTexturePreview(int32_t propertyID, TRef<IDynamicPainter> textures);

  // The texture the property names: a texture of the document (a texture
  // fill reference) or of the catalogue (its id).
  void ShowValue(const TDataList& published);
  // The painter's list position of the texture shown; -1 for none.
  int32_t ShownItem() const { return item_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int32_t propertyID_;
  TRef<IDynamicPainter> textures_;
  int32_t item_ = -1;
};

// The texture list of a map: picking an item sets the map; its extra entry
// runs ActionID (a texture from the user's picture file).
class TShadeTextureEdit final : public QWidget {
 public:
  TShadeTextureEdit(int32_t propertyID, int32_t actionID, const char* caption, const TShadeTextureServices& textures);

  void ShowValue(const TDataList& published);
  TDynamicCtrl* Picker() const { return picker_; }

 private:
  void Picked(IUserCmd* cmd, TCmdContext context);

  TProperty property_;
  TDynamicCtrl* picker_;
};

}  // namespace zn
