#pragma once
// Filling an HTML invoice template with a document's job information. A tag
// is written "<#Name>" (parameters after the name, as in
// "<#Cust_Name style=x>", are allowed and ignored); Name is compared exactly
// with the job-information tags (Cust_Name, Jobinfo_Price, ...). A known
// tag becomes its text with the HTML special characters escaped, the line
// breaks of the two comment texts as "<br>"; an unknown tag becomes nothing.
// Everything outside tags is copied unchanged, and so is an unfinished tag
// at the end.
#include <string>
#include <string_view>

namespace zn {

class TznDocInfo;

// The HTML text of tag Name for Info; empty for an unknown tag.
std::string InvoiceTagText(std::string_view name, const TznDocInfo& info);
// Template with every tag replaced.
std::string FillInvoiceTemplate(std::string_view html, const TznDocInfo& info);
// Text with &, <, >, " and ' written as character references.
std::string EscapeHtml(std::string_view text);

}  // namespace zn
