#pragma once
// Text helpers of the plotter definitions: lines of a definition text,
// numbers, switches and the 8-bit bytes the definitions are stored in.
// Numbers are read and written locale-independently.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/text_lines.h"

namespace zn {

// The lines joined with CR LF after each one.
std::string JoinCrLfLines(const std::vector<std::string>& lines);

// A finite single; none for anything else (blanks around it are allowed).
std::optional<float> ReadFiniteFloat(std::string_view s);
// The shortest text that reads back to exactly Value, "." as decimal point.
std::string FloatText(float value);
// A truth value as text: a number (true when not 0) or "true" / "false" in
// any case; none for anything else.
std::optional<bool> ReadTruthText(std::string_view s);

// Windows-1252 bytes of a stored definition as UTF-8, and back; a
// character the code page lacks is stored as '?'.
std::string StoredBytesToText(std::string_view bytes);
std::string TextToStoredBytes(std::string_view text);

}  // namespace zn
