// The font server on this host's fonts (Debian's DejaVu and Liberation
// families, installed by bootstrap).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "foundation/resources/global_server_registry.h"
#include "platform/app_fonts.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"
#include "platform/font_families.h"
#include "text/font_painters.h"
#include "text/font_prop_formatter.h"
#include "text/font_server.h"
#include "text/font_server_startup.h"
#include "text/font_storage.h"
#include "text/local_font_server.h"
#include "text/text_state.h"
#include "text/renamed_font.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// The wanted family may stand anywhere in the list. An unknown or empty name gives an empty list
// and not some general fallback family.
TEST(FontServerHost, MetricAliasesComeFromTheHostConfiguration) {
  const auto aliases = MetricAliasFamilies("Arial");
  EXPECT_NE(std::find(aliases.begin(), aliases.end(), "Liberation Sans"), aliases.end());
  EXPECT_TRUE(MetricAliasFamilies("No Such Family Zq").empty());
  EXPECT_TRUE(MetricAliasFamilies("").empty());
}

TEST(FontServerHost, LoadsTheInstalledFamiliesAndResolvesArial) {
  CreateTextState(nullptr);
  auto server = MakeRef<TFontObjServer>();
  server->LoadFonts();
  EXPECT_GE(server->IndexOfFont("DejaVu Sans"), 0);
  const int32_t arial = server->FindTextFont("Arial");
  // The search answers with a font ID, which has to be turned into a catalogue index before the
  // name can be read. The two numberings are not interchangeable.
  EXPECT_EQ(server->GetChoiceName(server->IndexOfChoiceID(arial)), "Liberation Sans");
  // The text state can point to the server as its global font list, so the server is released
  // before the state is freed.
  server = nullptr;
  FreeTextState();
}

