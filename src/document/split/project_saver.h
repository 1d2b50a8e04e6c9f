#pragma once
// TznProjectSaver: the quick, repeated background save of an open document
// as a split project, and its recovery. A project keeps four files beside
// its project file: the block-data file, to which only the streams that
// changed since the last save are appended; the block-table file, to which
// the records of those blocks are appended; the doc file (a project doc
// container with the object list, resources, info and statistics), replaced
// on every save; and the source document the document was read from, whose
// blocks unchanged objects keep using.
//
// The last good save is never put at risk: the block files only grow, the
// doc file is replaced whole (its predecessor kept as the ".~DocfileBu"
// backup), and the objects take their new block numbers only once both
// appends are stored. A save interrupted at any write therefore leaves a
// project that recovers to the last complete save. Recovery never changes a
// file; a project it cannot read gives a clear error.
#include <cstdint>
#include <string>

#include "document/split/project_file_ops.h"
#include "document/zn_document.h"

namespace zn {

// What recovering a project gave.
struct TProjectLoad {
  TRef<TZnDocument> Doc;  // null on failure
  std::string Error;      // why there is no document
  bool FromBackup = false;  // the doc file was unreadable; its backup served
  // Blocks that objects name but that cannot be read (no table describes
  // them, or their file is missing or cut short): those parts of the
  // objects load with their defaults.
  int32_t MissingBlocks = 0;
};

class TznProjectSaver {
 public:
  // Saves Doc into the project named by its ProjectFileName. False, with
  // Error, without a document, when the project file is missing, names no
  // block-data, block-table or doc file, names one that is not its own, or
  // when any file operation fails; the document's statistics and saved flag
  // then stay as they were and its objects keep their block numbers.
  static bool SaveProjectFiles(TZnDocument* doc, std::string* error = nullptr,
                               IProjectFileOps& ops = HostProjectFiles());

  // The document rebuilt from the project at ProjectFile, or the reason why
  // not. Without a doc file the source document alone is read.
  static TProjectLoad LoadProject(const std::string& projectFile);
  // The document alone; null on failure.
  static TRef<TZnDocument> LoadProjectFiles(const std::string& projectFile) {
    return LoadProject(projectFile).Doc;
  }
};

}  // namespace zn
