#!/usr/bin/env python3
"""Writes the program's GUI definition into data/gui/ (see data/README).

    python3 tools/gen_gui_definition.py data/gui

The menus, the tool box, the tool bars, the context fly-out, the docked
panels, the properties and the shortcuts are tables in tools/gui_definition/
(one module per place a user finds them); this script gathers them and
writes the text form of the tool component stores, the shortcut list and the
INI that names them. Every action and property id there is one the program
registers: the definition checker test (tests/app/gui_definition_data_test.cpp)
reads the written files back and verifies that, and the reachability test
(tests/shell/reachability_test.cpp) checks that everything the program
registers is offered somewhere.
"""
import os
import sys

from gui_definition import (context_flyout, dockers, menu_arrange, menu_curve, menu_edit, menu_effects, menu_file,
                            menu_help, menu_output, menu_page, menu_text, menu_view, menu_window, properties,
                            shortcuts, text_properties, tool_bars, tool_box)
from gui_definition.entries import caption_slot
from gui_definition.text_form import block, comma_text, icon, quoted, store, texts

MAIN_MENU_ROOT = 10040
MENU_MODULES = [menu_file, menu_edit, menu_view, menu_arrange, menu_page, menu_curve, menu_text, menu_output,
                menu_effects, menu_window, menu_help]


def gather_actions():
    """Every module's action texts; an id given twice is an error."""
    actions = {}
    for module in MENU_MODULES + [context_flyout]:
        for action_id, action_texts in module.ACTIONS.items():
            if action_id in actions:
                sys.exit("action %d has texts in two modules" % action_id)
            actions[action_id] = action_texts
    return actions


ACTIONS = gather_actions()
PROPERTIES = properties.PROPERTIES
HIDDEN_TOOLS_OWNER = menu_view.HIDDEN_TOOLS_OWNER


def action_icon(action_id, size):
    action_texts = ACTIONS[action_id]
    return icon(action_texts[3], size) if len(action_texts) > 3 else []


def settings_store():
    components = []
    for page_id, name, caption, hint, settings in properties.SETTING_PAGES:
        components.append(block("Set_" + name, "TPropItem", [
            ("PropData.PID", page_id), ("PropData.Attributes", properties.MASTER_ATTRIBUTE)] +
            texts("TextData", name, caption, hint)))
        for setting_id, name, caption, hint, kind, default in settings:
            low, high = properties.SETTING_RANGES.get(setting_id, (None, None))
            ranged = [("PropData.MinValue", low), ("PropData.MaxValue", high)] if low is not None else []
            editor, formatter = properties.SETTING_EDIT_KINDS.get(kind, (kind, kind))
            items = [("ItemText", quoted(comma_text(properties.SETTING_ITEMS[setting_id])))] \
                if setting_id in properties.SETTING_ITEMS else []
            components.append(block("Set_" + name, "TPropItem", [
                ("PropData.PID", setting_id), ("PropData.ParentID", page_id), ("PropData.PropType", "pt" + kind),
                ("PropData.DefType", properties.DEF_TYPES[kind]), ("PropData.DefStr", quoted(default))] + ranged +
                texts("TextData", name, caption, hint) + items +
                [("GenericEditor", "gpe" + editor), ("GenericFormatter", "gpf" + formatter)]))
    return store("GuiSettings", "User settings", components)


