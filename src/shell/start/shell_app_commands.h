#pragma once
// The document editor's commands that act on the main window, bound to the
// shell's windows: arranging the document windows (tile horizontally, tile
// vertically, cascade), showing the start page again and leaving the
// program.
#include <functional>

class QMdiArea;

namespace zn {

class TDocEditor;

// Arranges the visible document windows of Area in bands across its whole
// width, one below the other (Horizontal), or in columns over its whole
// height side by side.
void TileDocumentWindows(QMdiArea& area, bool horizontal);

// Area holds the document windows and lies in the main window; ShowStartPage
// shows the start page. Both must outlive the editor's bindings.
void BindShellAppCommands(TDocEditor& editor, QMdiArea& area, std::function<void()> showStartPage);

}  // namespace zn
