#!/usr/bin/env python3
"""Writes the program's GUI definition into data/gui/ (see data/README).

    python3 tools/gen_gui_definition.py data/gui

The menus, their actions and shortcuts are tables below; the output is the
text form of the tool component stores, the shortcut list and the INI that
names them. Every action and property id here is one the program registers;
the definition checker test (tests/app/gui_definition_data_test.cpp) reads
the written files back and verifies that.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gui_text_tables import (NO_INSPECTOR, SUGGESTION_CAPTION_FIRST, TEXT_ACTIONS, TEXT_BAR_BUTTONS,  # noqa: E402
                             TEXT_BAR_FIELDS, TEXT_COMMANDS, TEXT_CONTEXT_ACTIONS, TEXT_CONTEXT_COMMANDS,
                             TEXT_CONTEXT_FLYOUT, TEXT_PROPERTIES)

MAIN_MENU_ROOT = 10040

# Actions: id -> (name, caption, hint). Captions carry the menu accelerator.
ACTIONS = {
    500101: ("New", "&New", "Starts a new document"),
    500300: ("Open", "&Open...", "Opens a document"),
    500348: ("OpenTemplate", "Open as &Template...", "Opens a copy of a document as a new one"),
    500302: ("OpenRecent", "Open &Recent...", "Chooses one of the recently used documents"),
    500349: ("LoadBackup", "Load &Backup...", "Opens an automatic backup copy"),
    500105: ("Close", "&Close", "Closes the active document"),
    500245: ("CloseAll", "C&lose All", "Closes every document"),
    500102: ("Save", "&Save", "Saves the active document"),
    500103: ("SaveAs", "Save &As...", "Saves the active document under a new name"),
    500350: ("QuickSave", "&Quick Save", "Saves the changed document at once"),
    500322: ("Revert", "Re&vert", "Reloads the document as it was last saved"),
    500270: ("Import", "I&mport...", "Places the drawing of a DXF or plotter file in the page"),
    500316: ("ImportGraphic", "Import &Graphic...", "Places a vector graphic in the page"),
    500185: ("ImportOlder", "&Import Older Document...", "Imports a document of the older program version"),
    500335: ("ExtractPages", "E&xtract Pages...", "Saves pages of the document as a new document"),
    500190: ("PageSetup", "Page Set&up...", "Sets the page size and orientation"),
    500308: ("DocumentInfo", "Document &Information...", "Edits the job and customer information of the document"),
    500309: ("DocumentStatistics", "Document Stat&istics...", "Shows the page and text counts of the document"),
    500321: ("DocumentSecurity", "Document Sec&urity...", "Protects the document with a key and restrictions"),
    500362: ("Print", "&Print...", "Prints the page"),
    500106: ("Undo", "&Undo", "Undoes the last change"),
    500107: ("Redo", "&Redo", "Redoes the change undone last"),
    500240: ("Cut", "Cu&t", "Moves the selection to the clipboard"),
    500239: ("Copy", "&Copy", "Copies the selection to the clipboard"),
    500241: ("Paste", "&Paste", "Inserts the clipboard's objects"),
    500104: ("Delete", "&Delete", "Deletes the selection"),
    500301: ("SelectAll", "Select &All", "Selects every object of the page"),
    500242: ("SelectByColor", "Select by &Color...", "Selects the objects of the fill colours chosen"),
    500261: ("SelectByType", "Select by T&ype...", "Selects the objects of the kinds chosen"),
    500279: ("FindText", "&Find Text...", "Finds text in the document's text objects"),
    500281: ("UserSettings", "User Se&ttings...", "Edits the program's settings"),
    500280: ("ReplaceText", "R&eplace Text...", "Replaces text in the document's text objects"),
    500126: ("Duplicate", "D&uplicate", "Makes a copy of the selection"),
    500237: ("StepRepeat", "&Step and Repeat...", "Makes several copies of the selection in a row"),
    500267: ("ZoomIn", "Zoom &In", "Magnifies the view"),
    500268: ("ZoomOut", "Zoom &Out", "Shows more of the page"),
    500263: ("FitPage", "Fit &Page", "Shows the whole page"),
    500262: ("FitExtent", "Fit &All Objects", "Shows every object of the page"),
    500264: ("ZoomSelection", "Zoom to &Selection", "Shows the selected objects"),
    500265: ("FitWidth", "Fit Page &Width", "Shows the page's full width"),
    500266: ("FitHeight", "Fit Page &Height", "Shows the page's full height"),
    500323: ("FullScreen", "&Full-Screen Preview", "Shows the page on the whole screen"),
    500235: ("AlignTool", "&Align...", "Aligns the selected objects"),
    500236: ("DistributeTool", "&Distribute...", "Spaces the selected objects evenly"),
    500138: ("AlignLeft", "&Left", "Aligns the left edges"),
    500139: ("AlignRight", "&Right", "Aligns the right edges"),
    500140: ("AlignTop", "&Top", "Aligns the top edges"),
    500141: ("AlignBottom", "&Bottom", "Aligns the bottom edges"),
    500142: ("AlignCentersX", "Centers &Horizontally", "Aligns the horizontal centers"),
    500143: ("AlignCentersY", "Centers &Vertically", "Aligns the vertical centers"),
    500144: ("AlignPageCenter", "To &Page Center", "Centers the selection on the page"),
    500127: ("BringToFront", "Bring to &Front", "Puts the selection in front of all other objects"),
    500128: ("SendToBack", "Send to &Back", "Puts the selection behind all other objects"),
    500129: ("BringForward", "Bring F&orward", "Moves the selection one step forward"),
    500130: ("SendBackward", "Send Back&ward", "Moves the selection one step back"),
    500131: ("Group", "&Group", "Groups the selected objects"),
    500132: ("Ungroup", "&Ungroup", "Takes the selected group apart"),
    500133: ("UngroupAll", "Ungroup A&ll", "Takes every nested group apart"),
    500134: ("Combine", "&Combine", "Combines the selected curves into one"),
    500135: ("BreakApart", "Brea&k Apart", "Splits a curve into its contours"),
    500136: ("ConvertToCurves", "Con&vert to Curves", "Turns the selection into editable curves"),
    500147: ("MirrorX", "&Mirror Horizontally", "Mirrors the selection left to right"),
    500148: ("MirrorY", "Mirror V&ertically", "Mirrors the selection top to bottom"),
    500206: ("Weld", "&Weld", "Welds the selected shapes into one outline"),
    500218: ("WeldToEach", "Weld &to Each Other", "Welds every shape with the shapes it touches"),
    500207: ("PunchOut", "&Punch Out", "Cuts the top shapes out of the one below"),
    500216: ("PunchInside", "Punch &Inside", "Keeps only where the shapes overlap"),
    500220: ("Simplify", "&Simplify", "Removes the overlaps of the selected shapes"),
    500339: ("PunchOutByFirst", "Punch Out by &First", "Cuts the first selected shape out of the others"),
    500208: ("PunchOutKeep", "Punch Out, &Keep Cutter", "Cuts the top shape out of the others and keeps it"),
    500217: ("PunchInsideKeep", "Punch Inside, Keep C&utter",
             "Keeps only where the shapes overlap the top shape, and the top shape"),
    500219: ("WeldToEachKeep", "Weld to Each Other, K&eep", "Welds the top shape to each other shape and keeps it"),
    500204: ("FlattenPenStyles", "Flatten &Pen Styles", "Turns the outlines of the selection into filled shapes"),
    500200: ("ReduceNodes", "&Reduce Nodes", "Refits the selected curve with fewer nodes"),
    500202: ("CurveAltWeld", "Curve &AltWeld", "Resolves the overlaps and crossings of the selected curve"),
    500196: ("DeleteContour", "&Delete Contour", "Deletes the contour being node-edited"),
    500198: ("ReverseContour", "Re&verse Contour", "Runs the contour being node-edited the other way"),
    500195: ("ExtractContour", "E&xtract Contour", "Moves the contour being node-edited into a curve of its own"),
    500213: ("CloseContour", "&Close Contour", "Closes the open contour being node-edited with a line"),
    500214: ("AutoCloseContour", "Auto-Clo&se Contour", "Closes the open contour being node-edited smoothly"),
    500343: ("Stripes", "S&tripes...", "Cuts parallel stripes out of the selection"),
    500222: ("ContourOutline", "&Outline/Cut-Contour...", "Makes an outline around the selection"),
    500223: ("CutContourOutline", "Create Cut-Co&ntour...", "Makes a contour-cut outline around the selection"),
    500376: ("EngravingFill", "&Engraving Fill...", "Makes engraving tool paths that fill the selection"),
    500209: ("ResetClipPath", "Reset Clip &Path", "Shows the selected bitmap whole again"),
    500210: ("ExtractClipPath", "Extract Clip Pat&h", "Adds the selected bitmap's clip path as a contour-cut curve"),
    500221: ("CropClipPath", "Crop Clip Path to &Image", "Cuts the clip path back to the bitmap's rectangle"),
    500342: ("ClippingGroup", "Clipping &Group", "Clips the selection by its top object"),
    500180: ("CloneSelected", "C&lone", "Adds a live copy of the selected object that follows its changes"),
    500181: ("CloneMatrix", "Clone &Matrix Array", "Fills a rectangle with live copies of the selected object"),
    500182: ("CloneCircle", "Clone C&ircle Array", "Sets live copies of the selected object around a circle"),
    500183: ("FlattenClones", "Flatten Clo&nes", "Turns clones into independent objects"),
    500328: ("UnlockAll", "Unloc&k All", "Unlocks every object of the page"),
    500177: ("VectorizeImage", "&Vectorize Image", "Traces the selected bitmap into filled curves, one per colour"),
    500170: ("CropImage", "&Crop Image...", "Cuts the selected bitmap down to a smaller rectangle"),
    500174: ("ResampleImage", "&Resample Image...", "Gives the selected bitmap a new pixel size"),
    500171: ("AdjustImage", "&Adjust Image...", "Changes the colours of the selected bitmap"),
    500333: ("BlurImage", "&Blur Image...", "Blurs the selected bitmap"),
    500334: ("ReduceImageColors", "Reduce C&olors...", "Reduces the colours of the selected bitmap"),
    500172: ("EditMask", "Edit &Mask...", "Paints which parts of the selected bitmap show"),
    500269: ("ConvertToBitmap", "Convert to Bi&tmap...", "Turns the selected objects into one bitmap"),
    500188: ("NewPage", "&New Page", "Adds a page after the current one"),
    500194: ("InsertPages", "&Insert Pages...", "Inserts several pages"),
    500189: ("DeletePages", "&Delete Pages...", "Deletes pages of the document"),
    500193: ("ClonePage", "&Clone Page", "Adds a copy of the current page"),
    500191: ("GoToPage", "&Go to Page...", "Shows another page"),
    500152: ("FitTextToPath", "Fit Text to &Path", "Sets the text along the selected curve"),
    500149: ("ToArtisticText", "Convert to &Artistic Text", "Makes the text free-standing lines"),
    500150: ("ToBoxText", "Convert to &Box Text", "Flows the text in a box"),
    500153: ("ToArcText", "Convert to Ar&c Text", "Sets the text on an arc"),
    500276: ("EffectsLibrary", "Effects &Library...", "Gives the selection a ready-made effect"),
    500277: ("ShadingEditor", "Shading &Editor...", "Edits the shading effect of the selection"),
    500331: ("CopyEffects", "&Copy Effects", "Copies the selected object's effects to the effects buffer"),
    500332: ("PasteEffects", "&Paste Effects", "Gives the selection the effects of the effects buffer"),
    500227: ("SerialNumbers", "&Serial Numbers...", "Numbers copies of the text in series"),
    500355: ("TextStatistics", "Text S&tatistics", "Counts the characters, words and lines"),
    500360: ("FontManager", "&Font Manager...", "Manages the installed fonts"),
    500363: ("CutPage", "&Cut...", "Sends the page to the cutting plotter"),
    500364: ("ContourCut", "C&ontour Cut...", "Cuts the contours around printed artwork"),
    500314: ("RegistrationMarks", "&Registration Marks", "Adds marks for the contour cut"),
    500359: ("CutFileManager", "Cut &File Manager...", "Shows the cut files sent so far"),
    500260: ("CutSpooler", "Start Cut &Spooler", "Starts the program that drives the plotter"),
    500336: ("SendToRip", "Send to R&IP...", "Tiles the page for the RIP"),
    500365: ("RipSpooler", "Start RIP S&pooler", "Starts the RIP spooler"),
    500109: ("FillColor", "&Fill Color...", "Mixes the fill color of the selection"),
    500113: ("OutlineColor", "&Outline Color...", "Mixes the outline color of the selection"),
    500117: ("GradientFill", "&Gradient...", "Picks or edits the gradient fill of the selection"),
    500274: ("TextureFill", "&Texture...", "Fills the selection with an image texture from the library"),
    500108: ("DocumentColor", "&Document Color...", "Fills the selection with a named color of the document"),
    500243: ("NewWindow", "&New Window", "Opens another window on the document"),
    500256: ("MoreWindows", "&More Windows...", "Lists every open window"),
}
ACTIONS.update(TEXT_ACTIONS)

# Properties the menus toggle: id -> (name, caption, hint).
PROPERTIES = {
    1285: ("CurrentTool", "Tool", "The edit mode or drawing tool in use"),
    100113: ("RulersShown", "&Rulers", "Shows or hides the rulers"),
    1219: ("ShowGrid", "&Grid", "Shows or hides the grid"),
    1220: ("SnapToGrid", "&Snap to Grid", "Makes objects snap to the grid"),
    10053: ("SelectionX", "X", "The left edge of the selection"),
    10054: ("SelectionY", "Y", "The top edge of the selection"),
    10049: ("SelectionWidth", "W", "The width of the selection"),
    10050: ("SelectionHeight", "H", "The height of the selection"),
    10051: ("SelectionRotation", "Rotate", "Turns the selection about its centre by the angle typed"),
    100117: ("WarpSelected", "&Warp", "Bends the selected objects through an envelope warp"),
    100134: ("ApplyEffect", "Effect", "Gives the selection an effect of the kind chosen"),
    100131: ("ClipArtLibrary", "Clipart Library", "Inserts a shape chosen from the clip-art library"),
    11005: ("KeepProportions", "Lock Proportions",
            "Keeps the width and height of the selection in proportion when one of them is typed"),
}

# The docked page host; a hidden tool, so that the View menu can show and hide
# it through the hidden tools' provider (owner 11, property = the tool id).
DOCKED_PAGES_TOOL = 10090
HIDDEN_TOOLS_OWNER = 11
# Pages of the host that the View menu brings up (showing the host): the help
# panel, whose page id the panel itself checks, and the shading panel.
HELP_PAGE_TOOL = 507
SHADING_PAGE_TOOL = 10094

# Menus: (tool id, name, caption, entries). An entry is ("a", tool id, action
# id, group) for an action, ("t", tool id, property id, group) for a toggle,
# ("v", tool id, property id, group, value, name, caption) for an entry that
# sets the property to the value, ("h", tool id, hidden tool id, group, name,
# caption) for an entry that shows a hidden tool while checked, or ("m", menu) for a sub-menu, in menu
# order; groups are divided by lines.
MENUS = [
    (11000, "FileMenu", "&File", [
        ("a", 11001, 500101, 1), ("a", 11002, 500300, 1), ("a", 11003, 500302, 1), ("a", 11004, 500348, 1),
        ("a", 11005, 500349, 1),
        ("a", 11010, 500105, 2), ("a", 11011, 500245, 2),
        ("a", 11020, 500102, 3), ("a", 11021, 500103, 3), ("a", 11022, 500350, 3), ("a", 11023, 500322, 3),
        ("a", 11032, 500270, 4), ("a", 11033, 500316, 4), ("a", 11030, 500185, 4), ("a", 11031, 500335, 4),
        # Property 100131 takes the category of the library: 1 clip art.
        ("v", 11034, 100131, 4, 1, "ClipArtLibrary", "Clipart &Library..."),
        ("a", 11040, 500190, 5), ("a", 11041, 500362, 5),
        ("a", 11050, 500308, 6), ("a", 11051, 500309, 6), ("a", 11052, 500321, 6),
    ]),
    (11100, "EditMenu", "&Edit", [
        ("a", 11101, 500106, 1), ("a", 11102, 500107, 1),
        ("a", 11110, 500240, 2), ("a", 11111, 500239, 2), ("a", 11112, 500241, 2), ("a", 11113, 500104, 2),
        ("a", 11120, 500301, 3), ("a", 11121, 500242, 3), ("a", 11122, 500261, 3),
        ("a", 11130, 500126, 4), ("a", 11131, 500237, 4),
        ("a", 11140, 500279, 5), ("a", 11141, 500280, 5),
        ("a", 11150, 500281, 6),
    ]),
    (11200, "ViewMenu", "&View", [
        ("a", 11201, 500267, 1), ("a", 11202, 500268, 1), ("a", 11203, 500263, 1), ("a", 11204, 500262, 1),
        ("a", 11205, 500264, 1), ("a", 11206, 500265, 1), ("a", 11207, 500266, 1),
        ("a", 11210, 500323, 2),
        ("t", 11220, 100113, 3), ("t", 11221, 1219, 3), ("t", 11222, 1220, 3),
        ("h", 11230, DOCKED_PAGES_TOOL, 4, "DockedPanels", "&Docked Panels"),
        ("h", 11231, HELP_PAGE_TOOL, 4, "FastHintsPage", "&Fast Hints"),
        ("h", 11232, SHADING_PAGE_TOOL, 4, "ShadingPage", "&Shading Panel"),
    ]),
    (11300, "ArrangeMenu", "&Arrange", [
        ("a", 11301, 500235, 1), ("a", 11302, 500236, 1),
        ("m", (11310, "AlignMenu", "Align &Objects", [
            ("a", 11311, 500138, 1), ("a", 11312, 500139, 1), ("a", 11313, 500142, 1),
            ("a", 11314, 500140, 2), ("a", 11315, 500141, 2), ("a", 11316, 500143, 2),
            ("a", 11317, 500144, 3),
        ])),
        ("m", (11320, "OrderMenu", "O&rder", [
            ("a", 11321, 500127, 1), ("a", 11322, 500128, 1), ("a", 11323, 500129, 1), ("a", 11324, 500130, 1),
        ])),
        ("a", 11330, 500131, 2), ("a", 11331, 500132, 2), ("a", 11332, 500133, 2),
        ("a", 11340, 500134, 3), ("a", 11341, 500135, 3), ("a", 11342, 500136, 3), ("a", 11343, 500204, 3),
        ("a", 11350, 500206, 4), ("a", 11351, 500218, 4), ("a", 11352, 500207, 4), ("a", 11353, 500216, 4),
        ("a", 11354, 500220, 4),
        ("m", (11355, "ShapingMenu", "More S&haping", [
            ("a", 11356, 500339, 1), ("a", 11357, 500208, 1), ("a", 11358, 500217, 1), ("a", 11359, 500219, 1),
        ])),
        ("a", 11360, 500147, 5), ("a", 11361, 500148, 5),
        ("a", 11370, 500342, 6), ("a", 11365, 500180, 6), ("a", 11366, 500181, 6), ("a", 11367, 500182, 6),
        ("a", 11371, 500183, 6), ("a", 11372, 500328, 6),
        ("a", 11373, 500177, 7),
        ("m", (11374, "ImageMenu", "&Image", [
            ("a", 11375, 500170, 1), ("a", 11376, 500174, 1), ("a", 11377, 500171, 1),
            ("a", 11378, 500333, 2), ("a", 11379, 500334, 2),
            ("a", 11388, 500172, 3),
            ("a", 11389, 500269, 4),
        ])),
        # Property 100117 takes the warp kind: 1 circle, 2 tube, 3 envelope,
        # 4 flag, 5 perspective 2D, 6 waves, 8 perspective 3D; 100 turns the
        # selection into a 3-D logo.
        ("m", (11380, "WarpMenu", "&Envelope Warp", [
            ("v", 11381, 100117, 1, 1, "WarpCircle", "&Circle"),
            ("v", 11382, 100117, 1, 2, "WarpTube", "&Tube"),
            ("v", 11383, 100117, 1, 4, "WarpFlag", "&Flag"),
            ("v", 11384, 100117, 1, 6, "WarpWaves", "&Waves"),
            ("v", 11385, 100117, 2, 3, "WarpEnvelope", "&Envelope"),
            ("v", 11386, 100117, 2, 5, "WarpPerspective2D", "Perspective &2D"),
            ("v", 11387, 100117, 2, 8, "WarpPerspective3D", "Perspective &3D"),
            ("v", 11396, 100117, 3, 100, "Logo3D", "&Logo 3D"),
        ])),
        ("m", (11390, "ColorMenu", "Co&lor", [
            ("a", 11391, 500109, 1), ("a", 11392, 500113, 1), ("a", 11393, 500108, 1),
            ("a", 11394, 500117, 2), ("a", 11395, 500274, 2),
        ])),
    ]),
    (11400, "PageMenu", "&Page", [
        ("a", 11401, 500188, 1), ("a", 11402, 500194, 1), ("a", 11403, 500193, 1), ("a", 11404, 500189, 1),
        ("a", 11410, 500191, 2),
    ]),
    (11450, "CurveMenu", "C&urve", [
        ("a", 11451, 500200, 1), ("a", 11452, 500202, 1),
        ("a", 11455, 500196, 2), ("a", 11456, 500198, 2), ("a", 11457, 500195, 2), ("a", 11458, 500213, 2),
        ("a", 11459, 500214, 2),
        ("a", 11460, 500343, 3), ("a", 11461, 500222, 3), ("a", 11462, 500376, 3),
        ("a", 11465, 500209, 4), ("a", 11466, 500210, 4), ("a", 11467, 500221, 4),
    ]),
    (11500, "TextMenu", "&Text", [
        ("a", 11501, 500152, 1),
        ("a", 11510, 500149, 2), ("a", 11511, 500150, 2), ("a", 11512, 500153, 2),
        ("a", 11520, 500227, 3), ("a", 11521, 500355, 3),
        ("a", 11530, 500360, 4),
    ]),
    (11600, "OutputMenu", "&Output", [
        ("a", 11601, 500363, 1), ("a", 11602, 500364, 1), ("a", 11603, 500314, 1), ("a", 11604, 500223, 1),
        ("a", 11610, 500359, 2), ("a", 11611, 500260, 2),
        ("a", 11620, 500336, 3), ("a", 11621, 500365, 3),
    ]),
    # Effect kinds: 1 outline, 2 block shadow, 3 drop shadow, 4 multi-outline,
    # 5 multi-inline, 6 soft shadow, 7 glow, 8 shading, 9 fire, 10 reflection.
    (11650, "EffectsMenu", "E&ffects", [
        ("v", 11651, 100134, 1, 1, "OutlineEffect", "&Outline"),
        ("v", 11652, 100134, 1, 3, "DropShadowEffect", "&Drop Shadow"),
        ("v", 11653, 100134, 1, 2, "BlockShadowEffect", "&Block Shadow"),
        ("v", 11654, 100134, 2, 4, "MultiOutlineEffect", "&Multi-Outline"),
        ("v", 11655, 100134, 2, 5, "MultiInlineEffect", "Multi-&Inline"),
        ("v", 11656, 100134, 3, 6, "SoftShadowEffect", "&Soft Shadow"),
        ("v", 11657, 100134, 3, 7, "GlowEffect", "&Glow"),
        ("v", 11658, 100134, 3, 8, "ShadingEffect", "S&hading"),
        ("v", 11659, 100134, 3, 9, "FireEffect", "&Fire"),
        ("v", 11660, 100134, 3, 10, "ReflectEffect", "&Reflect"),
        ("a", 11670, 500276, 4), ("a", 11671, 500277, 4),
        ("a", 11680, 500331, 5), ("a", 11681, 500332, 5),
    ]),
    (11700, "WindowMenu", "&Window", [
        ("a", 11701, 500243, 1), ("a", 11702, 500245, 1),
        ("a", 11710, 500256, 2),
    ]),
]

# Shortcuts: (key code, tool id). Key code: virtual key plus 0x2000 Shift,
# 0x4000 Ctrl, 0x8000 Alt.
SHIFT, CTRL = 0x2000, 0x4000
VK_DELETE, VK_PRIOR, VK_NEXT, VK_F2, VK_F4 = 0x2E, 0x21, 0x22, 0x71, 0x73
VK_ADD, VK_SUBTRACT, VK_OEM_PLUS, VK_OEM_MINUS = 0x6B, 0x6D, 0xBB, 0xBD
SHORTCUTS = [
    (CTRL + ord("N"), 11001), (CTRL + ord("O"), 11002), (CTRL + ord("W"), 11010), (CTRL + ord("S"), 11020),
    (CTRL + SHIFT + ord("S"), 11021), (CTRL + ord("I"), 11030), (CTRL + ord("P"), 11041),
    (CTRL + ord("Z"), 11101), (CTRL + ord("Y"), 11102), (CTRL + SHIFT + ord("Z"), 11102),
    (CTRL + ord("X"), 11110), (CTRL + ord("C"), 11111), (CTRL + ord("V"), 11112), (VK_DELETE, 11113),
    (CTRL + ord("A"), 11120), (CTRL + ord("D"), 11130), (CTRL + ord("F"), 11140), (CTRL + ord("H"), 11141),
    (CTRL + VK_ADD, 11201), (CTRL + VK_OEM_PLUS, 11201), (CTRL + VK_SUBTRACT, 11202), (CTRL + VK_OEM_MINUS, 11202),
    (SHIFT + VK_F4, 11203), (VK_F4, 11204), (SHIFT + VK_F2, 11205),
    (SHIFT + VK_PRIOR, 11321), (SHIFT + VK_NEXT, 11322), (CTRL + VK_PRIOR, 11323), (CTRL + VK_NEXT, 11324),
    (CTRL + ord("G"), 11330), (CTRL + ord("U"), 11331), (CTRL + ord("L"), 11340), (CTRL + ord("K"), 11341),
    (CTRL + ord("Q"), 11342),
]


def quoted(text):
    """The text form of a string: printable ASCII quoted, the rest as #nnn."""
    out, run = "", ""
    for ch in text:
        if 32 <= ord(ch) < 127:
            run += ch + ("'" if ch == "'" else "")
        else:
            if run:
                out += "'" + run + "'"
                run = ""
            out += "#%d" % ord(ch)
    return out + ("'" + run + "'" if run or not out else "")


