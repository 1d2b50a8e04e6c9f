#pragma once
// The property ids through which panels, tool bars and commands read and
// change a text object: its characters' look, its paragraphs, its text
// parameters by text kind, its tab stops, and the ids that are commands
// rather than values.
#include <cstdint>

namespace zn {

// Character values, published in world units.
enum : int32_t {
  kPropTextFont = 10177,         // integer: font entry of the document's font list
  kPropTextSize = 10178,         // float: em height, millimetres on the page
  kPropTextWidth = 10179,        // float: width scale
  kPropTextSlant = 10180,        // float: radians
  kPropTextCase = 10181,         // integer: case mode
  kPropTextAlignment = 10182,    // integer: paragraph alignment
  kPropTextUnderline = 11003,    // integer: underline kind
  kPropTextSpacingAfter = 100302,  // float: extra spacing after the character, em
  kPropTextBaselineShift = 100303, // float: em, upwards
  kPropTextBold = 100395,
  kPropTextItalic = 100396,
  kPropTextBoldItalic = 100397,  // integer: bold + 2 x italic
  kPropTextSizeStep = 100400,    // integer +1 / -1: the next standard size
  kPropTextSizeStepKinds = 100401,
  kPropTextSuperscript = 100402,
  kPropTextSubscript = 100403,
  kPropTextBullet = 100329,      // boolean: the paragraph has a bullet
  kPropTextLeftIndent = 11000,   // float: the paragraph's left indent
  kPropTextSelectionCount = 100324,
};

// Text parameters.
enum : int32_t {
  kPropTextLineSpacing = 10183,
  kPropTextCharSpacing = 10184,
  kPropTextWordSpacing = 100399,
  kPropTextWordSpacingStep = 100470,  // integer: word spacing + value x 0.025
  kPropTextKerning = 100332,
  kPropTextVertical = 100333,
  kPropTextArcMode = 11002,
  kPropTextArcRadius = 10145,
  kPropTextArcStart = 10166,
  kPropTextPathStart = 100323,
  kPropTextPathDistance = 100322,
  kPropTextFrameWidth = 100311,
  kPropTextFrameHeight = 100312,
  kPropTextColumns = 100330,
  kPropTextColumnGap = 100331,
  kPropTextBulletIndent = 100318,
  kPropTextBreakMode = 100306,
  kPropTextBreakWords = 100309,
  kPropTextLetterShare = 100307,
  kPropTextStretch = 100308,
  kPropTextWrapAround = 100313,
  kPropTextFrameReserved = 100317,  // taken for box text; sets nothing
  kPropTextObjKind = 100176,  // integer: the object-kind code 600 .. 640
};

// Tab stops of box text: the active stop's number, kind, position and
// leader.
enum : int32_t {
  kPropTabNumber = 100298,
  kPropTabKind = 100299,
  kPropTabPosition = 100300,
  kPropTabLeader = 100301,
};

// Ids that are commands.
enum : int32_t {
  kPropTextSuggestion = 100334,  // integer 0..9: put that spelling suggestion in place
  kPropTextChangeCase = 100404,  // integer: 1 lower, 2 upper, 3 words, 4 toggle, 5 sentences
  kPropTextBullets = 100467,     // integer: 0 none, 1 bullet, 2 symbol bullet, 3 numbers
  kPropTextTabCommand = 100468,  // integer: 0 clear, 1 even, 2 every ...
  kPropTextIndentStep = 100469,  // integer: sign gives the direction
  kPropTextCharMapFont = 100393,
  kPropTextSpellingMarks = 100398,
  kPropTextFillColour = 1255,    // integer: fill reference of the characters
  kPropTextOpacity = 1391,
  kPropTextLineStyle = 10212,
  kPropTextLineColour = 10213,
  kPropTextLineWidth = 10214,
  kPropTextLinePreset = 100456,
  kPropTextLineMode = 100335,
  kPropTextFillFlag5 = 100466,
  kPropTextPenFlag0 = 100336,
  kPropTextPenFlag1 = 100337,
};

// Switches the object publishes for the availability of commands: what it
// is and which text kind.
enum : int32_t {
  kPropIsTextObject = 100370,
  kPropIsArtisticText = 100371,  // 100371 + kind
};

// The dynamic captions that hold the spelling suggestions of the word at
// the caret ("0" .. "9").
inline constexpr int32_t kSuggestionCaptionFirst = 48;
inline constexpr int32_t kSuggestionCaptionCount = 10;
// The tool whose fly-out a right click on a text in edit pops up.
inline constexpr int32_t kTextContextFlyout = 505;

}  // namespace zn