def properties_store():
    components = []
    for action_id, action_texts in sorted(ACTIONS.items()):
        name, caption, hint = action_texts[:3]
        components.append(block("Act_" + name, "TActionText", [("ActionID", action_id)] + texts("TextData", name, caption, hint)))
    for prop_id, (name, caption, hint) in sorted(PROPERTIES.items()):
        kind = "Integer" if prop_id in properties.INTEGER_PROPERTIES else "Boolean"
        if prop_id in properties.PICKED_PROPERTIES:
            kind = "DynList"
        prop_type = properties.MEASURED_PROPERTIES.get(prop_id, kind)
        if prop_id in properties.MEASURED_PROPERTIES:
            kind = "Size"
        hidden = [("PropData.Attributes", properties.HIDDEN_ATTRIBUTE)] if prop_id in properties.COMMAND_PROPERTIES else []
        low, high = properties.MEASURED_RANGES.get(prop_id, (None, None))
        ranged = [("PropData.MinValue", low), ("PropData.MaxValue", high)] if low is not None else []
        components.append(block("Prop_" + name, "TPropItem",
                                [("PropData.PID", prop_id), ("PropData.PropType", "pt" + prop_type)] + hidden + ranged +
                                texts("TextData", name, caption, hint) +
                                [("GenericEditor", "gpe" + kind),
                                 ("GenericFormatter", "gpf" + properties.SPIN_FORMATS.get(kind, kind))]))
    for prop_id, name, caption, hint, prop_type in text_properties.TEXT_COMMANDS:
        components.append(block("Prop_" + name, "TPropItem", [
            ("PropData.PID", prop_id), ("PropData.PropType", "pt" + prop_type),
            ("PropData.Attributes", text_properties.NO_INSPECTOR)] + texts("TextData", name, caption, hint)))
    for prop_id, name, caption, hint in properties.HIDDEN_MARKS:
        components.append(block("Prop_" + name, "TPropItem", [
            ("PropData.PID", prop_id), ("PropData.PropType", "ptBoolean"),
            ("PropData.Attributes", properties.HIDDEN_ATTRIBUTE)] + texts("TextData", name, caption, hint)))
    for pos, (prop_id, name, caption, hint, prop_type, kind, extra) in enumerate(properties.OBJECT_PROPERTIES, 1):
        items = [("PropData.PID", prop_id), ("PropData.PropType", "pt" + prop_type), ("PropData.PosNo", pos)]
        items += [("PropData." + key, value) for key, value in extra if key not in properties.ITEM_FIELDS]
        items += texts("TextData", name, caption, hint)
        items += [(key, quoted(comma_text(value) if key == "ItemText" else value)) for key, value in extra
                  if key in properties.ITEM_FIELDS]
        if kind:
            items += [("GenericEditor", "gpe" + kind),
                      ("GenericFormatter", "gpf" + properties.SPIN_FORMATS.get(kind, kind))]
        components.append(block("Prop_" + name, "TPropItem", items))
    return store("GuiTexts", "Action and property texts", components)


MENU_ICON_SIZE = 16


def menu_components(menu, parent, pos, group=None):
    tool_id, name, caption, entries = menu
    place = [("Tool_ID", tool_id), ("ParentTID", parent), ("PosNo", pos)]
    if group is not None:
        place.append(("GroupNo", group))
    out = [block(name, "TActionBtnData", place + [("ToolText.Name", quoted(name)), ("ToolText.Caption", quoted(caption)),
                                                  ("SlotType", "stMainMenu")])]
    for index, entry in enumerate(entries, 1):
        if entry[0] == "m":
            out += menu_components(entry[1], tool_id, index, *entry[2:])
            continue
        kind, entry_id, target, group = entry[:4]
        common = [("Tool_ID", entry_id), ("ParentTID", tool_id), ("PosNo", index), ("GroupNo", group)]
        if kind == "h":
            name, caption = entry[4:]
            out.append(block("Tool%d" % entry_id, "TToggleBtnData",
                             common + [("ToolText.Name", quoted(name)), ("ToolText.Caption", quoted(caption)),
                                       ("SlotType", "stMainMenu"), ("PropertyID", target),
                                       ("OwnerID", HIDDEN_TOOLS_OWNER), ("Reversed", "True")]))
            continue
        if kind == "v":
            value, name, caption = entry[4:7]
            hint = [("ToolText.Hint", quoted(entry[7]))] if len(entry) > 7 else []
            out.append(block("Tool%d" % entry_id, "TGroupBtnData",
                             common + [("ToolText.Name", quoted(name)), ("ToolText.Caption", quoted(caption))] +
                             hint + [("SlotType", "stMainMenu"), ("PropertyID", target), ("DefValue", value)]))
            continue
        if kind == "a":
            out.append(block("Tool%d" % entry_id, "TActionBtnData",
                             common + [("ToolText.Name", quoted(ACTIONS[target][0]))] +
                             action_icon(target, MENU_ICON_SIZE) + [("SlotType", "stMainMenu"),
                                                                    ("ActionID", target)]))
        else:
            out.append(block("Tool%d" % entry_id, "TToggleBtnData",
                             common + [("ToolText.Name", quoted(PROPERTIES[target][0])), ("SlotType", "stMainMenu"),
                                       ("PropertyID", target)]))
    return out