def block(name, cls, props, indent="  "):
    lines = ["%sobject %s: %s" % (indent, name, cls)]
    lines += ["%s  %s = %s" % (indent, key, value) for key, value in props]
    lines.append("%send" % indent)
    return lines


def store(name, content, components):
    lines = ["object %s: TToolComponentStore" % name, "  ContentName = %s" % quoted(content)]
    for component in components:
        lines += component
    lines.append("end")
    return "\n".join(lines) + "\n"


def texts(prefix, name, caption, hint):
    return [(prefix + ".Name", quoted(name)), (prefix + ".Caption", quoted(caption)), (prefix + ".Hint", quoted(hint))]


# Properties that hold a number rather than a switch.
INTEGER_PROPERTIES = {1285, 100117, 100131, 100134}
# Lengths, positions and angles: their type, shown and typed in the
# workspace's units.
MEASURED_PROPERTIES = {10053: "PosX", 10054: "PosY", 10049: "Size", 10050: "Size", 10051: "Angle"}


# What the property inspector shows of the selected objects, in this order:
# (id, name, caption, hint, property type, editor and formatter kind (None:
# named in the extra fields), extra property data). Lengths and angles are
# shown and typed in the user's units.
NO_EDITOR = 4  # attribute bit: shown, not edited
# The formatter kinds of editors whose formatter has another name: spin
# buttons show their values as the plain kinds do, lists by item, and the
# dynamic lists by the formatter id of their extra fields.
SPIN_FORMATS = {"IntSpin": "Integer", "FloatSpin": "Float", "List": "OrdList", "DynList": "Custom"}
COLOR_FORMATTER = 100
# The hidden tools' marks that menus bind; never listed by the inspector.
HIDDEN_MARKS = [(DOCKED_PAGES_TOOL, "DockedPanelsHidden", "Docked Panels", "Shows or hides the docked panels"),
                (HELP_PAGE_TOOL, "FastHintsHidden", "Fast Hints", "Shows the docked panels with the Fast Hints page"),
                (SHADING_PAGE_TOOL, "ShadingPanelHidden", "Shading Panel",
                 "Shows the docked panels with the shading page")]
