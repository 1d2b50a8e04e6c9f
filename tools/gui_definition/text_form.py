"""The text form of the tool component stores: quoting, component blocks and
whole stores, as the program's definition reader takes them."""


def quoted(text):
    """The text form of a string: printable ASCII quoted, the rest as #nnn."""
    out, run = "", ""
    for ch in text:
        if 32 <= ord(ch) < 127:
            run += ch + ("'" if ch == "'" else "")
        else:
            if run:
                out += "'" + run + "'"
                run = ""
            out += "#%d" % ord(ch)
    return out + ("'" + run + "'" if run or not out else "")


def comma_text(items):
    """Items given separated by commas as the program's comma text, which also
    parts items at blanks: an item holding a blank or a double quote is
    written in double quotes, a double quote in it doubled."""
    out = []
    for item in items.split(","):
        needs_quotes = not item or any(ch <= " " or ch == '"' for ch in item)
        out.append('"' + item.replace('"', '""') + '"' if needs_quotes else item)
    return ",".join(out)


def block(name, cls, props, indent="  "):
    lines = ["%sobject %s: %s" % (indent, name, cls)]
    lines += ["%s  %s = %s" % (indent, key, value) for key, value in props]
    lines.append("%send" % indent)
    return lines


def store(name, content, components):
    lines = ["object %s: TToolComponentStore" % name, "  ContentName = %s" % quoted(content)]
    for component in components:
        lines += component
    lines.append("end")
    return "\n".join(lines) + "\n"


def texts(prefix, name, caption, hint):
    return [(prefix + ".Name", quoted(name)), (prefix + ".Caption", quoted(caption)), (prefix + ".Hint", quoted(hint))]


def icon(name, size):
    return [("ToolIcon.Size", size), ("ToolIcon.Pic", quoted(name))]
