#!/usr/bin/env python3
"""Checks that the source tree's includes go one way down.

    app/        the composition root: the object that builds and wires the rest, and main
    gui/        the window, the controllers of its areas, dialogs, widgets, models, player,
                theme, desktop
    core/       the application without widgets: settings, compilations, drives, tools, jobs
    utilities/  drutil and hdiutil, no Qt; core and gui may include their shared headers

A file may include its own layer and the layers below it, never one above. In core and gui the
folders include each other without circles, no view (the main window, a dialog, a widget, a
model, the player) includes a controller or reaches for a global one, core includes no widget,
GUI or multimedia header of Qt, and the
utilities include no Qt at all.

    scripts/check-layers.py [source-root]    prints every fault; exit 1 when there is one
    scripts/check-layers.py --self-test      shows that each kind of fault is caught
"""

import os
import re
import sys
import tempfile

LAYERS = {"utilities": 0, "core": 1, "gui": 2, "app": 3}
SOURCE_ENDINGS = (".h", ".cpp", ".c")
QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
ANGLED = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.M)
UI_HEADER = re.compile(r"<header>([^<]+)</header>")
# The folders of the GUI that show things and say what the user asked for, below its controllers.
VIEWS = ("gui/mainwindow", "gui/dialogs", "gui/widgets", "gui/models", "gui/player")
# A controller or the application found through a global: Application::instance(),
# SomeController::instance(), qApp's parent...
GLOBAL_CONTROLLER = re.compile(r"\b(Application|\w+Controller|\w+Presenter)::instance\(")
# Qt's modules a layer may not use: core has Qt Core (and Concurrent) only.
QT_ABOVE_CORE = ("QtGui", "QtWidgets", "QtMultimedia", "QtMultimediaWidgets", "QtSvg", "QtDBus")
QT_INCLUDE_DIRS = ["/usr/include/x86_64-linux-gnu/qt6", "/usr/include/qt6"]


def qt_module_of(header):
    """The Qt module a <QClass> or <QtModule/QClass> include belongs to, or None."""
    if "/" in header:
        module = header.split("/", 1)[0]
        return module if module.startswith("Qt") else None
    if not header.startswith("Q"):
        return None
    for root in QT_INCLUDE_DIRS:
        if not os.path.isdir(root):
            continue
        for module in sorted(os.listdir(root)):
            if os.path.isfile(os.path.join(root, module, header)):
                return module
    return None


def layer_of(path):
    return path.split("/", 1)[0]


