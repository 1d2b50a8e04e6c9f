#include "app/text_commands/box_text.h"

#include "text/object/text_object_support.h"

namespace zn::test {

// The text object fixture's font and text state, outside of a test body;
// copies of the texts resolve their fonts through the global list.
struct TBoxTextMaker::TImpl : TextObjectTest {
  TImpl() { TextState()->SetGlobalFontList(fonts.get()); }
  ~TImpl() override { TextState()->SetGlobalFontList(nullptr); }
  void TestBody() override {}
  using TextObjectTest::MakeText;
  TRef<TBoxFontList> fonts = MakeRef<TBoxFontList>(&Font());
};

TBoxTextMaker::TBoxTextMaker() : impl_(std::make_unique<TImpl>()) {}
TBoxTextMaker::~TBoxTextMaker() = default;

TRef<TZnLink> TBoxTextMaker::Make(const std::u16string& text) { return TRef<TZnLink>(impl_->MakeText(text).get()); }

}  // namespace zn::test
