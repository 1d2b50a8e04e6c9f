"""The View menu: zoom, the rulers and grid, and the docked panels."""

# The docked page host; a hidden tool, so that the View menu can show and hide
# it through the hidden tools' provider (owner 11, property = the tool id).
DOCKED_PAGES_TOOL = 10090
HIDDEN_TOOLS_OWNER = 11
# Pages of the host that the View menu brings up (showing the host): the help
# panel, whose page id the panel itself checks, and the shading panel.
HELP_PAGE_TOOL = 507
SHADING_PAGE_TOOL = 10094
# The dimension engine's command: makes the dimension or guide of the code
# it is set to for the selection.
AUTO_DIMENSION = 100249

ACTIONS = {
    500267: ("ZoomIn", "Zoom &In", "Magnifies the view", "staticZoomIn"),
    500268: ("ZoomOut", "Zoom &Out", "Shows more of the page", "staticZoomOut"),
    500263: ("FitPage", "Fit &Page", "Shows the whole page", "staticZoomAll"),
    500262: ("FitExtent", "Fit &All Objects", "Shows every object of the page"),
    500264: ("ZoomSelection", "Zoom to &Selection", "Shows the selected objects"),
    500265: ("FitWidth", "Fit Page &Width", "Shows the page's full width"),
    500266: ("FitHeight", "Fit Page &Height", "Shows the page's full height"),
    500323: ("FullScreen", "&Full-Screen Preview", "Shows the page on the whole screen"),
    500354: ("GuideColor", "&Guide Color...", "Sets the colour of the guide lines"),
    500352: ("DimensionTextColor", "Dimension &Text Color...", "Sets the colour of the dimensions' text"),
    500353: ("DimensionLineColor", "Dimension &Line Color...", "Sets the colour of the dimensions' lines"),
}

MENU = (11200, "ViewMenu", "&View", [
    ("a", 11201, 500267, 1), ("a", 11202, 500268, 1), ("a", 11203, 500263, 1), ("a", 11204, 500262, 1),
    ("a", 11205, 500264, 1), ("a", 11206, 500265, 1), ("a", 11207, 500266, 1),
    ("a", 11210, 500323, 2),
    ("t", 11220, 100113, 3), ("t", 11221, 1219, 3), ("t", 11222, 1220, 3),
    ("m", (11240, "GuidesMenu", "&Guides and Snapping", [
        ("t", 11241, 100252, 1), ("t", 11242, 100406, 1), ("t", 11243, 100251, 1),
        ("t", 11244, 100253, 2), ("t", 11245, 100511, 2), ("t", 11246, 100512, 2),
        ("a", 11247, 500354, 3), ("a", 11248, 500352, 3), ("a", 11249, 500353, 3),
    ])),
    # Auto Dimension: the creator codes of the dimensions and guides it makes
    # for the selection.
    ("m", (11250, "AutoDimensionMenu", "&Auto Dimension", [
        ("v", 11251, AUTO_DIMENSION, 1, 1, "AutoDimWidth", "&Width", "Measures the width of the selection"),
        ("v", 11252, AUTO_DIMENSION, 1, 2, "AutoDimHeight", "&Height", "Measures the height of the selection"),
        ("v", 11253, AUTO_DIMENSION, 2, 3, "AutoDimFromLeft", "From the Page's &Left Edge",
         "Measures the selection's distance from the page's left edge"),
        ("v", 11254, AUTO_DIMENSION, 2, 4, "AutoDimToRight", "To the Page's &Right Edge",
         "Measures the selection's distance to the page's right edge"),
        ("v", 11255, AUTO_DIMENSION, 2, 5, "AutoDimFromTop", "From the Page's &Top Edge",
         "Measures the selection's distance from the page's top edge"),
        ("v", 11256, AUTO_DIMENSION, 2, 6, "AutoDimToBottom", "To the Page's &Bottom Edge",
         "Measures the selection's distance to the page's bottom edge"),
        ("v", 11257, AUTO_DIMENSION, 3, 10, "AutoGuideLeft", "Guide at the Left Ed&ge",
         "Places a vertical guide at the selection's left edge"),
        ("v", 11258, AUTO_DIMENSION, 3, 11, "AutoGuideRight", "Guide at the Right Edg&e",
         "Places a vertical guide at the selection's right edge"),
        ("v", 11259, AUTO_DIMENSION, 3, 12, "AutoGuideTop", "Guide at the T&op Edge",
         "Places a horizontal guide at the selection's top edge"),
        ("v", 11260, AUTO_DIMENSION, 3, 13, "AutoGuideBottom", "Guide at the Botto&m Edge",
         "Places a horizontal guide at the selection's bottom edge"),
        ("v", 11261, AUTO_DIMENSION, 3, 14, "AutoGuideCentreX", "Guide at the Horizontal &Centre",
         "Places a vertical guide through the selection's centre"),
        ("v", 11262, AUTO_DIMENSION, 3, 15, "AutoGuideCentreY", "Guide at the &Vertical Centre",
         "Places a horizontal guide through the selection's centre"),
        ("v", 11263, AUTO_DIMENSION, 4, 20, "AutoGuideFollowRight", "&Following Guide Beside",
         "Places a vertical guide beside the selected object that follows it"),
        ("v", 11264, AUTO_DIMENSION, 4, 21, "AutoGuideFollowAbove", "Following Guide &Above",
         "Places a horizontal guide above the selected object that follows it"),
    ])),
    ("h", 11230, DOCKED_PAGES_TOOL, 4, "DockedPanels", "&Docked Panels"),
    ("h", 11231, HELP_PAGE_TOOL, 4, "FastHintsPage", "&Fast Hints"),
    ("h", 11232, SHADING_PAGE_TOOL, 4, "ShadingPage", "&Shading Panel"),
])
