#pragma once
// TZn2Loader: opens a file of the older product version (v2_doc_loader.h)
// and builds a new current document from it: a page per older page, and per
// thing a curve object (a text on a path gives its path), a parametric
// shape (box, circle, star, arrow), a warp group, a text object or an image
// object, nested in groups as the thing's group numbers say. The file's
// fonts are registered in the document's font server.
//
// Things without a counterpart here (lines, dimensions, grids, matrices,
// baby pages, fake things, arc warps) are dropped; a document whose things
// are all dropped still opens with its pages.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/group/zn_group_obj.h"
#include "document/zn_document.h"
#include "import/older/v2_convert_parts.h"
#include "import/older/v2_document.h"

namespace zn {

class TZnLink;
class TznPageObj;

class TZn2Loader {
 public:
  // Reads and converts the file; on success Document holds the result (and
  // ErrorText tells when only the part before damage could be read). On
  // failure ErrorText says why (empty for a file that is missing or of
  // another kind) and nothing is kept.
  bool LoadFile(const std::string& fileName);
  // Converts a document already read.
  bool Convert(const TV2Document& source);

  // The document object for one thing, or null (dropped).
  TRef<TZnLink> ConvertThing(const Tv2ThingData& thing) const;
  // The matrix of a thing's placement record.
  static TAffineMatrix PlacementOf(const TV2Placement& placement) { return placement.Matrix(); }

  TRef<TZnDocument> Document;
  const std::string& ErrorText() const { return error_; }
  // Page sizes are multiplied by it.
  float Scale = 1.0f;

 private:
  void ConvertPage(const TV2PageObjData& source, TznPageObj& page);
  // The group of Number on the page being converted, made when missing.
  TZnGroupObj* GroupOf(int16_t number);

  std::map<int16_t, TRef<TZnGroupObj>> groupTable_;
  // The file's fonts as registered in the document being built.
  std::vector<TV2FontEntry> fonts_;
  std::string error_;
};

// The entry point the document file commands take: the document of an
// older-version file, or null with Error set (empty when there is nothing to
// say beyond that the file could not be opened).
TRef<TZnDocument> LoadOlderVersionFile(const std::string& fileName, std::string* error = nullptr);

}  // namespace zn
