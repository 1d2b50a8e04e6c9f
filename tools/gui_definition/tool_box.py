"""The tool box docked at the left: a column of buttons that choose the
tool in use (property 1285: an edit mode number, or a creation template id
that starts the creation or text mode with that template), fly-outs of
drawing tools, shapes, text kinds and dimensions, and the fly-out of the
curve tools that the node-edited curve takes (property 1284).

An entry is ("t", tool id, value, name, caption, hint, icon, group) for a
tool, ("f", tool id, name, caption, panel id, group, tools[, property]) for
a fly-out button whose panel pops up beside it and whose face follows the
panel's tool in use, each tool (tool id, value, name, caption, hint, icon),
or ("p", tool id, name, caption, panel id, group, icon, (panel tool id,
name, control kind)) for a fly-out that holds one compound control."""
from .entries import CURRENT_TOOL, CURVE_TOOL
from .menu_curve import CURVE_TOOLS, DRAWING_TOOLS

FLYOUT_ROOT = 10020
ICON_SIZE = 24

SHAPE_TOOLS = [
    (13111, 1000, "RectangleTool", "Rectangle", "Draws a rectangle; Ctrl keeps it square", "OM_Square"),
    (13112, 1100, "EllipseTool", "Ellipse", "Draws an ellipse; Ctrl keeps it round", "OM_Circle"),
    (13113, 1200, "TriangleTool", "Triangle", "Draws a triangle", "OM_Triangle"),
    (13114, 1201, "PolygonTool", "Polygon", "Draws a polygon of five sides", "OM_Polygon"),
    (13117, 1210, "StarTool", "Star", "Draws a five-pointed star", "OM_Star"),
    (13118, 1211, "RoundStarTool", "Rounded Star", "Draws a star with rounded points", "TM_RoundStar"),
    (13119, 1220, "StarburstTool", "Starburst", "Draws a burst of many irregular points", "OM_Chaos"),
    (13115, 1300, "SpiralTool", "Spiral", "Draws a spiral that widens as it turns", "OM_Spiral"),
    (13120, 1301, "EvenSpiralTool", "Even Spiral", "Draws a spiral of evenly spaced turns", "TM_EvenSpiral"),
    (13116, 1400, "ArrowTool", "Arrow", "Draws an arrow", "OM_Arrow"),
    (13121, 1401, "RoundArrowTool", "Rounded Arrow", "Draws an arrow with rounded corners", "TM_RoundArrow"),
]

TEXT_TOOLS = [
    (13211, 500, "ArtisticTextTool", "Artistic Text", "Types free-standing lines of text", "OM_Text"),
    (13212, 502, "ArcTextTool", "Text on an Arc", "Types text along an arc", "OM_TextArc"),
    (13213, 501, "VerticalTextTool", "Vertical Text", "Types text in columns from top to bottom", "OM_TextVert"),
    (13214, 504, "FrameTextTool", "Text in a Frame", "Types text that flows in a frame", "OM_TextBox"),
    (13215, 503, "PathTextTool", "Text on a Path", "Types text along a path", "OM_TextPath"),
]

DIMENSION_TOOLS = [
    (13311, 1500, "HorizontalDimensionTool", "Horizontal Dimension", "Measures a horizontal distance", "OM_DimH"),
    (13312, 1501, "VerticalDimensionTool", "Vertical Dimension", "Measures a vertical distance", "OM_DimV"),
    (13313, 1502, "XGuideTool", "Vertical Guide", "Places a vertical guide line", "OM_GuideX"),
    (13314, 1503, "YGuideTool", "Horizontal Guide", "Places a horizontal guide line", "OM_GuideY"),
]

TOOL_BOX = [
    ("t", 13001, 1, "PickTool", "Pick", "Selects, moves and transforms objects", "TM_Pick", 1),
    ("t", 13002, 3, "NodeTool", "Node Edit", "Edits the nodes of a curve; double-click a node to delete it",
     "TM_Node", 1),
    ("f", 13700, "CurveToolsFlyout", "Curve Tools", 13710, 1,
     [(13711 + k, value, name, caption.replace("&", ""), hint, icon)
      for k, (value, name, caption, hint, icon) in enumerate(CURVE_TOOLS)], CURVE_TOOL),
    ("t", 13004, 41, "FillTool", "Interactive Fill", "Places the gradient or texture fill of an object",
     "TM_Fill", 1),
    ("t", 13005, 42, "EffectTool", "Effects", "Picks and edits the effects of an object", "TM_Effect", 1),
    ("t", 13003, 50, "ZoomTool", "Zoom", "Magnifies a part of the page; the right button zooms out", "TM_Zoom", 2),
    ("f", 13800, "DrawingFlyout", "Drawing", 13810, 3,
     [(13811 + k, value, name, caption.replace("&", ""), hint, icon)
      for k, (value, name, caption, hint, icon) in enumerate(DRAWING_TOOLS)]),
    ("f", 13100, "ShapesFlyout", "Shapes", 13110, 3, SHAPE_TOOLS),
    ("f", 13200, "TextFlyout", "Text", 13210, 4, TEXT_TOOLS),
    ("p", 13400, "SymbolsFlyout", "Font Symbols", 13410, 4, "OM_Text", (13411, "FontSymbols", 158)),
    ("p", 13500, "ClipBufferFlyout", "Clip Buffer", 13510, 6, "TB_Paste", (13511, "ClipBuffer", 157)),
    ("f", 13300, "DimensionFlyout", "Dimensions", 13310, 5, DIMENSION_TOOLS),
]
