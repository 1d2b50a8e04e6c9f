#pragma once
// The files the job information dialog keeps in the customer folder: one
// file per customer (its address block, see TznDocInfo::WriteTexts), the
// job information as text for an editor, and the filled invoice page.
// Every file is written whole through a temporary file and a rename, so a
// failed write leaves the previous file as it was.
#include <string>
#include <string_view>
#include <vector>

#include "document/info/doc_info.h"

namespace zn {

inline constexpr char kCustomerExtension[] = ".Customer";
inline constexpr char kCustomerBackupExtension[] = ".~Customer";
inline constexpr char kJobTextFileName[] = "~jobinfo.txt";
inline constexpr char kInvoiceTemplateName[] = "CustomerInvoice.html";
inline constexpr char kInvoiceFileName[] = "~Invoice.html";
// Longer customer names are cut, so that the file name stays within what
// file systems take.
inline constexpr size_t kMaxCustomerFileBase = 200;

// The file name (without folder and extension) of a customer: space, "-",
// ".", "_", digits and ASCII letters stay, every other character becomes
// "#" and its decimal code ("Smith & Sons" gives "Smith #38 Sons"). A dot
// at the start or after another dot is coded too, so the name is never
// hidden and never holds "..". Empty for an empty name.
std::string CustomerFileBase(std::u16string_view name);

// The customer names (file names without extension) of the customer files
// in Folder, sorted without regard to case; empty when there is no folder.
std::vector<std::string> ListCustomers(const std::string& folder);

// The bytes of a customer file for Info's customer texts.
std::string CustomerFileBytes(const TznDocInfo& info);
// Info's customer texts (0 to 11) read from the bytes of a customer file;
// false, Info unchanged, when they hold fewer than the 13 strings.
bool ReadCustomerFileBytes(std::string_view bytes, TznDocInfo& info);

// A copy of Info with the customer texts of customer Name; null when its
// file is missing or unreadable.
TRef<TznDocInfo> LoadCustomer(const std::string& folder, const std::string& name, const TznDocInfo& info);
// Writes the customer file of Info's text 0 into Folder (made when
// missing), the previous file of that customer kept with the backup
// extension. The path written; empty, nothing written, when the name gives
// no file name. Throws std::system_error when a file cannot be written.
std::string SaveCustomer(const std::string& folder, const TznDocInfo& info);

// Writes Text into Folder (made when missing) as FileName; the path.
// Throws std::system_error on failure.
std::string WriteCustomerFolderFile(const std::string& folder, const std::string& fileName, std::string_view bytes);
// Text as UTF-16 little-endian bytes without a byte-order mark.
std::string Utf16LeBytes(std::u16string_view text);

}  // namespace zn
