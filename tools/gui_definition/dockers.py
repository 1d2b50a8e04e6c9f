"""The docked panels at the right of the documents and the pages of the
docked page host."""
from .menu_view import DOCKED_PAGES_TOOL, HELP_PAGE_TOOL, SHADING_PAGE_TOOL

# (tool id, name, caption, control kind), laid out left to right. Compound
# tools, so that their panels refresh after every publication of properties.
DOCKERS = [
    (DOCKED_PAGES_TOOL, "DockedPages", "Docked Pages", 12),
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
