"""The Output menu: cutting, the cut files and spooler, and the RIP."""

ACTIONS = {
    500363: ("CutPage", "&Cut...", "Sends the page to the cutting plotter"),
    500364: ("ContourCut", "C&ontour Cut...", "Cuts the contours around printed artwork"),
    500314: ("RegistrationMarks", "&Registration Marks", "Adds marks for the contour cut"),
    500359: ("CutFileManager", "Cut &File Manager...", "Shows the cut files sent so far"),
    500260: ("CutSpooler", "Start Cut &Spooler", "Starts the program that drives the plotter"),
    500336: ("SendToRip", "Send to R&IP...", "Tiles the page for the RIP"),
    500365: ("RipSpooler", "Start RIP S&pooler", "Starts the RIP spooler"),
}

MENU = (11600, "OutputMenu", "&Output", [
    ("a", 11601, 500363, 1), ("a", 11602, 500364, 1), ("a", 11603, 500314, 1), ("a", 11604, 500223, 1),
    ("a", 11610, 500359, 2), ("a", 11611, 500260, 2),
    ("a", 11620, 500336, 3), ("a", 11621, 500365, 3),
])
