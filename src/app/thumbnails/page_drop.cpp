/*
 * Decides acceptance first, then movement; the indexes stay -1 unless a page really moves.
 */
#include "app/thumbnails/page_drop.h"

namespace zn {

TPageDrop DecidePageDrop(bool fromList, TPageDropMode mode, int32_t dragged, int32_t target) {
  TPageDrop drop;
  drop.Accepted = fromList && mode != TPageDropMode::OnPage;
  drop.Moves = drop.Accepted && mode != TPageDropMode::Nowhere && dragged >= 0 && target >= 0;
  if (!drop.Moves) return drop;
  drop.From = dragged;
  drop.To = target;
  // Only Above and Below get this far.
  drop.After = mode != TPageDropMode::Above;
  return drop;
}

}  // namespace zn