def main_menu_store():
    components = []
    for pos, module in enumerate(MENU_MODULES, 1):
        components += menu_components(module.MENU, MAIN_MENU_ROOT, pos)
    return store("MainMenu", "Main menu", components)


def tool_bar_store():
    size = tool_bars.ICON_SIZE
    components = [block("MainToolBar", "TGenericToolComponent", [
        ("Tool_ID", tool_bars.MAIN_TOOL_BAR), ("ParentTID", tool_bars.TOOL_BAR_ROOT),
        ("ToolText.Name", quoted("MainToolBar")), ("SlotType", "stToolBar"), ("FacType", "ftGeneric"),
        ("ContFacID", 5)])]
    for pos, (tool_id, action_id, picture, group) in enumerate(tool_bars.MAIN_TOOL_BAR_BUTTONS, 1):
        components.append(block("Tool%d" % tool_id, "TActionBtnData", [
            ("Tool_ID", tool_id), ("ParentTID", tool_bars.MAIN_TOOL_BAR), ("PosNo", pos), ("GroupNo", group),
            ("ToolText.Name", quoted(ACTIONS[action_id][0]))] + icon(picture, size) + [
            ("SlotType", "stToolBar"), ("BtnStyle", "hbsCentrIconOnly"), ("IconSize", size),
            ("ActionID", action_id)]))
    components += picker_tools(tool_bars.MAIN_TOOL_BAR, tool_bars.MAIN_TOOL_BAR_PICKERS,
                               len(tool_bars.MAIN_TOOL_BAR_BUTTONS))
    components += property_bar()
    return store("ToolBars", "Tool bars", components)


def property_bar():
    components = [block("PropertyBar", "TGenericToolComponent", [
        ("Tool_ID", tool_bars.PROPERTY_BAR), ("ParentTID", tool_bars.TOOL_BAR_ROOT),
        ("ToolText.Name", quoted("PropertyBar")), ("SlotType", "stToolBar"), ("FacType", "ftGeneric"),
        ("ContFacID", 5)])]
    for pos, (tool_id, prop_id, group) in enumerate(tool_bars.PROPERTY_BAR_FIELDS, 1):
        components.append(block("Tool%d" % tool_id, "TEditCtrlData", [
            ("Tool_ID", tool_id), ("ParentTID", tool_bars.PROPERTY_BAR), ("PosNo", pos), ("GroupNo", group),
            ("ToolText.Name", quoted(PROPERTIES[prop_id][0])), ("SlotType", "stToolBar"),
            ("PropertyID", prop_id), ("EditStyle", "ecsLeftText"), ("DefWidth", tool_bars.PROPERTY_FIELD_WIDTH)]))
    size = tool_bars.ICON_SIZE
    for pos, (tool_id, prop_id, group, picture) in enumerate(tool_bars.PROPERTY_BAR_TOGGLES,
                                                            len(tool_bars.PROPERTY_BAR_FIELDS) + 1):
        components.append(block("Tool%d" % tool_id, "TToggleBtnData", [
            ("Tool_ID", tool_id), ("ParentTID", tool_bars.PROPERTY_BAR), ("PosNo", pos), ("GroupNo", group),
            ("ToolText.Name", quoted(PROPERTIES[prop_id][0])), ("ToolText.Caption", quoted(PROPERTIES[prop_id][1]))] +
            icon(picture, size) + [("SlotType", "stToolBar"), ("BtnStyle", "hbsCentrIconOnly"), ("IconSize", size),
                                   ("PropertyID", prop_id)]))
    pos = len(tool_bars.PROPERTY_BAR_FIELDS) + len(tool_bars.PROPERTY_BAR_TOGGLES)
    components += text_bar_tools(pos)
    pos += len(tool_bars.TEXT_BAR_FIELDS) + len(tool_bars.TEXT_BAR_BUTTONS)
    components += picker_tools(tool_bars.PROPERTY_BAR, tool_bars.PROPERTY_BAR_PICKERS, pos)
    tool_id, pos, group, kind = tool_bars.ANCHOR_PICKER
    components.append(block("AnchorPicker", "TGenericToolComponent", [
        ("Tool_ID", tool_id), ("ParentTID", tool_bars.PROPERTY_BAR), ("PosNo", pos), ("GroupNo", group),
        ("ToolText.Name", quoted("AnchorPicker")), ("SlotType", "stToolBar"), ("FacType", "ftCompound"),
        ("ContFacID", kind)]))
    return components


