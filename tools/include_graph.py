#!/usr/bin/env python3
"""The include graph of Classes/ and engine/: which folders include each other both ways, and
which files include each other round a cycle.

    /usr/bin/python3 tools/include_graph.py [--folders] [--edges]

A module is what the build compiles against one include view: a folder under Classes/ (math,
stage, lobby, ...; host/jni counts as host) or under engine/, where scene, director and action
are one module (engine/scene+director+action) and backend/null belongs to backend; backend/sdl
(its own library) counts on its own. --folders counts every folder on its own instead.
Only quoted includes that name a file of the tree count. "Files" are the headers and sources as
they are; a "class" is a header and its source taken together (A.h with A.cpp), so a source
that includes a header which includes the source's own header back shows as a class cycle.
The exit status is 0 when there is neither a two-way folder pair nor a cycle of files.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def sources():
    for top in ("Classes", "engine"):
        for folder, _, names in os.walk(os.path.join(ROOT, top)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, ROOT)


def resolve(include, files):
    """The tree file an include names: engine/... from the root, the rest from Classes/."""
    for candidate in (include, "Classes/" + include):
        if candidate in files:
            return candidate
    return None


# Folders the build takes as one module (engine/CMakeLists.txt).
GROUPS = {
    "engine/scene": "engine/scene+director+action",
    "engine/director": "engine/scene+director+action",
    "engine/action": "engine/scene+director+action",
    "engine/backend/null": "engine/backend",
}


def folder(path):
    parts = path.split("/")
    if parts[0] == "engine" and parts[1] == "backend" and len(parts) > 3:
        return "engine/backend/" + parts[2]
    return parts[0] + "/" + parts[1]


def module(path):
    name = folder(path)
    if "--folders" in sys.argv:
        return name
    return GROUPS.get(name, name)


def strongly_connected(nodes, edges):
    """Tarjan's components of more than one node, each sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(root):
        work = [(root, iter(sorted(edges.get(root, ()))))]
        index[root] = low[root] = counter[0]
        counter[0] += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return sorted(found)


def main():
    files = set(sources())
    file_edges = {}
    for path in files:
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as text:
            targets = {resolve(i, files) for i in INCLUDE.findall(text.read())}
        file_edges[path] = {t for t in targets if t and t != path}

    module_edges = {}
    for path, targets in file_edges.items():
        for target in targets:
            if module(path) != module(target):
                module_edges.setdefault(module(path), {}).setdefault(module(target), []).append(
                    (path, target))

    pairs = []
    for a, targets in module_edges.items():
        for b in targets:
            if a < b and a in module_edges.get(b, {}):
                pairs.append((a, b))
    pairs.sort()

    def stem(path):
        return os.path.splitext(path)[0]

    class_edges = {}
    for path, targets in file_edges.items():
        for target in targets:
            if stem(path) != stem(target):
                class_edges.setdefault(stem(path), set()).add(stem(target))

    module_cycles = strongly_connected(module_edges.keys(), module_edges)
    file_cycles = strongly_connected(files, file_edges)
    class_cycles = strongly_connected({stem(f) for f in files}, class_edges)

    print("folders that include each other both ways: %d" % len(pairs))
    for a, b in pairs:
        one = module_edges[a][b][0]
        other = module_edges[b][a][0]
        print("  %s <-> %s   (e.g. %s -> %s; %s -> %s)" % (a, b, one[0], one[1], other[0], other[1]))
    print("cycles of folders: %d" % len(module_cycles))
    for cycle in module_cycles:
        print("  " + " ".join(cycle))
    print("cycles of files: %d" % len(file_cycles))
    for cycle in file_cycles:
        print("  " + " ".join(cycle))
    print("cycles of classes (a header with its source): %d" % len(class_cycles))
    for cycle in class_cycles:
        print("  " + " ".join(cycle))
    if "--edges" in sys.argv:
        print("folder edges:")
        for a in sorted(module_edges):
            print("  %s -> %s" % (a, ", ".join(sorted(module_edges[a]))))
    return 0 if not pairs and not file_cycles else 1


if __name__ == "__main__":
    sys.exit(main())