TEST(FontServerHost, InstallsTheFontLibraryForThisProcess) {
  const fs::path folder = fs::temp_directory_path() / ("zn_library_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The file name differs from the family on purpose: the library goes by the family name inside
  // the font, not by what the file is called.
  fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", folder / "Sign.ttf");
  auto server = MakeRef<TFontObjServer>();
  std::vector<std::string> captions;
  server->LibraryFolder = folder.string();
  server->InstallFontLibrary(
      [](void* form, int32_t phase, const std::string& text, int32_t) {
        // The form pointer comes back unchanged from the call, here as the vector of captions.
        // Other phases are ignored, so exactly one start must be reported.
        if (phase == kProgressStart) static_cast<std::vector<std::string>*>(form)->push_back(text);
      },
      &captions);
  EXPECT_EQ(captions, std::vector<std::string>{kInstallingLibraryCaption});
  EXPECT_TRUE(server->IsLibraryFont("DejaVu Sans"));
  fs::remove_all(folder);

  auto empty = MakeRef<TFontObjServer>();
  // The folder was deleted just above, so this covers a library folder that does not exist: the
  // call returns normally and registers no names.
  empty->LibraryFolder = folder.string();
  empty->InstallFontLibrary();
  EXPECT_TRUE(empty->LibraryNames.empty());
}

TEST(FontServerHost, StoresTheFilesOfTheFontsADocumentUses) {
  const fs::path root = fs::temp_directory_path() / ("zn_doc_store_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "lib");
  fs::create_directories(root / "store");
  auto server = MakeRef<TFontObjServer>();
  server->LoadFonts();
  // CreateLocalServer returns a more general type; the cast gives access to the document's own
  // font calls.
  auto local = TRef<TLocalFontServer>(static_cast<TLocalFontServer*>(server->CreateLocalServer().get()));
  const int32_t used = local->GetActiveList()->Activate(server->GetChoiceItem(server->IndexOfFont("DejaVu Sans")));
  local->GetActiveList()->Activate(server->GetChoiceItem(server->IndexOfFont("Liberation Mono")));
  // Both fonts are in the document's list, but this one alone gets a use. Usage, not presence in
  // the list, decides which files are stored.
  local->AddUsage(used, 1);
  local->ClearGlyphMarks();
  auto storage = MakeRef<TFontStorage>((root / "lib").string(), (root / "store").string());
  local->StoreFontFiles(*storage);
  // DejaVu Sans has bold, oblique and bold-oblique faces; the unused
  // Liberation Mono is not stored.
  for (const char* file : {"DejaVu Sans.ttf", "DejaVu Sans[Bold].ttf", "DejaVu Sans[Italic].ttf",
                           "DejaVu Sans[Bold-Italic].ttf"})
    EXPECT_TRUE(fs::exists(root / "store" / file)) << file;
  // Opening the index reads back what was stored, so the checks below cover the index as well as
  // the files on disk.
  ASSERT_TRUE(storage->OpenIndex());
  EXPECT_FALSE(storage->HasFont("Liberation Mono"));
  EXPECT_NE(storage->GetFontFile("DejaVu Sans", 3), "");
  fs::remove_all(root);
}

TEST(FontServerHost, LibraryFamiliesJoinTheCatalogueAndSurviveARescan) {
  const fs::path folder = fs::temp_directory_path() / ("zn_sanz_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  // Gives a copy of a font file a family name invented for this test, so that finding it in the
  // catalogue points to the library folder as its source.
  test::RenamedFontFile(folder, "DejaVu Sanz", "Sanz.ttf");
  auto server = MakeRef<TFontObjServer>();
  server->LibraryFolder = folder.string();
  // The library has to be installed before LoadFonts, so that its families are already known when
  // the catalogue is built.
  server->InstallFontLibrary();
  server->LoadFonts();
  EXPECT_TRUE(server->IsLibraryFont("DejaVu Sanz"));
  ASSERT_GE(server->IndexOfFont("DejaVu Sanz"), 0);
  // The update lists the families afresh. A library family must be among them again, or it would
  // drop out of the catalogue here.
  server->UpdateFontList();
  EXPECT_GE(server->IndexOfFont("DejaVu Sanz"), 0);
  const auto families = ListFontFamilies();
  EXPECT_NE(std::find(families.begin(), families.end(), "DejaVu Sanz"), families.end());
  // Lets go of the fonts before the folder with their file is deleted.
  server->ClearServer();
  fs::remove_all(folder);
}

// Records what start-up registers.
class TRecordingRegistry : public IPropRegistry {
 public:
  // Notes the ID and drops its reference to the painter on return, so nothing registered here is
  // kept alive by the recorder.
  void RegisterPainter(int32_t id, TRef<IDynamicPainter>) override { Painters.push_back(id); }
  void RegisterFormatter(int32_t id, TRef<IPropFormatter>) override { Formatters.push_back(id); }
  // The unnamed third argument is not recorded. The triples hold property, painter and action in
  // that order.
  void SetPropertyPainters(int32_t propID, int32_t painterID, int32_t, int32_t actionID) override {
    Properties.push_back({propID, painterID, actionID});
  }
  std::vector<int32_t> Painters, Formatters;
  std::vector<std::array<int32_t, 3>> Properties;
};

TEST(FontServerHost, StartUpRegistersServerPickListsAndFormatter) {
  TRecordingRegistry props;
  auto servers = MakeRef<TGlobalServerRegistry>();
  auto server = InstallFontServer(props, *servers);
  EXPECT_GT(server->GetChoiceCount(), 0);
  // Vectors are compared element by element, so the order of registration counts as well as the
  // IDs.
  EXPECT_EQ(props.Painters, (std::vector<int32_t>{kFontPainterID, kSymbolFontPainterID}));
  EXPECT_EQ(props.Formatters, std::vector<int32_t>{kFontFormatterID});
  // The first two properties share painter 111 and one action, while the third uses painter 110
  // and has no action.
  const std::vector<std::array<int32_t, 3>> expected = {{kFontDataID, 111, 500360}, {300016, 111, 500360}, {100393, 110, 0}};
  EXPECT_EQ(props.Properties, expected);
  // No symbol font on this host: the default symbol font is Arial's stand-in.
  EXPECT_EQ(DefaultSymbolFontID(), server->FindTextFont("Arial"));
  // Has the registry clear its servers before the test's own references go out of scope.
  servers->ClearServers();
}

}  // namespace
}  // namespace zn