def text_bar_tools(pos):
    """The property bar's text fields and style buttons, placed after Pos."""
    components = []
    for tool_id, prop_id, group, width in tool_bars.TEXT_BAR_FIELDS:
        pos += 1
        components.append(block("Tool%d" % tool_id, "TEditCtrlData", [
            ("Tool_ID", tool_id), ("ParentTID", tool_bars.PROPERTY_BAR), ("PosNo", pos), ("GroupNo", group),
            ("ToolText.Name", quoted(properties.PROPERTY_NAMES[prop_id])), ("SlotType", "stToolBar"),
            ("PropertyID", prop_id), ("EditStyle", "ecsEditOnly"), ("DefWidth", width)]))
    for tool_id, prop_id, group, value, caption, name in tool_bars.TEXT_BAR_BUTTONS:
        pos += 1
        common = [("Tool_ID", tool_id), ("ParentTID", tool_bars.PROPERTY_BAR), ("PosNo", pos), ("GroupNo", group),
                  ("ToolText.Name", quoted(name.replace(" ", ""))), ("ToolText.Caption", quoted(caption)),
                  ("ToolText.Hint", quoted(name)), ("SlotType", "stToolBar"), ("BtnStyle", "hbsCntrTextOnly"),
                  ("PropertyID", prop_id)]
        if value is None:
            components.append(block("Tool%d" % tool_id, "TToggleBtnData", common))
        else:
            components.append(block("Tool%d" % tool_id, "TGroupBtnData", common + [("DefValue", value)]))
    return components


def picker_tools(parent, pickers, pos):
    """Drop-down lists of a library's items on the tool bar Parent, placed
    after Pos."""
    components = []
    for tool_id, prop_id, group, width, style in pickers:
        pos += 1
        name, caption, hint = PROPERTIES[prop_id]
        components.append(block("Tool%d" % tool_id, "TEditCtrlData", [
            ("Tool_ID", tool_id), ("ParentTID", parent), ("PosNo", pos), ("GroupNo", group),
            ("ToolText.Name", quoted(name)), ("ToolText.Caption", quoted(caption)), ("ToolText.Hint", quoted(hint)),
            ("SlotType", "stToolBar"), ("PropertyID", prop_id), ("EditStyle", style), ("DefWidth", width)]))
    return components


def flyout_panel(name, tool_id, parent, level, vertical, rows, style="hbsCentrIconOnly",
                 size=tool_box.ICON_SIZE):
    return block(name, "TFlyoutPanelData", [
        ("Tool_ID", tool_id), ("ParentTID", parent), ("FlyoutLevel", level), ("RowCount", rows),
        ("Vertical", "True" if vertical else "False"), ("BtnStyle", style), ("IconSize", size)])


def tool_button(tool_id, parent, pos, group, prop_id, value, name, caption, hint, picture):
    size = tool_box.ICON_SIZE
    return block("Tool%d" % tool_id, "TGroupBtnData", [
        ("Tool_ID", tool_id), ("ParentTID", parent), ("PosNo", pos), ("GroupNo", group),
        ("ToolText.Name", quoted(name)), ("ToolText.Caption", quoted(caption)),
        ("ToolText.Hint", quoted(hint))] + icon(picture, size) + [
        ("SlotType", "stFlyout"), ("BtnStyle", "hbsCentrIconOnly"), ("IconSize", size),
        ("PropertyID", prop_id), ("DefValue", value)])


def drop_down_button(tool_id, pos, group, name, caption, picture, panel_id, default_click=True):
    """A button whose panel pops up beside it. With Default_click a click
    runs the panel's tool in use and holding the button opens the panel;
    without, a click opens it (a panel of one compound control has no tool
    to run)."""
    size = tool_box.ICON_SIZE
    return block(name, "TDropDownBtnData", [
        ("Tool_ID", tool_id), ("ParentTID", tool_box.FLYOUT_ROOT), ("PosNo", pos), ("GroupNo", group),
        ("ToolText.Name", quoted(name)), ("ToolText.Caption", quoted(caption))] + icon(picture, size) + [
        ("SlotType", "stFlyout"), ("BtnStyle", "hbsCentrIconOnly"), ("IconSize", size),
        ("ChildID", panel_id), ("LevelNo", 1), ("DefClick", "True" if default_click else "False")])