HIDDEN_ATTRIBUTE = 16

OBJECT_PROPERTIES = [
    (10017, "ObjectName", "Name", "The name of the object", "String", "String", []),
    (10018, "ObjectVisible", "Visible", "Shows or hides the object", "Boolean", "Boolean", []),
    (1252, "ObjectLocked", "Locked", "Protects the object from mouse editing", "Boolean", "Boolean", []),
    (10019, "ObjectCuttable", "Cuttable", "Lets the cutter cut the object out", "Boolean", "Boolean", []),
    (1255, "FillColor", "Fill", "The fill colour of the object", "Integer", None,
     [("FormatID", COLOR_FORMATTER), ("Attributes", NO_EDITOR)]),
    (10064, "ObjectX", "X", "The horizontal position of the object", "PosX", "Size", []),
    (10065, "ObjectY", "Y", "The vertical position of the object", "PosY", "Size", []),
    (10060, "ObjectWidth", "Width", "The width of the object", "Size", "Size", [("MinValue", 0.01), ("MaxValue", 100000)]),
    (10061, "ObjectHeight", "Height", "The height of the object", "Size", "Size", [("MinValue", 0.01), ("MaxValue", 100000)]),
    (10066, "ObjectAngle", "Angle", "The rotation of the object", "Angle", "Size", []),
    (10146, "RadiusX", "Radius X", "The horizontal radius", "Size", "Size", [("MinValue", 0), ("MaxValue", 100000)]),
    (10147, "RadiusY", "Radius Y", "The vertical radius", "Size", "Size", [("MinValue", 0), ("MaxValue", 100000)]),
    (100158, "CornerRadius", "Corner Radius", "The rounding of the corners", "Size", "Size", [("MinValue", 0), ("MaxValue", 10000)]),
    (10163, "PointCount", "Points", "The number of points or sides", "Integer", "IntSpin", [("MinValue", 3), ("MaxValue", 500)]),
    (100168, "InnerRatio", "Inner Ratio", "The inner radius as a part of the outer one", "Float", "FloatSpin",
     [("MinValue", 0), ("MaxValue", 1), ("Increment", 0.05), ("Precision", 2)]),
    (100165, "SpiralTurns", "Turns", "The number of turns of the spiral", "Float", "FloatSpin",
     [("MinValue", 0.1), ("MaxValue", 100), ("Increment", 0.5), ("Precision", 2)]),
    (10166, "StartAngle", "Start Angle", "Where the arc begins", "Angle", "Size", []),
    (10167, "EndAngle", "End Angle", "Where the arc ends", "Angle", "Size", []),
] + TEXT_PROPERTIES
PROPERTY_NAMES = {row[0]: row[1] for row in OBJECT_PROPERTIES}
# Fields of a property item that are not its property data.
ITEM_FIELDS = {"ItemText"}


