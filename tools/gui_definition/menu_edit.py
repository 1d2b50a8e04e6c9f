"""The Edit menu: undo, the clipboard, selecting, copies, finding text and
the program's settings."""

ACTIONS = {
    500106: ("Undo", "&Undo", "Undoes the last change", "TB_Undo"),
    500107: ("Redo", "&Redo", "Redoes the change undone last", "TB_Redo"),
    500240: ("Cut", "Cu&t", "Moves the selection to the clipboard", "TB_Cut"),
    500239: ("Copy", "&Copy", "Copies the selection to the clipboard", "TB_Copy"),
    500241: ("Paste", "&Paste", "Inserts the clipboard's objects", "TB_Paste"),
    500104: ("Delete", "&Delete", "Deletes the selection, or the selected nodes while nodes are edited"),
    500301: ("SelectAll", "Select &All", "Selects every object of the page"),
    500242: ("SelectByColor", "Select by &Color...", "Selects the objects of the fill colours chosen"),
    500261: ("SelectByType", "Select by T&ype...", "Selects the objects of the kinds chosen"),
    500126: ("Duplicate", "D&uplicate", "Makes a copy of the selection"),
    500237: ("StepRepeat", "&Step and Repeat...", "Makes several copies of the selection in a row"),
    500279: ("FindText", "&Find Text...", "Finds text in the document's text objects"),
    500280: ("ReplaceText", "R&eplace Text...", "Replaces text in the document's text objects"),
    500281: ("UserSettings", "User Se&ttings...", "Edits the program's settings"),
}

MENU = (11100, "EditMenu", "&Edit", [
    ("a", 11101, 500106, 1), ("a", 11102, 500107, 1),
    ("a", 11110, 500240, 2), ("a", 11111, 500239, 2), ("a", 11112, 500241, 2), ("a", 11113, 500104, 2),
    ("a", 11120, 500301, 3), ("a", 11121, 500242, 3), ("a", 11122, 500261, 3),
    ("a", 11130, 500126, 4), ("a", 11131, 500237, 4),
    ("a", 11140, 500279, 5), ("a", 11141, 500280, 5),
    ("a", 11150, 500281, 6),
])
