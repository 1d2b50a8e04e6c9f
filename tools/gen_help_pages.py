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

# Pages of the help panel, the help viewer and the help links: name (a path
# below the pages folder, without ".html"), title, paragraphs and bullet
# lists (a list item is a tuple of strings). Paragraphs may hold links.
PAGES = [
    ("index", "Zantrel Help", [
        "Zantrel lays out signs and lettering and sends them to vinyl cutters, printers and a RIP. "
        "These pages explain the windows of the program. Press F1 or a window's Help button to open "
        "the page of the window you are in.",
        "Start here: <a href='getting_started.html'>Getting started</a>, "
        "<a href='Tutorials.html'>Tutorials</a>.",
        "Working on the page: <a href='Select.html'>Selecting</a>, <a href='Anchor.html'>Anchor point</a>, "
        "<a href='Nodes.html'>Nodes</a>, <a href='Text.html'>Text</a>, <a href='Symbols.html'>Symbols</a>, "
        "<a href='Shading.html'>Shading</a>, <a href='ClipBuffer.html'>Clip buffer</a>, "
        "<a href='ViewModes.html'>View modes</a>, <a href='Duplicate.html'>Duplicate</a>, "
        "<a href='AutoNumbering.html'>Auto numbering</a>, <a href='Stripes.html'>Stripes</a>.",
        "Colours: <a href='Colors.html'>Colours</a>, <a href='ColorDialog.html'>Select Color</a>, "
        "<a href='SpotColor.html'>Spot colours</a>, <a href='ColorLibrary.html'>Colour libraries</a>, "
        "<a href='FindColor.html'>Find Color</a>, <a href='Gradients.html'>Gradients</a>.",
        "Images: <a href='ImageEditor.html'>Image editor</a>, <a href='MaskEditor.html'>Mask editor</a>, "
        "<a href='Vectorizer.html'>Vectorizer</a>, <a href='ConvertToBitmap.html'>Convert to bitmap</a>, "
        "<a href='ContourCut.html'>Outline and cut contour</a>, "
        "<a href='EngravingFill.html'>Engraving fill</a>.",
        "Output: <a href='CutfileManager.html'>Cutfile Manager</a>, <a href='Print.html'>Print</a>, "
        "<a href='PageSetup.html'>Page setup</a>, <a href='Rip.html'>RIP output</a>.",
        "The program: <a href='UserSettings.html'>Settings</a>, <a href='JobInfo.html'>Job information</a>, "
        "<a href='BulletNumbers.html'>Numbered bullets</a>.",
    ]),
    ("getting_started", "Getting started", [
        "A document holds one or more pages. Draw shapes and text on the page with the tools of the "
        "tool box on the left; the property bar above the page shows what the selected objects are "
        "and lets you type exact values.",
        ("File > New starts a document; File > Open loads one, with thumbnails of the files.",
         "Pick a colour of the palette bar to fill the selection; right-click it to colour the outline.",
         "Output > Cut sends the page to the Cutfile Manager, which nests, tiles and weeds the job "
         "for your vinyl cutter.",
         "File > Save keeps your work; the program also keeps backups of changed documents."),
    ]),
    ("Tutorials", "Tutorials", [
        "Short roads through the program:",
        ("A cut sign: type the lettering with the text tool, choose a font and size in the property "
         "bar, then Output > Cut and press Cut All.",
         "A traced logo: import the picture with File > Import, select it and run the Vectorizer; "
         "Accept replaces the picture with curves that can be cut.",
         "A welded outline: select overlapping shapes and weld them into one curve; an outline "
         "around the result makes a contour to cut."),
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
        "The shading panel and the shading editor set the lights and the bevel of the selected "
        "object's shading effect.",
        ("Drag on the sphere to turn the checked light; release to apply.",
         "Drag the five points of the profile curve to shape the bevel's edge; the disc beside "
         "it previews the result.",
         "The preset list loads a round, linear or sigmoid profile into the editor."),
    ]),
    ("ClipBuffer", "Clip buffer", [
        "The clip buffer shows the last nine sets of objects you copied, newest first. Click one "
        "to paste it into the current page where it was copied; Undo takes it out again.",
    ]),
    ("ViewModes", "View modes", [
        "The four buttons at the right end of the status bar switch how the page is drawn:",
        ("Solid View: fills, outlines and effects as they will print.",
         "Color Wireframe: every object as a thin outline in its own colour, to check cut lines.",
         "Wireframe: every object as a black outline.",
         "Cut Wireframe: outlines of the objects marked to be cut; the others are greyed."),
        "Pressing a wireframe button in solid view switches wireframe on with that kind; Solid View "
        "switches back and keeps the kind for next time.",
    ]),
    ("Colors", "Colours", [
        "The palette bar beside the document sets fill and outline colours. The colour dialog "
        "mixes new colours by hue, RGB, CMYK or L*a*b* and adds them to the document's colours.",
    ]),
    ("ColorDialog", "Select Color", [
        "Mix one plain colour. Pick the hue on the ring, the brightness in the wide field and the "
        "saturation in the strip beside it, or type the channels.",
        ("Color Model switches the four channel rows between RGB, HSV, CMY, CMYK and LAB.",
         "Click a swatch of the system colours to start from it.",
         "Hold Select down and move the pointer anywhere on the screen to pick up the colour there.",
         "Apply takes the colour shown in the preview; Cancel keeps the old one."),
    ]),
    ("SpotColor", "Spot colours", [
        "Edit Spot Color changes a named colour of the document's colours: its code, its name and "
        "its value in RGB, CMY, CMYK, LAB or grey. Every object filled with the colour changes with "
        "it. More opens the Select Color dialog.",
    ]),
    ("ColorLibrary", "Colour libraries", [
        "The colour library holds the vinyl and ink colours, in palettes grouped by maker. Choose a "
        "palette on the left and a colour in the list; Accept makes the palette the palette bar's.",
        ("File opens and saves colour libraries (*.ColLib); the old file is kept as a backup.",
         "Palettes and Color add, delete and update palettes and colours of your own.",
         "Show Color Details shows code, name and the colour's values; Find Color searches them all."),
    ]),
    ("FindColor", "Find Color", [
        "Searches every palette of the colour library for a colour. Type a name or a code to search "
        "by text, or pick a colour and a tolerance to find the closest colours. Accept takes the "
        "chosen row's colour.",
    ]),
    ("Gradients", "Gradients", [
        "The gradient editor chooses a gradient from the library or edits the one of the selection: "
        "drag the nodes of the bar, click below it to add a node, and choose the kind (linear, "
        "radial, conical, square). Copy from image makes a gradient from a line drawn across a "
        "picture.",
    ]),
    ("Duplicate", "Duplicate", [
        "Duplicate Selected makes copies of the selection in one of three ways:",
        ("Step and Repeat: a row or grid of copies with the offsets you type, plus extra space.",
         "Tile Array: copies side by side, as many across and down as you ask.",
         "Circle Array: a quantity of copies around a circle of the radius you type; Auto Fit "
         "finds the radius for the quantity."),
        "Accept makes the copies as one step of Undo; Close makes none.",
    ]),
    ("AutoNumbering", "Auto numbering", [
        "Auto Numbering and Serialization makes a copy of the selected text for every line of the "
        "list, each showing that line.",
        ("Numbering Options: a start and end number, the increment and the digits; Apply fills "
         "the list.",
         "Load, Save and the clipboard buttons bring lists from text files and other programs.",
         "Text Options put a prefix and a suffix around every line.",
         "Spacing lays the copies out in columns with the spacing you give."),
    ]),
    ("Stripes", "Stripes", [
        "Cuts the selection into stripes: a number of equal stripes, or stripes of a given width, "
        "across or along the artwork. The preview shows where the cuts go.",
    ]),
    ("ImageEditor", "Image editor", [
        "Crops, resamples and adjusts the selected picture. The left view shows the result, the "
        "right view (in split view) the picture as it was.",
        ("Zoom with the buttons or the mouse wheel; drag to pan.",
         "The panel on the right holds the settings of the chosen command.",
         "Accept replaces the picture as one step of Undo."),
    ]),
    ("MaskEditor", "Mask editor", [
        "Paints the transparency of the selected picture. White in the mask shows the picture, "
        "black hides it.",
        ("Flood Fill, Magic Brush, Eraser and Color Range mark areas by their colour.",
         "The Mask menu clears, inverts, smooths, sharpens and blurs the whole mask.",
         "F1, F2 and F3 switch between the split view, the mask and the picture."),
    ]),
    ("Vectorizer", "Vectorizer", [
        "Traces the selected picture into filled curves, one colour at a time.",
        ("Image Correction cleans the picture before tracing.",
         "Trace Options: the mode and the Smoothing, Corners and Detail sliders.",
         "Edit the trace colours in the strip below the views; Trace Now traces.",
         "Accept puts the curves in the picture's place (or beside it)."),
    ]),
    ("ConvertToBitmap", "Convert to bitmap", [
        "Turns the selection into a picture. Choose a transparent or solid background and the "
        "resolution; the size on disk follows your choice.",
    ]),
    ("ContourCut", "Outline and cut contour", [
        "Draws an outline around the selection at the distance you give, as a new curve; marked as "
        "cut contour it is cut around printed artwork.",
        ("Outline Options: distance, rounded corners and holes.",
         "Image/Effect Options: trace the shapes of pictures and soft effects too."),
    ]),
    ("EngravingFill", "Engraving fill", [
        "Fills the selected shapes with engraving paths: hatching lines or contour lines at the "
        "spacing and angle you give.",
    ]),
    ("CutfileManager", "Cutfile Manager", [
        "Prepares the page for the vinyl cutter: the artwork is split by colour, laid out on the "
        "media, tiled when it is larger than the media and given weed boxes and lines.",
        ("Colors: the colours to cut and how many copies of each.",
         "Size/Position and Selected Size/Position move and scale the job or the selected parts.",
         "Auto Nest packs the parts to save vinyl; Add Weed-Box frames them for weeding.",
         "Cut All sends every tile to the cutter; Cut Tile only the chosen one.",
         "File > Build Vinyl Usage Report copies the media used per colour to the clipboard."),
    ]),
    ("Print", "Print", [
        "Prints the document on a printer of the system, or to a file.",
        ("Print Options choose what is printed: registration marks, guides, grid, background, "
         "wireframe, dimensions, border, images and the system colours.",
         "Print Range: all pages, the current page, its content, the selection or pages you pick.",
         "The tool bar above the preview sets the size and position on the paper; the Advanced "
         "sheet holds the exact values."),
    ]),
    ("PageSetup", "Page setup", [
        "Sets the size, orientation and name of the page, its background and its master page.",
        ("Page Setup: the page type, size and bleed.",
         "Page Background: a colour, gradient or picture behind the artwork.",
         "Master Pages: show a master page below this page, or make this page a master page."),
    ]),
    ("Rip", "RIP output", [
        "Sends the artwork to the RIP in tiles that fit the chosen printer.",
        ("General: the printer, the method (print, print and cut, cut only) and the copies.",
         "Size/Cropping: the artwork's size and the area to output.",
         "Tiling: the number and size of the tiles; Save Tilemap keeps a picture of them."),
    ]),
    ("UserSettings", "Settings", [
        "The settings are kept for the next start. Choose a page on the left and change the values "
        "in the list; Accept keeps them, Cancel leaves them as they were.",
    ]),
    ("JobInfo", "Job information", [
        "Customer and job details are saved with the document and can be printed as an invoice. "
        "The statistics page counts the objects, colours and fonts; the security page protects "
        "the document with a key.",
    ]),
    ("BulletNumbers", "Numbered bullets", [
        "Puts numbers in front of the paragraphs of the text: choose the style, the start number "
        "and whether the numbers get a period and brackets.",
    ]),
    ("xtra/eula", "Licence", [
        "Zantrel is licensed to you by CorvaneCorp for use on your own computers. You may make "
        "signs and cut files with it for any purpose. The program is provided as it is, without "
        "warranty of any kind.",
    ]),
]

