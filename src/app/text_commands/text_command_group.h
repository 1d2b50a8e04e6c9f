#pragma once
// The text commands under the document editor's action ids: fit to a path,
// conversion between text kinds, breaking apart and the text statistics.
// Serial numbering waits for its numbering dialog and stays unpublished.
namespace zn {

class TDocEditor;

void RegisterTextCommands(TDocEditor& editor);

}  // namespace zn