# The user settings the settings dialog edits, by page: (category id, name,
# caption, hint, [(id, name, caption, hint, kind, default)]). A category is a
# property with the master attribute and no parent; its settings hang below
# it. Kind "Float" is a number, "Boolean" a switch kept as 0 or 1. Each
# default is the value the program uses while the setting is unset.
MASTER_ATTRIBUTE = 2
DEF_TYPES = {"Float": 1, "Boolean": 0}
SETTING_PAGES = [
    (310012, "DocumentSettings", "Documents", "New documents and the text placed in them", [
        (300001, "NewPageWidth", "Page Width", "The page width of a new document, in millimetres", "Float", "210"),
        (300002, "NewPageHeight", "Page Height", "The page height of a new document, in millimetres", "Float", "297"),
        (300017, "NewTextSize", "Text Size", "The size of new text on an A4 page", "Float", "20"),
        (300018, "ScaleNewText", "Scale Text to Page", "Scales the size of new text with the page size",
         "Boolean", "1"),
    ]),
    (310013, "ViewSettings", "View", "How document windows open", [
        (300047, "RulersShown", "Rulers", "Shows the rulers in new document windows", "Boolean", "1"),
    ]),
    (310014, "OutputSettings", "Output", "Marks for cutting printed artwork", [
        (300020, "MarkArmWidth", "Mark Width", "The width of a registration mark's arms, in millimetres",
         "Float", "5"),
        (300021, "MarkArmLength", "Mark Length", "The length of a registration mark's arms, in millimetres",
         "Float", "15"),
    ]),
]


