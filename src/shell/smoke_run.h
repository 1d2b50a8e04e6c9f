#pragma once
// The smoke run, `zantrel --smoke FILE [IMAGE]`: the program starts without
// windows, opens FILE with the document reader, draws its first page as a
// document window shows it (page frame, grid dots, master page, objects)
// and, when IMAGE is given, saves the picture there as PNG. It ends with 0,
// or with kExitSmokeFailed and a message naming the file and the reason.
// CI runs it on the sample document under the offscreen platform.
#include <string>
#include <vector>

#include "app/view_paint/page_view_render.h"
#include "shell/startup_sequence.h"

namespace zn {

struct TShellContext;

inline constexpr char kSmokeSwitch[] = "--smoke";
inline constexpr int kExitSmokeFailed = 3;
// The picture's size in pixels (an A4 page fits it upright).
inline constexpr int32_t kSmokeImageWidth = 600;
inline constexpr int32_t kSmokeImageHeight = 840;
// The grid the picture shows, in document units.
inline constexpr float kSmokeGridSpacing = 10.0f;

// The first argument is exactly "--smoke".
bool IsSmokeRun(const std::vector<std::string>& args);

// The start's registrations that reading and drawing documents need: the
// stored object classes, the text state with the font server, and the
// colour, texture, gradient, paper size and cap servers. The failed ones.
std::vector<TStartupFailure> PrepareDocumentServices(TShellContext& context);

// The first page of the document file FileName as the smoke run draws it;
// no bitmap (and Error set) when the file gives no document or no page.
TPageViewPicture DrawFirstPage(const std::string& fileName);

// The whole run on Args ("--smoke", FILE, optional IMAGE) with the
// program's own folders; the exit code. Without a display it draws on the
// offscreen platform.
int RunSmoke(int argc, char** argv);

}  // namespace zn
