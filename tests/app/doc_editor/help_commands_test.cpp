// The document editor's commands beside the documents: help pages and the
// makers' web pages through the help desk, the colour library and the
// palette bar's view, highlighting tools, toggling a hidden tool's setting
// and the font programs, which are offered only when they are installed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/doc_editor/doc_editor_fakes.h"
#include "foundation/commands/prop_query.h"
#include "foundation/data/data_action.h"
#include "support/recording_help_desk.h"

namespace zn::test {
namespace {

// The hidden tools' provider: a Boolean per id.
class TSwitches final : public TInterfacedObj, public IPropQuery {
 public:
  std::unique_ptr<TData> GetData(int32_t id) override {
    const auto found = Values.find(id);
    return found == Values.end() ? nullptr : std::make_unique<TDataBool>(id, found->second);
  }
  bool SetData(const TData* data) override {
    bool value = false;
    if (!data || !data->GetBool(value)) return false;
    Values[data->ID] = value;
    return true;
  }
  void SetDataList(const TDataList*) override {}
  std::map<int32_t, bool> Values;
};

class HelpCommandsTest : public DocEditorFixture {
 protected:
  void SetUp() override {
    DocEditorFixture::SetUp();
    TDocEditorServices services;
    services.Help = &help;
    services.PickLibraryColour = [this] { ran.push_back("library"); };
    services.SwitchPaletteView = [this] { ran.push_back("palette"); };
    services.FlashTool = [this](int32_t id) { ran.push_back("flash " + std::to_string(id)); };
    services.FlashToolFor = [this](int32_t id) { ran.push_back("show " + std::to_string(id)); };
    services.HiddenToolSettings = [this] { return TRef<IPropQuery>(switches.get()); };
    MakeEditor(services);
  }
  bool Set(int32_t id, int32_t value) { return editor->ExecuteData(TDataInt(id, value)); }

  TRecordingHelpDesk help;
  TRef<TSwitches> switches = MakeRef<TSwitches>();
  std::vector<std::string> ran;
};

TEST_F(HelpCommandsTest, HelpCommandsOpenPagesAndRunTheColourCommands) {
  for (int32_t command : {10, 11, 20, 24, 7, 5, 6}) EXPECT_TRUE(Set(100506, command)) << command;
  EXPECT_EQ(help.Links, (std::vector<std::string>{"_Default", "_Tutorials"}));
  EXPECT_EQ(help.WebLinks, (std::vector<std::string>{"https://www.corvanecorp.com/zantrel/faq",
                                                     "https://www.corvanecorp.com/service/request"}));
  EXPECT_EQ(ran, (std::vector<std::string>{"library", "palette"})) << "command 7 does nothing";
  EXPECT_TRUE(Set(100502, 13001));
  EXPECT_TRUE(Set(100503, 10049));
  EXPECT_EQ(ran.back(), "show 10049");
  EXPECT_EQ(ran[ran.size() - 2], "flash 13001");
}

TEST_F(HelpCommandsTest, ToggleSettingInvertsTheHiddenToolsSwitch) {
  EXPECT_TRUE(Set(100505, 10090));
  EXPECT_FALSE(switches->Values.at(10090)) << "a switch without a value counts as on";
  EXPECT_TRUE(Set(100505, 10090));
  EXPECT_TRUE(switches->Values.at(10090));
}

}  // namespace
}  // namespace zn::test
