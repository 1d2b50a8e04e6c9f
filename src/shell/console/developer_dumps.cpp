/*
 * Turns the state of the running program into plain text for the developer console. Each dump
 * gathers its lines in a local vector and passes them to JoinLines, and the caller decides where
 * the returned text goes. The dumps share no state, so they can be called in any order. A missing
 * gradient or texture server, property list or clipboard content gives an empty text instead of an
 * error.
 */
#include "shell/console/developer_dumps.h"

#include <QClipboard>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMimeData>
#include <QStandardPaths>
#include <cstdio>

#include "app/app_state.h"
#include "document/doc_stat_rec.h"
#include "document/zn_document.h"
#include "foundation/general_utils.h"
#include "foundation/commands/property.h"
#include "foundation/data/data_list.h"
#include "foundation/resources/sys_paths.h"
#include "foundation/text/utf_text.h"
#include "document/link_document.h"
#include "framework/builder/shortcut_keys.h"
#include "resources/gradient/gradient_local_server.h"
#include "resources/texture/texture_local_server.h"
#include "framework/properties/prop_registry.h"
#include "framework/tools/tool_hosts.h"
#include "framework/tools/tool_man.h"

namespace zn {
namespace {

constexpr double kSecondsPerDay = 24.0 * 60 * 60;

// Writes a link before its children, recursing down the tree. A link without a tool prints nothing
// and passes its own depth on, so below a root without a tool the first tools start at column 0.
void DumpToolLink(const TToolLink& link, int depth, std::vector<std::string>& lines) {
  if (ITool* tool = link.Tool.get()) {
    // The IAutoTool test comes first, so an automatic tool that has children is still "ttAuto".
    // For other tools the presence of children alone decides.
    const char* kind = dynamic_cast<IAutoTool*>(tool) ? "ttAuto" : link.Children.empty() ? "ttNone" : "ttComp";
    lines.push_back(std::string(size_t(depth), '\t') + std::to_string(link.ToolID) + " " + tool->GetCaption() + " [" +
                    DollarHex8(tool->GetContextID()) + "] " + std::to_string(tool->GetToolParam1()) + "/" +
                    std::to_string(tool->GetToolParam2()) + " " + kind);
  }
  for (const auto& [id, child] : link.Children) DumpToolLink(*child, link.Tool ? depth + 1 : depth, lines);
}

// Judges by the trailing slash only and never looks at the disk, so a folder path written without
// one is treated as a file. The empty test must come first because back() needs at least one
// character.
bool IsFolderPath(const std::string& path) { return !path.empty() && path.back() == '/'; }

}  // namespace

// The last line gets its LF too: "a" and "b" give "a\nb\n", while no lines give an empty text.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string DumpToolTree(const TToolMan& tools) {
  std::vector<std::string> lines;
  DumpToolLink(tools.Root(), 0, lines);
  return JoinLines(lines);
}

std::string DumpToolShortCuts(const TToolShortCutlist& shortCuts, TToolMan& tools) {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < shortCuts.GetCount(); ++i) {
    const TToolShortCut& binding = *shortCuts.GetItem(i);
    char code[8];
    // Pads with zeros to four digits, so code 0x41 prints as "$0041".
    std::snprintf(code, sizeof code, "$%04X", binding.ShortCut);
    const TRef<ITool> tool = tools.GetTool(binding.ToolID);
    // A binding whose id finds no tool keeps its line, with nothing after the blank.
    lines.push_back(QKeySequence(QtKeyOfShortCut(binding.ShortCut)).toString().toStdString() + "\t" + code + "\t" +
                    std::to_string(binding.ToolID) + " " + (tool ? tool->GetCaption() : std::string()));
  }
  return JoinLines(lines);
}

std::string DumpDocumentGradients(TZnDocument& doc) {
  const TRef<TLocalGradientServer> gradients = GetLinkGradientServer(&doc);
  if (!gradients) return {};
  std::vector<std::string> lines;
  for (int32_t i = 0; i < gradients->GetCount(); ++i)
    lines.push_back(std::to_string(i) + "\t" + DollarHex8(gradients->GetActiveList()->GetItemID(i)));
  return JoinLines(lines);
}

std::string DumpDocumentTextures(TZnDocument& doc) {
  const TRef<TLocalTexture32Server> textures = GetLinkTextureServer(&doc);
  if (!textures) return {};
  std::vector<std::string> lines;
  for (int32_t i = 0; i < textures->GetCount(); ++i) {
    const TStoredTexture32* item = textures->GetTexture(i);
    const TFileTexture32* texture = item ? item->Texture() : nullptr;
    // Entries without a stored texture are left out. The index is not renumbered, because the same
    // i must address both the texture and its id in the active list.
    if (!texture) continue;
    lines.push_back("ID " + DollarHex8(textures->GetActiveList()->GetItemID(i)) + "\tRes " + DollarHex8(texture->Header.ResID) + "\t" +
                    std::to_string(texture->Width) + "," + std::to_string(texture->Height) + "," +
                    std::to_string(texture->PixelKind) + "\t\"" + texture->FileName + "\"");
  }
  return JoinLines(lines);
}

