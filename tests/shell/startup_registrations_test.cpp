/*
 * Runs single start-up registrations against a shell context and checks what each one leaves
 * behind: property fields, painters and formatters, servers, cursor and icon tables, text defaults
 * and loaders. A test makes its own context and calls only the steps it is about, in the order
 * they build on each other: properties exist before their fields are set, and the text state
 * exists before the font server. Some results land outside the context and are read through
 * TextState(), TheEndCapServer() and ShapeIcons().
 */
#include "shell/startup_registrations.h"

#include <QFont>
#include <cstring>

#include <gtest/gtest.h>

#include "document/parametric/shape_icons.h"
#include "document/persist/link_factory.h"
#include "document/persist/obj_data_rec.h"
#include "document/zn_document.h"
#include "foundation/resources/global_server_registry.h"
#include "platform/profile_file.h"
#include "resources/colour/colour_library.h"
#include "resources/colour/colour_library_choice.h"
#include "resources/colour/uni_color_server.h"
#include "resources/end_cap_server.h"
#include "shell/property_fields.h"
#include "startup_test_support.h"
#include "text/font_server.h"
#include "text/local_font_server.h"
#include "text/text_state.h"

namespace zn {
namespace {

using test::TShellFixture;

// Adds bare properties with nothing but their id set, so the fields a test reads later come from
// the registration steps.
void RegisterProps(TPropRegistry& registry, std::initializer_list<int32_t> ids) {
  for (const int32_t id : ids) {
    TPropStoreData data;
    data.PID = id;
    registry.RegisterProp(std::make_unique<TProperty>(&data));
  }
}

// The defaulted comparison covers all five fields, so one wrong value fails the whole row.
struct TFields {
  int32_t ContentID, FormatID, ActionID, EditorID;
  bool Expanded;
  friend bool operator==(const TFields&, const TFields&) = default;
};
TFields FieldsOf(const TPropRegistry& registry, int32_t id) {
  const TProperty* p = registry.FindProp(id);
  // A missing property gives -1 in each number. No expected row contains -1, so the comparison
  // fails without a null pointer being read.
  if (p == nullptr) return {-1, -1, -1, -1, false};
  return {p->ContentID, p->FormatID, p->ActionID, p->EditorID, p->Expanded};
}

class StartupRegistrationsTest : public testing::Test, protected TShellFixture {};

TEST_F(StartupRegistrationsTest, PropertyFieldsOfTheServersAndSettings) {
  auto context = MakeContext();
  TPropRegistry& global = context->GlobalProps();
  TPropRegistry& settings = context->Settings.Registry();
  // The properties have to be there before the steps run, because a step sets fields only on
  // properties it finds. 1255 is left out on purpose and must still be absent afterwards.
  RegisterProps(global, {10210, 100244, 100438, 1389, 100111, 20040, 100129, 1090, 10212, 10216, 10217, 100247,
                         10177, 100393, 100133, 100457, 100455, 100461, 100463});
  RegisterProps(settings, {300029, 300024, 300016});
  // The steps share one signature, so they can be listed and run in turn on the same context.
  for (const TRegistration step :
       {RegisterFontPropertyFields, RegisterColourPropertyFields, RegisterTextureServer, RegisterGradientServer,
        RegisterPaperSizeServer, RegisterVecPalServer, RegisterShapeArtServer, RegisterCapServers, RegisterEffectServer})
    step(*context);

  struct Case {
    const TPropRegistry* Registry;
    int32_t PropID;
    TFields Expected;
  };
  // The values follow the order of TFields. Property 10210, for example, ends with content 0,
  // format 100, action 500108, editor 800 and not expanded, while 20040 gets nothing but the
  // expanded flag.
  const Case cases[] = {
      {&global, 10210, {0, 100, 500108, 800, false}},   {&global, 100244, {0, 100, 500352, 800, false}},
      {&global, 100438, {0, 100, 500109, 800, false}},  {&global, 1389, {0, 100, 500116, 800, false}},
      {&settings, 300029, {0, 100, 500109, 800, false}}, {&global, 100111, {120, 102, 500275, 0, false}},
      {&global, 20040, {0, 0, 0, 0, true}},              {&global, 100129, {121, 101, 500117, 0, false}},
      {&global, 1090, {131, 130, 500190, 0, false}},     {&global, 10212, {212, 212, 0, 0, false}},
      {&global, 10216, {210, 210, 0, 0, false}},         {&global, 10217, {211, 211, 0, 0, false}},
      {&global, 100247, {211, 211, 0, 0, false}},        {&settings, 300024, {211, 211, 0, 0, false}},
      {&global, 10177, {111, 120, 500360, 0, false}},    {&global, 100393, {110, 120, 0, 0, false}},
      {&settings, 300016, {111, 120, 500360, 0, false}}, {&global, 100133, {200, 200, 0, 0, false}},
      {&global, 100457, {201, 201, 0, 0, false}},        {&global, 100455, {220, 220, 0, 0, false}},
      {&global, 100461, {224, 224, 0, 0, false}},        {&global, 100463, {250, 0, 0, 0, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldsOf(*c.Registry, c.PropID), c.Expected) << c.PropID;
  // Properties the GUI definition does not have are skipped.
  EXPECT_EQ(global.FindProp(1255), nullptr);

  // The ids given to properties need something registered behind them: 1090 has content 131 and
  // format 130, so painter 131 and formatter 130 have to exist.
  for (const int32_t id : {120, 121, 130, 131, 200, 201, 210, 211, 212, 220, 224, 250})
    EXPECT_TRUE(global.GetPainter(id)) << id;
  for (const int32_t id : {101, 102, 130, 200, 201, 210, 211, 212, 220, 224}) EXPECT_TRUE(global.GetFormatter(id)) << id;
  // The settings registry holds the same painter and formatter as the global one for 211, which
  // setting 300024 uses. It gets only some of them: 210 is not there.
  EXPECT_EQ(settings.GetPainter(211), global.GetPainter(211));
  EXPECT_EQ(settings.GetFormatter(211), global.GetFormatter(211));
  EXPECT_FALSE(settings.GetPainter(210));
}

TEST_F(StartupRegistrationsTest, AChoiceOfAMissingLibraryFallsBackToTheCustomLibraryAndRecordsIt) {
  const TSysPaths paths = Paths();
  const std::string ini = paths.GetSysPath(kSysPathColorLibIni);
  // The custom library lies in the same folder as the ini file that records the choice.
  const std::string custom = std::filesystem::path(ini).parent_path() / kCustomColorLibName;
  // The recorded choice points into a folder that is never created, which forces the fallback.
  test::WriteTextFile(ini, "[Info]\nCurrentLib=" + (temp_ / "gone/Shop.ColLib") + "\n");
  // A real library has to be in place before the registration, or the fallback would have no
  // palettes to load.
  std::filesystem::copy(test::kProgramDataDir + "/_ColLib.dat", custom);
  auto context = MakeContext();
  RegisterColourServer(*context);
  EXPECT_EQ(context->ColorLibraryFile, custom);
  // The fallback is written back to the ini file, so the next start reads a library that exists.
  EXPECT_EQ(ReadProfileString(ini, kColorLibIniSection, kColorLibIniKey), custom);
  auto* server = dynamic_cast<TGlobalUniColorServer*>(context->Servers.FindServer(100).get());
  ASSERT_NE(server, nullptr);
  EXPECT_GT(server->GetColorLib()->GetPaletteCount(), 0);
  EXPECT_EQ(server->GetCurrentPaletteIndex(), 0);
}

TEST_F(StartupRegistrationsTest, WithoutAnEndCapListTheBuiltInCapIsTheOnlyOne) {
  auto context = MakeContext();
  RegisterCapServers(*context);
  ASSERT_TRUE(TheEndCapServer());
  // Choice 0 is no cap and choice 1 is the built-in one, so two choices mean that nothing came
  // from a list file.
  EXPECT_EQ(TheEndCapServer()->GetChoiceCount(), 2);
  EXPECT_EQ(TheEndCapServer()->GetChoiceItem(1)->GetID(), 0x1000001);
  // The dash-cap server is registered first.
  ASSERT_GE(context->Servers.Servers().size(), 2u);
  EXPECT_EQ(context->Servers.Servers()[0]->GetServerID(), 301);
  EXPECT_EQ(context->Servers.Servers()[1]->GetServerID(), 300);
}

TEST_F(StartupRegistrationsTest, IconsAndCursors) {
  Install("cursors", "System/Cursors");
  Install("icons", "System/Icons");
  // The picture is removed in all four sizes, so that none of them can supply the icon.
  std::filesystem::remove(Program() + "/System/Icons/16/OM_Star.png");
  std::filesystem::remove(Program() + "/System/Icons/24/OM_Star.png");
  std::filesystem::remove(Program() + "/System/Icons/32/OM_Star.png");
  std::filesystem::remove(Program() + "/System/Icons/48/OM_Star.png");
  auto context = MakeContext();
  // Before the steps run, the context holds the slot numbers; PointNodeCursors replaces them with
  // cursor ids.
  EXPECT_EQ(context->NodeCursors, kNodeCursorSlots);
  // The order matters: the node pictures and the numbered cursors are loaded before
  // PointNodeCursors makes the editors name the numbered ones.
  for (const TRegistration step : {RegisterNodeCursors, RegisterCursorTable, PointNodeCursors, RegisterObjectKindIcons})
    step(*context);
  // The node pictures went to the slots 1 to 5; the editors now name the
  // numbered cursors.
  EXPECT_TRUE(context->Cursors.HasOwnCursor(1));
  EXPECT_TRUE(context->Cursors.HasOwnCursor(5));
  EXPECT_TRUE(context->Cursors.HasOwnCursor(322));
  EXPECT_EQ(context->NodeCursors, (TNodeCursors{101, 142, 138, 145, 144}));
  EXPECT_EQ(context->LastCursor, 322);

  // There is one entry for each name, at the same index, even for a picture that is missing.
  ASSERT_EQ(context->ObjectKindIcons.size(), kObjectKindIconNames.size());
  for (size_t i = 0; i < kObjectKindIconNames.size(); ++i) {
    if (std::strcmp(kObjectKindIconNames[i], "OM_Star") == 0) {
      // -1 marks a missing picture and uses up no image index.
      EXPECT_EQ(context->ObjectKindIcons[i], -1);
    } else {
      EXPECT_GE(context->ObjectKindIcons[i], 0) << kObjectKindIconNames[i];
    }
  }
  EXPECT_EQ(context->ObjectKindIcons[0], 0);
  // Entries 0 to 4 are five names with one picture missing, so their four images take the indexes
  // 0 to 3.
  EXPECT_EQ(context->ObjectKindIcons[4], 3);  // after the missing star, indexes go on
  // The shapes know their icons; the missing one stays unset.
  EXPECT_EQ(ShapeIcons().Box, context->ObjectKindIcons[1]);
  EXPECT_EQ(ShapeIcons().Pie, context->ObjectKindIcons[7]);
  EXPECT_EQ(ShapeIcons().Star, -1);
  // ShapeIcons() is shared beyond this context, so it is cleared to keep these indexes out of
  // later tests.
  ShapeIcons() = {};
}

TEST_F(StartupRegistrationsTest, TextStateDefaults) {
  auto context = MakeContext();
  RegisterTextState(*context);
  ASSERT_TRUE(TextState());
  const TTextState& state = *TextState();
  EXPECT_EQ(state.DefaultTextStyle().GetIntVar(0), 0);
  // The defaults are compared exactly, because they are stored constants and not computed results.
  EXPECT_EQ(state.DefaultTextStyle().GetFloatVar(1), 50.0f);
  EXPECT_EQ(state.DefaultFillStyle().GetParam(0), 0x10000000);
  EXPECT_EQ(state.DefaultFillStyle().GetParam(10), 0x10000000);
  EXPECT_EQ(state.DefaultFillStyle().GetParamFloat(11), 0.52916664f);
  // Property editors take the compact face.
  ASSERT_TRUE(context->EditorFont);
  QFont font(QStringLiteral("Serif"), 14);
  // The callback changes the font it is given in place: Serif at 14 points comes back as Arial at
  // 8.
  context->EditorFont(font);
  EXPECT_EQ(font.family(), QStringLiteral("Arial"));
  EXPECT_EQ(font.pointSize(), 8);
  // A second run replaces the state instead of failing.
  RegisterTextState(*context);
  EXPECT_TRUE(TextState());
}

TEST_F(StartupRegistrationsTest, TheFontServerBecomesTheTextStatesFontListAndFillsItsPickLists) {
  auto context = MakeContext();
  RegisterTextState(*context);
  // The font server makes itself the text state's font list, so the text state has to be
  // registered before it.
  RegisterFontServer(*context);
  auto* server = dynamic_cast<TFontObjServer*>(context->Servers.FindServer(110).get());
  ASSERT_TRUE(server);
  // The list is the very object held by the server registry, seen through its IZnFontList base,
  // and not a second list.
  EXPECT_EQ(TextState()->GlobalFontList(), static_cast<IZnFontList*>(server));
  // Painters 111 and 110 draw the contents that the font property fields name; setting 300016 uses
  // 111, so the settings registry needs that one as well.
  EXPECT_TRUE(context->GlobalProps().GetPainter(111));
  EXPECT_TRUE(context->GlobalProps().GetPainter(110));
  EXPECT_TRUE(context->Settings.Registry().GetPainter(111));
}

TEST_F(StartupRegistrationsTest, NewDocumentsStartWithTheDefaultFontAndStoredPagesLoad) {
  auto context = MakeContext();
  RegisterTextState(*context);
  RegisterFontServer(*context);
  // Stored objects are loaded through the link factory by type code, so each class needs its
  // loader registered before a file holding it can be read.
  RegisterStoredObjectClasses(*context);
  EXPECT_TRUE(context->LinkFactory.FindLoader(kTypeCodePage));
  EXPECT_TRUE(context->LinkFactory.FindLoader(kTypeCodeTextBox));
  EXPECT_TRUE(context->LinkFactory.FindLoader(kTypeCodeGroup));
  EXPECT_TRUE(context->LinkFactory.FindLoader(kTypeCodeCurve));
  EXPECT_TRUE(context->LinkFactory.FindLoader(kTypeCodeImage));

  // The document is made after the registrations, because its local font list is set up from what
  // they provide.
  auto doc = MakeRef<TZnDocument>();
  auto* fonts = dynamic_cast<TLocalFontServer*>(doc->DocServer->FindLocalServer(kFontServerID));
  ASSERT_TRUE(fonts);
  // A new document holds exactly one font, the default.
  EXPECT_EQ(fonts->GetCount(), 1);
  // The document is shut down explicitly while the context it was made under still exists.
  doc->Shutdown();
}

}  // namespace
}  // namespace zn
