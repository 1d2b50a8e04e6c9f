#pragma once
// What the image editor dialog and its working frame offer each other. The
// dialog knows nothing of images: the frame draws both views and interprets
// the zoom, view, mouse, accept and cancel commands; the dialog gives the
// frame its view buffers, cursors and the means to close it.
#include <cstdint>
#include <string>

#include <Qt>

#include "foundation/bitmap/bitmap32.h"
#include "geometry/vector2d.h"

class QWidget;

namespace zn {

// Command ids: the dialog's buttons, the view mode and the mouse on the
// "after" view.
enum : int32_t {
  kEditorCancel = 2,
  kEditorAccept = 3,
  kEditorZoomAll = 10,
  kEditorActualSize = 11,
  kEditorZoomIn = 12,
  kEditorZoomOut = 13,
  kEditorViewMode = 14,
  kEditorMouse = 20,
};
// The owner id of the working frame's properties (the view mode among
// them); the dialog itself answers under its own.
inline constexpr int32_t kImageEditFrameOwnerID = 211;

// The views: 0 "after", 1 "before".
inline constexpr int32_t kAfterView = 0;
inline constexpr int32_t kBeforeView = 1;

enum class TEditorMouseKind : int32_t { Press = 0, Move = 1, Release = 2 };

struct TEditorCommand {
  int32_t Id = 0;
  int32_t Value = 0;  // the view mode of kEditorViewMode
  TEditorMouseKind Mouse = TEditorMouseKind::Press;
  TPoint2D Pos;       // view pixels
  bool Shift = false;
};

// A button's command: no mouse position.
inline TEditorCommand EditorCommand(int32_t id, int32_t value = 0) {
  TEditorCommand command;
  command.Id = id;
  command.Value = value;
  return command;
}

class IImageEditorHost {
 public:
  virtual void SetStatusText(int32_t index, const std::string& text) = 0;
  virtual void SetViewCursor(int32_t index, Qt::CursorShape cursor) = 0;
  // 0 one view, 1 the "before" view beside (or above) the "after" view.
  virtual void SetViewMode(int32_t mode) = 0;
  virtual TBitmap32& GetViewBitmap(int32_t index) = 0;
  virtual bool ViewVisible(int32_t index) const = 0;
  virtual void RefreshView(int32_t index) = 0;
  // 1 accepted, 2 cancelled.
  virtual void CloseEditor(int32_t result) = 0;

 protected:
  ~IImageEditorHost() = default;
};

class IImageEditorClient {
 public:
  virtual void RenderView(TBitmap32& bitmap, int32_t index) = 0;
  virtual void HandleCommand(const TEditorCommand& command) = 0;

 protected:
  ~IImageEditorClient() = default;
};

// The first widget up Widget's parent chain (itself included) that hosts an
// editor; null when there is none.
IImageEditorHost* FindEditorHost(QWidget* widget);

}  // namespace zn
