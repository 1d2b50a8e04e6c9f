#include "app/text_commands/box_text.h"

#include "text/object/text_object_support.h"

namespace zn::test {

// The text object fixture's font and text state, outside of a test body.
struct TBoxTextMaker::TImpl : TextObjectTest {
  void TestBody() override {}
  using TextObjectTest::MakeText;
};

TBoxTextMaker::TBoxTextMaker() : impl_(std::make_unique<TImpl>()) {}
TBoxTextMaker::~TBoxTextMaker() = default;

TRef<TZnLink> TBoxTextMaker::Make(const std::u16string& text) { return TRef<TZnLink>(impl_->MakeText(text).get()); }

}  // namespace zn::test
