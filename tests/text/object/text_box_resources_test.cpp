// The text object keeps the document's font and fill usage counts in step
// as it joins and leaves the document.
#include <gtest/gtest.h>

#include "document/link_document.h"
#include "foundation/resources/global_server_registry.h"
#include "text/font_server_test_support.h"
#include "text/local_font_server.h"
#include "text/object/text_box.h"
#include "text/text_stream_support.h"

namespace zn {
namespace {

// The root of a document tree with its local servers.
class TFakeDocument : public TZnLink, public IDocServerOwner {
 public:
  TDocServer* GetDocServer() const override { return Servers.get(); }
  TRef<TDocServer> Servers = MakeRef<TDocServer>();
};

class TextBoxResources : public test::TextStreamTest {
 protected:
  TextBoxResources() {
    CreateGlobalServerRegistry().AddServer(TRef<IGlobalServer>(test::MakeFakeServer({"Arial"})));
    fonts = dynamic_cast<TLocalFontServer*>(document->Servers->AddLocalServer(kFontServerID));
    fonts->SetDefaultFont();
    auto stream = MakeStream(u"ab");
    box->SetTextStream(stream);
  }
  ~TextBoxResources() override {
    // Taken down from the inside out: first the tree that uses the fonts, then the local servers,
    // and last the global registry.
    document->ClearChildren();
    document->Servers->ClearLocalServers();
    FreeGlobalServerRegistry();
  }

  // All letters use the default font, which is item 0.
  int32_t FontUses() const { return fonts->GetItem(0)->UsageCount; }

  TRef<TFakeDocument> document = MakeRef<TFakeDocument>();
  TLocalFontServer* fonts = nullptr;
  TRef<TznTextBox> box = MakeRef<TznTextBox>();
};

TEST_F(TextBoxResources, JoiningAndLeavingMovesTheFontUses) {
  ASSERT_NE(fonts, nullptr);
  ASSERT_GT(fonts->GetCount(), 0);
  // Read before the text joins, so the checks measure only the uses that the text adds and gives
  // back.
  const int32_t before = FontUses();
  // The tree takes over one reference, and box keeps its own for the calls below.
  box->_AddRef();
  document->AddChild(box.get(), -1, true);
  box->StatusNotify(lsAdded);
  EXPECT_EQ(FontUses(), before + 3) << "the mark and both letters";
  // Only the notice is sent; the text stays in the tree until the fixture clears it. The three
  // uses must be given back on the notice alone.
  box->StatusNotify(lsDeleting);
  EXPECT_EQ(FontUses(), before);
}

TEST_F(TextBoxResources, NothingOutsideADocument) {
  const int32_t before = FontUses();
  // The text has no parent here and so reaches no document servers; the call must leave the counts
  // as they were.
  box->UpdateResourceUsage(false);
  EXPECT_EQ(FontUses(), before);
}

}  // namespace
}  // namespace zn
