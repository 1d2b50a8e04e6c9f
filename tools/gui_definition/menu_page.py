"""The Page menu: adding, cloning and deleting pages, moving between them,
the page background and the master pages."""

ACTIONS = {
    500188: ("NewPage", "&New Page", "Adds a page after the current one"),
    500194: ("InsertPages", "&Insert Pages...", "Inserts several pages"),
    500197: ("InsertPdfPage", "Insert P&DF Page...", "Adds the first page of a PDF file after the last page"),
    500193: ("ClonePage", "&Clone Page", "Adds a copy of the current page"),
    500356: ("ClonePageOnto", "Clone &Master Page Here...", "Shows a master page on the current page as a live copy"),
    500189: ("DeletePages", "&Delete Pages...", "Deletes pages of the document"),
    500191: ("GoToPage", "&Go to Page...", "Shows another page"),
    500351: ("PageBackground", "Page &Background...", "Sets the page's colour and the master page it shows"),
    500329: ("MoveToMaster", "Move Selection to Mas&ter Page", "Moves the selected objects onto the master page"),
    500330: ("AcquireMasterContent", "Take Master Page C&ontent",
             "Copies the objects of the page's master page onto the page"),
}

MENU = (11400, "PageMenu", "&Page", [
    ("a", 11401, 500188, 1), ("a", 11402, 500194, 1), ("a", 11406, 500197, 1), ("a", 11403, 500193, 1), ("a", 11405, 500356, 1),
    ("a", 11404, 500189, 1),
    ("a", 11410, 500191, 2),
    ("a", 11420, 500351, 3), ("a", 11421, 500329, 3), ("a", 11422, 500330, 3),
])
