// ctest-label: document
// The files of the customer folder, as anyone may have left them there.
// First byte odd: a customer file, which either gives all twelve customer
// texts (and saves to the same bytes) or changes nothing. Even: an invoice
// template, whose filled page never holds a raw "<" or "&" taken from the
// job information, and whose customer file names never leave the folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/info/customer_files.h"
#include "document/info/invoice_page.h"
#include "foundation/text/utf_text.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  auto info = MakeRef<TznDocInfo>();
  if (data[0] & 1) {
    info->SetText(0, u"before");
    if (!ReadCustomerFileBytes(bytes, *info)) {
      ZN_FUZZ_CHECK(info->GetText(0) == u"before");
      return 0;
    }
    auto again = MakeRef<TznDocInfo>();
    ZN_FUZZ_CHECK(ReadCustomerFileBytes(CustomerFileBytes(*info), *again));
    ZN_FUZZ_CHECK(again->Texts == info->Texts);
    return 0;
  }
  // The input also serves as every job text: a page made of tags only must
  // come out without markup from it.
  const std::u16string text = Utf8ToUtf16(bytes);
  for (int32_t i = 0; i < kDocInfoPublishedTexts; ++i) info->SetText(i, text);
  FillInvoiceTemplate(bytes, *info);
  std::string tagsOnly;
  for (const char* tag : kDocInfoTextTags) tagsOnly += std::string("<#") + tag + ">";
  const std::string page = FillInvoiceTemplate(tagsOnly, *info);
  const std::string withoutBreaks = [&] {
    std::string out = page;
    for (size_t at; (at = out.find("<br>")) != std::string::npos;) out.erase(at, 4);
    return out;
  }();
  ZN_FUZZ_CHECK(withoutBreaks.find('<') == std::string::npos && withoutBreaks.find('>') == std::string::npos);
  const std::string name = CustomerFileBase(text);
  ZN_FUZZ_CHECK(name.find('/') == std::string::npos && name.find("..") == std::string::npos &&
                (name.empty() || name[0] != '.'));
  return 0;
}
