#pragma once
// What other programs put on the system clipboard, pasted as vector art: a
// metafile (enhanced or Windows) goes through the metafile decoder, styled
// text (Rich Text, else HTML) is laid out on a Letter page and becomes text
// objects in its fonts and colours. Either way the bundle is placed with the
// mouse.
#include <string_view>

#include "app/clipboard/global_clipboard.h"

namespace zn {

// The MIME types read as metafiles and as styled text, in the order tried.
inline constexpr std::string_view kMetafileMimeTypes[] = {"image/x-emf", "image/emf", "image/x-wmf", "image/wmf"};
inline constexpr std::string_view kRichTextMimeTypes[] = {"text/rtf", "application/rtf", "text/richtext"};
inline constexpr std::string_view kStyledTextMimeType = "text/html";

// The bundle of System's metafile, else of its styled text; null when it
// holds neither or they give nothing. Metafiles are scaled by PageScale.
TRef<TClipboardObject> PasteForeignClipboard(ISystemClipboard& system, float pageScale);

}  // namespace zn