def tool_box_store():
    root = tool_box.FLYOUT_ROOT
    # The docked panel: no parent tool, laid out once in the tool box holder.
    components = [flyout_panel("ToolBox", root, 0, 0, True, 1)]
    for pos, entry in enumerate(tool_box.TOOL_BOX, 1):
        if entry[0] == "t":
            _, tool_id, value, name, caption, hint, picture, group = entry
            components.append(tool_button(tool_id, root, pos, group, tool_box.CURRENT_TOOL, value, name, caption,
                                          hint, picture))
            continue
        if entry[0] == "p":
            _, tool_id, name, caption, panel_id, group, picture, (panel_tool, panel_name, kind) = entry
            components.append(drop_down_button(tool_id, pos, group, name, caption, picture, panel_id, False))
            components.append(flyout_panel(name + "Panel", panel_id, tool_id, 1, False, 0))
            components.append(block(panel_name, "TGenericToolComponent", [
                ("Tool_ID", panel_tool), ("ParentTID", panel_id), ("PosNo", 1), ("GroupNo", 1),
                ("ToolText.Name", quoted(panel_name)), ("ToolText.Caption", quoted(caption))] +
                icon(picture, tool_box.ICON_SIZE) +
                [("SlotType", "stFlyout"), ("FacType", "ftCompound"), ("ContFacID", kind)]))
            continue
        _, tool_id, name, caption, panel_id, group, tools = entry[:7]
        prop_id = entry[7] if len(entry) > 7 else tool_box.CURRENT_TOOL
        components.append(drop_down_button(tool_id, pos, group, name, caption, tools[0][5], panel_id))
        components.append(flyout_panel(name + "Panel", panel_id, tool_id, 1, False, 0))
        for index, (item_id, value, item_name, item_caption, hint, picture) in enumerate(tools, 1):
            components.append(tool_button(item_id, panel_id, index, 1, prop_id, value, item_name, item_caption, hint,
                                          picture))
    return store("ToolBox", "Tool box", components)


def context_flyout_store():
    size = context_flyout.ICON_SIZE
    components = [flyout_panel("ContextFlyout", context_flyout.CONTEXT_PANEL, tool_box.FLYOUT_ROOT, 1, True, 1,
                               "hbsLeftTextAndIcon", size)]
    for pos, (tool_id, action_id, group) in enumerate(context_flyout.ENTRIES, 1):
        components.append(block("Tool%d" % tool_id, "TActionBtnData", [
            ("Tool_ID", tool_id), ("ParentTID", context_flyout.CONTEXT_PANEL), ("PosNo", pos), ("GroupNo", group),
            ("ToolText.Name", quoted(ACTIONS[action_id][0]))] + action_icon(action_id, size) + [
            ("SlotType", "stFlyout"), ("BtnStyle", "hbsLeftTextAndIcon"), ("IconSize", size),
            ("ActionID", action_id)]))
    return store("ContextFlyout", "Context fly-out", components + text_context_flyout())


