/*
 * Keeps one borrowed service pointer for the whole process, null until a caller installs a
 * service.
 */
#include "document/file/file_font_service.h"

namespace zn {
namespace {

IFileFontService*& Installed() {
  static IFileFontService* service = nullptr;
  return service;
}

}  // namespace

IFileFontService* FileFontService() { return Installed(); }

void SetFileFontService(IFileFontService* service) { Installed() = service; }

}  // namespace zn
