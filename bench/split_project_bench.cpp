// A quick save of a split project after one object changed, against the
// full save of the same document, for documents of 100 to 10,000 stored
// objects; and recovering such a project.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "document/file/doc_saver.h"
#include "document/pages/page_obj.h"
#include "document/persist/link_factory.h"
#include "document/split/project_paths.h"
#include "document/split/project_saver.h"
#include "platform/profile_file.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// A project of Objects pages in a new folder, its source document saved.
struct TBenchProject {
  explicit TBenchProject(int32_t objects) : doc(MakeRef<TZnDocument>()) {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string,
    // and afterwards it holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "zn-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data()) ? pattern : std::string();
    for (int32_t i = 0; i < objects; ++i) doc->AddPage({210, 297});
    const TProjectPaths paths{folder + "/a.zDoc", folder + "/a.~BlockData", folder + "/a.~BlockTable",
                              folder + "/a.~DocFile"};
    doc->ProjectFileName = folder + "/a.zprj";
    // Recovery is given only the project file's name, so the locations of the source document and
    // the three side files are recorded in it.
    WriteProfileString(doc->ProjectFileName, kProjectSection, kKeySrcFilename, paths.SrcFilename);
    WriteProfileString(doc->ProjectFileName, kProjectSection, kKeyBlockData, paths.BlockData);
    WriteProfileString(doc->ProjectFileName, kProjectSection, kKeyBlockTable, paths.BlockTable);
    WriteProfileString(doc->ProjectFileName, kProjectSection, kKeyDocFile, paths.DocFile);
    // Stays false when the folder could not be made or the source document could not be saved.
    ok = !folder.empty() && TznDocSaver::SaveDocumentFile(doc.get(), paths.SrcFilename);
  }
  ~TBenchProject() {
    // The document is shut down before its folder is deleted. The error_code overload reports a
    // failed removal without throwing, which matters in a destructor.
    doc->Shutdown();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // The first page's streams count as changed.
  void Change() {
    TRef<IPersistantLink> page = Supports<IPersistantLink>(doc->PageList->GetPage(0));
    // Zeroes every block entry in the page's data record; the other pages' records are left alone,
    // so the next quick save has one changed object.
    page->GetDataRec()->Blocks.fill(0);
  }

  TRef<TZnDocument> doc;
  std::string folder;
  bool ok = false;
};

void BM_QuickSaveOneChange(benchmark::State& state) {
  TBenchProject project(static_cast<int32_t>(state.range(0)));
  // Once an error is reported ahead of it, the timed loop runs no iterations.
  if (!project.ok) state.SkipWithError("project not made");
  for (auto _ : state) {
    // The page is marked again before every save so that each round has a change to write. The
    // marking itself falls within the timing.
    project.Change();
    if (!TznProjectSaver::SaveProjectFiles(project.doc.get())) state.SkipWithError("quick save failed");
  }
}
BENCHMARK(BM_QuickSaveOneChange)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FullSaveToFile(benchmark::State& state) {
  TBenchProject project(static_cast<int32_t>(state.range(0)));
  // Writes to a second file, overwritten each round, so the project's own source document stays as
  // it was saved.
  for (auto _ : state)
    if (!TznDocSaver::SaveDocumentFile(project.doc.get(), project.folder + "/b.zDoc")) state.SkipWithError("save failed");
}
BENCHMARK(BM_FullSaveToFile)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RecoverProject(benchmark::State& state) {
  // Link factory and page class are set up before any project is loaded. The inner block makes
  // sure the project is destroyed, and its document shut down, before the factory is freed at the
  // end.
  CreatePersistantLinkFactory();
  RegisterPageLinkClass();
  {
    TBenchProject project(static_cast<int32_t>(state.range(0)));
    project.Change();
    // One quick save outside the timing leaves the project with saved changes for the loop to
    // recover.
    if (!TznProjectSaver::SaveProjectFiles(project.doc.get())) state.SkipWithError("quick save failed");
    for (auto _ : state) {
      TRef<TZnDocument> loaded = TznProjectSaver::LoadProjectFiles(project.doc->ProjectFileName);
      // Each recovered document is shut down before its reference is dropped, as the bench project
      // does with its own; this is timed too.
      if (!loaded) state.SkipWithError("project not recovered");
      else loaded->Shutdown();
    }
  }
  FreePersistantLinkFactory();
}
BENCHMARK(BM_RecoverProject)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zn
