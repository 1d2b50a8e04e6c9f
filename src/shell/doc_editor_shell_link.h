#pragma once
// The shell's way to the document editor: what the editor offers goes to the
// editor of the running application (while one exists); the rest is still
// answered by the null stand-in.
#include <memory>

#include "shell/doc_editor_link.h"

namespace zn {

class TDocEditorShellLink final : public IShellDocEditor {
 public:
  explicit TDocEditorShellLink(const TSysPaths& paths) : fallback_(paths) {}

  void PrepareStart() override;
  bool LoadDocument(const std::string& fileName) override { return fallback_.LoadDocument(fileName); }
  void ShowStartPage() override { fallback_.ShowStartPage(); }
  int32_t CountRecoverableDocs() override { return fallback_.CountRecoverableDocs(); }

 private:
  TNullDocEditor fallback_;
};

}  // namespace zn
