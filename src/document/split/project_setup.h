#pragma once
// Starting and ending a document's split project: the project file and its
// companions are named after the project file, beside it; a document gets
// its project when it is first quick-saved and loses it when it is saved
// normally (its objects then refer to the new document file).
#include <string>

#include "document/split/project_paths.h"
#include "document/zn_document.h"

namespace zn {

// The companions of ProjectFile: its name with the extensions of the block
// data, block table and doc file, in its folder; Source as given.
TProjectPaths CompanionPaths(const std::string& projectFile, const std::string& source);

// Writes the project file naming the companions of ProjectFile and the
// document's file as its source, and makes it the document's project.
// False (the document unchanged) when the file cannot be written.
bool StartProject(TZnDocument& doc, const std::string& projectFile);

// Removes the project file with the companion files and doc-file backup it
// names (only files of its own, beside it) and any temporary doc file an
// interrupted write left, and forgets it in Doc when Doc names it. False when the project file is still there afterwards.
bool EndProject(const std::string& projectFile, TZnDocument* doc = nullptr);

}  // namespace zn
