// The filter registry: the dialog's filter text, which filter takes a
// file, recent imports, and imports that place a bundle or warn.
#include "import/filters/import_filter_reg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fake_import_host.h"
#include "import/ai/ai_import_procs.h"
#include "import/filters/generic_clip_filter.h"
#include "import/filters/standard_filters.h"
#include "import/model/mfp_converter.h"
#include "platform/profile_file.h"
#include "support/test_data_dir.h"

namespace zn::test {
namespace {

namespace fs = std::filesystem;

// A filter of the program's own files with a group line.
class TOwnFilter final : public TImportFilter {
 public:
  // Foreign filters drop out of GetFilterString(false), so this answer is why the two lines below
  // are expected in both filter strings while the standard filters' lines show up only with true.
  bool IsForeignFormat() const override { return false; }
  bool HasGroupFilter() const override { return true; }
  std::optional<TStringList> GetFilterLines() const override {
    return TStringList{"Zantrel Document (*.zDoc)|*.zDoc", "Zantrel Objects (*.zLogo)|*.zLogo;*.zno3"};
  }
  // The patterns of both lines are joined behind one caption, giving "Zantrel
  // files|*.zDoc;*.zLogo;*.zno3".
  std::string GetGroupFilter() const override { return BuildGroupFilter("Zantrel files", *GetFilterLines()); }
};

class ImportFilterReg : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folder; tests in
    // one process reuse the path, which TearDown removes each time.
    folder = fs::temp_directory_path() / ("zn_import_reg_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Only the path of the history file is handed over here; the file itself does not exist until
    // an import is recorded. "/docs/" is what the samples marker is replaced with.
    registry = std::make_unique<TImportFilterReg>(&host, TImportRegPaths{(folder / "ImportHist.ini").string(), "/docs/"});
  }
  void TearDown() override {
    // The registry goes first, so it is gone before the folder that holds its history file is
    // deleted.
    registry.reset();
    fs::remove_all(folder);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = folder / name;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // path is returned. Binary mode keeps line ends and control bytes as given.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  TRef<TImportFilter> Own(int32_t id) {
    auto filter = MakeRef<TOwnFilter>();
    filter->SetID(id);
    return filter;
  }