# The small pages that help buttons show in a popup beside themselves.
POPUPS = [
    ("RgbColorDlg", "Colour dialog", "Pick a hue on the ring and the shade in the field, or type "
     "the channels. Apply takes the colour."),
    ("ColorLibraryDlg", "Colour libraries", "Choose a library on the left and a colour in the list. "
     "Find Color searches every library by name."),
    ("UserSettingsDlg", "Settings", "The settings are kept for the next start. Cancel leaves them "
     "as they were."),
    ("JobInfoDlg", "Job information", "Customer and job details are saved with the document and "
     "can be printed with the job."),
    ("ShadingEditor", "Shading editor", "Change the lights and the bevel of the shading effect; "
     "the preview shows the result before you apply it."),
    ("Align", "Align", "Aligns the selected objects to the last selected one, or to the page when "
     "only one object is selected."),
    ("autonum_num_options", "Numbering options", "Start number, end number and increment make "
     "the list of numbers; Digits pads short numbers with zeros. Apply fills the list."),
    ("autonum_spacing", "Spacing", "The copies are laid out in this many columns, spaced by the "
     "distances you give across and down."),
    ("page_options", "Page options", "Bleed adds room around the page that prints but is trimmed "
     "off. The page name shows in the page list; the border shows the page's edge."),
    ("pages_master", "Master pages", "A master page lies below every page that displays it: "
     "put logos and borders there once. Set as Master Page makes this page one."),
    ("page_background", "Page background", "Fill the page with a colour, a palette colour, a "
     "gradient or a picture; a picture can be tiled or fitted to the page."),
    ("cut_colors", "Colours to cut", "Tick the colours to cut and set how many copies of each. "
     "Del removes a colour from the job; Merge cuts the selected colours as one."),
    ("cut_size_position", "Size and position", "Moves the whole job on the media and trims the "
     "edges the cutter may leave. Reset puts the job back where it started."),
    ("cut_selected_size", "Selected size and position", "Scales, moves and turns the selected "
     "parts of the job; Fit to Media scales them to the media's width."),
    ("vect_image_correction", "Image correction", "Cleans the picture before it is traced: "
     "removes noise and evens the colours. Auto Adjust applies the filter with every trace."),
    ("vect_trace_options", "Trace options", "The trace mode sets the sliders for a kind of "
     "artwork. Smoothing rounds the curves, Corners keeps sharp corners, Detail keeps small shapes."),
    ("contour_cut_outline_options", "Outline options", "The distance of the outline from the "
     "artwork; rounded corners follow the artwork's corners in arcs; holes keeps inner outlines."),
    ("contour_cut_effects_options", "Image and effect options", "Traces the visible shape of "
     "pictures and soft effects such as shadows and glows, so that the outline goes around them."),
]

