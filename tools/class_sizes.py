#!/usr/bin/env python3
"""The size of every game class: lines of its header and sources together, and its data members.

    /usr/bin/python3 tools/class_sizes.py [--all] [--lines N] [--members M]

A class is the one a header under Classes/ is named after (Foo.h holding `class Foo` or
`struct Foo`, or a template such as `class BasicFoo` behind a `using Foo`); its sources are the .cpp files of the same folder named Foo.cpp or Foo<More>.cpp
that define a member of it (`Foo::`) and hold no class of their own (no FooMore.h). Data members are the non-static member variables declared
in its own body (nested types and their members do not count). Prints the classes over N lines
(800) or M data members (30), or every class with --all, largest first; the exit status is 0
either way: the figures are for reading, not a gate.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ACCESS = re.compile(r"^\s*(public|private|protected)\s*:")
SKIP = re.compile(r"^\s*(using|typedef|friend|static|enum|struct|class|template|union)\b")
MACRO = re.compile(r"^\s*[A-Z][A-Z0-9_]*\s*\([^;]*\)\s*$", re.M)


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    return re.sub(r'"(\\.|[^"\\])*"', '""', text)


def class_body(text, name):
    """The text between the braces of `class name ... {`, or None."""
    match = re.search(r"\b(class|struct)\s+(\w*" + re.escape(name) + r")\b[^;{]*\{", text)
    if match is None:
        return None
    depth, start = 1, match.end()
    for i in range(start, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return text[start:i]
    return None


def flatten(body):
    """The body at its own level: nested braces and template arguments emptied."""
    out, depth = [], 0
    for ch in body:
        if ch == "{":
            depth += 1
            if depth == 1:
                out.append("{}")
        elif ch == "}":
            depth -= 1
            if depth == 0:
                out.append(";")  # a nested type or an inline body ends a statement
        elif depth == 0:
            out.append(ch)
    text = "".join(out)
    while True:
        emptied = re.sub(r"<[^<>;{}()]*>", "", text)
        if emptied == text:
            return text
        text = emptied


def data_members(body):
    count = 0
    for statement in flatten(MACRO.sub("", body)).split(";"):
        statement = ACCESS.sub("", statement).strip()
        if not statement or SKIP.match(statement) or statement.startswith("{"):
            continue
        if "(" in statement.split("{")[0].split("=")[0]:
            continue  # a function (or operator) declaration
        count += statement.count(",") + 1 if "{" not in statement else 1
    return count


def classes():
    top = os.path.join(ROOT, "Classes")
    for folder, _, names in os.walk(top):
        for header in sorted(n for n in names if n.endswith(".h")):
            name = header[:-2]
            text = strip_comments(open(os.path.join(folder, header), encoding="utf-8").read())
            body = class_body(text, name)
            if body is None:
                continue
            files = [header] + sorted(
                n for n in names
                if n.endswith(".cpp") and re.fullmatch(re.escape(name) + r"[A-Z]?\w*\.cpp", n)
                and (n == name + ".cpp" or (n[:-4] + ".h" not in names and (name + "::") in open(
                    os.path.join(folder, n), encoding="utf-8").read())))
            lines = sum(
                sum(1 for _ in open(os.path.join(folder, f), encoding="utf-8")) for f in files)
            yield os.path.relpath(os.path.join(folder, name), ROOT), lines, data_members(body), files


def main(argv):
    show_all = "--all" in argv
    max_lines = int(argv[argv.index("--lines") + 1]) if "--lines" in argv else 800
    max_members = int(argv[argv.index("--members") + 1]) if "--members" in argv else 30
    rows = sorted(classes(), key=lambda row: (-row[1], row[0]))
    print("%-44s %6s %8s  %s" % ("class", "lines", "members", "files"))
    for path, lines, members, files in rows:
        if show_all or lines > max_lines or members > max_members:
            print("%-44s %6d %8d  %s" % (path, lines, members, " ".join(files)))
    over = [r for r in rows if r[1] > max_lines or r[2] > max_members]
    print("%d classes; %d over %d lines or %d data members" %
          (len(rows), len(over), max_lines, max_members))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