def folder_of(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def ui_files(root):
    found = {}
    for top in LAYERS:
        for dirpath, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if name.endswith(".ui"):
                    rel = os.path.relpath(os.path.join(dirpath, name), root)
                    found["ui_" + name[:-3] + ".h"] = rel
    return found


def resolve(root, source, target, uis):
    """The include's file relative to the root, or None when it is not ours."""
    if layer_of(target) in LAYERS and os.path.exists(os.path.join(root, target)):
        return target
    if target in uis:
        return uis[target]
    here = os.path.dirname(source)
    if os.path.exists(os.path.join(root, here, target)):
        return os.path.normpath(os.path.join(here, target))
    if layer_of(source) == "utilities" and os.path.exists(os.path.join(root, "utilities", target)):
        return "utilities/" + target
    return None


def check(root):
    faults = []
    uis = ui_files(root)
    edges = {}
    for top in LAYERS:
        for dirpath, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if not name.endswith(SOURCE_ENDINGS + (".ui",)):
                    continue
                source = os.path.relpath(os.path.join(dirpath, name), root)
                text = open(os.path.join(root, source), encoding="utf-8", errors="replace").read()
                layer = layer_of(source)
                targets = UI_HEADER.findall(text) if name.endswith(".ui") else QUOTED.findall(text)
                for target in targets:
                    if target.endswith(".moc") or target.startswith("moc_"):
                        continue
                    found = resolve(root, source, target, uis)
                    if found is None:
                        faults.append(f'{source}: includes "{target}", which is no file of the tree')
                        continue
                    if LAYERS[layer_of(found)] > LAYERS[layer]:
                        faults.append(f'{source}: includes "{target}" of {layer_of(found)}/, a layer above {layer}/')
                    # The utilities are one library whose parts use each other (a drive's back-end
                    # writes sessions, a session is verified on a drive); the application's folders
                    # must not.
                    if folder_of(found) != folder_of(source) and layer != "utilities":
                        edges.setdefault(folder_of(source), {}).setdefault(folder_of(found), source)
                    # The views take what they show and answer by signals; the controllers
                    # above them connect to those.
                    if folder_of(source) in VIEWS and folder_of(found) == "gui/controller":
                        faults.append(f'{source}: a view includes the controller "{target}"')
                if name.endswith(".ui"):
                    continue
                if GLOBAL_CONTROLLER.search(text) and folder_of(source) in VIEWS:
                    faults.append(f"{source}: a view reaches for a global controller")
                if layer in ("core", "utilities"):
                    for header in ANGLED.findall(text):
                        module = qt_module_of(header)
                        if module is None:
                            continue
                        if layer == "utilities" or module in QT_ABOVE_CORE:
                            faults.append(f"{source}: includes <{header}> of {module}, which {layer}/ may not use")
    faults.extend(circles(edges))
    return faults


def circles(edges):
    """One fault for each circle of folders that include each other."""
    faults = []
    index, low, stack, on_stack, counter = {}, {}, [], set(), [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in edges.get(node, {}):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                group.sort()
                links = [f"{a} -> {b} ({edges[a][b]})" for a in group for b in group if b in edges.get(a, {})]
                faults.append("folders include each other in a circle: " + "; ".join(links))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return faults


def self_test():
    def tree(files):
        root = tempfile.mkdtemp(prefix="tarnovix-layers-")
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        return root

    good = {
        "utilities/common/Text.h": "#include <string>\n",
        "utilities/programs/tool.cpp": '#include "common/Text.h"\n',
        "core/drives/Status.h": '#include "utilities/common/Text.h"\n#include <QString>\n',
        "gui/dialogs/Box.h": '#include "core/drives/Status.h"\n#include <QDialog>\n',
        "gui/dialogs/Box.ui": "<header>gui/widgets/Well.h</header>\n",
        "gui/widgets/Well.h": "#include <QWidget>\n",
        "gui/controller/Controller.cpp": '#include "gui/dialogs/Box.h"\n#include "ui_Box.h"\n',
        "app/main.cpp": '#include "gui/controller/Controller.cpp"\n',
    }
    cases = [
        ("a well-formed tree", {}, None),
        ("core includes the GUI", {"core/drives/Up.h": '#include "gui/dialogs/Box.h"\n'}, "a layer above core/"),
        ("a utility includes core", {"utilities/common/Up.h": '#include "core/drives/Status.h"\n'}, "a layer above utilities/"),
        ("the GUI includes the root", {"gui/widgets/Up.h": '#include "app/main.cpp"\n'}, "a layer above gui/"),
        ("a dialog's layout names the controller", {"gui/dialogs/Up.ui": "<header>gui/controller/Controller.cpp</header>\n"}, "a circle"),
        ("core uses a widget", {"core/drives/Up.h": "#include <QWidget>\n"}, "core/ may not use"),
        ("a utility uses Qt", {"utilities/common/Up.h": "#include <QString>\n"}, "utilities/ may not use"),
        ("a dialog reaches for a controller", {"gui/dialogs/Up.cpp": "void f() { BurnController::instance(); }\n"}, "global controller"),
        ("a widget includes a controller", {"gui/widgets/Up.cpp": '#include "gui/controller/Controller.cpp"\n'}, "a view includes the controller"),
        ("two folders include each other", {"gui/widgets/Up.h": '#include "gui/dialogs/Box.h"\n'}, "a circle"),
        ("an include that is no file", {"core/drives/Up.h": '#include "drives/Gone.h"\n'}, "no file of the tree"),
    ]
    failed = 0
    for name, extra, expected in cases:
        faults = check(tree({**good, **extra}))
        ok = (not faults) if expected is None else any(expected in f for f in faults)
        print(("ok    " if ok else "FAIL  ") + name + ("" if ok else f": {faults}"))
        failed += not ok
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    print(f"{len(faults)} fault(s) in the layering" if faults else "The includes go one way down.")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
