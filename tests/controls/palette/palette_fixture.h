#pragma once
// The surroundings of the palette bar and the colour actions in tests: a
// colour server with a library of two palettes, an attached document colour
// server, a default fill style, a property oracle whose published values
// the test sets, and a submitter that records the commands.
#include <gtest/gtest.h>

#include <map>

#include "controls/palette/color_pal_context.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_values.h"
#include "geometry/fill/fill_style.h"
#include "resources/colour/colour_converter.h"
#include "resources/colour/local_colour_server.h"
#include "resources/colour/uni_color_server.h"
#include "support/recording_submitter.h"

namespace zn::test {

class TFakePalContext final : public IColorPalContext {
 public:
  bool HasActiveDocument() override { return Document; }
  int32_t SelectionCount() override { return Document ? Selected : 0; }
  TLocalUniColorServer* ActiveColorServer() override { return Document ? Local : nullptr; }
  IznLinkObj* ActiveDocumentLink() override { return nullptr; }
  IGlobalServer* GlobalColorServer() override { return Global; }
  IGlobalServer* GlobalServer(int32_t id) override {
    const auto found = Servers.find(id);
    return found == Servers.end() ? nullptr : found->second;
  }
  TFillStyle* DefaultFillStyle() override { return &Defaults; }

  bool Document = true;
  int32_t Selected = 1;
  TLocalUniColorServer* Local = nullptr;
  IGlobalServer* Global = nullptr;
  // Further global servers by ID.
  std::map<int32_t, IGlobalServer*> Servers;
  TFillStyle Defaults;
};

inline TRef<TuniColorObj> RgbColour(float r, float g, float b, std::u16string name) {
  TUniColorRec c;
  TStandardColorConverter::MakeRGBColor(c, r, g, b);
  return MakeRef<TuniColorObj>(c, std::move(name));
}

class PaletteFixture : public ::testing::Test {
 protected:
  // Palette 0 holds PaletteSize colours (Count shades of red), palette 1
  // two colours.
  void SetUpServers(int32_t paletteSize) {
    for (int32_t p = 0; p < 2; ++p) {
      auto palette = MakeRef<TUniColorPalette>();
      palette->SetID(p);
      palette->Vendor = p == 0 ? u"Vinyl" : u"";
      palette->PaletteName = p == 0 ? u"Gloss" : u"Matt";
      const int32_t count = p == 0 ? paletteSize : 2;
      for (int32_t i = 0; i < count; ++i)
        palette->AddColor(RgbColour(static_cast<float>(i + 1) / static_cast<float>(count), 0, 0,
                                    u"Shade " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26))).get());
      server->GetColorLib()->AddPalette(palette.get());
    }
    server->SetCurrentPaletteIndex(0);
    local = TRef<TLocalUniColorServer>(dynamic_cast<TLocalUniColorServer*>(server->CreateLocalServer().get()));
    local->Activate();
    context.Local = local.get();
    context.Global = server.get();
  }
  void SetUp() override {
    previousOracle = SetPropertyOrical(std::make_unique<TPropertyOrical>());
    previousSubmitter = SetGlobalLiveCmdSubmitter(submitter);
    Publish({});
  }
  void TearDown() override {
    SetGlobalLiveCmdSubmitter(previousSubmitter);
    SetPropertyOrical(std::move(previousOracle));
    local.Reset();
    server->ClearServer();
  }
  // Publishes these integer properties (and nothing else).
  void Publish(std::initializer_list<std::pair<int32_t, int32_t>> values) {
    auto list = std::make_unique<TPublishedDatalist>();
    for (auto [id, value] : values) list->Add(std::make_unique<TDataInt>(id, value));
    PropertyOrical().PropDispatcher.Publish(std::move(list), nullptr);
  }
  // The integer of the single recorded command, checking its form.
  int32_t SentInt(int32_t propertyID) {
    EXPECT_EQ(submitter->Submitted.size(), 1u);
    if (submitter->Submitted.size() != 1) return -1;
    IUserCmd* cmd = submitter->Submitted[0].get();
    EXPECT_EQ(cmd->GetOwnerID(), 0);
    EXPECT_EQ(cmd->GetToolID(), 504);
    EXPECT_EQ(cmd->GetCtrlID(), -propertyID);
    EXPECT_EQ(cmd->GetIndex(), -1);
    EXPECT_EQ(cmd->GetValue(), 0);
    EXPECT_EQ(cmd->GetCmdType(), ctDynList);
    EXPECT_EQ(cmd->GetFlags(), 15);
    EXPECT_EQ(cmd->GetCmdID(), 1023);
    EXPECT_EQ(cmd->GetPayload()->ID, propertyID);
    int32_t value = -1;
    EXPECT_TRUE(cmd->GetPayload()->GetInt(value));
    return value;
  }

  TRef<TGlobalUniColorServer> server = MakeRef<TGlobalUniColorServer>();
  TRef<TLocalUniColorServer> local;
  TFakePalContext context;
  TRef<TRecordingSubmitter> submitter = MakeRef<TRecordingSubmitter>();
  TRef<ILiveCmdSubmitter> previousSubmitter;
  std::unique_ptr<TPropertyOrical> previousOracle;
};

}  // namespace zn::test
