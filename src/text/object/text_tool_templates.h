#pragma once
// The templates of the text tools and the new text a tool press makes.
// The application state asks for a tool's template when the tool is chosen
// and keeps it; the text edit mode clones it for every new text.
#include <cstdint>

#include "text/object/text_box.h"

namespace zn {

// The text tools: artistic, vertical, arc, path and box text.
enum : int32_t {
  kArtisticTextTool = 500,
  kVerticalTextTool = 501,
  kArcTextTool = 502,
  kPathTextTool = 503,
  kBoxTextTool = 504,
};

// A laid-out text object of the tool's kind holding only the end-of-text
// mark in the default style and fill; null for any other tool.
TRef<TznTextBox> CreateTextToolTemplate(int32_t toolID);

// The text a press at At starts: a clone of Template in the current default
// look, or without a template a new artistic text; both placed at At.
TRef<TznTextBox> NewToolText(const TznTextBox* templateText, const TPoint2D& at);

}  // namespace zn
