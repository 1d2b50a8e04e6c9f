"""The Effects menu: the effects the selection takes, the effect presets and
the shading editor, and copying effects between objects."""

ACTIONS = {
    500276: ("EffectsLibrary", "Effects &Library...", "Gives the selection a ready-made effect"),
    500277: ("ShadingEditor", "Shading &Editor...", "Edits the shading effect of the selection"),
    500368: ("SaveFxPreset", "&Save FX Preset...",
             "Saves the effects of the selection as a preset of your own for the effects library"),
    500331: ("CopyEffects", "&Copy Effects", "Copies the selected object's effects to the effects buffer"),
    500332: ("PasteEffects", "&Paste Effects", "Gives the selection the effects of the effects buffer"),
    500111: ("EffectColor", "Effect &Color...", "Sets the colour of the selected effect"),
    500112: ("EffectSecondColor", "Effect &Second Color...", "Sets the second colour of the selected effect"),
    500110: ("SoftShadowColor", "Soft Shado&w Color...", "Sets the colour of the selected soft shadow"),
}

# Effect kinds: 1 outline, 2 block shadow, 3 drop shadow, 4 multi-outline,
# 5 multi-inline, 6 soft shadow, 7 glow, 8 shading, 9 fire, 10 reflection.
MENU = (11650, "EffectsMenu", "E&ffects", [
    ("v", 11651, 100134, 1, 1, "OutlineEffect", "&Outline", "Draws an outline around the selection"),
    ("v", 11652, 100134, 1, 3, "DropShadowEffect", "&Drop Shadow", "Casts a shadow behind the selection"),
    ("v", 11653, 100134, 1, 2, "BlockShadowEffect", "&Block Shadow", "Extends the selection into a solid shadow"),
    ("v", 11654, 100134, 2, 4, "MultiOutlineEffect", "&Multi-Outline", "Draws several outlines around the selection"),
    ("v", 11655, 100134, 2, 5, "MultiInlineEffect", "Multi-&Inline", "Draws several lines inside the selection"),
    ("v", 11656, 100134, 3, 6, "SoftShadowEffect", "&Soft Shadow", "Casts a blurred shadow behind the selection"),
    ("v", 11657, 100134, 3, 7, "GlowEffect", "&Glow", "Surrounds the selection with a glow"),
    ("v", 11658, 100134, 3, 8, "ShadingEffect", "S&hading", "Shades the selection as if lit"),
    ("v", 11659, 100134, 3, 9, "FireEffect", "&Fire", "Sets the selection on fire"),
    ("v", 11660, 100134, 3, 10, "ReflectEffect", "&Reflect", "Adds a reflection below the selection"),
    ("m", (11673, "BuiltinEffectsMenu", "Read&y-Made Effects", [
        ("v", 11674, 100134, 1, 20, "OutlineAndDropShadow", "Outline and &Drop Shadow",
         "An outline and a grey drop shadow"),
        ("v", 11675, 100134, 1, 21, "BlockShadowAndOutline", "&Block Shadow and Outline",
         "A black block shadow behind an outline"),
        ("v", 11676, 100134, 1, 22, "BevelAndInline", "B&evel with Inline",
         "A rounded bevel with a line inside the edge"),
        ("v", 11677, 100134, 1, 23, "NeonGlow", "&Neon Glow", "A warm glow around a line inside the edge"),
        ("v", 11678, 100134, 1, 24, "MultiOutlineAndShadow", "&Multi-Outline and Shadow",
         "Four outlines over a soft shadow"),
        ("v", 11679, 100134, 1, 25, "GlossyDome", "&Glossy Dome", "A glossy rounded surface casting a far shadow"),
    ]), 3),
    ("a", 11670, 500276, 4), ("a", 11672, 500368, 4), ("a", 11671, 500277, 4),
    ("a", 11680, 500331, 5), ("a", 11681, 500332, 5),
    ("a", 11690, 500111, 6), ("a", 11691, 500112, 6), ("a", 11692, 500110, 6),
    ("t", 11693, 100421, 7), ("t", 11694, 100420, 7),
])
