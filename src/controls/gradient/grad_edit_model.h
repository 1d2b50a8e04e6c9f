#pragma once
// TGradEditModel: what the gradient editor does to the gradient it edits,
// without widgets: the geometry of the gradient bar (positions to pixels
// and back, the row of node markers), the current and hot node, the mouse
// in the bar with its new-node and copy-colour modes, and the node
// commands (delete, clear, reverse, position, angle). The dialog paints
// what the model says and opens the colour dialog when asked to.
//
// The model owns one reference to the gradient; nodes are kept in list
// order, never re-sorted by a drag (the bar then shows them in list order).
#include <cstdint>

#include "resources/gradient/grad_range.h"

namespace zn {

// Cursor ids of the bar.
enum : int16_t {
  kGradCursorCopyColour = 283,
  kGradCursorNewNode = 120,
  kGradCursorOverNode = 251,
  kGradCursorInBar = 239,
  kGradCursorDefault = 0,
};

struct TGradBar {
  int32_t Left = 20;
  int32_t Top = 20;
  int32_t Right = 555;
  int32_t Bottom = 75;

  // The paint box's client rectangle shrunk by 20 pixels a side.
  static TGradBar OfClient(int32_t width, int32_t height);
  int32_t XOf(float position) const;
  float PositionOf(int32_t x) const;
  // The row of the node markers.
  static bool InMarkerRow(int32_t y) { return y >= 8 && y <= 17; }
};

// What a mouse event asks of the dialog.
struct TGradMouseResult {
  bool Redraw = false;
  bool ShowNode = false;       // refresh the node's controls
  bool EditNodeColour = false;  // open the RGB colour dialog for the current node
};

class TGradEditModel {
 public:
  // An opaque white to opaque black gradient.
  TGradEditModel();

  TGradRange& Gradient() const { return *gradient_; }
  TRef<TGradRange> GradientRef() const { return gradient_; }
  // Takes Gradient over (null is ignored); node 0 becomes current.
  void SetGradient(TRef<TGradRange> gradient);

  TGradBar Bar;
  int32_t CurrentNode = -1;
  int32_t HotNode = -1;
  bool NewNodeMode = false;
  bool CopyColourMode = false;
  void ArmNewNode() { NewNodeMode = true; CopyColourMode = false; }
  void ArmCopyColour() { CopyColourMode = true; NewNodeMode = false; }

  // The node whose marker is at (X, Y), or -1.
  int32_t NodeAt(int32_t x, int32_t y) const;
  // The colour of a node within 8 pixels, else the gradient's colour at X.
  uint32_t ColourUnder(int32_t x) const;
  // The cursor for a move without button at (X, Y); moves HotNode.
  int16_t Hover(int32_t x, int32_t y);

  TGradMouseResult MouseDown(int32_t x, int32_t y, bool rightButton);
  TGradMouseResult MouseMove(int32_t x, int32_t y, bool leftDown);
  void MouseUp() { NewNodeMode = CopyColourMode = false; }
  TGradMouseResult DoubleClick();

  // Node commands; each leaves no node current where the editor says so.
  // Colour keeps the node's alpha unless KeepAlpha is false.
  void SetNodeColour(uint32_t colour, bool keepAlpha);
  void DeleteCurrentNode();
  void ClearAllNodes();
  void ReverseNodes();
  // Position in percent, held to 0..100; any node, not re-sorted.
  void SetNodePosition(double percent);
  void SetKind(uint8_t kind) { gradient_->Kind = kind; }
  void SetAngleDegrees(double degrees);
  double AngleDegrees() const;

  // The clipboard text of the gradient, and the gradient of such a text
  // (null for anything else).
  std::string CopyText() const;
  bool PasteText(const std::string& text);

 private:
  void InsertNodeAt(int32_t x);

  TRef<TGradRange> gradient_;
  int32_t downX_ = 0;
  int32_t downY_ = 0;
};

// "Rotate 90": Value + 90, less 360 beyond 360.
double RotatedAngle(double degrees);

}  // namespace zn
