"""The properties the definition registers: those that menus and tool
buttons set, the selection fields of the property bar, the hidden tools'
marks, what the property inspector shows of the selected objects, and the
user settings with their pages."""
from .entries import CURRENT_TOOL, CURVE_TOOL, HELP_COMMAND
from .menu_view import AUTO_DIMENSION, DOCKED_PAGES_TOOL, HELP_PAGE_TOOL, SHADING_PAGE_TOOL
from .effect_properties import EFFECT_PROPERTIES
from .text_properties import TEXT_PROPERTIES
from .value_fields import percent

# Properties that menus and tool buttons set: id -> (name, caption, hint).
PROPERTIES = {
    CURRENT_TOOL: ("CurrentTool", "Tool", "The edit mode or drawing tool in use"),
    CURVE_TOOL: ("CurveTool", "Curve Tool", "The tool that edits the node-edited curve"),
    HELP_COMMAND: ("HelpCommand", "Help", "Opens a help page or a web page of the makers"),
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
    100133: ("ClipArt", "Clipart", "Places a shape from the clip-art library"),
    100457: ("CorporateLogos", "Corporate Logos", "Places a logo from the library of corporate logos"),
    100455: ("ArrowShapes", "Arrows", "Places an arrow"),
    100458: ("BasicShapes", "Basic", "Places a basic shape"),
    100459: ("CalloutShapes", "Callouts", "Places a callout"),
    100460: ("FlowChartShapes", "Flow Chart", "Places a flow-chart symbol"),
    100461: ("BannerShapes", "Banners", "Places a banner"),
    100463: ("EffectPreset", "Effect", "Gives the selection a ready-made effect from the effect presets"),
    11005: ("KeepProportions", "Lock Proportions",
            "Keeps the width and height of the selection in proportion when one of them is typed"),
    100252: ("ShowGuides", "Show &Guides", "Shows or hides the guide lines"),
    100406: ("LockGuides", "&Lock Guides", "Keeps the guide lines from being moved"),
    100251: ("ShowDimensions", "Show &Dimensions", "Shows or hides the dimensions"),
    100253: ("SnapToGuides", "Snap to G&uides", "Makes dragged objects and nodes snap to the guides"),
    100511: ("SnapToPage", "Snap to &Page", "Makes dragged objects snap to the page's edges and centre"),
    100512: ("SnapToObjects", "Snap to &Objects", "Makes dragged objects snap to other objects after a pause"),
    100421: ("ShowEffects", "Show Effec&ts", "Shows or hides the effects of effect groups and 3-D logos"),
    100420: ("LockEffects", "Loc&k Effects",
             "Keeps the pointer from picking effects, so that the objects under them can be picked"),
    100525: ("CleanUpSources", "Clean Up Outlines",
             "Resolves crossings and overlaps of the outlines before the effects are built on them"),
    AUTO_DIMENSION: ("AutoDimension", "Auto Dimension", "Dimensions the selection or places guides at its edges"),
}

# Properties that hold a number rather than a switch.
INTEGER_PROPERTIES = {CURRENT_TOOL, CURVE_TOOL, HELP_COMMAND, 100117, 100131, 100134, AUTO_DIMENSION}
# Commands whose number is an item of a resource library, picked from a
# drop-down list of the library's items.
PICKED_PROPERTIES = {100133, 100457, 100455, 100458, 100459, 100460, 100461, 100463}
# Commands that menus and buttons run by setting a number: their published
# value is no state of the document, so the inspector does not list them.
COMMAND_PROPERTIES = INTEGER_PROPERTIES | PICKED_PROPERTIES
# Lengths, positions and angles: their type, shown and typed in the
# workspace's units.
MEASURED_PROPERTIES = {10053: "PosX", 10054: "PosY", 10049: "Size", 10050: "Size", 10051: "Angle"}
# The sizes a selection can be given: above nothing (a negative size would
# mirror it) and within the page's workable 100 m.
MEASURED_RANGES = {10049: (0.01, 100000), 10050: (0.01, 100000)}

# The hidden tools' marks that menus bind; never listed by the inspector.
HIDDEN_MARKS = [(DOCKED_PAGES_TOOL, "DockedPanelsHidden", "Docked Panels", "Shows or hides the docked panels"),
                (HELP_PAGE_TOOL, "FastHintsHidden", "Fast Hints", "Shows the docked panels with the Fast Hints page"),
                (SHADING_PAGE_TOOL, "ShadingPanelHidden", "Shading Panel",
                 "Shows the docked panels with the shading page")]
HIDDEN_ATTRIBUTE = 16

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
# The colour swatch: a grid of colours and "Custom" for the colour dialog.
COLOR_EDITOR = 800

