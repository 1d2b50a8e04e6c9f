#pragma once
// The clip-art and shape-art command properties of the document editor:
// setting one places the chosen shape through the paste mode.
namespace zn {

class TDocEditor;

void RegisterArtCommands(TDocEditor& editor);

}  // namespace zn
