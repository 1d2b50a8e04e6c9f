#pragma once
// Writes components in the class library's text form, the form ParseComponentText
// reads: "object Name: TClass" blocks indented by two blanks a level, one
// "Name = value" line a property. Strings keep the printable ASCII characters
// in quotes and give every other UTF-16 unit as #nnn; a long string is cut
// into parts joined by '+' at the ends of lines. Floats are written in the
// shortest form that reads back to the same double.
#include <string>

#include "foundation/component_text.h"

namespace zn {

// Throws EWriteError for a float that is not finite.
std::string FormatComponentText(const TComponentText& component);

}  // namespace zn
