#pragma once
// Laid-out artistic text of box glyphs for tests that also need the editor
// fixture: the text state lives while the maker does. Made in a unit of its
// own, away from the editing ids.
#include <memory>
#include <string>

#include "drawing/zn_link.h"

namespace zn::test {

class TBoxTextMaker {
 public:
  TBoxTextMaker();
  ~TBoxTextMaker();
  TRef<TZnLink> Make(const std::u16string& text);

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

}  // namespace zn::test
