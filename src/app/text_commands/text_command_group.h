#pragma once
// The text commands under the document editor's action ids: fit to a path,
// conversion between text kinds, breaking apart, serial numbering (through
// the installed numbering dialog; nothing without one), the text
// statistics and opening the find and replace window.
namespace zn {

class TDocEditor;

void RegisterTextCommands(TDocEditor& editor);

}  // namespace zn
