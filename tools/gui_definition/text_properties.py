"""The properties a text object publishes: the rows the property inspector
shows of a selected text, and the commands of the text in edit that the
property bar, the text's context fly-out and the keys set."""
from .value_fields import percent

# Inspector rows in the format of OBJECT_PROPERTIES: (id, name, caption,
# hint, property type, editor and formatter kind (None: named in the extra
# fields), extra property data). Sizes of characters are text sizes (points
# or the user's unit); lengths the user's unit.
ALIGNMENTS = "Left,Left,Centre,Right,Justify,Justify All"
CASES = "Normal,Superscript,Subscript,Small Caps,All Caps"
UNDERLINES = "None,Single,Double,Strike Through,Thick,Overline"
ARC_MODES = "Both Sides,Above the Arc,Below the Arc"
BREAK_MODES = "Line by Line,Line by Line,Optimal"
# By the stored number: none, the font's pairs, optical kerning 2 to 8.
KERNING_MODES = "None,Font Pairs,Optical 2,Optical 3,Optical 4,Optical 5,Optical 6,Optical 7,Optical 8"
FONT_FORMATTER = 120
TEXT_PROPERTIES = [
    (10177, "TextFont", "Font", "The font of the selected characters", "DynList", "DynList",
     [("FormatID", FONT_FORMATTER)]),
    (10178, "TextSize", "Size", "The size of the selected characters", "PtSize", "Size",
     [("MinValue", 0.1), ("MaxValue", 10000)]),
    (100395, "TextBold", "Bold", "Sets the selected characters in bold", "Boolean", "Boolean", []),
    (100396, "TextItalic", "Italic", "Sets the selected characters in italic", "Boolean", "Boolean", []),
    (10182, "TextAlignment", "Alignment", "How the lines of the paragraphs are aligned", "OrdList", "List",
     [("ItemText", ALIGNMENTS)]),
    (11003, "TextUnderline", "Underline", "Underlines the selected characters", "OrdList", "List",
     [("ItemText", UNDERLINES)]),
    (10181, "TextCase", "Case", "Superscript, subscript or capitals", "OrdList", "List", [("ItemText", CASES)]),
    (10179, "TextWidth", "Width", "The width of the characters as a part of their normal width", "Float",
     "FloatSpin", percent(0.05, 20, 0.05)),
    (10180, "TextSlant", "Slant", "Slants the characters", "Angle", "Size", []),
    (10183, "LineSpacing", "Line Spacing", "The distance of the lines as a part of the normal one", "Float",
     "FloatSpin", percent(0.1, 20, 0.1)),
    (10184, "CharSpacing", "Character Spacing", "Extra space after every character, as a part of the character size",
     "Float", "FloatSpin", percent(-0.25, 10, 0.01)),
    (100399, "WordSpacing", "Word Spacing", "The width of the spaces as a part of their normal width", "Float",
     "FloatSpin", percent(0, 20, 0.1)),
    (100302, "CharKerning", "Kerning", "Extra space after the selected characters, as a part of their size", "Float",
     "FloatSpin", percent(-5, 5, 0.01, 1)),
    (100303, "BaselineShift", "Baseline Shift", "Moves the selected characters up, as a part of their size", "Float",
     "FloatSpin", percent(-5, 5, 0.05)),
    (11000, "LeftIndent", "Left Indent", "The indent of the paragraphs", "Size", "Size",
     [("MinValue", 0), ("MaxValue", 10000)]),
    (100332, "KerningMode", "Kerning Mode", "Kerning by the font's pairs, or optical kerning of a strength",
     "OrdList", "List", [("ItemText", KERNING_MODES)]),
    (100333, "VerticalText", "Vertical", "Sets the characters one below the other", "Boolean", "Boolean", []),
    (10145, "ArcRadius", "Radius", "The radius of the arc the text runs on", "Size", "Size",
     [("MinValue", 0), ("MaxValue", 100000)]),
    (11002, "ArcMode", "Arc Mode", "How the lines stand on the arc", "OrdList", "List", [("ItemText", ARC_MODES)]),
    (100323, "PathStart", "Start", "Where the text starts along its path, as a part of the path", "Float",
     "FloatSpin", percent(0, 1, 0.01, 1)),
    (100322, "PathDistance", "Distance", "The distance of the text from its path", "Size", "Size",
     [("MinValue", 0), ("MaxValue", 100000)]),
    (100311, "FrameWidth", "Frame Width", "The width of the text frame", "Size", "Size",
     [("MinValue", 0.1), ("MaxValue", 100000)]),
    (100312, "FrameHeight", "Frame Height", "The height of the text frame", "Size", "Size",
     [("MinValue", 0.1), ("MaxValue", 100000)]),
    (100330, "FrameColumns", "Columns", "The number of columns in the frame", "Integer", "IntSpin",
     [("MinValue", 1), ("MaxValue", 20)]),
    (100331, "ColumnGap", "Column Gap", "The gap between the columns as a part of one column", "Float",
     "FloatSpin", percent(0, 0.99, 0.01)),
    (100306, "LineBreaking", "Line Breaking", "Line by line, or the best breaks of whole paragraphs", "OrdList",
     "List", [("ItemText", BREAK_MODES)]),
    (100309, "BreakWords", "Break Words", "Breaks a word that does not fit between its characters", "Boolean",
     "Boolean", []),
    (100313, "WrapAround", "Flow Around Objects", "Flows the text around the objects over it", "Boolean",
     "Boolean", []),
    (100329, "Bullet", "Bullet", "The paragraphs have bullets", "Boolean", "Boolean", []),
    (100318, "BulletIndent", "Bullet Indent", "The width kept for bullets and numbers", "Size", "Size",
     [("MinValue", 0), ("MaxValue", 10000)]),
]

# Properties that are commands of the text or switches of the text mode:
# (id, name, caption, hint, type). Shown by the tools that set them, not by
# the inspector.
NO_INSPECTOR = 16
SPELLING_SUGGESTION, CHANGE_CASE, BULLETS = 100334, 100404, 100467
TEXT_COMMANDS = [
    (SPELLING_SUGGESTION, "SpellingSuggestion", "Suggestion", "Puts the chosen spelling suggestion in place of the word",
     "Integer"),
    (CHANGE_CASE, "ChangeCase", "Change Case", "Changes the case of the selected characters", "Integer"),
    (BULLETS, "Bullets", "Bullets", "Gives the paragraphs bullets or numbers", "Integer"),
    (100468, "TabCommand", "Tabs", "Clears, spaces or creates the tab stops", "Integer"),
    (100469, "IndentStep", "Indent", "Steps the indent of the paragraphs", "Integer"),
    (100400, "TextSizeStep", "Size Step", "Steps the size to the next standard size", "Integer"),
    (100470, "WordSpacingStep", "Word Spacing Step", "Steps the word spacing", "Integer"),
    (100398, "SpellingMarks", "Check Spelling", "Marks misspelled words while typing", "Boolean"),
]
