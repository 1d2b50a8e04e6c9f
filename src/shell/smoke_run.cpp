/*
 * Runs the document reader and the page painter once from the command line and reports the outcome
 * as an exit code. RunSmoke sets up the Qt platform, the paths and the context, has
 * PrepareDocumentServices register the servers, then lets DrawFirstPage load and draw. The
 * registrations must come before the loading, since stored objects and fonts are looked up through
 * them.
 */
#include "shell/smoke_run.h"

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>

#include "document/file/doc_saver.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "drawing/qt_bridge.h"
#include "foundation/document_lock.h"
#include "platform/host_folders.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"

namespace zn {
namespace {

// Returns the exit code so that callers can print the reason and leave in one statement.
int Fail(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "zantrel: smoke run of \"%s\" failed: %s\n", file.c_str(), why.c_str());
  return kExitSmokeFailed;
}

}  // namespace

bool IsSmokeRun(const std::vector<std::string>& args) { return !args.empty() && args.front() == kSmokeSwitch; }

std::vector<TStartupFailure> PrepareDocumentServices(TShellContext& context) {
  using enum TStartupStep;
  TStartupSequence s;
  s.Add(ssPrepare, "stored object classes", RegisterStoredObjectClasses);
  s.Add(ssTextState, "font property fields", RegisterFontPropertyFields);
  s.Add(ssTextState, "text state", RegisterTextState);
  s.Add(ssTextState, "font server", RegisterFontServer);
  s.Add(ssColors, "colour server", RegisterColourServer);
  s.Add(ssTextures, "texture server", RegisterTextureServer);
  s.Add(ssGradients, "gradient server", RegisterGradientServer);
  s.Add(ssPageSizes, "paper size server", RegisterPaperSizeServer);
  s.Add(ssCaps, "cap servers", RegisterCapServers);
  return s.Run(context);
}

TPageViewPicture DrawFirstPage(const std::string& fileName) {
  TPageViewPicture picture;
  std::string error;
  const TRef<TZnDocument> doc = TznDocSaver::LoadDocumentFile(fileName, &error);
  if (!doc) {
    // The loader may fail without a text; the general message keeps Error from being empty.
    picture.Error = error.empty() ? kNotADocumentFile : error;
    return picture;
  }
  TznPageObj* page = doc->PageList ? doc->PageList->GetPage(0) : nullptr;
  if (!page) {
    picture.Error = "the document has no page";
  } else {
    TViewPaintState state;
    state.ShowGrid = true;
    state.GridDots = true;
    state.GridSpacing = {kSmokeGridSpacing, kSmokeGridSpacing};
    state.Lock = &DocumentLock();
    picture = RenderPageView(*page, state, kSmokeImageWidth, kSmokeImageHeight);
  }
  // Reached with or without a page. The page belongs to the document, so the shutdown has to wait
  // until the drawing is finished.
  doc->Shutdown();
  return picture;
}

int RunSmoke(int argc, char** argv) {
  // Skips the program's name; the min keeps the start from passing the end when argc is 0. The
  // copy is made before QGuiApplication, which removes the options it knows from argv.
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  if (args.size() < 2 || args.size() > 3) {
    std::fprintf(stderr, "zantrel: usage: zantrel --smoke FILE [IMAGE.png]\n");
    return kExitSmokeFailed;
  }
  const std::string& file = args[1];
  // Must happen before QGuiApplication is constructed, because the platform is chosen there. A
  // platform the user set, or a display of either kind, is left alone.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const TSysPaths paths = TSysPaths::Load(ReadHostFolders());
  TShellContext context(paths, InstalledShellFolders(paths));
  // A failed registration is reported but does not end the run; the drawing below decides the exit
  // code.
  for (const TStartupFailure& failure : PrepareDocumentServices(context))
    std::fprintf(stderr, "zantrel: smoke run without the %s: %s\n", failure.Registration.c_str(),
                 failure.Message.c_str());
  const TPageViewPicture picture = DrawFirstPage(file);
  if (!picture.Bitmap) return Fail(file, picture.Error);
  // A bitmap may come together with an error, so a picture that was drawn in part still counts as
  // a failure.
  if (!picture.Error.empty()) return Fail(file, "drawing the page: " + picture.Error);
  if (args.size() == 3 && !WrapBitmap(*picture.Bitmap).save(QString::fromStdString(args[2]), "PNG"))
    return Fail(file, "the picture could not be written to \"" + args[2] + "\"");
  std::printf("zantrel: smoke run of \"%s\": page 1 drawn at %d x %d pixels\n", file.c_str(),
              picture.Bitmap->Width(), picture.Bitmap->Height());
  return 0;
}

}  // namespace zn
