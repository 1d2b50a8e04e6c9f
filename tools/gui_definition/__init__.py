"""The tables of the program's GUI definition, one module per place where a
user finds the tools (a menu, the tool box, the tool bars, the context
fly-out, the docked panels), and the writer of its text form. Each menu
module names the texts of the actions it introduces in ACTIONS and its
entries in MENU; gen_gui_definition.py gathers them (an action's texts are
given once, wherever it appears first)."""
