#pragma once
// The clip-art and shape-art command properties of the document editor:
// setting one places the chosen shape through the paste mode; 100131 first
// lets the user choose the shape in the clip-art library.
namespace zn {

class TDocEditor;

void RegisterArtCommands(TDocEditor& editor);

}  // namespace zn
