"""The File menu: documents, import, acquiring images, the page set-up and printing, the
document's information, the start page and leaving the program."""
from .entries import RECENT_CAPTION_FIRST, caption_slot

ACTIONS = {
    500101: ("New", "&New", "Starts a new document", "TB_New"),
    500300: ("Open", "&Open...", "Opens a document", "TB_Open"),
    500348: ("OpenTemplate", "Open as &Template...", "Opens a copy of a document as a new one"),
    500302: ("OpenRecent", "More Recent &Documents...", "Chooses one of the recently used documents"),
    500349: ("LoadBackup", "Load &Backup...", "Opens an automatic backup copy"),
    500312: ("StartPage", "Start &Page...", "Shows the start page with the recent documents and the backups to recover"),
    500105: ("Close", "&Close", "Closes the active document"),
    500245: ("CloseAll", "C&lose All", "Closes every document"),
    500102: ("Save", "&Save", "Saves the active document", "TB_Save"),
    500103: ("SaveAs", "Save &As...", "Saves the active document under a new name"),
    500350: ("QuickSave", "&Quick Save", "Saves the changed document at once"),
    500322: ("Revert", "Re&vert", "Reloads the document as it was last saved"),
    500270: ("Import", "I&mport...", "Places the drawing of a DXF or plotter file in the page"),
    500316: ("ImportGraphic", "Import &Graphic...", "Places a vector graphic in the page"),
    500185: ("ImportOlder", "&Import Older Document...", "Imports a document of the older program version"),
    500335: ("ExtractPages", "E&xtract Pages...", "Saves pages of the document as a new document"),
    500190: ("PageSetup", "Page Set&up...", "Sets the page size and orientation"),
    500362: ("Print", "&Print...", "Prints the page", "TB_Print"),
    500308: ("DocumentInfo", "Document &Information...", "Edits the job and customer information of the document"),
    500309: ("DocumentStatistics", "Document Stat&istics...", "Shows the page and text counts of the document"),
    500321: ("DocumentSecurity", "Document Sec&urity...", "Protects the document with a key and restrictions"),
    500315: ("Exit", "E&xit", "Closes every document and ends the program"),
    500166: ("ImportImage", "&Import Image...", "Places a bitmap image from a file, to be put down with the mouse"),
    500167: ("PasteImage", "&Paste Image", "Places the picture on the clipboard, to be put down with the mouse"),
    500168: ("ScanImage", "&Scan Image...", "Scans a page and places it, to be put down with the mouse"),
    500337: ("SelectScanner", "Select S&canner...", "Chooses the scanner that Scan Image uses"),
    500179: ("VectorizeImageFile", "&Vectorize Image File...",
             "Traces an image file into curves without placing the picture"),
    500271: ("ImportBitmapFile", "Import &Bitmap...", "Imports a bitmap through the image filter"),
    500317: ("ImportClipArt", "Import &Clip Art...", "Imports a clip-art file"),
    500371: ("ImportCorporateArt", "Corporate &Clip Art...", "Imports from the corporate clip-art collection"),
    500372: ("ImportRoadSigns", "&Road Signs...", "Imports from the road sign collection"),
    500318: ("ImportLogo", "Import &Logo...", "Imports a logo file"),
}
# The recent documents, most recent first; each entry shows its file name
# and is hidden while the list is shorter.
RECENT_FILE_ACTIONS = list(range(500284, 500300))
for _k, _id in enumerate(RECENT_FILE_ACTIONS):
    ACTIONS[_id] = ("RecentFile%d" % (_k + 1), caption_slot(RECENT_CAPTION_FIRST + _k),
                    "Opens this recently used document")

MENU = (11000, "FileMenu", "&File", [
    ("a", 11001, 500101, 1), ("a", 11002, 500300, 1),
    ("m", (11060, "RecentMenu", "Open &Recent", [
        ("a", 11061 + k, action, 1) for k, action in enumerate(RECENT_FILE_ACTIONS)
    ] + [("a", 11080, 500302, 2)])),
    ("a", 11004, 500348, 1), ("a", 11005, 500349, 1), ("a", 11006, 500312, 1),
    ("a", 11010, 500105, 2), ("a", 11011, 500245, 2),
    ("a", 11020, 500102, 3), ("a", 11021, 500103, 3), ("a", 11022, 500350, 3), ("a", 11023, 500322, 3),
    ("a", 11032, 500270, 4), ("a", 11033, 500316, 4), ("a", 11030, 500185, 4), ("a", 11031, 500335, 4),
    # Property 100131 takes the category of the library: 1 clip art.
    ("v", 11034, 100131, 4, 1, "ClipArtLibrary", "Clipart &Library...", "Inserts a shape chosen from the clip-art library"),
    ("m", (11053, "AcquireImageMenu", "Ac&quire Image", [
        ("a", 11054, 500166, 1), ("a", 11055, 500167, 1),
        ("a", 11056, 500168, 2), ("a", 11057, 500337, 2),
        ("a", 11058, 500179, 3),
    ])),
    ("m", (11091, "ImportLibraryMenu", "Import from &Library", [
        ("a", 11092, 500271, 1),
        ("a", 11093, 500317, 2), ("a", 11094, 500371, 2), ("a", 11095, 500372, 2),
        ("a", 11096, 500318, 3),
    ])),
    ("a", 11040, 500190, 5), ("a", 11041, 500362, 5),
    ("a", 11050, 500308, 6), ("a", 11051, 500309, 6), ("a", 11052, 500321, 6),
    ("a", 11090, 500315, 7),
])
