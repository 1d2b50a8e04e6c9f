#pragma once
// TImportFilter: one file format the user can import, registered with the
// import filter registry (import_filter_reg.h) under its id (the TRefObj
// id). The base imports nothing, accepts no file and offers no filter
// lines; a filter of a foreign format answers IsForeignFormat.
//
// Filter lines are the open dialog's: a description, "|", and the patterns
// separated by ";". The routines below split and join them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/release_obj.h"
#include "foundation/text/text_lines.h"

namespace zn {

// What the preview of a file in the open dialog asks of its filter: the
// preview area in pixels, a callback for the three info lines (size, kind,
// extra) and one for the progress of a long load (0 to 100); either may be
// empty.
struct TPreviewRequest {
  std::string FileName;
  int32_t Width = 0;
  int32_t Height = 0;
  std::function<void(const std::string& size, const std::string& kind, const std::string& extra)> Info;
  std::function<void(int32_t percent)> Progress;
};

// The preview of a file as the import dialog asks it; null for none.
using TImportPreview = std::function<std::unique_ptr<TBitmap32>(const TPreviewRequest& request)>;

class TImportFilter : public TRefObj {
 public:
  virtual void ImportFile(const std::string& fileName) { (void)fileName; }
  virtual bool IsForeignFormat() const { return true; }
  // The filter offers one line naming all its patterns.
  virtual bool HasGroupFilter() const { return false; }
  virtual bool AcceptsFile(const std::string& fileName) const {
    (void)fileName;
    return false;
  }
  // The dialog lines, or none.
  virtual std::optional<std::vector<std::string>> GetFilterLines() const { return std::nullopt; }
  virtual std::string GetGroupFilter() const { return {}; }
  // A new bitmap of Request's size previewing the file, or null.
  virtual std::unique_ptr<TBitmap32> MakePreview(const TPreviewRequest& request) const {
    (void)request;
    return nullptr;
  }

 protected:
  ~TImportFilter() override = default;
};

using TStringList = std::vector<std::string>;

// Splits at the first "|"; false without one or with nothing after it.
bool SplitFilterLine(const std::string& line, std::string& description, std::string& patterns);
// The non-empty parts between ";"; none when there is none.
std::optional<TStringList> SplitPatterns(const std::string& patterns);
// GroupName + "|" + every pattern of Lines (lines without "|" skipped)
// joined by ";"; empty when no pattern was found.
std::string BuildGroupFilter(const std::string& groupName, const TStringList& lines);
std::string JoinFilterLines(const TStringList& lines);
std::string JoinPatterns(const TStringList& lines);

}  // namespace zn
