#pragma once
// A small document for the tests of the document model: a root link that
// owns a server set with colour, texture and gradient servers registered
// globally, and links with fills and warps to hang below it.
#include <gtest/gtest.h>

#include <memory>

#include "document/fill_source.h"
#include "document/link_document.h"
#include "drawing/zn_link.h"
#include "foundation/document_lock.h"
#include "foundation/resources/global_server_registry.h"
#include "geometry/warp/warp_obj.h"
#include "resources/colour/local_colour_server.h"
#include "resources/colour/uni_color_server.h"
#include "resources/gradient/gradient_local_server.h"
#include "resources/gradient/gradient_server.h"
#include "resources/texture/texture_local_server.h"
#include "resources/texture/texture_server.h"

namespace zn::test {

class TTestDocument final : public TZnLink, public IDocServerOwner {
 public:
  TDocServer* GetDocServer() const override { return Servers.get(); }
  TRef<TDocServer> Servers = MakeRef<TDocServer>();
};

// A link with a fill of its own; Attrs is what it reports.
class TFilledLink final : public TZnLink, public IFilledObj {
 public:
  explicit TFilledLink(int32_t ref = 0x10000000) { Attrs.FillRef = ref; }
  int32_t GetFillRef(bool) override { return Attrs.FillRef; }
  TRef<ISharedObj> GetSharedStyle(bool) override { return nullptr; }
  void GetFillPosInfo(bool, TFillPosInfo& info) override { info = Attrs; }
  bool SetFillMatrix(const TAffineMatrix& m, bool) override {
    Attrs.FillMatrix = m;
    return true;
  }
  bool SetFillRef(int32_t ref, bool) override {
    Attrs.FillRef = ref;
    return true;
  }
  TGroupAttrs Attrs;
};

class TWarpLink final : public TZnLink, public IWarpObj {
 public:
  void MapPoint(const TPoint2D& p, TPoint2D& q) const override { q = p; }
  void GetTransform(TAffineMatrix& m) const override { m = TAffineMatrix{}; }
  void GetBounds(TRect2D& r) const override { r = {}; }
};

// Adds a new link of type T below Parent and returns it (borrowed).
template <class T, class... Args>
T* AddLink(TZnLink& parent, Args&&... args) {
  T* link = new T(std::forward<Args>(args)...);
  parent.AddChild(link, -1, false);
  return link;
}

// A texture held in memory, filled with Color.
inline TRef<TStoredTexture32> MemoryTexture(int32_t width, int32_t height, TColor32 color, int32_t id = 0) {
  auto bitmap = std::make_unique<TBitmap32>(width, height);
  bitmap->Clear(color);
  TFileResHeader header;
  header.ResID = id;
  TRef<TFileTexture32> texture = TFileTexture32::CreateFromBitmap(std::move(bitmap), header, kPixelKindColor);
  texture->MemoryOnly = true;
  return MakeRef<TStoredTexture32>(texture);
}

// The process-wide server registry with colours, textures and gradients,
// and one current document.
class DocumentFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateGlobalServerRegistry();
    GlobalServerRegistry()->AddServer(colorServer);
    GlobalServerRegistry()->AddServer(textureServer);
    GlobalServerRegistry()->AddServer(gradientServer);
    document = NewDocument();
    GlobalServerRegistry()->SetDocServer(document->Servers.get());
  }
  void TearDown() override {
    for (TTestDocument* doc : documents) doc->ClearChildren();
    documents.clear();
    owned.clear();
    FreeGlobalServerRegistry();
  }

  TTestDocument* NewDocument() {
    auto doc = MakeRef<TTestDocument>();
    for (int32_t id : {kColorServerID, kTextureServerID, kGradientServerID}) doc->Servers->AddLocalServer(id);
    documents.push_back(doc.get());
    owned.push_back(doc);
    return doc.get();
  }

  TLocalUniColorServer* Colors(TTestDocument* doc) const {
    return dynamic_cast<TLocalUniColorServer*>(doc->Servers->FindLocalServer(kColorServerID));
  }
  TLocalTexture32Server* Textures(TTestDocument* doc) const {
    return dynamic_cast<TLocalTexture32Server*>(doc->Servers->FindLocalServer(kTextureServerID));
  }
  TLocalGradientServer* Gradients(TTestDocument* doc) const {
    return dynamic_cast<TLocalGradientServer*>(doc->Servers->FindLocalServer(kGradientServerID));
  }

  // A new document colour of the current document: its local index.
  int32_t AddColor(float r, float g, float b, std::u16string name = u"") {
    TUniColorRec c;
    TStandardColorConverter::MakeRGBColor(c, r, g, b);
    return Colors(document)->GetActiveList()->AddItem(MakeRef<TuniColorObj>(c, std::move(name)));
  }
  int32_t AddGradient(TTestDocument* doc, uint32_t from, uint32_t to, uint8_t kind = kGradLinear) {
    auto g = MakeRef<TGradRange>();
    g->SetTwoColors(from, to);
    g->Kind = kind;
    return Gradients(doc)->GetActiveList()->AddItem(MakeRef<TStoredGradient>(g));
  }
  int32_t AddTexture(TTestDocument* doc, TRef<TStoredTexture32> texture) {
    return Textures(doc)->GetActiveList()->AddItem(std::move(texture));
  }

  TRef<TGlobalUniColorServer> colorServer = MakeRef<TGlobalUniColorServer>();
  TRef<TGlobalTexture32Server> textureServer = MakeRef<TGlobalTexture32Server>();
  TRef<TGlobalGradientServer> gradientServer = MakeRef<TGlobalGradientServer>();
  TTestDocument* document = nullptr;

 private:
  std::vector<TTestDocument*> documents;
  std::vector<TRef<TTestDocument>> owned;
};

// The same, with the document lock that drawing objects take.
class DrawingDocumentFixture : public DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    CreateDocumentLock();
  }
  void TearDown() override {
    FreeDocumentLock();
    DocumentFixture::TearDown();
  }
};

}  // namespace zn::test
