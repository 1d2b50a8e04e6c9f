"""The Curve menu: the drawing tools, the curve tools that edit the curve in
node editing, node and contour commands, and the outlines, stripes and clip
paths made from curves."""
from .entries import CURRENT_TOOL, CURVE_TOOL

ACTIONS = {
    500282: ("MakeNodesSharp", "Make Nodes S&harp", "Turns the selected nodes into sharp corners"),
    500283: ("MakeNodesRound", "Make Nodes R&ound", "Rounds the selected nodes"),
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
}

# The drawing tools (edit modes of property 1285): (tool value, name,
# caption, hint, icon).
DRAWING_TOOLS = [
    (30, "FreehandTool", "&Freehand", "Draws a line that follows the pointer, or continues the selected open curve",
     "TM_Freehand"),
    (31, "CurveTool", "&Curve", "Draws a curve node by node; Shift draws a straight piece", "TM_Curve"),
    (32, "PolylineTool", "&Polyline", "Draws straight lines node by node; Shift draws a curved piece", "TM_Polyline"),
    (44, "SmoothLineTool", "&Smooth Line", "Draws a smooth line through the points placed, made by Create",
     "TM_SmoothLine"),
    (43, "BrushTool", "Vector &Brush", "Paints filled shapes; strokes over a selected shape add to it",
     "TM_Brush"),
    (40, "EraserTool", "&Eraser", "Erases from the selected shape; the right button paints onto it", "TM_Eraser"),
]

# The curve tools (property 1284) the node-edited curve takes in place of
# its node editor: (tool value, name, caption, hint, icon).
CURVE_TOOLS = [
    (100, "AddNodesTool", "&Add Nodes", "Extends an open contour point by point, or starts a new contour",
     "TM_AddNodes"),
    (118, "SketchTool", "S&ketch", "Redraws a part of the curve freehand", "TM_Sketch"),
    (119, "KnifeTool", "&Knife", "Cuts the curve along the line drawn; a closed line cuts a part out",
     "TM_Knife"),
    (120, "ReplaceSectionTool", "Replace S&ection", "Replaces the part of the curve between two points by a new line",
     "TM_ReplaceSection"),
    (116, "BreakNodeTool", "&Break Curve", "Breaks the contour at the point clicked", "TM_BreakNode"),
    (111, "SpiralJoinTool", "S&piral Join", "Joins two points of the curve with a smooth spiral", "TM_SpiralJoin"),
    (112, "SharpJoinTool", "S&harp Join", "Joins two points of the curve with two straight pieces", "TM_SharpJoin"),
    (113, "LineJoinTool", "&Line Join", "Joins two points of the curve with a straight line", "TM_LineJoin"),
    (114, "ReduceRangeTool", "Smooth &Range", "Refits the part between two points with fewer, smoother pieces",
     "TM_ReduceRange"),
    (115, "DeleteRangeTool", "&Delete Range", "Deletes the part of the curve between two points",
     "TM_DeleteRange"),
]

MENU = (11450, "CurveMenu", "C&urve", [
    ("m", (11470, "DrawingToolsMenu", "&Drawing Tools", [
        ("v", 11471 + k, CURRENT_TOOL, 1, value, name, caption, hint)
        for k, (value, name, caption, hint, _) in enumerate(DRAWING_TOOLS)
    ])),
    ("m", (11480, "CurveToolsMenu", "Curve &Tools", [
        ("v", 11481 + k, CURVE_TOOL, 1 if value in (100, 118, 119, 120, 116) else 2, value, name, caption, hint)
        for k, (value, name, caption, hint, _) in enumerate(CURVE_TOOLS)
    ])),
    ("a", 11453, 500282, 1), ("a", 11454, 500283, 1),
    ("a", 11451, 500200, 1), ("a", 11452, 500202, 1),
    ("a", 11455, 500196, 2), ("a", 11456, 500198, 2), ("a", 11457, 500195, 2), ("a", 11458, 500213, 2),
    ("a", 11459, 500214, 2),
    ("a", 11460, 500343, 3), ("a", 11461, 500222, 3), ("a", 11462, 500376, 3),
    ("a", 11465, 500209, 4), ("a", 11466, 500210, 4), ("a", 11467, 500221, 4),
])
