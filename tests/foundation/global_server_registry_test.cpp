/*
 * Tests how the global resource servers follow the current document. A server that keeps
 * per-document items points at the local server of the current document set; SetDocServer switches
 * these links and notifies the sets involved. The fixture creates the registry and registers three
 * servers, then the tests build document sets, switch between them and read the servers' state.
 * Servers must be registered before a set adds local servers, since an unregistered kind yields
 * null.
 */
#include "foundation/resources/global_server_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/assertion.h"
#include "foundation/data/data_values.h"
#include "resource_server_fakes.h"

namespace zn {
namespace {

using test::NewItem;
using test::TTestGlobalServer;

// Records the notifications of document server sets as "<name> on/off".
class TEventLog {
 public:
  // Binds both events of the set to this log. The delegates hold the log's bare address, so the
  // log must still exist whenever the set is activated or deactivated.
  void Watch(TDocServer& docServer, const std::string& name) {
    names_.emplace_back(&docServer, name);
    docServer.OnActivate = TDocServerEvent::Bind<&TEventLog::Activated>(this);
    docServer.OnDeactivate = TDocServerEvent::Bind<&TEventLog::Deactivated>(this);
  }
  std::vector<std::string> Entries;

 private:
  void Activated(TDocServer* sender) { Entries.push_back(NameOf(sender) + " on"); }
  void Deactivated(TDocServer* sender) { Entries.push_back(NameOf(sender) + " off"); }
  // Looks the sender up by address; a set that was never watched shows as a question mark.
  std::string NameOf(TDocServer* sender) const {
    for (const auto& [docServer, name] : names_)
      if (docServer == sender) return name;
    return "?";
  }
  std::vector<std::pair<TDocServer*, std::string>> names_;
};

// A registry with the colour and gradient servers, which keep per-document
// items, and the vector-palette server, which does not.
class GlobalServerRegistryTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so the three servers already exist when they
  // are registered.
  GlobalServerRegistryTest() {
    CreateGlobalServerRegistry();
    for (auto& server : {colors_, gradients_, palettes_}) registry().AddServer(server);
  }
  // The servers are members and are released after this body, so they are still alive while the
  // registry is freed.
  ~GlobalServerRegistryTest() override { FreeGlobalServerRegistry(); }

  // Dereferences the global pointer, so a registry must exist at the time of the call.
  static TGlobalServerRegistry& registry() { return *GlobalServerRegistry(); }

  // A document's server set with colour items of these resources.
  TRef<TDocServer> NewDocument(std::initializer_list<int32_t> colors) {
    auto docServer = MakeRef<TDocServer>();
    for (int32_t id : kDocumentLocalServerIDs) docServer->AddLocalServer(id);
    // The pointer is used without a null test, so the colour kind must be both in the ID list and
    // registered by the fixture.
    TLocalServer* local = docServer->FindLocalServer(kColorServerID);
    for (int32_t color : colors) local->GetActiveList()->AddItem(NewItem(color));
    return docServer;
  }

