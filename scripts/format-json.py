#!/usr/bin/env python3
"""Lays out JSON templates one way: a value stays on one line when it fits in 100 columns
(with its key, indent and trailing comma), otherwise its members go one per line, indented by
two. Keys keep their order and values their meaning; only the white space changes.

  format-json.py FILE...          rewrites the files that differ
  format-json.py --check FILE...  names the files that differ, changes nothing

Exit status: 0 all formatted (or rewritten), 1 some differ (--check), 2 a file is not valid
JSON or has a key twice (it is left as it is).
"""
import json
import sys

WIDTH = 100


def reject_constant(name):
    raise ValueError(f"{name} is not JSON")


def unique_keys(pairs):
    seen = {}
    for key, value in pairs:
        if key in seen:
            raise ValueError(f'the key "{key}" appears twice in one object')
        seen[key] = value
    return seen


def inline(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def layout(value, indent, used, trail):
    """`used`: columns before the value on its line; `trail`: columns after it (a comma)."""
    text = inline(value)
    if not isinstance(value, (dict, list)) or not value or used + len(text) + trail <= WIDTH:
        return text
    inner = " " * (indent + 2)
    lines = []
    if isinstance(value, dict):
        items = list(value.items())
        for i, (key, member) in enumerate(items):
            head = inner + json.dumps(key, ensure_ascii=False) + ": "
            comma = 1 if i + 1 < len(items) else 0
            lines.append(head + layout(member, indent + 2, len(head), comma))
        return "{\n" + ",\n".join(lines) + "\n" + " " * indent + "}"
    for i, member in enumerate(value):
        comma = 1 if i + 1 < len(value) else 0
        lines.append(inner + layout(member, indent + 2, len(inner), comma))
    return "[\n" + ",\n".join(lines) + "\n" + " " * indent + "]"


def formatted(text):
    value = json.loads(text, object_pairs_hook=unique_keys, parse_constant=reject_constant)
    return layout(value, 0, 0, 0) + "\n"


def main(argv):
    check = bool(argv) and argv[0] == "--check"
    files = argv[1:] if check else argv
    status = 0
    for name in files:
        try:
            with open(name, encoding="utf-8") as f:
                text = f.read()
            out = formatted(text)
        except (OSError, UnicodeDecodeError, ValueError) as e:
            print(f"velmora: {name}: {e}", file=sys.stderr)
            status = 2
            continue
        if out == text:
            continue
        if check:
            print(name)
            status = max(status, 1)
        else:
            with open(name, "w", encoding="utf-8") as f:
                f.write(out)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