def settings_store():
    components = []
    for page_id, name, caption, hint, settings in SETTING_PAGES:
        components.append(block("Set_" + name, "TPropItem", [
            ("PropData.PID", page_id), ("PropData.Attributes", MASTER_ATTRIBUTE)] + texts("TextData", name, caption, hint)))
        for setting_id, name, caption, hint, kind, default in settings:
            components.append(block("Set_" + name, "TPropItem", [
                ("PropData.PID", setting_id), ("PropData.ParentID", page_id), ("PropData.PropType", "pt" + kind),
                ("PropData.DefType", DEF_TYPES[kind]), ("PropData.DefStr", quoted(default))] +
                texts("TextData", name, caption, hint) +
                [("GenericEditor", "gpe" + kind), ("GenericFormatter", "gpf" + kind)]))
    return store("GuiSettings", "User settings", components)


def properties_store():
    components = []
    for action_id, (name, caption, hint) in sorted(ACTIONS.items()):
        components.append(block("Act_" + name, "TActionText", [("ActionID", action_id)] + texts("TextData", name, caption, hint)))
    for prop_id, (name, caption, hint) in sorted(PROPERTIES.items()):
        kind = "Integer" if prop_id in INTEGER_PROPERTIES else "Boolean"
        prop_type = MEASURED_PROPERTIES.get(prop_id, kind)
        if prop_id in MEASURED_PROPERTIES:
            kind = "Size"
        components.append(block("Prop_" + name, "TPropItem",
                                [("PropData.PID", prop_id), ("PropData.PropType", "pt" + prop_type)] +
                                texts("TextData", name, caption, hint) +
                                [("GenericEditor", "gpe" + kind), ("GenericFormatter", "gpf" + kind)]))
    for prop_id, name, caption, hint, prop_type in TEXT_COMMANDS:
        components.append(block("Prop_" + name, "TPropItem", [
            ("PropData.PID", prop_id), ("PropData.PropType", "pt" + prop_type),
            ("PropData.Attributes", NO_INSPECTOR)] + texts("TextData", name, caption, hint)))
    for prop_id, name, caption, hint in HIDDEN_MARKS:
        components.append(block("Prop_" + name, "TPropItem", [
            ("PropData.PID", prop_id), ("PropData.PropType", "ptBoolean"),
            ("PropData.Attributes", HIDDEN_ATTRIBUTE)] + texts("TextData", name, caption, hint)))
    for pos, (prop_id, name, caption, hint, prop_type, kind, extra) in enumerate(OBJECT_PROPERTIES, 1):
        items = [("PropData.PID", prop_id), ("PropData.PropType", "pt" + prop_type), ("PropData.PosNo", pos)]
        items += [("PropData." + key, value) for key, value in extra if key not in ITEM_FIELDS]
        items += texts("TextData", name, caption, hint)
        items += [(key, quoted(value)) for key, value in extra if key in ITEM_FIELDS]
        if kind:
            # The spin editors show their values as the plain kinds do.
            items += [("GenericEditor", "gpe" + kind), ("GenericFormatter", "gpf" + SPIN_FORMATS.get(kind, kind))]
        components.append(block("Prop_" + name, "TPropItem", items))
    return store("GuiTexts", "Action and property texts", components)


