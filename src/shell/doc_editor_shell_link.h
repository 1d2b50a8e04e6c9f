#pragma once
// The shell's way to the document editor: what the editor and its file
// commands offer goes to those of the running application (while they
// exist); the rest is still answered by the null stand-in.
#include <functional>
#include <memory>

#include "shell/doc_editor_link.h"

namespace zn {

class TDocFileCommands;

class TDocEditorShellLink final : public IShellDocEditor {
 public:
  // Files gives the running file commands, or null.
  explicit TDocEditorShellLink(const TSysPaths& paths, std::function<TDocFileCommands*()> files = {})
      : fallback_(paths), files_(std::move(files)) {}

  void PrepareStart() override;
  bool LoadDocument(const std::string& fileName) override;
  void ShowStartPage() override { fallback_.ShowStartPage(); }
  int32_t CountRecoverableDocs() override;

 private:
  TDocFileCommands* Files() const { return files_ ? files_() : nullptr; }

  TNullDocEditor fallback_;
  std::function<TDocFileCommands*()> files_;
};

}  // namespace zn