# Help buttons' link names and the page (below the pages folder) each opens.
LINKS = [
    ("_Default", "index"), ("_Tutorials", "Tutorials"),
    ("RgbColorDlg", "ColorDialog"), ("UniColorDlgFrm", "SpotColor"), ("znColoLibDlg", "ColorLibrary"),
    ("ColorLibraryDlg", "ColorLibrary"), ("findcolfrm", "FindColor"),
    ("znGradPickerForm", "Gradients"), ("znGradCopierFrm", "Gradients"),
    ("AutoTextNumDlg", "AutoNumbering"), ("AlignForm", "Duplicate"), ("AlignToolDlg", "Select"),
    ("StripeDlg", "Stripes"), ("BulletNumberDlg", "BulletNumbers"),
    ("PrintDlg", "Print"), ("PageSizeDlg", "PageSetup"), ("RipDlg", "Rip"), ("CutPreviewDlg", "CutfileManager"),
    ("EditImage", "ImageEditor"), ("CropImage", "ImageEditor"), ("ResampleImage", "ImageEditor"),
    ("AdjustImage", "ImageEditor"), ("OptConverToBitmapDlg", "ConvertToBitmap"),
    ("ImageVectorizerDlg", "Vectorizer"), ("MaskEditorDlg", "MaskEditor"),
    ("ContourCut", "ContourCut"), ("EngravingFill", "EngravingFill"),
    ("UserSettingsDlg", "UserSettings"), ("JobInfoDlg", "JobInfo"), ("ShadingEditor", "Shading"),
    ("TextTool", "Text"), ("FontSymbols", "Symbols"), ("ClipBuffer", "ClipBuffer"), ("SizeAnchor", "Anchor"),
    ("ViewModes", "ViewModes"),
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
