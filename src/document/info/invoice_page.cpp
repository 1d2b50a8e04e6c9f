/*
 * Copies an HTML template to the output while replacing its job-information tags.
 * FillInvoiceTemplate finds a tag's start and its closing bracket, cuts out the name and appends
 * what InvoiceTagText returns for it. Inserted text goes straight to the output and is not
 * searched for further tags. The templates and the document info are just read, so the same
 * template can be filled again for another document.
 */
#include "document/info/invoice_page.h"

#include "document/info/doc_info.h"
#include "foundation/text/utf_text.h"

namespace zn {
namespace {

constexpr std::string_view kTagStart = "<#";
// Texts 12 and 22, the customer and job comments, keep their lines.
constexpr int32_t kCustomerComments = 12;
constexpr int32_t kJobComments = 22;

bool IsTagNameEnd(char c) { return c == '>' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Every CR LF, CR or LF as "<br>".
std::string BreaksAsHtml(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out += "<br>";
      // CR LF counts as one break, so the LF is skipped here; LF followed by CR gives two.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The position of the ">" that closes the tag opened at Start; a quoted
// parameter value may hold ">". npos when the tag is not closed.
size_t TagEnd(std::string_view html, size_t start) {
  bool quoted = false;
  for (size_t i = start + kTagStart.size(); i < html.size(); ++i) {
    // Each quote flips the state, so after an unpaired quote no later bracket closes the tag and
    // the result is npos.
    if (html[i] == '"') quoted = !quoted;
    if (html[i] == '>' && !quoted) return i;
  }
  return std::string_view::npos;
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string InvoiceTagText(std::string_view name, const TznDocInfo& info) {
  for (int32_t i = 0; i < kDocInfoPublishedTexts; ++i) {
    if (name != kDocInfoTextTags[static_cast<size_t>(i)]) continue;
    // Escaping has to come before the line breaks are converted, or the inserted break tags would
    // be escaped too and show as text.
    const std::string text = EscapeHtml(Utf16ToUtf8(info.GetText(i)));
    return i == kCustomerComments || i == kJobComments ? BreaksAsHtml(text) : text;
  }
  return {};
}

std::string FillInvoiceTemplate(std::string_view html, const TznDocInfo& info) {
  std::string out;
  out.reserve(html.size());
  size_t pos = 0;
  while (pos < html.size()) {
    const size_t start = html.find(kTagStart, pos);
    // A missing start passes through as npos, so one test below ends the loop both when no tag is
    // left and when the last one is unfinished; the tail is then copied from pos.
    const size_t end = start == std::string_view::npos ? start : TagEnd(html, start);
    if (end == std::string_view::npos) break;
    out.append(html.substr(pos, start - pos));
    // The name scan needs no length check, because TagEnd has found a closing bracket at which it
    // stops at the latest.
    size_t nameEnd = start + kTagStart.size();
    while (!IsTagNameEnd(html[nameEnd])) ++nameEnd;
    const std::string_view name = html.substr(start + kTagStart.size(), nameEnd - start - kTagStart.size());
    out += InvoiceTagText(name, info);
    pos = end + 1;
  }
  // After a tag that ends the template pos equals the size, and the tail is empty.
  out.append(html.substr(std::min(pos, html.size())));
  return out;
}

}  // namespace zn
