"""The properties an effect group publishes of its effects: the rows the
property inspector shows for the outline, the shadows, the multiple
outlines, the raster effects and the shading, in the format of
OBJECT_PROPERTIES: (id, name, caption, hint, property type, editor and
formatter kind (None: named in the extra fields), extra property data).
Several effects share an id where the value means the same; distances
relative to the object's size are parts of it, lengths the user's unit."""
from .value_fields import percent, with_unit

COLOR_FIELDS = [("FormatID", 100), ("EditorID", 800)]  # the colour swatch
HIDDEN = 16  # published for the effect's own panels, not listed
NO_EDITOR = 4  # shown, not edited
JOINS = "Miter,Rounded Tip,Clipped Miter,Round,Bevel"
CONTOUR_MODES = "Bands,Outlines,Colour Run"
PROFILES = "Round,Linear,Sigmoid,User"
# By the stored code: the pixels of the raster effects' picture.
RESOLUTIONS = "400 px,250 px,500 px,1000 px,400 px"


def _part(low, high, step, precision=3):
    return [("MinValue", low), ("MaxValue", high), ("Increment", step), ("Precision", precision)]


EFFECT_PROPERTIES = [
    # Outline, shadows and multiple outlines.
    (20020, "EffectColor", "Effect Colour", "The colour of the effect", "Integer", None, COLOR_FIELDS),
    (20021, "EffectSecondColor", "Second Colour", "The colour the contours run to", "Integer", None,
     COLOR_FIELDS),
    (20015, "EffectDistance", "Distance", "The distance of the effect's edge, as a part of the object's size",
     "Float", "FloatSpin", percent(-10, 10, 0.01, 1)),
    (20016, "EffectDistanceLength", "Distance", "The distance of the effect's edge", "Size", "Size",
     [("MinValue", -100000), ("MaxValue", 100000)]),
    (20017, "EffectInset", "Inset", "The gap between the object and the effect, as a part of the object's size",
     "Float", "FloatSpin", percent(0, 10, 0.01, 1)),
    (20018, "EffectInsetLength", "Inset", "The gap between the object and the effect", "Size", "Size",
     [("MinValue", 0), ("MaxValue", 100000)]),
    (20019, "EffectCorners", "Corners", "How the effect's edge turns at corners", "OrdList", "List",
     [("ItemText", JOINS)]),
    (100521, "EffectInward", "Inward", "Lays the outline inside the object", "Boolean", "Boolean", []),
    (20006, "EffectOffsetX", "Offset X", "The horizontal offset, as a part of the object's size", "Float",
     "FloatSpin", percent(-10, 10, 0.05, 1)),
    (20007, "EffectOffsetY", "Offset Y", "The vertical offset, as a part of the object's size", "Float",
     "FloatSpin", percent(-10, 10, 0.05, 1)),
    (20012, "EffectFarScale", "Depth Scale", "The size of the block's far end, 1 for none smaller", "Float",
     "FloatSpin", percent(0.05, 1, 0.05)),
    (20022, "EffectSteps", "Steps", "The number of contours", "Integer", "IntSpin",
     [("MinValue", 1), ("MaxValue", 100)]),
    (20023, "EffectContourMode", "Contours", "Bands, outlines or a run of colours", "OrdList", "List",
     [("ItemText", CONTOUR_MODES)]),
    # Soft shadow, glow, fire and reflection.
    (20004, "EffectResolution", "Resolution", "The size of the effect's picture along its longer side",
     "OrdList", "List", [("ItemText", RESOLUTIONS)]),
    (20008, "EffectGlowColor", "Shadow Colour", "The colour of the shadow or glow", "Integer", None,
     COLOR_FIELDS),
    (20005, "EffectSoftness", "Softness", "The blur of the shadow, the size of the glow", "Float", "FloatSpin",
     _part(0, 10, 0.1, 2)),
    (20011, "EffectStrength", "Strength", "The darkness of the shadow, the strength of the glow", "Float",
     "FloatSpin", _part(0, 10, 0.1, 2)),
    (20010, "EffectFalloff", "Falloff", "How fast the shadow or glow fades", "Float", "FloatSpin",
     _part(0.1, 10, 0.1, 2)),
    (20009, "EffectGlowSeed", "Glow Seed", "A number the glow keeps", "Integer", "Integer",
     [("Attributes", NO_EDITOR)]),
    (100442, "FireSparks", "Sparks", "The density of the sparks, in per cent", "Float", "FloatSpin",
     with_unit(0, 100, 1, 1, "%")),
    (100444, "FireSoftness", "Flame Softness", "The blur of the flames", "Float", "FloatSpin",
     _part(0, 10, 0.1, 2)),
    (100441, "FireSeed", "Random Seed", "Another number draws other flames", "Integer", "IntSpin",
     [("MinValue", 0), ("MaxValue", 1000000)]),
    (100445, "FireQuantity", "Flames", "The quantity of flames", "Float", "FloatSpin", _part(0, 10, 0.1, 2)),
    (100443, "FireHeight", "Flame Height", "The height of the flames, in per cent", "Float", "FloatSpin",
     with_unit(0, 1000, 5, 1, "%")),
    (100446, "FireColumns", "Column Width", "The width of the flame columns, in pixels", "Float", "FloatSpin",
     with_unit(1, 100, 1, 1, "px")),
    (100447, "ReflectionFadeStart", "Fade Start", "Where the reflection starts to fade", "Float", "FloatSpin",
     percent(0, 1, 0.05)),
    (100448, "ReflectionFadeCurve", "Fade Curve", "How the reflection fades", "Float", "FloatSpin",
     _part(0.05, 10, 0.1, 2)),
    (100449, "ReflectionFadeEnd", "Fade End", "Where the reflection has faded away", "Float", "FloatSpin",
     percent(0, 1, 0.05)),
    # Shading.
    (20031, "Light1Azimuth", "Light 1 Direction", "Where the first light comes from, round the object",
     "Angle", "Size", []),
    (20032, "Light1Elevation", "Light 1 Height", "How high the first light stands over the object", "Angle",
     "Size", []),
    (20034, "Light1Intensity", "Light 1 Intensity", "The strength of the first light", "Float", "FloatSpin",
     _part(0, 10, 0.1, 2)),
    (20036, "Light2Azimuth", "Light 2 Direction", "Where the second light comes from, round the object",
     "Angle", "Size", []),
    (20037, "Light2Elevation", "Light 2 Height", "How high the second light stands over the object", "Angle",
     "Size", []),
    (20039, "Light2Intensity", "Light 2 Intensity", "The strength of the second light", "Float", "FloatSpin",
     _part(0, 10, 0.1, 2)),
    (20033, "Light1Packed", "Light 1", "The first light's direction as stored", "Integer", "Integer",
     [("Attributes", HIDDEN)]),
    (20038, "Light2Packed", "Light 2", "The second light's direction as stored", "Integer", "Integer",
     [("Attributes", HIDDEN)]),
    (20025, "SurfaceBrightness", "Brightness", "The brightness of the surface", "Float", "FloatSpin",
     _part(0, 10, 0.05, 2)),
    (20026, "SurfaceDiffuse", "Diffuse", "The share of the light the surface scatters", "Float", "FloatSpin",
     percent(0, 1, 0.05)),
    (20027, "SurfaceHighlight", "Highlight", "The strength of the highlights", "Float", "FloatSpin",
     _part(0, 10, 0.1, 2)),
    (20028, "SurfaceGloss", "Gloss", "The sharpness of the highlights", "Float", "FloatSpin",
     percent(0, 1, 0.05)),
    (20003, "ShadingInvert", "Invert", "Turns the shading inside out", "Boolean", "Boolean", []),
    (20040, "BumpOn", "Bump Map", "Raises the surface by a texture", "Boolean", "Boolean", []),
    (20041, "BumpTexture", "Bump Texture", "The texture that raises the surface", "DynList", "DynList", []),
    (20042, "BumpTile", "Bump Tile Size", "The size of the texture as a part of the object's larger side",
     "Float", "FloatSpin", percent(0.01, 10, 0.05)),
    (20043, "BumpHeight", "Bump Height", "How high the texture raises the surface", "Float", "FloatSpin",
     _part(0, 10, 0.1, 2)),
    (20029, "BumpSmoothing", "Bump Smoothing", "How much the raised surface is smoothed", "Float", "FloatSpin",
     percent(0, 1, 0.05)),
    (100157, "ReflectionOn", "Reflection Map", "Mirrors a texture in the surface", "Boolean", "Boolean", []),
    (100152, "ReflectionTexture", "Reflection Texture", "The texture the surface mirrors", "DynList", "DynList",
     []),
    (100153, "Reflectivity", "Reflectivity", "How much the surface facing the viewer mirrors", "Float",
     "FloatSpin", percent(0, 1, 0.05)),
    (100154, "ReflectionAmount", "Reflection Amount", "The strength of the mirrored texture", "Float",
     "FloatSpin", _part(0, 10, 0.1, 2)),
    (100155, "EdgeProfile", "Edge Profile", "The shape of the surface's edge", "OrdList", "List",
     [("ItemText", PROFILES)]),
    (100146, "EdgeProfileA", "Edge Profile A", "The edge profile as stored", "Integer", "Integer",
     [("Attributes", HIDDEN)]),
    (100147, "EdgeProfileB", "Edge Profile B", "The edge profile as stored", "Integer", "Integer",
     [("Attributes", HIDDEN)]),
    (100156, "EdgeHeight", "Edge Height", "The height of the edge profile", "Float", "FloatSpin",
     _part(0, 10, 0.1, 2)),
]