  fs::path folder;
  TFakeImportHost host;
  std::unique_ptr<TImportFilterReg> registry;
};

TEST_F(ImportFilterReg, FilterTextListsAllFilesGraphicsGroupsThenSortedLines) {
  RegisterStandardFilters(*registry, &host);
  registry->Add(Own(120));
  // The own filter is added last, yet its lines stand between WMF and ZClip: lines are sorted by
  // text, not by order of registration. "Zantrel" before "ZClip" also shows that case is ignored,
  // since a plain byte comparison puts "C" before "a".
  EXPECT_EQ(registry->GetFilterString(true),
            std::string(kAllFilesLine) + "|" + kAllGraphicFilesLine +
                "|Zantrel files|*.zDoc;*.zLogo;*.zno3"
                "|AI - Adobe Illustrator|*.ai|DXF - AutoCad|*.dxf|EMF - Enhanced Windows Metafile|*.emf"
                "|EPS - Encapulated Postscript|*.eps|HPGL - HPGL Files|*.plt|PDF - Adobe Portable Document|*.pdf"
                "|PLT - Plt Files|*.plt|PS  - Postscript Files|*.eps;*.ps|WMF - Windows Metafile|*.wmf"
                "|Zantrel Document (*.zDoc)|*.zDoc|Zantrel Objects (*.zLogo)|*.zLogo;*.zno3"
                "|ZClip - Zantrel Clipart|*.zclip|ZLogo - Zantrel Logo|*.zlogo;*.zno3");
  EXPECT_EQ(registry->GetFilterString(false), std::string(kAllFilesLine) + "|" + kAllGraphicFilesLine +
                                                  "|Zantrel files|*.zDoc;*.zLogo;*.zno3"
                                                  "|Zantrel Document (*.zDoc)|*.zDoc|Zantrel Objects (*.zLogo)|*.zLogo;*.zno3");
  // One filter may own several lines. Both are returned for its id, sorted, although they name the
  // same pattern.
  EXPECT_EQ(registry->GetFilterStringOf(kPltFilterID), "HPGL - HPGL Files|*.plt|PLT - Plt Files|*.plt");
}

TEST_F(ImportFilterReg, RepeatedIdsFindTheFirstAndMergeTheirLines) {
  auto first = MakeRef<TGenericClipImportFilter>(&host, "B - b|*.b", nullptr);
  first->SetID(7);
  auto second = MakeRef<TGenericClipImportFilter>(&host, "A - a|*.a", nullptr);
  second->SetID(7);
  // Kept for the identity check below; the local reference holds the filter alive for the whole
  // test.
  TImportFilter* firstPtr = first.get();
  registry->Add(first);
  registry->Add(second);
  EXPECT_EQ(registry->FindFilter(7), firstPtr);
  EXPECT_EQ(registry->FindFilter(8), nullptr);
  // A lookup by id stops at the first match, but the filter text gathers lines from both filters
  // and sorts them, so "A" leads although it was added second.
  EXPECT_EQ(registry->GetFilterStringOf(7), "A - a|*.a|B - b|*.b");
}

TEST_F(ImportFilterReg, FilterLineRoutines) {
  // A line without a bar adds nothing, the empty pattern between two semicolons is dropped, and so
  // is the empty pattern part of "Y|".
  EXPECT_EQ(BuildGroupFilter("G", {"no bar here", "X|*.x;;*.y", "Y|"}), "G|*.x;*.y");
  // With no pattern left the result is empty, not a caption with a bar behind it.
  EXPECT_EQ(BuildGroupFilter("G", {"nothing"}), "");
  EXPECT_FALSE(SplitPatterns(";;"));
}

TEST_F(ImportFilterReg, FilesAreTakenByTheirExtensionWhateverItsCase) {
  RegisterStandardFilters(*registry, &host);
  struct Case {
    const char* name;
    // "dir.x/b.plt" checks that a dot in a folder name is not taken for the extension, and "c.p"
    // that a filter can take an extension its filter text does not list.
    int32_t id;  // 0: none
  } const cases[] = {{"a.DXF", kDxfFilterID}, {"dir.x/b.plt", kPltFilterID}, {"c.p", kPltFilterID},
                     {"d.svg", 0},            {"noextension", 0},           {"", 0},
                     {"e.AI", kAiFilterID},   {"f.eps", kPostScriptFilterID}, {"g.ps", kPostScriptFilterID}};
  for (const Case& c : cases) {
    TImportFilter* filter = registry->FindFilterByFile(c.name);
    EXPECT_EQ(filter ? filter->GetID() : 0, c.id) << c.name;
  }
}

TEST_F(ImportFilterReg, RecentImportsReplaceTheSamplesMarker) {
  EXPECT_EQ(registry->GetRecentImport(101), "") << "no file yet";
  registry->SetRecentImport(101, "{samples}/signs/a.dxf;{samples}");
  registry->SetRecentImport(102, "/x/{samples}/b.plt");
  // The marker is replaced at the start of each entry between semicolons. The closing slash of
  // "/docs/" is neither doubled before "/signs" nor left behind when the marker stands alone.
  EXPECT_EQ(registry->GetRecentImport(101), "/docs/signs/a.dxf;/docs");
  // A marker further inside a path is ordinary text and stays.
  EXPECT_EQ(registry->GetRecentImport(102), "/x/{samples}/b.plt");
}

TEST_F(ImportFilterReg, ImportingANamedFilePlacesOneBundleNamedAfterIt) {
  RegisterStandardFilters(*registry, &host);
  // Lifting the pen ends a figure, so the two runs of PD make two objects.
  const std::string file = Write("Sign.plt", "PU0,0;PD400,0,400,400;PU;PU800,0;PD800,400;");
  // Id 0 leaves the choice of filter to the file's extension.
  ASSERT_TRUE(registry->ImportFileName(file, 0));
  ASSERT_EQ(host.Placed.size(), 1u);
  EXPECT_EQ(host.Placed[0]->Caption, "Sign.plt");
  EXPECT_EQ(host.Placed[0]->GetObjectCount(), 2);
  EXPECT_EQ(host.BusyCalls, 0);
  // The history key is the id the caller passed, here 0, not the id of the filter that was found.
  EXPECT_EQ(ReadProfileString((folder / "ImportHist.ini").string(), kRecentImportSection, "0"), file);
  EXPECT_FALSE(registry->ImportFileName((folder / "missing.plt").string(), 0));
  EXPECT_FALSE(registry->ImportFileName(Write("x.svg", "<svg/>"), 0));
  EXPECT_FALSE(registry->ImportFileName(file, 55)) << "no filter of that id";
}

TEST_F(ImportFilterReg, ADamagedFileWarnsAndPlacesNothing) {
  RegisterStandardFilters(*registry, &host);
  // Lines alternate between group code and value. Code 40 is the circle's radius, and -1 is what
  // makes the drawing damaged.
  const std::string file = Write("broken.dxf", "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n40\n-1\n0\nENDSEC\n0\nEOF\n");
  host.Answers = {file};
  registry->ImportFile(true);
  EXPECT_EQ(host.DialogNotices, 1);
  EXPECT_EQ(host.Titles.at(0), kImportFileTitle);
  EXPECT_TRUE(host.Placed.empty());
  ASSERT_EQ(host.Warnings.size(), 1u);
  EXPECT_EQ(host.Warnings[0], FileNotRecognizedText(file));
  EXPECT_EQ(host.Warnings[0].rfind(kFileNotRecognized, 0), 0u);
  EXPECT_EQ(host.BusyCalls, 0);
}

TEST_F(ImportFilterReg, AValidFileTheFilterDoesNotReadSaysWhatToTry) {
  RegisterStandardFilters(*registry, &host);
  // The explicit length of 22 keeps the zero byte that ends the signature; built from a bare char
  // pointer, the string would stop before it.
  const std::string binary = Write("part.dxf", std::string("AutoCAD Binary DXF\r\n\x1A\0", 22) + "\0\x02SECTION");
  // True here does not mean that something was placed: the file was recognized and the refusal is
  // reported through the host's warning.
  EXPECT_TRUE(registry->ImportFileName(binary, kDxfFilterID));
  EXPECT_TRUE(host.Placed.empty());
  ASSERT_EQ(host.Warnings.size(), 1u);
  EXPECT_EQ(host.Warnings[0], FileRefusedText(binary, kDxfBinaryText));
  EXPECT_EQ(host.BusyCalls, 0);
}

TEST_F(ImportFilterReg, WithoutADocumentOrAFileChosenNothingHappens) {
  RegisterStandardFilters(*registry, &host);
  registry->ImportGraphic();  // cancelled
  EXPECT_EQ(host.Filters.at(0), TImportFilterReg::GetGraphicFilterString());
  EXPECT_EQ(host.Titles.at(0), kImportGraphicTitle);
  host.ActiveDocument = false;
  // An answer is ready, so a missing document is the sole reason that nothing is placed.
  host.Answers = {Write("a.plt", "PU0,0;PD10,10;")};
  registry->ImportFile(true);
  EXPECT_TRUE(host.Placed.empty());
  EXPECT_TRUE(host.Warnings.empty());
}

TEST_F(ImportFilterReg, SelectFileStartsInTheFolderOfTheLastImport) {
  RegisterStandardFilters(*registry, &host);
  EXPECT_EQ(registry->SelectFile(999, ""), "") << "unknown id: no dialog";
  EXPECT_TRUE(host.Titles.empty());
  // The content is no drawing, which does not matter: SelectFile hands back the name without
  // importing the file.
  const std::string file = Write("a.dxf", "x");
  host.Answers = {file};
  EXPECT_EQ(registry->SelectFile(kDxfFilterID, ""), file);
  EXPECT_EQ(registry->CurrentFilterID(), kDxfFilterID);
  EXPECT_EQ(host.Titles.at(0), kSelectFileTitle);
  EXPECT_EQ(host.Filters.at(0), kDxfFilterText);
  EXPECT_EQ(registry->SelectFile(kDxfFilterID, ""), "") << "cancelled";
  // Index 1 is the second dialog, the cancelled one; the unknown id above opened none and left no
  // entry.
  EXPECT_EQ(host.InitialDirs.at(1), folder.string());
}

TEST_F(ImportFilterReg, TheSampleSignsImportOneObjectPerFigure) {
  struct Case {
    const char* file;
    int32_t objects;
    float width, height;  // of the whole drawing, millimetres
  } const cases[] = {{"sign.dxf", 8, 120, 60}, {"sign.plt", 3, 100, 60}, {"sign.ai", 3, 100, 60},
                     {"sign.eps", 2, 50, 25}};
  RegisterStandardFilters(*registry, &host);
  for (const Case& c : cases) {
    // The host is shared by all cases, so the bundle of the previous file has to go before the
    // count is checked.
    host.Placed.clear();
    ASSERT_TRUE(registry->ImportFileName(zn::test::TestDataDir() + "/import/" + c.file, 0)) << c.file;
    ASSERT_EQ(host.Placed.size(), 1u) << c.file;
    const TClipboardObject& bundle = *host.Placed[0];
    EXPECT_EQ(bundle.GetObjectCount(), c.objects) << c.file;
    TRect2D r = kEmptyImportRect;
    // The cast to a reference throws if an object is not a curve, so the loop also checks the kind
    // of each object.
    for (TZnLink* link : bundle.Objects()) r = RectUnion(r, dynamic_cast<TznCurveObj&>(*link).GetBounds(nullptr));
    EXPECT_NEAR(RectWidth(r), c.width, 0.2) << c.file;
    EXPECT_NEAR(RectHeight(r), c.height, 0.2) << c.file;
  }
}

}  // namespace
}  // namespace zn::test