def text_context_flyout():
    """The fly-out a right click on a text in edit pops up."""
    panel = context_flyout.TEXT_PANEL
    components = [flyout_panel("TextContextPanel", panel, tool_box.FLYOUT_ROOT, 1, True, 0)]
    entry = [("ParentTID", panel), ("SlotType", "stFlyout"), ("BtnStyle", "hbsLeftTextOnly")]
    pos = 0
    for index in range(context_flyout.SUGGESTION_COUNT):
        pos += 1
        tool_id = context_flyout.SUGGESTION_TOOL_FIRST + index
        components.append(block("Tool%d" % tool_id, "TGroupBtnData", [
            ("Tool_ID", tool_id), ("PosNo", pos), ("GroupNo", 1), ("ToolText.Name", quoted("Suggestion%d" % index)),
            ("ToolText.Caption", quoted(caption_slot(context_flyout.SUGGESTION_CAPTION_FIRST + index)))] + entry + [
            ("PropertyID", text_properties.SPELLING_SUGGESTION), ("DefValue", index)]))
    for index, action_id in enumerate(context_flyout.TEXT_ACTIONS):
        pos += 1
        tool_id = context_flyout.TEXT_ACTION_TOOL_FIRST + index
        components.append(block("Tool%d" % tool_id, "TActionBtnData", [
            ("Tool_ID", tool_id), ("PosNo", pos), ("GroupNo", 2),
            ("ToolText.Name", quoted(ACTIONS[action_id][0]))] + entry + [("ActionID", action_id)]))
    for tool_id, prop_id, value, name, caption, group in context_flyout.TEXT_COMMANDS:
        pos += 1
        components.append(block("Tool%d" % tool_id, "TGroupBtnData", [
            ("Tool_ID", tool_id), ("PosNo", pos), ("GroupNo", group),
            ("ToolText.Name", quoted(name)), ("ToolText.Caption", quoted(caption))] + entry + [
            ("PropertyID", prop_id), ("DefValue", value)]))
    return components


def docker_store():
    components = []
    for pos, (tool_id, name, caption, kind) in enumerate(dockers.DOCKERS, 1):
        components.append(block(name, "TGenericToolComponent", [
            ("Tool_ID", tool_id), ("PosNo", pos), ("ToolText.Name", quoted(name)),
            ("ToolText.Caption", quoted(caption)), ("SlotType", "stDocker"),
            ("FacType", "ftHidden" if tool_id == menu_view.DOCKED_PAGES_TOOL else "ftCompound"),
            ("ContFacID", kind)]))
    for pos, (tool_id, name, caption, kind, panes) in enumerate(dockers.DOCKED_PAGES, 1):
        components.append(block(name, "TGenericToolComponent", [
            ("Tool_ID", tool_id), ("ParentTID", dockers.DOCKERS[0][0]), ("PosNo", pos), ("ToolText.Name", quoted(name)),
            ("ToolText.Caption", quoted(caption)), ("SlotType", "stCustom"), ("FacType", "ftCompound"),
            ("ContFacID", kind)]))
        for pane_pos, (pane_id, pane_name, pane_caption, fac_type) in enumerate(panes, 1):
            components.append(block(pane_name, "TGenericToolComponent", [
                ("Tool_ID", pane_id), ("ParentTID", tool_id), ("PosNo", pane_pos),
                ("ToolText.Name", quoted(pane_name)), ("ToolText.Caption", quoted(pane_caption)),
                ("SlotType", "stCustom"), ("FacType", fac_type)]))
    return store("Dockers", "Docked panels", components)


def shortcut_list():
    lines = ["Keyboard shortcuts of the tools: $SSSS=ToolID, SSSS the key code in hex",
             "(virtual key + 2000 Shift, 4000 Ctrl, 8000 Alt); other lines are skipped."]
    lines += ["$%04X=%d" % (key, tool) for key, tool in shortcuts.SHORTCUTS]
    return "\n".join(lines) + "\n"


INI = """; The GUI definition of the program: every file is named relative to this
; folder. Written by tools/gen_gui_definition.py.
[GUI_ID]
ProductName=Zantrel

[GUI_ShortCuts]
Count=1
G01=ShortCuts.txt

[GUI_Properties]
Count=1
G01=GuiTexts.txt

[GUI_SettingProps]
Count=1
G01=GuiSettings.txt

[GUI_Tools]
Count=5
G01=MainMenu.txt
G02=ToolBars.txt
G03=ToolBox.txt
G04=ContextFlyout.txt
G05=Dockers.txt
"""


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "data/gui"
    os.makedirs(folder, exist_ok=True)
    files = {"Zn3_Skin.ini": INI, "ShortCuts.txt": shortcut_list(), "GuiTexts.txt": properties_store(),
             "GuiSettings.txt": settings_store(), "MainMenu.txt": main_menu_store(),
             "ToolBars.txt": tool_bar_store(), "ToolBox.txt": tool_box_store(),
             "ContextFlyout.txt": context_flyout_store(), "Dockers.txt": docker_store()}
    for name, text in files.items():
        with open(os.path.join(folder, name), "w", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
