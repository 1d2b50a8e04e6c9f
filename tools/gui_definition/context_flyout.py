"""The context fly-out: the panel of tool 503 that a right or middle press
on empty space of a document opens at the pointer. It offers the commands
that apply at that moment; the others are hidden. A text in edit pops up
a fly-out of its own."""
from .text_properties import BULLETS, CHANGE_CASE

CONTEXT_PANEL = 503
ICON_SIZE = 16

ACTIONS = {
    500137: ("DrawAnotherShape", "Draw &Another Shape", "Goes back to drawing with the shape tool used last"),
    500358: ("AcceptBand", "&Accept", "Finishes what the band over the page is making"),
}

# (tool id, action id, group), top down.
ENTRIES = [
    (13601, 500358, 1), (13602, 500137, 1),
    (13610, 500240, 2), (13611, 500239, 2), (13612, 500241, 2), (13613, 500104, 2), (13614, 500126, 2),
    (13620, 500282, 3), (13621, 500283, 3), (13622, 500213, 3), (13623, 500198, 3),
    (13630, 500324, 4), (13631, 500325, 4), (13632, 500326, 4), (13633, 500327, 4),
    (13640, 500131, 5), (13641, 500132, 5), (13642, 500127, 5), (13643, 500128, 5),
    (13650, 500206, 6), (13651, 500136, 6), (13652, 500226, 6), (13653, 500224, 6), (13654, 500158, 6),
    (13660, 500301, 7), (13661, 500263, 7),
]

# The fly-out a right click on a text in edit pops up: the ten spelling
# suggestions (dynamic captions 48 to 57, shown only while they hold a
# word), then the text mode's actions, the case changes and the bullets.
TEXT_PANEL = 505
SUGGESTION_COUNT = 10
SUGGESTION_CAPTION_FIRST = 48
SUGGESTION_TOOL_FIRST = 12500
TEXT_ACTION_TOOL_FIRST = 12520
TEXT_ACTIONS = [500240, 500239, 500241, 500301, 500326, 500327]
TEXT_COMMANDS = [  # (tool id, property id, value, name, caption, group)
    (12540, CHANGE_CASE, 2, "UpperCase", "UPPER CASE", 3),
    (12541, CHANGE_CASE, 1, "LowerCase", "lower case", 3),
    (12542, CHANGE_CASE, 3, "TitleCase", "Title Case", 3),
    (12543, CHANGE_CASE, 5, "SentenceCase", "Sentence case", 3),
    (12550, BULLETS, 2, "BulletList", "Bullets", 4),
    (12551, BULLETS, 3, "NumberedList", "Numbering...", 4),
    (12552, BULLETS, 0, "NoBullets", "No Bullets", 4),
]
