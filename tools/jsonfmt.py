"""Compact, readable JSON layout for the game's content files.

A value that fits the line stays on one line. An object that does not fit keeps its short members
together on as few lines as they fill and gives each long member lines of its own; an array that
does not fit puts one element on a line. Content is edited by hand, so this is the layout a person
would type: an object of a line where it fits.
"""
import json

WIDTH = 118


def _flat(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def _tidy(v):
    """Floats to six decimals (0.7450000000000001 is 0.745 to a person); whole floats stay as typed."""
    if isinstance(v, float):
        return round(v, 6)
    if isinstance(v, list):
        return [_tidy(x) for x in v]
    if isinstance(v, dict):
        return {k: _tidy(x) for k, x in v.items()}
    return v


def dumps(v, indent=0):
    if indent == 0:
        v = _tidy(v)
    flat = _flat(v)
    if len(flat) + indent <= WIDTH or not isinstance(v, (dict, list)) or not v:
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(inner + dumps(x, indent + 2) for x in v) + "\n" + pad + "]"
    lines, cur = [], ""
    for k, x in v.items():
        member = json.dumps(k) + ": " + _flat(x)
        if len(inner) + len(member) + 1 > WIDTH:  # a long member: lines of its own
            if cur:
                lines.append(cur)
                cur = ""
            lines.append(json.dumps(k) + ": " + dumps(x, indent + 2))
        elif not cur:
            cur = member
        elif len(inner) + len(cur) + 2 + len(member) + 1 <= WIDTH:
            cur += ", " + member
        else:
            lines.append(cur)
            cur = member
    if cur:
        lines.append(cur)
    return "{\n" + ",\n".join(inner + line for line in lines) + "\n" + pad + "}"


def write(path, v):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(v) + "\n")
