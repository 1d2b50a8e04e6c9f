"""The Text menu: the kinds of text, breaking text apart, the styles of the
text in edit, serial numbers, statistics and the font programs."""

ACTIONS = {
    500152: ("FitTextToPath", "Fit Text to &Path", "Sets the text along the selected curve"),
    500149: ("ToArtisticText", "Convert to &Artistic Text", "Makes the text free-standing lines"),
    500150: ("ToBoxText", "Convert to &Box Text", "Flows the text in a box"),
    500151: ("ToVerticalText", "Convert to &Vertical Text", "Sets the text in columns from top to bottom"),
    500153: ("ToArcText", "Convert to Ar&c Text", "Sets the text on an arc"),
    500154: ("BreakIntoParagraphs", "Into &Paragraphs", "Makes every paragraph a text of its own"),
    500155: ("BreakIntoLines", "Into &Lines", "Makes every line a text of its own"),
    500156: ("BreakIntoWords", "Into &Words", "Makes every word a text of its own"),
    500157: ("BreakIntoCharacters", "Into &Characters", "Makes every character a text of its own"),
    500324: ("SelectSameFont", "Select Same &Font", "Selects every character in the font at the caret"),
    500325: ("SelectSameStyle", "Select Same St&yle", "Selects every character in the style at the caret"),
    500326: ("CopyTextStyle", "Copy Text St&yle", "Copies the style of the character at the caret"),
    500327: ("PasteTextStyle", "Pas&te Text Style", "Gives the selected characters the copied style"),
    500227: ("SerialNumbers", "&Serial Numbers...", "Numbers copies of the text in series"),
    500355: ("TextStatistics", "Text S&tatistics", "Counts the characters, words and lines"),
    500360: ("FontManager", "&Font Manager...", "Manages the installed fonts"),
    500361: ("FontIdentification", "Font &Identification...", "Finds the font of lettering on a picture"),
}

MENU = (11500, "TextMenu", "&Text", [
    ("a", 11501, 500152, 1),
    ("a", 11510, 500149, 2), ("a", 11511, 500150, 2), ("a", 11513, 500151, 2), ("a", 11512, 500153, 2),
    ("m", (11540, "BreakTextMenu", "&Break Text Apart", [
        ("a", 11541, 500154, 1), ("a", 11542, 500155, 1), ("a", 11543, 500156, 1), ("a", 11544, 500157, 1),
    ])),
    ("a", 11550, 500324, 3), ("a", 11551, 500325, 3), ("a", 11552, 500326, 3), ("a", 11553, 500327, 3),
    ("a", 11520, 500227, 4), ("a", 11521, 500355, 4),
    ("a", 11530, 500360, 5), ("a", 11531, 500361, 5),
])
