#pragma once
// The text state: what new text starts from, one per process. Start-up
// creates it after the font server (CreateTextState); everything reaches it
// through TextState(); tests create and free it per test.
//
// - the default font object: the font of new text, and the answer of a font
//   list for an entry it does not know;
// - the default text style: font entry 0, size 50 (its values are swapped
//   with the current document's saved default style);
// - the default fill style of new characters: the built-in black for fill
//   and line, a line 1.5 points wide;
// - the global font list: the global font server's, set and cleared by that
//   server (borrowed);
// - the numbered-bullets choices of the text tools, kept for the run;
// - the font chosen in the character map (a global font reference; 0 until
//   one is chosen);
// - the program's host of text editing (dialogs, captions, fly-outs), set
//   by start-up; null in tests and tools.
#include <cstdint>
#include <memory>

#include "foundation/release_obj.h"
#include "geometry/fill/fill_style.h"
#include "geometry/fill/fill_style.h"
#include "text/font_list.h"
#include "text/font_obj.h"
#include "text/numbering/bullet_numbers.h"
#include "text/text_style.h"
#include "text/text_ui_host.h"

namespace zn {

// The family that start-up asks for as the default font (the host's font
// matching picks the installed face that stands in for it), in style 0.
inline constexpr char kDefaultFaceName[] = "Times New Roman";
inline constexpr float kDefaultTextSize = 50.0f;
// 1.5 points in millimetres.
inline constexpr float kDefaultTextLineWidth = 0.52916664f;

// The text state's default fill style is the current fill style: new
// objects take it, and the colour server swaps a document's default fill and
// line into it.
class TTextState {
 public:
  // DefaultFont null (no font could be opened) gives the neutral font
  // object, so that text still measures, as glyphs without outlines.
  explicit TTextState(TRef<TZNFontObj> defaultFont);
  // Lets go in this order: the global font list, the default text style,
  // the default fill style, the default font object.
  ~TTextState();
  TTextState(const TTextState&) = delete;
  TTextState& operator=(const TTextState&) = delete;

  TZNFontObj& DefaultFontObj() const { return *defaultFont_; }
  TTextStyle& DefaultTextStyle() const { return *defaultStyle_; }
  TFillStyle& DefaultFillStyle() const { return *defaultFill_; }
  // Null while no global font server exists.
  IZnFontList* GlobalFontList() const { return globalFontList_; }
  void SetGlobalFontList(IZnFontList* list) { globalFontList_ = list; }
  // The bullets dialog's last accepted choices.
  TBulletNumberSettings& BulletSettings() { return bulletSettings_; }
  int32_t SymbolFontRef() const { return symbolFontRef_; }
  void SetSymbolFontRef(int32_t ref) { symbolFontRef_ = ref; }
  // Borrowed; it must outlive its installation.
  ITextUiHost* UiHost() const { return uiHost_; }
  void SetUiHost(ITextUiHost* host) { uiHost_ = host; }

 private:
  TRef<TZNFontObj> defaultFont_;
  std::unique_ptr<TFillStyle> defaultFill_;
  TRef<TTextStyle> defaultStyle_;
  IZnFontList* globalFontList_ = nullptr;
  TBulletNumberSettings bulletSettings_;
  int32_t symbolFontRef_ = 0;
  ITextUiHost* uiHost_ = nullptr;
};

// The process-wide text state (borrowed), or null while none exists.
TTextState* TextState();
// Creates it; an assertion failure when one exists.
TTextState& CreateTextState(TRef<TZNFontObj> defaultFont);
// Frees it; nothing when there is none.
void FreeTextState();
// The text state's default fill style; null while there is no text state.
TFillStyle* CurrentFillStyle();

}  // namespace zn
