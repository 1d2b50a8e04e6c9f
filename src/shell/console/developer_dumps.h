#pragma once
// The texts the developer console dumps: the tool tree, published and
// registered properties, the system paths with a check of every folder and
// file, the host's special folders, the open documents, the clipboard's
// formats. Each is one text of lines; the console writes it into the debug
// log (or its memo).
#include <string>
#include <vector>

namespace zn {

class TAppState;
class TDataList;
class TPropRegistry;
class TSysPaths;
class TToolMan;
class TToolShortCutlist;
class TZnDocument;

// One line per tool, indented by a tab per level: id, blank, caption, the
// context id as " [$xxxxxxxx] ", the two tool numbers as "p1/p2", blank and
// the kind ("ttNone", "ttAuto" or "ttComp").
std::string DumpToolTree(const TToolMan& tools);
// Every tool shortcut in key order: the key as text, tab, "$" and the code
// in 4 hex digits, tab, the tool id, blank and the tool's caption.
std::string DumpToolShortCuts(const TToolShortCutlist& shortCuts, TToolMan& tools);
// The gradients Doc uses: list index, tab, "$" and the item id in 8 hex
// digits.
std::string DumpDocumentGradients(TZnDocument& doc);
// The textures Doc uses: "ID $" and the item id, tab, "Res $" and the
// resource id, tab, "width,height,pixel kind", tab, the file name in quotes.
std::string DumpDocumentTextures(TZnDocument& doc);
// Every published value: "$" and 8 hex digits, tab, decimal id, tab and
// caption when registered, tab and the value as text.
std::string DumpPublishedProps(const TDataList* published, const TPropRegistry& registry);
// Every property of Registry: id, tab, attribute bits, tab, caption, and the
// default value in " [...]" when there is one.
std::string DumpRegisteredProps(const TPropRegistry& registry);
// Every system path: id, tab, key, tab, path in double quotes.
std::string DumpSysPaths(const TSysPaths& paths);
// Sections "Directories" (folder paths, "x " before a missing one) and
// "Files" (file paths with size and date).
std::string DumpPathCheck(const TSysPaths& paths);
// The desktop's folders in the slots of the special folders.
std::string DumpSpecialFolders();
// Every open document: id, tab, file name in quotes, tab, backup project in
// <"...">, and, unless fully saved, "~" and the seconds since its backup.
std::string DumpDocuments(const TAppState& state);
// The formats on the clipboard, one a line.
std::string DumpClipboardFormats();
// Lines joined by LF.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace zn
