"""Entries of menus and fly-out panels.

An entry is a tuple:
  ("a", tool id, action id, group)                 runs an action
  ("t", tool id, property id, group)               toggles a Boolean property
  ("v", tool id, property id, group, value, name, caption[, hint])
                                                   sets the property to the value
  ("h", tool id, hidden tool id, group, name, caption)
                                                   shows a hidden tool while checked
  ("m", menu[, group])                             a sub-menu, menu = (tool id, name, caption, entries)
Entries come in menu order; groups are divided by lines.

Action texts are (name, caption, hint) or (name, caption, hint, icon);
captions carry the menu accelerator."""

# The program's numbered properties that menus and tool buttons set.
CURRENT_TOOL = 1285       # the edit mode or creation template in use
CURVE_TOOL = 1284         # the curve tool the node-edited curve takes
HELP_COMMAND = 100506     # help topics, web pages and palette commands
RECENT_CAPTION_FIRST = 0x40   # dynamic caption slots of the recent files
WINDOW_CAPTION_FIRST = 0x10   # ... and of the open windows


def caption_slot(slot):
    """The caption of a tool that shows the text of dynamic caption Slot."""
    return "<$%02X>" % slot
