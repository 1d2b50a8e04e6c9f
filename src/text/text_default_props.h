#pragma once
// The look of new text as properties: the text state's default style,
// which the text mode shows and changes while no object is selected, so
// that a sign maker picks the font and size before typing. Sizes are the
// default style's own (millimetres).
#include <cstdint>

namespace zn {

class TData;
class TDataList;

// Font, size, width, slant, case, underline, bold, italic, size step and the
// superscript and subscript switches; nothing without a text state.
void PublishTextDefaults(TDataList& list, bool onlyExisting);
// The switches of the text mode: whether misspelled words are marked.
void PublishTextModeSwitches(TDataList& list, bool onlyExisting);
// The ids of both that SetTextDefault takes.
bool IsTextDefaultProp(int32_t id);
// Changes the default style or a switch; true when the id is one of them
// (also when the value could not be read or there is no text state).
bool SetTextDefault(const TData& data);

}  // namespace zn
