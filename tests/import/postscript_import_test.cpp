// The EPS and PostScript import: the converter is asked first only when it
// is there and the user agrees, its PDF goes to the PDF procedure from a
// folder of our own that is removed afterwards, and without a result the
// file is read line by line.
#include "import/ai/ai_import_procs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fake_import_host.h"
#include "import/filters/generic_clip_filter.h"
#include "import/filters/import_filter_reg.h"
#include "import/filters/standard_filters.h"
#include "document/doc_resource_list.h"
#include "support/test_data_dir.h"

namespace zn::test {
namespace {

namespace fs = std::filesystem;

// Read line by line, this sample gives two objects. That tells the fallback apart from the empty
// bundle that stands for the PDF route.
const std::string kEpsFile = zn::test::TestDataDir() + "/import/sign.eps";

// The tests recognise this bundle by its pointer, so it needs no content.
TRef<TClipboardObject> EmptyBundle() {
  return MakeRef<TClipboardObject>(std::make_unique<TReleaseList<TZnLink>>(), MakeRef<TDocResourceList>());
}

// Both switches are read at call time, so a test may set them after the route is wired up. Calls
// are recorded even when nothing is written, which lets a test count failed conversions too.
class TFakeConverter final : public IPostScriptConverter {
 public:
  bool Available() const override { return Present; }
  bool ConvertToPdf(const std::string& source, const std::string& target) override {
    Sources.push_back(source);
    Targets.push_back(target);
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // call returns.
    if (Writes) std::ofstream(target) << "%PDF-1.4\n";
    return Writes;
  }
  bool Present = true, Writes = true;
  std::vector<std::string> Sources, Targets;
};

// The route points at the converter member and its callbacks capture this, so a fixture must stay
// where it was built and must not be copied.
struct TRouteFixture {
  TRouteFixture() {
    route.Converter = &converter;
    route.Ask = [this](const std::string& question) {
      questions.push_back(question);
      return yes;
    };
    route.LoadPdf = [this](const std::string& pdf) -> TRef<TClipboardObject> {
      pdfFiles.push_back(pdf);
      // Existence is noted during the callback because the folder is gone once the import returns.
      pdfExisted = fs::exists(pdf);
      return pdfBundle;
    };
  }
  TFakeConverter converter;
  TPostScriptRoute route;
  bool yes = true;
  bool pdfExisted = false;
  std::vector<std::string> questions, pdfFiles;
  // Null unless a test sets it, which stands for a PDF that gives nothing.
  TRef<TClipboardObject> pdfBundle;
};

TEST(PostScriptImport, TheConvertedPdfIsImportedFromATemporaryFolder) {
  TRouteFixture f;
  f.pdfBundle = EmptyBundle();
  const TRef<TClipboardObject> bundle = LoadPostScriptFile(kEpsFile, f.route);
  EXPECT_EQ(bundle.get(), f.pdfBundle.get());
  EXPECT_EQ(f.questions, (std::vector<std::string>{kInterpretPostScriptQuestion}));
  ASSERT_EQ(f.converter.Sources, (std::vector<std::string>{kEpsFile}));
  // The PDF procedure must get the very path the converter was told to write.
  ASSERT_EQ(f.pdfFiles, f.converter.Targets);
  EXPECT_TRUE(f.pdfExisted);
  EXPECT_FALSE(fs::exists(fs::path(f.pdfFiles[0]).parent_path())) << "the folder is removed with the file";
}

TEST(PostScriptImport, WithoutAConversionTheFileIsReadLineByLine) {
  // The last two fields are the expected numbers of questions and conversions. A missing converter
  // or PDF procedure must be noticed before the user is asked, so both counts are 0 there.
  struct Case {
    const char* what;
    bool present, yes, writes, pdfLoads, hasPdfProc;
    size_t questions, conversions;
  };
  const Case cases[] = {
      {"no converter", false, true, true, true, true, 0, 0},
      {"the user says no", true, false, true, true, true, 1, 0},
      {"the converter writes nothing", true, true, false, true, true, 1, 1},
      {"the PDF gives nothing", true, true, true, false, true, 1, 1},
      {"no PDF procedure yet", true, true, true, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    TRouteFixture f;
    f.converter.Present = c.present;
    f.converter.Writes = c.writes;
    f.yes = c.yes;
    if (c.pdfLoads) f.pdfBundle = EmptyBundle();
    // Assigning nullptr empties the callback, which is how the route shows that there is no PDF
    // procedure.
    if (!c.hasPdfProc) f.route.LoadPdf = nullptr;
    const TRef<TClipboardObject> bundle = LoadPostScriptFile(kEpsFile, f.route);
    ASSERT_TRUE(bundle) << c.what;
    // Where the PDF would have loaded, this shows that the result did not come from it; where
    // pdfBundle is null, it adds nothing to the assertion above.
    EXPECT_NE(bundle.get(), f.pdfBundle.get()) << c.what;
    EXPECT_EQ(bundle->GetObjectCount(), 2) << c.what;
    EXPECT_EQ(f.questions.size(), c.questions) << c.what;
    EXPECT_EQ(f.converter.Sources.size(), c.conversions) << c.what;
  }
  // A file that does not exist gives null, and the user is not troubled with a question.
  TRouteFixture f;
  EXPECT_FALSE(LoadPostScriptFile("/no/such/file.eps", f.route));
  EXPECT_TRUE(f.questions.empty());
}

TEST(PostScriptImport, PostScriptThatOnlyInterpretingReadsSaysWhatToTry) {
  // Valid PostScript as most programs write it: no Illustrator paths.
  const fs::path eps = fs::temp_directory_path() / ("zn_ps_plain_" + std::to_string(::getpid()) + ".eps");
  // The process id in the name keeps test runs in parallel from overwriting each other's files.
  std::ofstream(eps) << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n"
                        "newpath 10 10 moveto 90 10 lineto 50 90 lineto closepath fill\n%%EOF\n";
  // The user's no must lead to a refusal only for real PostScript, so this content is tried with
  // the same answer.
  const fs::path other = fs::temp_directory_path() / ("zn_ps_other_" + std::to_string(::getpid()) + ".eps");
  std::ofstream(other) << "GIF89a not PostScript at all";
  const struct {
    const char* what;
    fs::path file;
    bool present, yes;
    const char* refusal;  // null: no bundle and no refusal
  } cases[] = {
      {"the user said no", eps, true, false, kPostScriptDeclinedText},
      {"no interpreter installed", eps, false, true, kPostScriptNoInterpreterText},
      {"interpreted and still nothing", eps, true, true, nullptr},
      {"not PostScript", other, true, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TRouteFixture f;
    f.converter.Present = c.present;
    // The converter never delivers here, so every case ends in the line-by-line reading, which
    // finds no paths.
    f.converter.Writes = false;
    f.yes = c.yes;
    if (c.refusal) {
      // The refusal is caught by hand so that its text can be compared; the failure line is
      // reached only if nothing was thrown.
      try {
        LoadPostScriptFile(c.file.string(), f.route);
        ADD_FAILURE() << "no refusal";
      } catch (const EImportRefused& refused) {
        EXPECT_STREQ(refused.what(), c.refusal);
      }
    } else {
      EXPECT_FALSE(LoadPostScriptFile(c.file.string(), f.route));
    }
  }
  fs::remove(eps);
  fs::remove(other);
}

TEST(PostScriptImport, AFileWithoutPathsWarnsAndPlacesNothing) {
  const fs::path file = fs::temp_directory_path() / ("zn_ai_empty_" + std::to_string(::getpid()) + ".ai");
  // The only drawing operator is a move, so the file is recognisable but holds no path.
  std::ofstream(file) << "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 10 10\n0 0 m\n%%EOF\n";
  TFakeImportHost host;
  // The import history goes to a temporary file, removed at the end, so that the test leaves
  // nothing behind.
  TImportFilterReg registry(&host, TImportRegPaths{(fs::temp_directory_path() / "zn_ai_hist.ini").string(), "/"});
  RegisterStandardFilters(registry, &host);
  // The import returns true although nothing is placed; the user learns of it through the warning.
  EXPECT_TRUE(registry.ImportFileName(file.string(), kAiFilterID));
  EXPECT_TRUE(host.Placed.empty());
  ASSERT_EQ(host.Warnings.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // of the text and leaves the rest free.
  EXPECT_EQ(host.Warnings[0].rfind("File not recognized!", 0), 0u);
  fs::remove(file);
  fs::remove(fs::temp_directory_path() / "zn_ai_hist.ini");
}

// A stand-in converter program: a shell script that writes its output
// argument (or sleeps) so that the real process start is exercised.
class GhostscriptConverter : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("zn_gs_" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  // Every script gets the same name, so a second call replaces the first program, and a converter
  // must have finished before the next script is written. The stream has to be closed before the
  // start, since Linux refuses to run a file that is open for writing.
  std::string Script(const std::string& body) {
    const fs::path path = folder / "fake-gs";
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
  }
  fs::path folder;
};

// The script writes the output and then exits with 3, so success can only have been judged by the
// file.
TEST_F(GhostscriptConverter, PassesTheFilesAsArgumentsAndTrustsOnlyTheOutputFile) {
  // Records its arguments, one a line, and writes the -sOutputFile target.
  const auto converter = MakeGhostscriptConverter(Script(
      "for a in \"$@\"; do echo \"$a\" >> \"" + (folder / "args").string() + "\"; done\n"
      "for a in \"$@\"; do case \"$a\" in -sOutputFile=*) echo pdf > \"${a#-sOutputFile=}\";; esac; done\n"
      "exit 3\n"));
  ASSERT_TRUE(converter->Available());
  // A space, a semicolon and $(x) would each be changed or split by a shell. Finding the name
  // whole on the last recorded line shows that it was passed as one argument.
  const std::string source = (folder / "in put;$(x).eps").string();
  std::ofstream(source) << "%!";
  const std::string target = (folder / "out.pdf").string();
  EXPECT_TRUE(converter->ConvertToPdf(source, target)) << "the exit code is not looked at";
  EXPECT_TRUE(fs::exists(target));
  std::ifstream args(folder / "args");
  std::vector<std::string> lines;
  for (std::string line; std::getline(args, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), source) << "the name reaches the program untouched";
  EXPECT_EQ(lines[0], "-dSAFER");
}

TEST_F(GhostscriptConverter, FailuresAndTimeoutsLeaveNoOutput) {
  const std::string target = (folder / "out.pdf").string();
  // The reverse case: a clean exit code without an output file counts as failure.
  EXPECT_FALSE(MakeGhostscriptConverter(Script("exit 0\n"))->ConvertToPdf("/x.eps", target));
  EXPECT_FALSE(MakeGhostscriptConverter((folder / "missing").string())->Available());
  // The script leaves a partial file and then outlasts the limit given as second argument. With
  // exec, sleep takes the place of the shell, so stopping the process leaves no child running.
  const auto slow = MakeGhostscriptConverter(
      Script("for a in \"$@\"; do case \"$a\" in -sOutputFile=*) echo half > \"${a#-sOutputFile=}\";; esac; done\n"
             "exec sleep 30\n"),
      200);
  EXPECT_FALSE(slow->ConvertToPdf("/x.eps", target));
  EXPECT_FALSE(fs::exists(target)) << "a half-written file is removed";
}

TEST_F(GhostscriptConverter, GhostscriptWritesAPdfOfTheSampleSign) {
  const auto converter = MakeGhostscriptConverter();
  if (!converter->Available()) GTEST_SKIP() << "Ghostscript is not installed";
  // Ghostscript reads a percent sign in an output name as a page number format, so the converter
  // has to get such a name through literally.
  const std::string target = (folder / "100% sign.pdf").string();
  ASSERT_TRUE(converter->ConvertToPdf(kEpsFile, target));
  std::ifstream pdf(target, std::ios::binary);
  std::string head(5, '\0');
  pdf.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
}

}  // namespace
}  // namespace zn::test