  TRef<TTestGlobalServer> colors_ = MakeRef<TTestGlobalServer>(kColorServerID, true);
  TRef<TTestGlobalServer> gradients_ = MakeRef<TTestGlobalServer>(kGradientServerID, true);
  TRef<TTestGlobalServer> palettes_ = MakeRef<TTestGlobalServer>(kVecPalServerID, false);
};

TEST_F(GlobalServerRegistryTest, SwitchingDocumentsDeactivatesTheOldBeforeActivatingTheNew) {
  TRef<TDocServer> a = NewDocument({1, 2});
  TRef<TDocServer> b = NewDocument({3, 4, 5});
  TEventLog log;
  log.Watch(*a, "A");
  log.Watch(*b, "B");

  registry().SetDocServer(a.get());
  // Setting the current set again must do nothing, so the log still has a single entry.
  registry().SetDocServer(a.get());
  EXPECT_EQ(log.Entries, (std::vector<std::string>{"A on"}));
  EXPECT_EQ(colors_->GetActiveCount(), 2);

  registry().SetDocServer(b.get());
  EXPECT_EQ(log.Entries, (std::vector<std::string>{"A on", "A off", "B on"}));
  EXPECT_EQ(registry().GetDocServer(), b.get());
  EXPECT_EQ(colors_->GetActiveCount(), 3);
  EXPECT_EQ(colors_->GetCurrentLocal(), b->FindLocalServer(kColorServerID));
  EXPECT_EQ(gradients_->GetCurrentLocal(), b->FindLocalServer(kGradientServerID));

  // Clearing the current set here makes its last notification arrive while the log is still alive.
  registry().SetDocServer(nullptr);
  EXPECT_EQ(log.Entries.back(), "B off");
  EXPECT_EQ(colors_->GetActiveList(), nullptr);
  EXPECT_EQ(gradients_->GetCurrentLocal(), nullptr);
}

TEST_F(GlobalServerRegistryTest, ServersWithoutALocalServerOfTheNewDocumentLoseTheirActiveList) {
  TRef<TDocServer> a = NewDocument({1});
  auto b = MakeRef<TDocServer>();
  // This set has no colour server, so switching to it must not leave the colour items of the first
  // document in use.
  b->AddLocalServer(kGradientServerID);
  registry().SetDocServer(a.get());
  registry().SetDocServer(b.get());
  EXPECT_EQ(colors_->GetActiveList(), nullptr);
  EXPECT_EQ(gradients_->GetCurrentLocal(), b->FindLocalServer(kGradientServerID));
  registry().SetDocServer(nullptr);
}

TEST_F(GlobalServerRegistryTest, DocumentServerSetsKeepOneLocalServerPerRegisteredKind) {
  auto docServer = MakeRef<TDocServer>();
  TLocalServer* first = docServer->AddLocalServer(kGradientServerID);
  ASSERT_NE(first, nullptr);
  // Adding a kind a second time gives back the existing local server.
  EXPECT_EQ(docServer->AddLocalServer(kGradientServerID), first);
  EXPECT_EQ(docServer->AddLocalServer(kColorServerID)->GetID(), kColorServerID);
  EXPECT_EQ(docServer->AddLocalServer(kFontServerID), nullptr);  // no font server registered
  // Palettes are registered but keep no per-document items, so even a request with true gives
  // null.
  EXPECT_EQ(docServer->GetLocalServer(kVecPalServerID, true), nullptr);
  EXPECT_EQ(docServer->GetLocalServer(kTextureServerID, false), nullptr);
  ASSERT_EQ(docServer->LocalServers().size(), 2u);
  // The set does not keep the order of adding: colours were added after gradients but come first.
  EXPECT_EQ(docServer->LocalServers()[0]->GetID(), kColorServerID);
  EXPECT_EQ(docServer->LocalServers()[1], first);
  EXPECT_EQ(docServer->GetLocalServer(kGradientServerID, false), first);

  // Activation works on the set itself, without SetDocServer. Clearing the set must then reset the
  // global servers, which would otherwise still point at the removed local servers.
  docServer->ActivateAll();
  EXPECT_EQ(gradients_->GetCurrentLocal(), first);
  docServer->ClearLocalServers();
  EXPECT_EQ(gradients_->GetCurrentLocal(), nullptr);
  EXPECT_TRUE(docServer->LocalServers().empty());
}

TEST_F(GlobalServerRegistryTest, FindServerGivesTheFirstRegisteredWithThatID) {
  auto second = MakeRef<TTestGlobalServer>(kColorServerID, true);
  registry().AddServer(second);
  // The later server with the same ID does not replace the first. The cast gives the interface
  // address, so both sides compare as the same pointer type.
  EXPECT_EQ(registry().FindServer(kColorServerID).get(), static_cast<IGlobalServer*>(colors_.get()));
  EXPECT_EQ(registry().FindServer(kEffectServerID), nullptr);
}

TEST_F(GlobalServerRegistryTest, QueryLocalDataAsksTheCurrentLocalServers) {
  // With no current document there are no items to translate against.
  EXPECT_EQ(registry().QueryLocalData(TDataInt(test::kTestPropID, kItemIDBase + 2)), nullptr);
  TRef<TDocServer> doc = NewDocument({1, 2, 3});
  registry().SetDocServer(doc.get());
  // The item ID kItemIDBase + 2 becomes index 1, the second colour of the document, and the
  // property ID is kept.
  std::unique_ptr<TData> translated = registry().QueryLocalData(TDataInt(test::kTestPropID, kItemIDBase + 2));
  ASSERT_NE(translated, nullptr);
  int32_t index = -1;
  EXPECT_TRUE(translated->GetInt(index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(translated->ID, test::kTestPropID);
  // A value that is no item ID is not translated, nor is an item ID under another property.
  EXPECT_EQ(registry().QueryLocalData(TDataInt(test::kTestPropID, 42)), nullptr);
  EXPECT_EQ(registry().QueryLocalData(TDataInt(7, kItemIDBase + 2)), nullptr);
  registry().SetDocServer(nullptr);
}

TEST_F(GlobalServerRegistryTest, FreeingTheRegistryClearsEveryServerAndReleasesTheCurrentSet) {
  TRef<TDocServer> doc = NewDocument({1});
  colors_->AddChoice(NewItem(5));
  registry().SetDocServer(doc.get());
  // Count leaves out the first owner: doc alone counts as 0, and the registry's reference makes it
  // 1.
  EXPECT_EQ(doc->Count(), 1);
  FreeGlobalServerRegistry();
  EXPECT_EQ(GlobalServerRegistry(), nullptr);
  EXPECT_EQ(colors_->GetChoiceCount(), 0);
  EXPECT_EQ(colors_->GetCurrentLocal(), nullptr);
  EXPECT_EQ(doc->Count(), 0);
  // This gives the fixture's destructor a registry to free. A second one beside it is refused.
  CreateGlobalServerRegistry();
  EXPECT_THROW(CreateGlobalServerRegistry(), EAssertionFailed);
}

}  // namespace
}  // namespace zn