def menu_components(menu, parent, pos):
    tool_id, name, caption, entries = menu
    out = [block(name, "TActionBtnData", [("Tool_ID", tool_id), ("ParentTID", parent), ("PosNo", pos),
                                          ("ToolText.Name", quoted(name)), ("ToolText.Caption", quoted(caption)),
                                          ("SlotType", "stMainMenu")])]
    for index, entry in enumerate(entries, 1):
        if entry[0] == "m":
            out += menu_components(entry[1], tool_id, index)
            continue
        kind, entry_id, target, group = entry[:4]
        common = [("Tool_ID", entry_id), ("ParentTID", tool_id), ("PosNo", index), ("GroupNo", group)]
        if kind == "h":
            name, caption = entry[4:]
            out.append(block("Tool%d" % entry_id, "TToggleBtnData",
                             common + [("ToolText.Name", quoted(name)), ("ToolText.Caption", quoted(caption)),
                                       ("SlotType", "stMainMenu"), ("PropertyID", target),
                                       ("OwnerID", HIDDEN_TOOLS_OWNER), ("Reversed", "True")]))
            continue
        if kind == "v":
            value, name, caption = entry[4:]
            out.append(block("Tool%d" % entry_id, "TGroupBtnData",
                             common + [("ToolText.Name", quoted(name)), ("ToolText.Caption", quoted(caption)),
                                       ("SlotType", "stMainMenu"), ("PropertyID", target), ("DefValue", value)]))
            continue
        if kind == "a":
            out.append(block("Tool%d" % entry_id, "TActionBtnData",
                             common + [("ToolText.Name", quoted(ACTIONS[target][0])), ("SlotType", "stMainMenu"),
                                       ("ActionID", target)]))
        else:
            out.append(block("Tool%d" % entry_id, "TToggleBtnData",
                             common + [("ToolText.Name", quoted(PROPERTIES[target][0])), ("SlotType", "stMainMenu"),
                                       ("PropertyID", target)]))
    return out


def main_menu_store():
    components = []
    for pos, menu in enumerate(MENUS, 1):
        components += menu_components(menu, MAIN_MENU_ROOT, pos)
    return store("MainMenu", "Main menu", components)


# The main tool bar: (tool id, action id, icon, group), left to right.
TOOL_BAR_ROOT, MAIN_TOOL_BAR, PROPERTY_BAR = 10030, 12000, 12100
TOOL_BAR_ICON_SIZE = 24
MAIN_TOOL_BAR_BUTTONS = [
    (12001, 500101, "TB_New", 1), (12002, 500300, "TB_Open", 1), (12003, 500102, "TB_Save", 1),
    (12010, 500362, "TB_Print", 2),
    (12020, 500240, "TB_Cut", 3), (12021, 500239, "TB_Copy", 3), (12022, 500241, "TB_Paste", 3),
    (12030, 500106, "TB_Undo", 4), (12031, 500107, "TB_Redo", 4),
    (12040, 500267, "staticZoomIn", 5), (12041, 500268, "staticZoomOut", 5), (12042, 500263, "staticZoomAll", 5),
]

# The tool box docked at the left: a column of buttons that choose the tool
# in use (property 1285: an edit mode number, or a drawing template id that
# starts the creation or text mode with that template). An entry is
# ("t", tool id, value, name, caption, icon, group) for a tool, or ("f", tool
# id, name, caption, panel id, group, tools) for a fly-out button whose
# panel pops up beside it and whose face follows the panel's tool in use.
FLYOUT_ROOT = 10020
TOOL_BOX_ICON_SIZE = 24
TOOL_PROPERTY = 1285
TOOL_BOX = [
    ("t", 13001, 1, "PickTool", "Pick", "TM_Pick", 1),
    ("t", 13002, 3, "NodeTool", "Node Edit", "TM_Node", 1),
    ("t", 13004, 41, "FillTool", "Interactive Fill", "TM_Fill", 1),
    ("t", 13003, 50, "ZoomTool", "Zoom", "TM_Zoom", 2),
    ("f", 13100, "ShapesFlyout", "Shapes", 13110, 3, [
        (13111, 1000, "RectangleTool", "Rectangle", "OM_Square"),
        (13112, 1100, "EllipseTool", "Ellipse", "OM_Circle"),
        (13113, 1200, "PolygonTool", "Polygon", "OM_Polygon"),
        (13114, 1201, "StarTool", "Star", "OM_Star"),
        (13115, 1300, "SpiralTool", "Spiral", "OM_Spiral"),
        (13116, 1400, "ArrowTool", "Arrow", "OM_Arrow"),
    ]),
    ("f", 13200, "TextFlyout", "Text", 13210, 4, [
        (13211, 500, "ArtisticTextTool", "Artistic Text", "OM_Text"),
        (13212, 502, "ArcTextTool", "Text on an Arc", "OM_TextArc"),
        (13213, 501, "VerticalTextTool", "Vertical Text", "OM_TextVert"),
        (13214, 504, "FrameTextTool", "Text in a Frame", "OM_TextBox"),
    ]),
    ("p", 13400, "SymbolsFlyout", "Font Symbols", 13410, 4, "OM_Text", (13411, "FontSymbols", 158)),
    ("p", 13500, "ClipBufferFlyout", "Clip Buffer", 13510, 6, "TB_Paste", (13511, "ClipBuffer", 157)),
    ("f", 13300, "DimensionFlyout", "Dimensions", 13310, 5, [
        (13311, 1500, "HorizontalDimensionTool", "Horizontal Dimension", "OM_DimH"),
        (13312, 1501, "VerticalDimensionTool", "Vertical Dimension", "OM_DimV"),
        (13313, 1502, "XGuideTool", "Vertical Guide", "OM_GuideX"),
        (13314, 1503, "YGuideTool", "Horizontal Guide", "OM_GuideY"),
    ]),
]


def icon(name, size):
    return [("ToolIcon.Size", size), ("ToolIcon.Pic", quoted(name))]


