"""The Window menu: more windows on a document, arranging the document
windows, and the list of open windows."""
from .entries import WINDOW_CAPTION_FIRST, caption_slot

ACTIONS = {
    500243: ("NewWindow", "&New Window", "Opens another window on the document"),
    500159: ("TileHorizontally", "Tile &Horizontally", "Arranges the document windows side by side"),
    500160: ("TileVertically", "Tile &Vertically", "Arranges the document windows one above the other"),
    500161: ("Cascade", "&Cascade", "Arranges the document windows overlapping"),
    500256: ("MoreWindows", "&More Windows...", "Lists every open window"),
}
# The open windows in the order they were opened; each entry shows its
# window's title and is hidden while fewer windows are open.
WINDOW_ACTIONS = list(range(500246, 500256))
for _k, _id in enumerate(WINDOW_ACTIONS):
    ACTIONS[_id] = ("Window%d" % (_k + 1), caption_slot(WINDOW_CAPTION_FIRST + _k), "Brings this window to the front")

MENU = (11700, "WindowMenu", "&Window", [
    ("a", 11701, 500243, 1), ("a", 11702, 500245, 1),
    ("a", 11703, 500159, 2), ("a", 11704, 500160, 2), ("a", 11705, 500161, 2),
] + [("a", 11720 + k, action, 3) for k, action in enumerate(WINDOW_ACTIONS)] + [
    ("a", 11710, 500256, 4),
])
