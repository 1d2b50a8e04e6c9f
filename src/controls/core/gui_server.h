#pragma once
// TGUI_Server: the theme font and the measures and painting steps that
// fly-out buttons, edit controls, tool bars and dialogs share. The shell's
// context owns one. While it lives and visual styles are on, its themed
// drawer is the current button drawer; destroying it puts the drawer that
// was current before back.
//
// Painting operations take the paint state word (kStateDown .. kStateHighlighted).
// Icon handles are icon-set handles of the global image lists.
#include <QFont>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

#include "controls/core/btn_drawer.h"
#include "controls/core/button_metrics.h"
#include "controls/core/text_measurer.h"

class QStyle;

namespace zn {

class TGlobalImages;

inline constexpr const char* kThemeFontName = "Trebuchet MS";
inline constexpr int32_t kThemeFontPoints = 8;
// Extra text-drawing flag of the theme: accelerator marks are not shown.
inline constexpr int32_t kThemeTextFlags = 0x100000;
// GetEditSize: a width of 0 means this many pixels; negative widths count
// "M" widths, at most this many.
inline constexpr int32_t kDefaultEditWidth = 70;
inline constexpr int32_t kMaxEditChars = 25;

class TGUI_Server {
 public:
  // Slot and Images (may be null: no icons drawn) must outlive the server.
  // Measurer measures in the theme font; VisualStyles chooses the themed
  // look (and installs the themed drawer into Slot).
  TGUI_Server(TBtnDrawerSlot& slot, const TGlobalImages* images, std::unique_ptr<ITextMeasurer> measurer,
              bool visualStyles);
  ~TGUI_Server();
  TGUI_Server(const TGUI_Server&) = delete;
  TGUI_Server& operator=(const TGUI_Server&) = delete;

  // "Trebuchet MS" at 8 points, or the face fontconfig puts in its place.
  static QFont ThemeFont();
  bool VisualStyles() const { return visualStyles_; }

  // Measures.
  int32_t GetTextFlags() const { return kThemeTextFlags; }
  // Height of an edit line: the theme font's height plus 6 border heights
  // with visual styles, else 4 border heights plus min(system font height,
  // theme font height) div 4. Cached.
  int32_t GetLineHeight();
  // Extent of "M" in the theme font. Cached.
  QSize GetCharSize();
  // Edit size: Width < 0 is that many "M" widths (at most 25), 0 is 70
  // pixels, otherwise Width; the height is GetLineHeight.
  QSize GetEditSize(int32_t width);
  // (Right - 7, Bottom - 7, Right - 3, Bottom - 3): a button's fly-out mark.
  static TRect GetCornerMarkRect(const TRect& rect);
  // In the corner mark enlarged by 2 pixels on every side.
  static bool HitTestCornerMark(int32_t x, int32_t y, const TRect& rect);
  TButtonMetrics GetButtonMetrics(const QString& caption, int32_t iconSize, int32_t style) const;
  // Text extents at (0, 0): on a painter's font, or in the theme font.
  // Empty for empty text.
  static TRect MeasureCaption(const QPainter& canvas, const QString& text);
  TRect MeasureText(const QString& text) const;
  // A control's rectangle on the screen; empty for null.
  static TRect GetCtrlScreenRect(const QWidget* control);
  // Screen point of a client point; (0, 0) for a null control or one that
  // is neither a window nor placed in one.
  static TPoint ClientToScreenSafe(const QWidget* control, const TPoint& point);
  // The rightmost 11 pixels of Rect.
  static bool HitTestSplitZone(int32_t x, int32_t y, const TRect& rect);
  static int32_t GetSplitWidth() { return kSplitWidth; }

  // Frames. With visual styles: the element in the state the word gives
  // (disabled, pressed, hot-checked, checked, hot, normal); tool-bar frames
  // of a highlighted button are drawn 2 pixels in with the red frame on
  // the edge, the push frame gets the red frame over itself. Without
  // visual styles only a down, enabled button is filled checkered.
  void DrawPushButtonFrame(QPainter& canvas, const TRect& rect, int32_t flags);
  void DrawToolButtonFrame(QPainter& canvas, const TRect& rect, int32_t flags);
  void DrawSplitButtonFrame(QPainter& canvas, const TRect& rect, int32_t flags);
  static void DrawHighlightFrame(QPainter& canvas, const TRect& rect);
  // Push frame, then Text centred, transparent.
  void DrawCaptionButton(QPainter& canvas, const TRect& rect, const QString& text, int32_t flags);

  // Marks: the small triangle in the bottom-right corner (larger when hot,
  // one pixel up and left unless pressed), and the small arrow in the split
  // zone; grey when disabled, else black.
  static void DrawCornerMark(QPainter& canvas, const TRect& rect, int32_t flags);
  static void DrawSplitMark(QPainter& canvas, const TRect& rect, int32_t flags);

  // Faces: icon left of (or above) the caption. Margin < 0 centres the
  // group, else it starts Margin pixels in; pressed moves everything one
  // pixel right and down; the caption is navy when hot, embossed when
  // disabled.
  void DrawIconCaptionFace(QPainter& canvas, const TRect& rect, const QString& caption, int32_t gap, int32_t margin,
                           int32_t iconSize, int32_t iconHandle, int32_t flags);
  void DrawIconAboveCaptionFace(QPainter& canvas, const TRect& rect, const QString& caption, int32_t gap,
                                int32_t margin, int32_t iconSize, int32_t iconHandle, int32_t flags);
  // Text in Rect: transparent, single line, vertically centred, ellipsis.
  static void DrawCaptionText(QPainter& canvas, const QString& text, const TRect& rect);
  // The band behind dialog and panel paint boxes.
  void DrawRebarBackground(QPainter& canvas, const TRect& rect);
  // The link-like selection button of a page host.
  void DrawLinkButton(QPainter& canvas, const QString& caption, const TRect& rect, int32_t flags, int32_t iconSize,
                      int32_t iconHandle);
  static void SetThemeFont(QPainter& canvas);

 private:
  void DrawFaceCaption(QPainter& canvas, const TRect& at, const QString& caption, int32_t flags, int align);

  TBtnDrawerSlot& slot_;
  const TGlobalImages* images_;
  std::unique_ptr<ITextMeasurer> measurer_;
  bool visualStyles_;
  std::unique_ptr<QStyle> style_;
  TRef<IBtnDrawer> previous_;
  std::optional<int32_t> lineHeight_;
  std::optional<QSize> charSize_;
};

}  // namespace zn
