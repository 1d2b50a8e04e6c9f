#pragma once
// The stage of the split-project tests: the document file stage, a project
// in a private folder, and file operations that fail on request.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "document/file/doc_file_fixture.h"
#include "document/split/project_paths.h"
#include "document/split/project_saver.h"
#include "platform/profile_file.h"
#include "support/temp_folder.h"

namespace zn::test {

// The host's files, with every call from call number CrashAt on failing as
// if the program had died there: that call stores half of its bytes (an
// append) or nothing, and no later call does anything. A call for which
// Refuse answers true fails alone, touching nothing.
class TFailingFiles : public IProjectFileOps {
 public:
  bool Append(const std::string& fileName, std::string_view data, int64_t& start) override {
    if (Refused(fileName)) return false;
    if (Dead()) {
      if (calls_ - 1 == CrashAt) HostProjectFiles().Append(fileName, data.substr(0, data.size() / 2), start);
      return false;
    }
    return HostProjectFiles().Append(fileName, data, start);
  }
  bool Replace(const std::string& fileName, std::string_view data) override {
    return !Refused(fileName) && !Dead() && HostProjectFiles().Replace(fileName, data);
  }
  bool Remove(const std::string& fileName) override {
    return !Refused(fileName) && !Dead() && HostProjectFiles().Remove(fileName);
  }
  bool Duplicate(const std::string& fileName, const std::string& copy) override {
    return !Refused(fileName) && !Dead() && HostProjectFiles().Duplicate(fileName, copy);
  }

  int32_t CrashAt = -1;
  std::function<bool(const std::string&)> Refuse;
  int32_t Calls() const { return calls_; }

 private:
  bool Refused(const std::string& fileName) const { return Refuse && Refuse(fileName); }
  // Counts the call; true from the crash on.
  bool Dead() {
    const bool dead = CrashAt >= 0 && calls_ >= CrashAt;
    ++calls_;
    return dead;
  }

  int32_t calls_ = 0;
};

class SplitProjectFixture : public DocFileFixture {
 protected:
  // A project beside "sign.zDoc" in the folder; with a source document the
  // document is first saved there, so its objects keep that file's blocks.
  void MakeProject(TZnDocument* doc, bool withSource) {
    paths = {withSource ? At("sign.zDoc") : "", At("sign.~BlockData"), At("sign.~BlockTable"), At("sign.~DocFile")};
    project = At("sign.zprj");
    WriteTextFile(project, ProjectFileText(paths));
    if (withSource) {
      ASSERT_TRUE(TznDocSaver::SaveDocumentFile(doc, paths.SrcFilename));
    }
    doc->ProjectFileName = project;
  }

  // The recovered document (kept for shutting down); null on failure.
  TZnDocument* Recover(TProjectLoad* details = nullptr) {
    TProjectLoad load = TznProjectSaver::LoadProject(project);
    if (load.Doc) documents.push_back(load.Doc);
    TZnDocument* doc = load.Doc.get();
    if (details) *details = std::move(load);
    return doc;
  }

  // Page count, then every stored link's first and third value in tree order.
  static std::vector<int32_t> TreeValues(const TZnDocument* doc) {
    std::vector<int32_t> values{doc->PageList->GetPageCount()};
    std::function<void(const TZnLink&)> walk = [&](const TZnLink& link) {
      if (auto* stored = dynamic_cast<const TStoredLink*>(&link)) {
        values.push_back(stored->Values[0]);
        values.push_back(stored->Values[2]);
      }
      for (int32_t i = 0; i < link.GetChildCount(); ++i) walk(*link.GetChildObj(i));
    };
    for (int32_t i = 0; i < doc->PageList->GetPageCount(); ++i) walk(*doc->PageList->GetPage(i));
    return values;
  }

  // The group of the sample document (value 10 on the first page).
  static TStoredLink* Group(const TZnDocument* doc) {
    return dynamic_cast<TStoredLink*>(doc->PageList->GetPage(0)->GetChildObj(0));
  }
  // Gives the group's first stream a new value, as an edit does: the
  // changed stream's block number goes back to 0.
  static void ChangeGroup(const TZnDocument* doc, int32_t value) {
    TStoredLink* group = Group(doc);
    group->Values[0] = value;
    group->DataRec.Block(1) = 0;
  }

  static int64_t SizeOf(const std::string& fileName) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(fileName, ec);
    return ec ? -1 : static_cast<int64_t>(size);
  }

  // A file of the project's folder.
  std::string At(const std::string& name) const { return *folder / name; }

  std::unique_ptr<TTempFolder> folder = std::make_unique<TTempFolder>();
  TProjectPaths paths;
  std::string project;
};

}  // namespace zn::test
