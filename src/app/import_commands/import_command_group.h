#pragma once
// The import commands of the document editor: "Import" (every registered
// filter) and "Import Graphic" (the vector formats), each choosing a file
// and handing it to the filter that takes it. Bound only while the editor
// has an import filter registry among its services.
namespace zn {

class TDocEditor;

inline constexpr int kActImportFile = 500270;
inline constexpr int kActImportGraphic = 500316;

void RegisterImportCommands(TDocEditor& editor);

}  // namespace zn
