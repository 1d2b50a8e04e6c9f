#pragma once
// What the palette bar and the colour actions ask of the program around
// them: whether a document is active and how many objects it has selected,
// the active document's colour server, the global colour server, the
// default fill style of new objects and the process-wide choice between
// the document's colours and the current palette. The standard context
// asks the application state and the server registry; tests hand in their
// own.
#include <cstdint>

#include "drawing/link_interfaces.h"
#include "foundation/release_obj.h"

namespace zn {

class IUniColorServer;
class IGlobalServer;
class TFillStyle;
class TLocalUniColorServer;

class IColorPalContext {
 public:
  virtual ~IColorPalContext() = default;
  virtual bool HasActiveDocument() = 0;
  // 0 without an active document.
  virtual int32_t SelectionCount() = 0;
  // Null without an active document.
  virtual TLocalUniColorServer* ActiveColorServer() = 0;
  // The active document as the root of its link tree, for fill previews;
  // null without one.
  virtual IznLinkObj* ActiveDocumentLink() = 0;
  // The global colour server (null when none is registered).
  virtual IGlobalServer* GlobalColorServer() = 0;
  // A global resource server by its ID (null when none is registered); the
  // program's server registry unless a context knows better.
  virtual IGlobalServer* GlobalServer(int32_t serverID);
  // Null when there is no default fill style.
  virtual TFillStyle* DefaultFillStyle() = 0;
};

// The standard context; lives as long as the program.
IColorPalContext& StandardColorPalContext();
// The colour-server interface of the global colour server, or null.
IUniColorServer* UniColorServerOf(IGlobalServer* server);

// Whether the palette bar lists the document's colours rather than the
// current palette; false at start, outlives the bar.
bool ShowDocumentColors();
void SetShowDocumentColors(bool value);

}  // namespace zn
