// The customer folder's files: safe file names from customer names, the
// customer file's round trip and backup, and the filled invoice page.
#include <filesystem>

#include <gtest/gtest.h>

#include "document/info/customer_files.h"
#include "document/info/invoice_page.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

// Text 0 is the customer's name. The others each get their own letter, for example "tb" in text 1,
// so a text that lands at the wrong index is noticed.
TRef<TznDocInfo> InfoWithCustomer(const std::u16string& name) {
  auto info = MakeRef<TznDocInfo>();
  info->SetText(0, name);
  for (int32_t i = 1; i < kDocInfoPublishedTexts; ++i) info->SetText(i, u"t" + std::u16string(1, char16_t('a' + i)));
  return info;
}

TEST(CustomerFilesTest, CustomerNamesBecomeSafeFileNames) {
  // Characters that are not kept become # and their decimal code point, with a surrogate pair
  // counted as one. A dot stays only when it is neither first nor right after another dot, so in
  // "../" both dots are replaced, while in "/.." the first one survives.
  const struct {
    std::u16string name;
    std::string file;
  } cases[] = {
      {u"Smith & Sons", "Smith #38 Sons"},
      {u"A-Z_0.9", "A-Z_0.9"},
      {u"../../etc/passwd", "#46#46#47.#46#47etc#47passwd"},
      {u"..", "#46#46"},
      {u".hidden", "#46hidden"},
      {u"a..b", "a.#46b"},
      {u"back\\slash:colon", "back#92slash#58colon"},
      {u"Caf\u00e9", "Caf#233"},
      {u"\U0001F600", "#128512"},
      {u"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CustomerFileBase(c.name), c.file) << c.file;
  // Cut after the code that reaches the limit.
  EXPECT_EQ(CustomerFileBase(std::u16string(1000, u'&')).size(), kMaxCustomerFileBase + 1);
}

TEST(CustomerFilesTest, SavedCustomerReadsBackAndKeepsItsPreviousVersion) {
  test::TTempFolder temp;
  const std::string folder = temp / "Customers/";
  auto info = InfoWithCustomer(u"Smith & Sons");
  const std::string path = SaveCustomer(folder, *info);
  EXPECT_EQ(path, folder + "Smith #38 Sons.Customer");
  info->SetText(1, u"New contact");
  // The second save turns the first file into the .~Customer backup, so the backup still has the
  // old text 1 while the main file has "New contact".
  SaveCustomer(folder, *info);
  EXPECT_TRUE(std::filesystem::exists(folder + "Smith #38 Sons.~Customer"));

  auto other = MakeRef<TznDocInfo>();
  other->SetText(13, u"job 7");
  other->SetText(22, u"job notes");
  // The customer texts come from the file and the job fields from the info passed in, so loading a
  // customer does not wipe the current job.
  TRef<TznDocInfo> loaded = LoadCustomer(folder, "Smith #38 Sons", *other);
  ASSERT_TRUE(loaded);
  for (int32_t i = 0; i < kCustomerTextCount; ++i) EXPECT_EQ(loaded->GetText(i), info->GetText(i)) << i;
  EXPECT_EQ(loaded->GetText(12), u"") << "comments are not kept in the file";
  EXPECT_EQ(loaded->GetText(13), u"job 7") << "job fields stay";
  EXPECT_EQ(loaded->GetText(22), u"job notes");

  // This info only serves as a target: the backup's bytes then replace its customer texts, and
  // text 1 returns to the "tb" of the first save.
  TRef<TznDocInfo> backup = LoadCustomer(folder, "Smith #38 Sons", *other);
  const std::string previous = test::ReadTextFile(folder + "Smith #38 Sons.~Customer");
  ASSERT_TRUE(ReadCustomerFileBytes(previous, *backup));
  EXPECT_EQ(backup->GetText(1), u"tb");

  // Names are listed without the extension, and the backup does not appear as a second customer.
  EXPECT_EQ(ListCustomers(folder), std::vector<std::string>{"Smith #38 Sons"});
  EXPECT_TRUE(ListCustomers(temp / "none").empty());
  EXPECT_EQ(SaveCustomer(folder, *MakeRef<TznDocInfo>()), "") << "no name, no file";
  EXPECT_EQ(LoadCustomer(folder, "Nobody", *other), nullptr);
}

TEST(CustomerFilesTest, ShortFileChangesNothing) {
  const std::string bytes = CustomerFileBytes(*InfoWithCustomer(u"Ann"));
  auto info = InfoWithCustomer(u"Kept");
  // Even with a single byte missing no text may change, so the bytes have to be read completely
  // before the info is touched. TznDocInfo::ReadTexts differs: it keeps what it read before the
  // failure.
  for (size_t size : {size_t(0), size_t(3), bytes.size() - 1}) {
    EXPECT_FALSE(ReadCustomerFileBytes(std::string_view(bytes).substr(0, size), *info)) << size;
    EXPECT_EQ(info->GetText(0), u"Kept") << size;
  }
  EXPECT_TRUE(ReadCustomerFileBytes(bytes, *info));
  EXPECT_EQ(info->GetText(0), u"Ann");
}

TEST(CustomerFilesTest, ListIsSortedWithoutCaseAndSkipsOtherFiles) {
  test::TTempFolder temp;
  for (const char* name : {"b.Customer", "A.Customer", "c.~Customer", "d.txt"}) test::WriteTextFile(temp / name, "");
  // A folder is not a customer, even when its name has the right extension.
  std::filesystem::create_directories(temp / "folder.Customer");
  EXPECT_EQ(ListCustomers(temp.Path()), (std::vector<std::string>{"A", "b"}));
}

TEST(InvoicePageTest, TagsAreFilledEscapedAndUnknownOnesRemoved) {
  auto info = MakeRef<TznDocInfo>();
  info->SetText(0, u"Smith & <Sons>");
  // CR LF must give a single <br>; the job comments below use a lone LF and a lone CR, which give
  // one each.
  info->SetText(12, u"first line\r\nsecond \"line\"");
  info->SetText(19, u"$ 120");
  info->SetText(22, u"a\nb\rc");
  // A > inside a quoted attribute does not end the tag. Names are case-sensitive, and an unknown,
  // empty or unset one leaves nothing behind, whereas a tag that is never closed stays as plain
  // text. Only the inserted values are escaped, not the template's own markup.
  const struct {
    const char* html;
    const char* filled;
  } cases[] = {
      {"<p><#Cust_Name></p>", "<p>Smith &amp; &lt;Sons&gt;</p>"},
      {"<#Cust_Comments>", "first line<br>second &quot;line&quot;"},
      {"<#Jobinfo_Comments>", "a<br>b<br>c"},
      {"<#Jobinfo_Price class=\"x>y\">!", "$ 120!"},
      {"<#cust_name>|<#Unknown>|<#>", "||"},
      {"no tags <b>bold</b>", "no tags <b>bold</b>"},
      {"end <#Cust_Name", "end <#Cust_Name"},
      {"<#Cust_Phone><#Cust_Name>", "Smith &amp; &lt;Sons&gt;"},
  };
  for (const auto& c : cases) EXPECT_EQ(FillInvoiceTemplate(c.html, *info), c.filled) << c.html;
}

}  // namespace
}  // namespace zn
