#!/usr/bin/env python3
"""Checks the shipped translations (translations/tarnovix_<language>.ts) against the sources.

lupdate reads the sources into temporary copies of the shipped files, and lrelease compiles
them. The check fails, naming the texts, when
  - a text of the sources is not in a shipped file (scripts/update-translations.sh was not run),
  - a text has no finished translation in a shipped language, or
  - a finished translation lacks a placeholder of its source (%1, %v ...) or adds one.
Languages whose translation is still being made are listed in TRANSLATIONS_IN_PROGRESS (or the
environment's TARNOVIX_TRANSLATIONS_IN_PROGRESS, space-separated): their unfinished texts are
allowed; missing texts and wrong placeholders are not.

  check-translations.py SOURCE_DIR [--lupdate PATH] [--lrelease PATH]
  check-translations.py --self-test [--lupdate PATH] [--lrelease PATH]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# Emptied once each language's translation is complete.
TRANSLATIONS_IN_PROGRESS = ""

SOURCE_FOLDERS = ["app", "core", "gui"]
PLACEHOLDER = re.compile(r"%(?:L?\d+|[vm])")


def tool(name, given):
    if given:
        return given
    for candidate in (name + "6", name, "/usr/lib/qt6/bin/" + name):
        found = shutil.which(candidate)
        if found:
            return found
    sys.exit(f"check-translations: {name} not found (Debian: qt6-l10n-tools)")


def messages(ts_path):
    """{(context, source, comment): (finished, translation)} of a .ts, without vanished texts."""
    found = {}
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type", "") if translation is not None else "unfinished"
            if kind in ("vanished", "obsolete"):
                continue
            text = (translation.text or "") if translation is not None else ""
            key = (name, message.findtext("source", ""), message.findtext("comment", ""))
            found[key] = (kind != "unfinished" and text != "", text)
    return found


def describe(key):
    context, source, comment = key
    return f"[{context}] {source!r}" + (f" ({comment})" if comment else "")


def check(source_dir, lupdate, lrelease, in_progress):
    shipped = sorted(
        f for f in os.listdir(os.path.join(source_dir, "translations")) if re.fullmatch(r"tarnovix_\w+\.ts", f))
    if not shipped:
        return ["no translations/tarnovix_<language>.ts"]
    faults = []
    with tempfile.TemporaryDirectory(prefix="tarnovix-translations-") as scratch:
        copies = []
        for name in shipped:
            copy = os.path.join(scratch, name)
            shutil.copyfile(os.path.join(source_dir, "translations", name), copy)
            copies.append(copy)
        folders = [f for f in SOURCE_FOLDERS if os.path.isdir(os.path.join(source_dir, f))]
        run = subprocess.run([lupdate, "-silent", "-I", ".", "-locations", "none", "-extensions", "cpp,h,ui", *folders,
                              "-ts", *copies], cwd=source_dir, capture_output=True, text=True)
        if run.returncode != 0:
            return [f"lupdate failed: {run.stderr.strip()}"]
        for name, copy in zip(shipped, copies):
            language = name[len("tarnovix_"):-len(".ts")]
            before = messages(os.path.join(source_dir, "translations", name))
            after = messages(copy)
            for key in sorted(set(after) - set(before)):
                faults.append(f"{name}: the sources' text {describe(key)} is not in the file; "
                              "run scripts/update-translations.sh")
            for key, (finished, text) in sorted(after.items()):
                if key not in before:
                    continue
                if not finished:
                    if language not in in_progress:
                        faults.append(f"{name}: {describe(key)} has no finished translation")
                elif sorted(set(PLACEHOLDER.findall(key[1]))) != sorted(set(PLACEHOLDER.findall(text))):
                    faults.append(f"{name}: {describe(key)} is translated as {text!r}, with other placeholders")
            qm = copy[:-3] + ".qm"
            run = subprocess.run([lrelease, "-silent", copy, "-qm", qm], capture_output=True, text=True)
            if run.returncode != 0 or not os.path.isfile(qm):
                faults.append(f"{name}: lrelease failed: {run.stderr.strip()}")
    return faults


def self_test(lupdate, lrelease):
    """The check on a small tree of its own: each kind of fault is caught, a sound file passes."""
    source = 'QString a() { return QCoreApplication::translate("C", "Hello"); }\n' \
             'QString b(int n) { return QCoreApplication::translate("C", "%1 files").arg(n); }\n'

    def ts(language, rows):
        body = "".join(
            f"<message><source>{s}</source>"
            + (f"<translation>{t}</translation>" if t is not None else '<translation type="unfinished"></translation>')
            + "</message>" for s, t in rows)
        return (f'<?xml version="1.0" encoding="utf-8"?><!DOCTYPE TS><TS version="2.1" language="{language}">'
                f"<context><name>C</name>{body}</context></TS>")

    cases = [
        # (what, language, rows, in progress, the fault's words or None for a pass)
        ("complete", "de", [("Hello", "Hallo"), ("%1 files", "%1 Dateien")], "", None),
        ("text missing from the file", "de", [("Hello", "Hallo")], "", "'%1 files' is not in the file"),
        ("unfinished", "de", [("Hello", "Hallo"), ("%1 files", None)], "", "'%1 files' has no finished translation"),
        ("unfinished, in progress", "fr", [("Hello", None), ("%1 files", None)], "fr", None),
        ("missing, in progress", "fr", [("Hello", None)], "fr", "'%1 files' is not in the file"),
        ("placeholder lost", "de", [("Hello", "Hallo"), ("%1 files", "Dateien")], "", "with other placeholders"),
    ]
    failed = 0
    for what, language, rows, in_progress, expected in cases:
        with tempfile.TemporaryDirectory(prefix="tarnovix-translations-test-") as tree:
            os.makedirs(os.path.join(tree, "gui"))
            os.makedirs(os.path.join(tree, "translations"))
            with open(os.path.join(tree, "gui", "texts.cpp"), "w", encoding="utf-8") as f:
                f.write(source)
            with open(os.path.join(tree, "translations", f"tarnovix_{language}.ts"), "w", encoding="utf-8") as f:
                f.write(ts(language, rows))
            faults = check(tree, lupdate, lrelease, in_progress.split())
        if expected is None:
            good = not faults
        else:
            good = any(expected in fault for fault in faults)
        if not good:
            failed += 1
            print(f"self-test '{what}': expected {expected or 'no fault'}, got {faults}")
    if failed:
        return 1
    print(f"check-translations: the self-test's {len(cases)} cases are caught as they should be")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("source_dir", nargs="?")
    parser.add_argument("--self-test", action="store_true")
    parser.add_argument("--lupdate")
    parser.add_argument("--lrelease")
    args = parser.parse_args()
    lupdate, lrelease = tool("lupdate", args.lupdate), tool("lrelease", args.lrelease)
    if args.self_test:
        return self_test(lupdate, lrelease)
    if not args.source_dir:
        parser.error("the source folder is needed")
    in_progress = os.environ.get("TARNOVIX_TRANSLATIONS_IN_PROGRESS", TRANSLATIONS_IN_PROGRESS).split()
    faults = check(os.path.abspath(args.source_dir), lupdate, lrelease, in_progress)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-translations: {len(faults)} fault(s)")
        return 1
    note = f" ({', '.join(in_progress)} still being translated)" if in_progress else ""
    print(f"check-translations: every text of the sources is translated{note}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