std::string DumpPublishedProps(const TDataList* published, const TPropRegistry& registry) {
  std::vector<std::string> lines;
  // The null test sits in the loop condition, so a null list simply yields no lines.
  for (int32_t i = 0; published && i < published->GetCount(); ++i) {
    const TData* item = published->GetItem(i);
    if (!item) continue;
    std::string line = DollarHex8(item->ID) + "\t" + std::to_string(item->ID);
    // An unregistered id gets no caption column at all, so its value moves one column to the left.
    if (const TProperty* prop = registry.FindProp(item->ID)) line += "\t" + prop->Caption;
    lines.push_back(line + "\t" + Utf16ToUtf8(item->GetAsText()));
  }
  return JoinLines(lines);
}

std::string DumpRegisteredProps(const TPropRegistry& registry) {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < registry.GetPropCount(); ++i) {
    const TProperty* prop = registry.GetPropByIndex(i);
    if (!prop) continue;
    std::string line = std::to_string(prop->ID) + "\t" + std::to_string(prop->Attributes) + "\t" + prop->Caption;
    if (prop->DefaultValue) line += " [" + Utf16ToUtf8(prop->DefaultValue->GetAsText()) + "]";
    lines.push_back(line);
  }
  return JoinLines(lines);
}

std::string DumpSysPaths(const TSysPaths& paths) {
  std::vector<std::string> lines;
  // Path ids run from 1 to kSysPathCount inclusive. Blank paths are listed here as "", whereas
  // DumpPathCheck skips them.
  for (int32_t id = 1; id <= kSysPathCount; ++id)
    lines.push_back(std::to_string(id) + "\t" + GetSysPathKey(id) + "\t\"" + paths.GetSysPath(id) + "\"");
  return JoinLines(lines);
}

std::string DumpPathCheck(const TSysPaths& paths) {
  // Both sections are filled in one pass over the ids but kept apart until the end, so files can
  // be appended below all the folders.
  std::vector<std::string> lines{"[Directories]"};
  std::vector<std::string> files{"[Files]"};
  for (int32_t id = 1; id <= kSysPathCount; ++id) {
    const std::string path = paths.GetSysPath(id);
    if (path.empty()) continue;
    const QFileInfo info(QString::fromStdString(path));
    if (IsFolderPath(path)) {
      // Both prefixes are two characters wide, which keeps the paths aligned. A path that exists
      // but is not a folder is marked "x" as well.
      lines.push_back((info.isDir() ? "  " : "x ") + path);
    } else {
      const std::string state =
          info.isFile() ? std::to_string(info.size()) + "\t" + info.lastModified().toString(Qt::ISODate).toStdString()
                        : std::string("missing");
      files.push_back(path + "\t" + state);
    }
  }
  // Reported problems are added before the file list is joined on, so they land at the end of the
  // directories section.
  for (const std::string& problem : paths.Problems()) lines.push_back("x " + problem);
  lines.insert(lines.end(), files.begin(), files.end());
  return JoinLines(lines);
}

std::string DumpSpecialFolders() {
  // Pairs each slot name with a Qt location. Two slots share GenericDataLocation, so their lines
  // show the same folder.
  const std::pair<const char*, QStandardPaths::StandardLocation> folders[] = {
      {"CSIDL_PERSONAL", QStandardPaths::DocumentsLocation},
      {"CSIDL_APPDATA", QStandardPaths::AppConfigLocation},
      {"CSIDL_LOCAL_APPDATA", QStandardPaths::AppLocalDataLocation},
      {"CSIDL_COMMON_APPDATA", QStandardPaths::GenericDataLocation},
      {"CSIDL_PROGRAM_FILES", QStandardPaths::ApplicationsLocation},
      {"CSIDL_MYPICTURES", QStandardPaths::PicturesLocation},
      {"CSIDL_COMMON_DOCUMENTS", QStandardPaths::GenericDataLocation},
  };
  std::vector<std::string> lines;
  for (const auto& [name, location] : folders)
    lines.push_back(std::string(name) + "\t" + QStandardPaths::writableLocation(location).toStdString());
  return JoinLines(lines);
}

std::string DumpDocuments(const TAppState& state) {
  std::vector<std::string> lines;
  // Read once before the loop, so the ages of all documents are measured from the same moment.
  const double now = NowAsDateTime();
  for (const TRef<TZnDocument>& doc : state.Documents()) {
    std::string line = std::to_string(doc->GetID()) + "\t\"" + doc->FileName + "\"\t<\"" + doc->ProjectFileName + "\">";
    if (!doc->Saved) {
      // The times count in days, so a difference of 0.25 becomes 21600 seconds. The cast drops any
      // fraction of a second.
      const auto seconds = static_cast<int64_t>((now - doc->DocStat.GetSaveTime()) * kSecondsPerDay);
      line += "\t~" + std::to_string(seconds);
    }
    lines.push_back(line);
  }
  return JoinLines(lines);
}

std::string DumpClipboardFormats() {
  std::vector<std::string> lines;
  // The mime data pointer may be null, in which case the text stays empty.
  if (const QMimeData* data = QGuiApplication::clipboard()->mimeData())
    for (const QString& format : data->formats()) lines.push_back(format.toStdString());
  return JoinLines(lines);
}

}  // namespace zn
