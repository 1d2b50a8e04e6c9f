"""The keyboard shortcuts: (key code, tool id). Key code: virtual key plus
0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt."""

SHIFT, CTRL, ALT = 0x2000, 0x4000, 0x8000
VK_DELETE, VK_PRIOR, VK_NEXT = 0x2E, 0x21, 0x22
VK_F2, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F10 = 0x71, 0x73, 0x74, 0x75, 0x76, 0x77, 0x79
VK_ADD, VK_SUBTRACT, VK_OEM_PLUS, VK_OEM_MINUS = 0x6B, 0x6D, 0xBB, 0xBD

SHORTCUTS = [
    # File
    (CTRL + ord("N"), 11001), (CTRL + ord("O"), 11002), (CTRL + ord("W"), 11010), (CTRL + ord("S"), 11020),
    (CTRL + SHIFT + ord("S"), 11021), (CTRL + ord("I"), 11030), (CTRL + ord("P"), 11041), (ALT + VK_F4, 11090),
    # Edit
    (CTRL + ord("Z"), 11101), (CTRL + ord("Y"), 11102), (CTRL + SHIFT + ord("Z"), 11102),
    (CTRL + ord("X"), 11110), (CTRL + ord("C"), 11111), (CTRL + ord("V"), 11112), (VK_DELETE, 11113),
    (CTRL + ord("A"), 11120), (CTRL + ord("D"), 11130), (CTRL + ord("F"), 11140), (CTRL + ord("H"), 11141),
    # View
    (CTRL + VK_ADD, 11201), (CTRL + VK_OEM_PLUS, 11201), (CTRL + VK_SUBTRACT, 11202), (CTRL + VK_OEM_MINUS, 11202),
    (SHIFT + VK_F4, 11203), (VK_F4, 11204), (SHIFT + VK_F2, 11205),
    # Arrange
    (SHIFT + VK_PRIOR, 11321), (SHIFT + VK_NEXT, 11322), (CTRL + VK_PRIOR, 11323), (CTRL + VK_NEXT, 11324),
    (CTRL + ord("G"), 11330), (CTRL + ord("U"), 11331), (CTRL + ord("L"), 11340), (CTRL + ord("K"), 11341),
    (CTRL + ord("Q"), 11342),
    # Tools of the tool box
    (VK_F10, 13002), (VK_F5, 13811), (VK_F6, 13111), (VK_F7, 13112), (VK_F8, 13211),
]
