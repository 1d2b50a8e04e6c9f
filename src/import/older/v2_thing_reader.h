#pragma once
// The thing records of older-version files: a page's list of things, read
// in file order into the Tv2ThingData classes.
#include <memory>
#include <vector>

#include "import/older/v2_byte_cursor.h"
#include "import/older/v2_document.h"

namespace zn {

// Reads things into Things until a type outside 100..118 (consumed), the end
// of the file between things, or a picture box whose file is missing ends
// the list. A thing cut short throws EV2Short.
void ReadV2Things(TV2Cursor& in, std::vector<std::unique_ptr<Tv2ThingData>>& things);

}  // namespace zn
