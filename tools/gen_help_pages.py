#!/usr/bin/env python3
"""Writes the program's help pages: the pages of the docked help panel and
of the help links (Help/Html/HelpPages/), the small pages that help buttons
show in a popup (Help/Html/Popups/), and the help-links file that maps the
help buttons' link names to pages (Help/System/HelpLinks.ini).

Run from the repository root: python3 tools/gen_help_pages.py
"""
import html
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Help")

STYLE = ("body{font-family:'Trebuchet MS',sans-serif;font-size:9pt;margin:6px;color:#222}"
         "h1{font-size:12pt;color:#1a4f8b;margin:0 0 6px 0}h2{font-size:10pt;margin:10px 0 4px 0}"
         "ul{margin:2px 0 2px 16px;padding:0}li{margin:2px 0}.k{font-weight:bold}")

# Pages of the help panel and the help links: name, title, paragraphs and
# bullet lists (a list item is a tuple of strings).
PAGES = [
    ("index", "Fast Hints", [
        "This panel shows a short help page for what you are doing. It follows the tool and the "
        "kind of object you work on.",
        ("Pick objects with the selection tool and set their place and size in the property bar.",
         "Click a colour of the palette to fill the selection; right-click it to colour the outline.",
         "Use Back and Forward in the panel's title bar to walk the pages you have seen."),
        "Topics: <a href='Select.html'>Selecting</a>, <a href='Anchor.html'>Anchor point</a>, "
        "<a href='Nodes.html'>Nodes</a>, <a href='Text.html'>Text</a>, <a href='Symbols.html'>Symbols</a>, "
        "<a href='Shading.html'>Shading</a>, <a href='ClipBuffer.html'>Clip buffer</a>, "
        "<a href='Colors.html'>Colours</a>.",
    ]),
    ("Select", "Selecting objects", [
        "Click an object to select it; hold Shift to add or remove objects; drag a frame around "
        "objects to select all that lie inside.",
        ("Drag a selected object to move it; drag a corner handle to scale it.",
         "Click a selected object again to rotate and skew it with the handles.",
         "Type exact values into the X, Y, width and height fields of the property bar."),
    ]),
    ("Anchor", "Anchor point", [
        "The anchor picker beside the position and size fields chooses which of nine points of "
        "the selection the fields show and keep in place: a corner, the middle of an edge or the "
        "centre.",
        ("With the top-left anchor, X and Y give the selection's top-left corner.",
         "Changing the width keeps the anchor column in place; changing the height keeps the "
         "anchor row in place.",
         "Every change made in the fields is one step of Undo."),
    ]),
    ("Nodes", "Editing nodes", [
        "The node tool shows the nodes and control points of a curve. Drag them to reshape the "
        "curve; double-click a segment to add a node.",
    ]),
    ("Text", "Text", [
        "Click on the page with the text tool and type. Click into an existing text to edit it.",
        ("Choose the font and size in the property bar.",
         "The font symbol panel inserts characters that are hard to type, such as symbols of "
         "symbol fonts."),
    ]),
    ("Symbols", "Font symbols", [
        "The font symbol panel shows 112 characters of the symbol font. Move over a character to "
        "see it large with its code; click it to insert it at the text cursor.",
        ("Check 'Extended Character Set' for the codes 144 to 255.",
         "Choose another symbol font in the font field at the top of the panel."),
    ]),
    ("Shading", "Shading", [
        "The shading panel sets the lights and the bevel of the selected object's shading effect.",
        ("Drag on the sphere to turn the checked light; release to apply.",
         "Drag the five points of the profile curve to shape the bevel's edge; the disc beside "
         "it previews the result.",
         "The preset list loads a round, linear or sigmoid profile into the editor."),
    ]),
    ("ClipBuffer", "Clip buffer", [
        "The clip buffer shows the last nine sets of objects you copied, newest first. Click one "
        "to paste it into the current page where it was copied; Undo takes it out again.",
    ]),
    ("Colors", "Colours", [
        "The palette bar beside the document sets fill and outline colours. The colour dialog "
        "mixes new colours by hue, RGB or CMYK and adds them to the document's colours.",
    ]),
]

POPUPS = [
    ("RgbColorDlg", "Colour dialog", "Pick a hue on the ring and the shade in the square, or type "
     "RGB values. OK applies the colour to the selection."),
    ("ColorLibraryDlg", "Colour libraries", "Choose a library on the left and a colour in the grid. "
     "Find Colour searches every library by name."),
    ("UserSettingsDlg", "Settings", "The settings are kept for the next start. Cancel leaves them "
     "as they were."),
    ("JobInfoDlg", "Job information", "Customer and job details are saved with the document and "
     "can be printed with the job."),
    ("ShadingEditor", "Shading editor", "Change the lights and the bevel of the shading effect; "
     "the preview shows the result before you apply it."),
    ("Align", "Align", "Aligns the selected objects to the last selected one, or to the page when "
     "only one object is selected."),
]

# Help buttons' link names and the page each opens.
LINKS = [
    ("RgbColorDlg", "Colors"), ("ColorLibraryDlg", "Colors"), ("UserSettingsDlg", "index"),
    ("JobInfoDlg", "index"), ("ShadingEditor", "Shading"), ("TextTool", "Text"),
    ("FontSymbols", "Symbols"), ("ClipBuffer", "ClipBuffer"), ("SizeAnchor", "Anchor"),
]


def body(parts):
    out = []
    for part in parts:
        if isinstance(part, tuple):
            out.append("<ul>" + "".join("<li>%s</li>" % html.escape(item) for item in part) + "</ul>")
        else:
            out.append("<p>%s</p>" % part)
    return "\n".join(out)


def page(title, content):
    return ("<!DOCTYPE html>\n<html><head><meta charset='utf-8'><title>%s</title>"
            "<style>%s</style></head>\n<body>\n<h1>%s</h1>\n%s\n</body></html>\n"
            % (html.escape(title), STYLE, html.escape(title), content))


def write(relative, text):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    for name, title, parts in PAGES:
        write("Html/HelpPages/%s.html" % name, page(title, body(parts)))
    for name, title, text in POPUPS:
        write("Html/Popups/%s.html" % name, page(title, "<p>%s</p>" % html.escape(text)))
    lines = ["; Help buttons' link names and the help page each opens.",
             "; Written by tools/gen_help_pages.py.", "[HelpLinks]"]
    lines += ["%s=%s" % (name, topic) for name, topic in LINKS]
    write("System/HelpLinks.ini", "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