def tool_bar_store():
    components = [block("MainToolBar", "TGenericToolComponent", [
        ("Tool_ID", MAIN_TOOL_BAR), ("ParentTID", TOOL_BAR_ROOT), ("ToolText.Name", quoted("MainToolBar")),
        ("SlotType", "stToolBar"), ("FacType", "ftGeneric"), ("ContFacID", 5)])]
    for pos, (tool_id, action_id, picture, group) in enumerate(MAIN_TOOL_BAR_BUTTONS, 1):
        components.append(block("Tool%d" % tool_id, "TActionBtnData", [
            ("Tool_ID", tool_id), ("ParentTID", MAIN_TOOL_BAR), ("PosNo", pos), ("GroupNo", group),
            ("ToolText.Name", quoted(ACTIONS[action_id][0]))] + icon(picture, TOOL_BAR_ICON_SIZE) + [
            ("SlotType", "stToolBar"), ("BtnStyle", "hbsCentrIconOnly"), ("IconSize", TOOL_BAR_ICON_SIZE),
            ("ActionID", action_id)]))
    components += property_bar()
    return store("ToolBars", "Tool bars", components)


# The property bar below the main tool bar: the selection's position, size
# and rotation, each typed value one undoable change.
PROPERTY_BAR_FIELDS = [(12101, 10053, 1), (12102, 10054, 1), (12103, 10049, 2), (12104, 10050, 2), (12105, 10051, 3)]
PROPERTY_FIELD_WIDTH = 110
# Toggles beside the fields: (tool id, property id, group, picture).
PROPERTY_BAR_TOGGLES = [(12107, 11005, 2, "PB_LockRatio")]
# The anchor picker (control kind 155) leads the position fields: a panel
# lays out by its tool's first parameter (PosNo) as its group and the second
# (GroupNo) as its order.
ANCHOR_PICKER = (12106, 1, 0, 155)


def property_bar():
    components = [block("PropertyBar", "TGenericToolComponent", [
        ("Tool_ID", PROPERTY_BAR), ("ParentTID", TOOL_BAR_ROOT), ("ToolText.Name", quoted("PropertyBar")),
        ("SlotType", "stToolBar"), ("FacType", "ftGeneric"), ("ContFacID", 5)])]
    for pos, (tool_id, prop_id, group) in enumerate(PROPERTY_BAR_FIELDS, 1):
        components.append(block("Tool%d" % tool_id, "TEditCtrlData", [
            ("Tool_ID", tool_id), ("ParentTID", PROPERTY_BAR), ("PosNo", pos), ("GroupNo", group),
            ("ToolText.Name", quoted(PROPERTIES[prop_id][0])), ("SlotType", "stToolBar"),
            ("PropertyID", prop_id), ("EditStyle", "ecsLeftText"), ("DefWidth", PROPERTY_FIELD_WIDTH)]))
    for pos, (tool_id, prop_id, group, picture) in enumerate(PROPERTY_BAR_TOGGLES, len(PROPERTY_BAR_FIELDS) + 1):
        components.append(block("Tool%d" % tool_id, "TToggleBtnData", [
            ("Tool_ID", tool_id), ("ParentTID", PROPERTY_BAR), ("PosNo", pos), ("GroupNo", group),
            ("ToolText.Name", quoted(PROPERTIES[prop_id][0])), ("ToolText.Caption", quoted(PROPERTIES[prop_id][1]))] +
            icon(picture, TOOL_BAR_ICON_SIZE) + [("SlotType", "stToolBar"), ("BtnStyle", "hbsCentrIconOnly"),
                                                 ("IconSize", TOOL_BAR_ICON_SIZE), ("PropertyID", prop_id)]))
    pos = len(PROPERTY_BAR_FIELDS) + len(PROPERTY_BAR_TOGGLES)
    for tool_id, prop_id, group, width in TEXT_BAR_FIELDS:
        pos += 1
        components.append(block("Tool%d" % tool_id, "TEditCtrlData", [
            ("Tool_ID", tool_id), ("ParentTID", PROPERTY_BAR), ("PosNo", pos), ("GroupNo", group),
            ("ToolText.Name", quoted(PROPERTY_NAMES[prop_id])), ("SlotType", "stToolBar"),
            ("PropertyID", prop_id), ("EditStyle", "ecsEditOnly"), ("DefWidth", width)]))
    for tool_id, prop_id, group, value, caption, name in TEXT_BAR_BUTTONS:
        pos += 1
        common = [("Tool_ID", tool_id), ("ParentTID", PROPERTY_BAR), ("PosNo", pos), ("GroupNo", group),
                  ("ToolText.Name", quoted(name.replace(" ", ""))), ("ToolText.Caption", quoted(caption)),
                  ("ToolText.Hint", quoted(name)), ("SlotType", "stToolBar"), ("BtnStyle", "hbsCntrTextOnly"),
                  ("PropertyID", prop_id)]
        if value is None:
            components.append(block("Tool%d" % tool_id, "TToggleBtnData", common))
        else:
            components.append(block("Tool%d" % tool_id, "TGroupBtnData", common + [("DefValue", value)]))
    tool_id, pos, group, kind = ANCHOR_PICKER
    components.append(block("AnchorPicker", "TGenericToolComponent", [
        ("Tool_ID", tool_id), ("ParentTID", PROPERTY_BAR), ("PosNo", pos), ("GroupNo", group),
        ("ToolText.Name", quoted("AnchorPicker")), ("SlotType", "stToolBar"), ("FacType", "ftCompound"),
        ("ContFacID", kind)]))
    return components


def flyout_panel(name, tool_id, parent, level, vertical, rows):
    return block(name, "TFlyoutPanelData", [
        ("Tool_ID", tool_id), ("ParentTID", parent), ("FlyoutLevel", level), ("RowCount", rows),
        ("Vertical", "True" if vertical else "False"), ("BtnStyle", "hbsCentrIconOnly"),
        ("IconSize", TOOL_BOX_ICON_SIZE)])


def tool_button(tool_id, parent, pos, group, value, name, caption, picture):
    return block("Tool%d" % tool_id, "TGroupBtnData", [
        ("Tool_ID", tool_id), ("ParentTID", parent), ("PosNo", pos), ("GroupNo", group),
        ("ToolText.Name", quoted(name)), ("ToolText.Caption", quoted(caption))] + icon(picture, TOOL_BOX_ICON_SIZE) + [
        ("SlotType", "stFlyout"), ("BtnStyle", "hbsCentrIconOnly"), ("IconSize", TOOL_BOX_ICON_SIZE),
        ("PropertyID", TOOL_PROPERTY), ("DefValue", value)])


def drop_down_button(tool_id, pos, group, name, caption, picture, panel_id):
    return block(name, "TDropDownBtnData", [
        ("Tool_ID", tool_id), ("ParentTID", FLYOUT_ROOT), ("PosNo", pos), ("GroupNo", group),
        ("ToolText.Name", quoted(name)), ("ToolText.Caption", quoted(caption))] + icon(picture, TOOL_BOX_ICON_SIZE) + [
        ("SlotType", "stFlyout"), ("BtnStyle", "hbsCentrIconOnly"), ("IconSize", TOOL_BOX_ICON_SIZE),
        ("ChildID", panel_id), ("LevelNo", 1), ("DefClick", "True")])


