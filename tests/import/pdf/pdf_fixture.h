#pragma once
// Small PDF files built in the tests: numbered objects written one after
// the other with a correct cross-reference table and trailer.
#include <map>
#include <string>

#include "foundation/stream/zlib_codec.h"

namespace zn::test {

class TPdfFixture {
 public:
  // Object Num with its body text (without "obj" / "endobj").
  TPdfFixture& Add(int num, std::string body) {
    objects_[num] = std::move(body);
    return *this;
  }
  // A stream object: Dict holds the entries besides /Length.
  TPdfFixture& AddStream(int num, const std::string& dict, const std::string& data) {
    return Add(num, "<< /Length " + std::to_string(data.size()) + " " + dict + " >>\nstream\n" + data +
                        "\nendstream");
  }
  // The file; the trailer names object 1 as the root and holds Extra.
  std::string Build(const std::string& extra = "") const {
    std::string text = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::map<int, size_t> offsets;
    int highest = 0;
    for (const auto& [num, body] : objects_) {
      offsets[num] = text.size();
      text += std::to_string(num) + " 0 obj\n" + body + "\nendobj\n";
      highest = num;
    }
    const size_t xref = text.size();
    text += "xref\n0 " + std::to_string(highest + 1) + "\n0000000000 65535 f \n";
    for (int num = 1; num <= highest; ++num) {
      const auto it = offsets.find(num);
      text += it == offsets.end() ? "0000000000 00000 f \n" : Entry(it->second);
    }
    text += "trailer\n<< /Size " + std::to_string(highest + 1) + " /Root 1 0 R " + extra + " >>\nstartxref\n" +
            std::to_string(xref) + "\n%%EOF\n";
    return text;
  }

  static std::string Entry(size_t offset) {
    std::string digits = std::to_string(offset);
    return std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
  }

 private:
  std::map<int, std::string> objects_;
};

// A file of one page (object 3) whose content (object 4) is Content.
inline std::string OnePagePdf(const std::string& content, const std::string& mediaBox = "0 0 595 842",
                              const std::string& resources = "") {
  TPdfFixture pdf;
  pdf.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [" + mediaBox + "] /Contents 4 0 R /Resources << " +
                 resources + " >> >>");
  pdf.AddStream(4, "", content);
  return pdf.Build();
}

inline std::string Deflate(const std::string& data) { return zn::Deflate(data, 6).value(); }

}  // namespace zn::test
