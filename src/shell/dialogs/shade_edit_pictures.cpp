/*
 * Shows and edits the bevel profile and the texture maps from the published properties. In the
 * profile editor the mouse changes only model_, and releasing it submits one property word; shown_
 * remembers the last words so that their return does not reload the curve. The texture preview
 * turns a published reference into a list position and repaints when that changes. The texture
 * edit receives its picker's commands in Picked, which submits an ID or passes the command on.
 */
#include "shell/dialogs/shade_edit_pictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "controls/core/tool_control_contract.h"
#include "controls/palette/property_cmd.h"
#include "controls/panels/shade_previews.h"
#include "controls/themed/pickers/dynamic_ctrl.h"
#include "foundation/data/data_list.h"
#include "geometry/fill/fill_kinds.h"
#include "resources/texture/texture_image.h"

namespace zn {
namespace {

// The editor's own look, lighter than the docked panel's.
const TProfileEditorLook kEditorLook{QColor(245, 245, 245), QColor(200, 200, 200), Qt::SolidLine, Qt::lightGray,
                                     Qt::gray};
// The top four bits mark the kind of reference and the low 24 bits hold the index; bits 24 to 27
// are in neither mask and play no part.
constexpr int32_t kTextureRefMask = 0xF0000000;
constexpr int32_t kTextureIndexMask = 0xFFFFFF;

// Empty both when the property is missing and when it does not read as an integer, so a published
// 0 stays distinct from no value.
std::optional<int32_t> PictureInt(const TDataList& published, int32_t id) {
  int32_t value = 0;
  const TData* data = published.Find(id);
  if (!data || !data->GetInt(value)) return std::nullopt;
  return value;
}

}  // namespace

TShadeProfileEditor::TShadeProfileEditor(QLabel* preview) : preview_(preview) {
  // The model is built with the same size, so mouse positions and painting need no scaling between
  // widget and model.
  setFixedSize(kShadeEditorProfileSize, kShadeEditorProfileSize);
  // Without tracking, moves arrive only while a button is down and the cross cursor over a point
  // would not appear.
  setMouseTracking(true);
  preview_->setFixedSize(kProfilePreviewSize, kProfilePreviewSize);
  hide();
}

void TShadeProfileEditor::ShowProfile(const TDataList& published) {
  const std::optional<int32_t> a = PictureInt(published, kProfileWordAProp);
  const std::optional<int32_t> b = PictureInt(published, kProfileWordBProp);
  setVisible(a && b);
  if (!a || !b) {
    // Forgetting the words matters: if the same ones are published again, they must count as new
    // to redraw the cleared preview.
    shown_.reset();
    preview_->clear();
    return;
  }
  // A drag keeps its points until it is released.
  if (model_.DragIndex() >= 0 || shown_ == TPackedProfile{*a, *b}) return;
  shown_ = TPackedProfile{*a, *b};
  model_.SetPacked(*shown_);
  Changed();
}

void TShadeProfileEditor::Changed() {
  preview_->setPixmap(QPixmap::fromImage(RenderProfilePreview(model_.Normalised(), kProfilePreviewSize)));
  update();
}

void TShadeProfileEditor::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintProfileEditor(painter, model_, kEditorLook);
}

void TShadeProfileEditor::mousePressEvent(QMouseEvent* event) {
  model_.Press(event->position().x(), event->position().y());
}

void TShadeProfileEditor::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  // A drag updates only the curve and the preview; nothing is submitted before the release, so one
  // drag sends at most one command.
  if ((event->buttons() & Qt::LeftButton) && model_.DragTo(at.x(), at.y())) {
    Changed();
    return;
  }
  setCursor(model_.PointAt(at.x(), at.y()) >= 0 ? Qt::CrossCursor : Qt::ArrowCursor);
}

void TShadeProfileEditor::mouseReleaseEvent(QMouseEvent*) {
  const std::optional<std::pair<int32_t, int32_t>> word = model_.Release();
  if (!word) return;
  // Set before submitting, so that when these words are published back ShowProfile finds them
  // equal and leaves the model alone.
  shown_ = model_.Packed();
  SubmitIntProperty(word->first, word->second);
}

TShadeTexturePreview::TShadeTexturePreview(int32_t propertyID, TRef<IDynamicPainter> textures)
    : propertyID_(propertyID), textures_(std::move(textures)) {
  setFixedSize(kShadeTexturePreviewWidth, kShadeTexturePreviewHeight);
}

void TShadeTexturePreview::ShowValue(const TDataList& published) {
  int32_t item = -1;
  const std::optional<int32_t> value = PictureInt(published, propertyID_);
  // A missing or negative value keeps item at -1, which paints plain white. A tagged reference
  // loses its tag first: one ending in 0x000007 looks up server index 7. Other values are looked
  // up whole as item IDs.
  if (textures_ && value && *value >= 0)
    item = (*value & kTextureRefMask) == kTextureFillRef ? textures_->ServerToListIndex(*value & kTextureIndexMask)
                                                          : textures_->IndexOfItemID(*value);
  if (item == item_) return;
  item_ = item;
  update();
}

void TShadeTexturePreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!textures_ || item_ < 0) return;
  // The texture cell of the pick list, centred.
  const int left = (width() - kTextureCellWidth) / 2, top = (height() - kTextureCellHeight) / 2;
  textures_->DrawItem(item_, painter, TRect{left, top, left + kTextureCellWidth, top + kTextureCellHeight}, false,
                      false, false);
}

TShadeTextureEdit::TShadeTextureEdit(int32_t propertyID, int32_t actionID, const char* caption,
                                     const TShadeTextureServices& textures)
    : property_(propertyID, caption, "", "", nullptr), picker_(new TDynamicCtrl(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(caption), 1);
  picker_->SetCtrlInfo({0, propertyID, 0, 0});
  picker_->Property = &property_;
  picker_->Formatter = textures.Formatter;
  picker_->SetPainter(textures.Painter);
  picker_->ActionID = actionID;
  picker_->OnSubmitData = TCmdProc::Bind<&TShadeTextureEdit::Picked>(this);
  picker_->ConfigureButton();
  // One row high, as the number rows beside it.
  picker_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  layout->addWidget(picker_, 1);
}

void TShadeTextureEdit::ShowValue(const TDataList& published) {
  const TData* value = published.Find(property_.ID);
  setEnabled(value != nullptr);
  picker_->DisplayData(value);
}

void TShadeTextureEdit::Picked(IUserCmd* cmd, TCmdContext context) {
  const TData* payload = cmd ? cmd->GetPayload() : nullptr;
  // The extra entry's action goes to the program as it came.
  if (payload && payload->ID == picker_->ActionID) return LiveSubmitProc()(cmd, context);
  // A missing command or payload, or one that is not an integer, leaves id at -1; zero and
  // negative IDs are not submitted either.
  int32_t id = -1;
  if (payload && payload->GetInt(id) && id > 0) SubmitIntProperty(property_.ID, id);
}

}  // namespace zn