OBJECT_PROPERTIES = [
    (10017, "ObjectName", "Name", "The name of the object", "String", "String", []),
    (10018, "ObjectVisible", "Visible", "Shows or hides the object", "Boolean", "Boolean", []),
    (1252, "ObjectLocked", "Locked", "Protects the object from mouse editing", "Boolean", "Boolean", []),
    (10019, "ObjectCuttable", "Cuttable", "Lets the cutter cut the object out", "Boolean", "Boolean", []),
    (10210, "FillRef", "Fill", "The fill colour of the object", "Integer", None,
     [("FormatID", COLOR_FORMATTER), ("EditorID", COLOR_EDITOR)]),
    (10213, "OutlineColor", "Outline", "The colour of the object's outline", "Integer", None,
     [("FormatID", COLOR_FORMATTER), ("EditorID", COLOR_EDITOR)]),
    # The palette's name for a curve's fill: the same colour as the fill
    # reference above, so not listed twice.
    (1255, "FillColor", "Fill Color", "The fill colour of the object", "Integer", None,
     [("FormatID", COLOR_FORMATTER), ("Attributes", HIDDEN_ATTRIBUTE)]),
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
     percent(0, 1, 0.05)),
    (100165, "SpiralTurns", "Turns", "The number of turns of the spiral", "Integer", "IntSpin",
     [("MinValue", 1), ("MaxValue", 99)]),
    (10166, "StartAngle", "Start Angle", "Where the arc begins", "Angle", "Size", []),
    (10167, "EndAngle", "End Angle", "Where the arc ends", "Angle", "Size", []),
] + TEXT_PROPERTIES + EFFECT_PROPERTIES
PROPERTY_NAMES = {row[0]: row[1] for row in OBJECT_PROPERTIES}
# Fields of a property item that are not its property data: the items of a
# list and the format text of the value ("@" at its end: a per cent sign).
ITEM_FIELDS = {"ItemText", "FormatMsk"}

# The user settings the settings dialog edits, by page: (category id, name,
# caption, hint, [(id, name, caption, hint, kind, default)]). A category is a
# property with the master attribute and no parent; its settings hang below
# it. Kind "Float" is a number, "OrdList" the number of an item of a list,
# "Size" a length and "PtSize" a text size (both
# kept in millimetres, shown and typed in the user's units), "Boolean" a
# switch kept as 0 or 1, "String" a text. Each default is the value the
# program uses while the setting is unset.
MASTER_ATTRIBUTE = 2
DEF_TYPES = {"Float": 1, "Size": 1, "PtSize": 1, "OrdList": 0, "Boolean": 0, "String": 2}
# The editor and formatter kinds of the setting kinds whose own name is none:
# text sizes take the length editor and formatter, which read their type, and
# picks from a list the list editor.
SETTING_EDIT_KINDS = {"PtSize": ("Size", "Size"), "OrdList": ("List", "OrdList")}
# The items of the settings picked from a list, by their stored number.
SETTING_ITEMS = {300030: "Millimeters,Centimeters,Meters,Inches,Feet,Feet and Inches,Yards,Pixels"}
# The lengths a setting can take: above nothing, and a page within the
# workable 100 m.
SETTING_RANGES = {300001: (0.1, 100000), 300002: (0.1, 100000), 300017: (0.1, 10000), 300020: (0.1, 1000),
                  300021: (0.1, 1000)}
SETTING_PAGES = [
    (310012, "DocumentSettings", "Documents", "New documents and the text placed in them", [
        (300001, "NewPageWidth", "Page Width", "The page width of a new document", "Size", "210"),
        (300002, "NewPageHeight", "Page Height", "The page height of a new document", "Size", "297"),
        (300017, "NewTextSize", "Text Size", "The size of new text on an A4 page", "PtSize", "20"),
        (300018, "ScaleNewText", "Scale Text to Page", "Scales the size of new text with the page size",
         "Boolean", "1"),
    ]),
    (310013, "ViewSettings", "View", "How document windows open and the units lengths and text sizes are shown in", [
        (300047, "RulersShown", "Rulers", "Shows the rulers in new document windows", "Boolean", "1"),
        (300030, "UnitType", "Units", "The unit lengths are shown and typed in", "OrdList", "0"),
        (300056, "TextSizeInUnits", "Text Sizes in Units",
         "Shows and takes the sizes of text in the unit of lengths instead of points", "Boolean", "0"),
    ]),
    (310014, "OutputSettings", "Output", "Spool folders, spooler programs and marks for cutting printed artwork", [
        (300020, "MarkArmWidth", "Mark Width", "The width of a registration mark's arms", "Size", "5"),
        (300021, "MarkArmLength", "Mark Length", "The length of a registration mark's arms", "Size", "15"),
        (300070, "CutSpoolFolder", "Cut Spool Folder",
         "Where cut jobs are written for the cut spooler; empty: the folder Cutfiles in the data folder of the "
         "program", "String", ""),
        (300071, "RipJobFolder", "RIP Job Folder",
         "Where jobs sent to the RIP are written; empty: the folder RIP/PrintJobs in the data folder of the program",
         "String", ""),
        (300072, "CutSpoolerProgram", "Cut Spooler Program",
         "The program started on new cut jobs; empty: the cut spooler installed with the program, when there is one",
         "String", ""),
        (300073, "RipSpoolerProgram", "RIP Spooler Program",
         "The program started on new RIP jobs; empty: the RIP spooler installed with the program, when there is one",
         "String", ""),
    ]),
]
