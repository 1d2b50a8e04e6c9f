/*
 * Runs the startup functions that create the paper size and cap servers, using a fake property
 * registry and list files written to a temporary folder. Each install reads its list, puts the
 * server into the server registry and registers painters and formatters under numeric IDs, which
 * the tests then look up. Missing or empty lists must still give usable built-in entries. The cap
 * servers are also reachable through globals that do not own them, so the order in which
 * references are dropped matters at the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <tuple>

#include "resources/cap_startup.h"
#include "resources/dash_cap_server.h"
#include "resources/cap_painters.h"
#include "resources/end_cap_line.h"
#include "resources/end_cap_server.h"
#include "resources/paper_size_startup.h"
#include "resources/fake_prop_registry.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

using test::TFakePropRegistry;

// Binary mode keeps the \r\n endings exactly as given. The temporary stream closes at the end of
// the statement, so the file is complete when the function returns.
void WriteFile(const std::string& fileName, const std::string& text) {
  std::ofstream(fileName, std::ios::binary) << text;
}

TEST(ResourceStartup, PaperSizesComeFromTheListFile) {
  test::TTempFolder folder;
  WriteFile(folder / "pagesizes.txt", "[Metric]\r\nA4\t210\t297\tmm\r\n[US]\r\nLetter\t8.5\t11\tin\r\n");
  TFakePropRegistry props;
  {
    auto servers = MakeRef<TGlobalServerRegistry>();
    const TRef<TGlobalPaperSizeServer> server = InstallPaperSizeServer(props, *servers, folder / "pagesizes.txt", nullptr);
    EXPECT_EQ(servers->FindServer(kPaperSizeServerID).get(), static_cast<IGlobalServer*>(server.get()));
    EXPECT_EQ(server->GetCategoryCount(), 2);
    EXPECT_EQ(server->GetCategoryIndex(), 0);
    EXPECT_EQ(server->GetChoiceName(0), "A4");
    EXPECT_EQ(props.Painters.size(), 2u);
    EXPECT_EQ(props.Painters[130]->GetMoreItemsText(), "");
    EXPECT_EQ(props.Painters[131]->GetMoreItemsText(), "Edit Size");
    EXPECT_EQ(props.Painters[131]->GetActiveRows(), 5);
    EXPECT_EQ(props.Painters[131]->GetChoiceRows(), 15);
    EXPECT_TRUE(props.Formatters[130]);
    EXPECT_EQ(props.Properties[1090], std::make_tuple(130, 131, 500190));
    servers->ClearServers();
  }
  {
    // Without a list file the server falls back to one named category holding five sizes.
    auto servers = MakeRef<TGlobalServerRegistry>();
    const TRef<TGlobalPaperSizeServer> server = InstallPaperSizeServer(props, *servers, folder / "missing.txt", nullptr);
    EXPECT_EQ(server->GetCategoryName(0), "PaperSizes 0");
    EXPECT_EQ(server->GetChoiceCount(), 5);
    servers->ClearServers();
  }
}

TEST(ResourceStartup, CapServersLiveInTheRegistry) {
  test::TTempFolder folder;
  WriteFile(folder / "empty.txt", "");
  for (const std::string& list : {folder / "empty.txt", folder / "missing.txt"}) {
    // A new property registry in each pass lets go of the previous pass's painters, which hold
    // references to the servers.
    TFakePropRegistry props;
    auto servers = MakeRef<TGlobalServerRegistry>();
    InstallCapServers(props, *servers, list);
    ASSERT_TRUE(TheEndCapServer());
    ASSERT_TRUE(TheDashCapServer());
    // The cast turns the global into the interface pointer type the registry returns, so the two
    // addresses can be compared.
    EXPECT_EQ(servers->FindServer(kEndCapServerID).get(), static_cast<IGlobalServer*>(TheEndCapServer()));
    EXPECT_EQ(servers->FindServer(kDashCapServerID).get(), static_cast<IGlobalServer*>(TheDashCapServer()));
    // The built-in arrowhead after the no-cap item.
    EXPECT_EQ(TheEndCapServer()->GetChoiceCount(), 2);
    EXPECT_TRUE(TheEndCapServer()->GetCapPath(1));
    EXPECT_EQ(props.Painters[10212]->GetChoiceRows(), 18);
    EXPECT_EQ(props.Painters[10216]->GetColumns(), 4);
    EXPECT_EQ(props.Painters[10217]->GetChoiceRows(), 6);
    // The cast is to a reference, so a painter of another type throws and fails the test instead
    // of giving null.
    EXPECT_TRUE(dynamic_cast<TEndCapPainter&>(*props.Painters[10216]).Mirrored);
    EXPECT_FALSE(dynamic_cast<TEndCapPainter&>(*props.Painters[10217]).Mirrored);
    EXPECT_EQ(props.Formatters.size(), 3u);
    // The servers go with the registry's last reference and the painters'.
    servers->ClearServers();
    servers.Reset();
    props.Painters.clear();
    EXPECT_EQ(TheEndCapServer(), nullptr);
    EXPECT_EQ(TheDashCapServer(), nullptr);
  }
}

TEST(ResourceStartup, EndCapListsAreReadLineByLine) {
  test::TTempFolder folder;
  WriteFile(folder / "Endcaps.txt", std::string(kBuiltInCapLine) + "\r\nbroken\r\n" + kBuiltInCapLine);
  TFakePropRegistry props;
  auto servers = MakeRef<TGlobalServerRegistry>();
  InstallCapServers(props, *servers, folder / "Endcaps.txt");
  ASSERT_EQ(TheEndCapServer()->GetChoiceCount(), 3);
  // The broken line adds no item, which leaves the no-cap item and two arrowheads. The ID of item
  // 2 ends in 3, matching its line in the file and not its index, so a skipped line does not shift
  // the IDs after it.
  EXPECT_EQ(TheEndCapServer()->GetChoiceItem(2)->GetID(), 0x1000003);
  servers->ClearServers();
}

}  // namespace
}  // namespace zn