def text_context_flyout():
    """The fly-out a right click on a text in edit pops up."""
    panel = "TextContextPanel"
    components = [flyout_panel(panel, TEXT_CONTEXT_FLYOUT, FLYOUT_ROOT, 1, True, 0)]
    entry = [("ParentTID", TEXT_CONTEXT_FLYOUT), ("SlotType", "stFlyout"), ("BtnStyle", "hbsLeftTextOnly")]
    pos = 0
    for index in range(10):
        pos += 1
        components.append(block("Tool%d" % (12500 + index), "TGroupBtnData", [
            ("Tool_ID", 12500 + index), ("PosNo", pos), ("GroupNo", 1), ("ToolText.Name", quoted("Suggestion%d" % index)),
            ("ToolText.Caption", quoted("<$%02X>" % (SUGGESTION_CAPTION_FIRST + index)))] + entry + [
            ("PropertyID", 100334), ("DefValue", index)]))
    for index, action_id in enumerate(TEXT_CONTEXT_ACTIONS):
        pos += 1
        components.append(block("Tool%d" % (12520 + index), "TActionBtnData", [
            ("Tool_ID", 12520 + index), ("PosNo", pos), ("GroupNo", 2),
            ("ToolText.Name", quoted(ACTIONS[action_id][0]))] + entry + [("ActionID", action_id)]))
    for tool_id, prop_id, value, name, caption in TEXT_CONTEXT_COMMANDS:
        pos += 1
        components.append(block("Tool%d" % tool_id, "TGroupBtnData", [
            ("Tool_ID", tool_id), ("PosNo", pos), ("GroupNo", 3 if prop_id == 100404 else 4),
            ("ToolText.Name", quoted(name)), ("ToolText.Caption", quoted(caption))] + entry + [
            ("PropertyID", prop_id), ("DefValue", value)]))
    return components


def tool_box_store():
    # The docked panel: no parent tool, laid out once in the tool box holder.
    components = [flyout_panel("ToolBox", FLYOUT_ROOT, 0, 0, True, 1)]
    for pos, entry in enumerate(TOOL_BOX, 1):
        if entry[0] == "t":
            _, tool_id, value, name, caption, picture, group = entry
            components.append(tool_button(tool_id, FLYOUT_ROOT, pos, group, value, name, caption, picture))
            continue
        if entry[0] == "p":
            _, tool_id, name, caption, panel_id, group, picture, (panel_tool, panel_name, kind) = entry
            components.append(drop_down_button(tool_id, pos, group, name, caption, picture, panel_id))
            components.append(flyout_panel(name + "Panel", panel_id, tool_id, 1, False, 0))
            components.append(block(panel_name, "TGenericToolComponent", [
                ("Tool_ID", panel_tool), ("ParentTID", panel_id), ("PosNo", 1), ("GroupNo", 1),
                ("ToolText.Name", quoted(panel_name)), ("ToolText.Caption", quoted(caption))] +
                icon(picture, TOOL_BOX_ICON_SIZE) + [("SlotType", "stFlyout"), ("FacType", "ftCompound"), ("ContFacID", kind)]))
            continue
        _, tool_id, name, caption, panel_id, group, tools = entry
        components.append(drop_down_button(tool_id, pos, group, name, caption, tools[0][4], panel_id))
        components.append(flyout_panel(name + "Panel", panel_id, tool_id, 1, False, 0))
        for index, (item_id, value, item_name, item_caption, picture) in enumerate(tools, 1):
            components.append(tool_button(item_id, panel_id, index, 1, value, item_name, item_caption, picture))
    components += text_context_flyout()
    return store("ToolBox", "Tool box", components)


# Docked panels at the right of the documents: (tool id, name, caption,
# control kind), laid out left to right. Compound tools, so that their
# panels refresh after every publication of properties.
DOCKERS = [
    (10090, "DockedPages", "Docked Pages", 12),
    (10051, "ColorPal", "Color Palette", 13),
]
# The pages of the docked page host: (tool id, name, caption, control kind,
# panes), each pane (tool id, name, caption, tool kind) stacked top down.
DOCKED_PAGES = [
    (10091, "ObjectManager", "Object Manager", 10, [
        (10092, "ObjectInspector", "Objects", "ftObjInsp"),
        (10093, "PropertyInspector", "Properties", "ftPropInsp"),
    ]),
    (SHADING_PAGE_TOOL, "ShadingPanel", "Shading", 15, []),
    (HELP_PAGE_TOOL, "FastHints", "Fast Hints", 16, []),
]


def docker_store():
    components = []
    for pos, (tool_id, name, caption, kind) in enumerate(DOCKERS, 1):
        components.append(block(name, "TGenericToolComponent", [
            ("Tool_ID", tool_id), ("PosNo", pos), ("ToolText.Name", quoted(name)),
            ("ToolText.Caption", quoted(caption)), ("SlotType", "stDocker"),
            ("FacType", "ftHidden" if tool_id == DOCKED_PAGES_TOOL else "ftCompound"), ("ContFacID", kind)]))
    for pos, (tool_id, name, caption, kind, panes) in enumerate(DOCKED_PAGES, 1):
        components.append(block(name, "TGenericToolComponent", [
            ("Tool_ID", tool_id), ("ParentTID", DOCKERS[0][0]), ("PosNo", pos), ("ToolText.Name", quoted(name)),
            ("ToolText.Caption", quoted(caption)), ("SlotType", "stCustom"), ("FacType", "ftCompound"),
            ("ContFacID", kind)]))
        for pane_pos, (pane_id, pane_name, pane_caption, fac_type) in enumerate(panes, 1):
            components.append(block(pane_name, "TGenericToolComponent", [
                ("Tool_ID", pane_id), ("ParentTID", tool_id), ("PosNo", pane_pos),
                ("ToolText.Name", quoted(pane_name)), ("ToolText.Caption", quoted(pane_caption)),
                ("SlotType", "stCustom"), ("FacType", fac_type)]))
    return store("Dockers", "Docked panels", components)


def shortcut_list():
    lines = ["Keyboard shortcuts of the tools: $SSSS=ToolID, SSSS the key code in hex",
             "(virtual key + 2000 Shift, 4000 Ctrl, 8000 Alt); other lines are skipped."]
    lines += ["$%04X=%d" % (key, tool) for key, tool in SHORTCUTS]
    return "\n".join(lines) + "\n"


INI = """; The GUI definition of the program: every file is named relative to this
; folder. Written by tools/gen_gui_definition.py.
[GUI_ID]
ProductName=Zantrel

[GUI_ShortCuts]
Count=1
G01=ShortCuts.txt

[GUI_Properties]
Count=1
G01=GuiTexts.txt

[GUI_SettingProps]
Count=1
G01=GuiSettings.txt

[GUI_Tools]
Count=4
G01=MainMenu.txt
G02=ToolBars.txt
G03=ToolBox.txt
G04=Dockers.txt
"""


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "data/gui"
    os.makedirs(folder, exist_ok=True)
    files = {"Zn3_Skin.ini": INI, "ShortCuts.txt": shortcut_list(), "GuiTexts.txt": properties_store(),
             "GuiSettings.txt": settings_store(),
             "MainMenu.txt": main_menu_store(), "ToolBars.txt": tool_bar_store(), "ToolBox.txt": tool_box_store(),
             "Dockers.txt": docker_store()}
    for name, text in files.items():
        with open(os.path.join(folder, name), "w", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
