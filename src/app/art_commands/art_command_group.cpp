/*
 * Binds the art property ids to handlers, so that setting one inserts a shape or opens the library
 * on the editor's state.
 */
#include "app/art_commands/art_command_group.h"

#include <cstdint>

#include "app/art_commands/art_commands.h"
#include "app/art_commands/clip_art_library.h"
#include "app/doc_editor/doc_editor.h"

namespace zn {
namespace {

constexpr int32_t kClipArtProps[] = {100133, 100457};
constexpr int32_t kShapeArtProps[] = {100455, 100458, 100459, 100460, 100461};

}  // namespace

void RegisterArtCommands(TDocEditor& editor) {
  for (const int32_t id : kClipArtProps)
    editor.PropCommands().Bind(id, [](TDocEditor& e, int32_t value) { InsertClipArt(e.State(), value); });
  // The handler captures nothing and asks the editor for its dialog at each call, so a dialog
  // supplied after registration is still found.
  editor.PropCommands().Bind(kPropClipArtLibrary,
                             [](TDocEditor& e, int32_t category) { ShowClipArtLibrary(e.State(), e.Services().ClipArtLibrary, category); });
  for (const int32_t id : kShapeArtProps)
    editor.PropCommands().Bind(id, [](TDocEditor& e, int32_t value) { InsertShapeArt(e.State(), value); });
}

}  // namespace zn
