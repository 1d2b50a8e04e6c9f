"""The main tool bar and the property bar below it."""

TOOL_BAR_ROOT, MAIN_TOOL_BAR, PROPERTY_BAR = 10030, 12000, 12100
ICON_SIZE = 24
# The main tool bar: (tool id, action id, icon, group), left to right.
MAIN_TOOL_BAR_BUTTONS = [
    (12001, 500101, "TB_New", 1), (12002, 500300, "TB_Open", 1), (12003, 500102, "TB_Save", 1),
    (12010, 500362, "TB_Print", 2),
    (12020, 500240, "TB_Cut", 3), (12021, 500239, "TB_Copy", 3), (12022, 500241, "TB_Paste", 3),
    (12030, 500106, "TB_Undo", 4), (12031, 500107, "TB_Redo", 4),
    (12040, 500267, "staticZoomIn", 5), (12041, 500268, "staticZoomOut", 5), (12042, 500263, "staticZoomAll", 5),
]
# After the buttons, the clip-art and shape-art lists: each box shows the
# name of its library and drops down its items with their pictures; the
# item picked is placed with the mouse. (tool id, property id, group, width,
# edit style).
MAIN_TOOL_BAR_PICKERS = [
    (12050, 100133, 6, 90, "ecsEditOnly"), (12051, 100457, 6, 130, "ecsEditOnly"),
    (12052, 100455, 7, 80, "ecsEditOnly"), (12053, 100458, 7, 80, "ecsEditOnly"),
    (12054, 100459, 7, 90, "ecsEditOnly"), (12055, 100460, 7, 100, "ecsEditOnly"),
    (12056, 100461, 7, 90, "ecsEditOnly"),
]

# The property bar: the selection's position, size and rotation, each typed
# value one undoable change: (tool id, property id, group).
PROPERTY_BAR_FIELDS = [(12101, 10053, 1), (12102, 10054, 1), (12103, 10049, 2), (12104, 10050, 2), (12105, 10051, 3)]
PROPERTY_FIELD_WIDTH = 110
# Toggles beside the fields: (tool id, property id, group, picture).
PROPERTY_BAR_TOGGLES = [(12107, 11005, 2, "PB_LockRatio")]
# The anchor picker (control kind 155) leads the position fields: a panel
# lays out by its tool's first parameter (PosNo) as its group and the second
# (GroupNo) as its order.
ANCHOR_PICKER = (12106, 1, 0, 155)

# The text fields after the selection's: (tool id, property id, group,
# width); switches and choices of one value as buttons: (tool id, property
# id, group, value or None for a switch, caption, name).
TEXT_BAR_FIELDS = [(12110, 10177, 10, 180), (12111, 10178, 10, 90)]
TEXT_BAR_BUTTONS = [
    (12112, 100395, 11, None, "B", "Bold"),
    (12113, 100396, 11, None, "I", "Italic"),
    (12114, 10182, 12, 1, "Left", "Align Left"),
    (12115, 10182, 12, 2, "Centre", "Align Centre"),
    (12116, 10182, 12, 3, "Right", "Align Right"),
]

# Drop-down lists of a library's items with their pictures, after the text
# fields: (tool id, property id, group, width, edit style). Picking an
# effect preset gives it to the selection; the box shows no value of its
# own, so its caption stands left of it.
PROPERTY_BAR_PICKERS = [(12120, 100463, 20, 120, "ecsLeftText")]
