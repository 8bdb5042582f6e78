#!/usr/bin/env python3
"""Writes po/hideseek.pot: every text the game shows, as written in its content and code.

Texts come from the Text components of every scene and template under assets/ (and from other
string fields of components that hold Chinese, such as map titles), and from the literals marked
N_("...") in the game's code. A template text is a key when it holds a Chinese character or a
word of two Latin letters or more (numbers and placeholders such as "x2" or "0/0" are not).
Run it after changing texts, then bring po/en.po up to date (msgmerge --update po/en.po po/hideseek.pot).
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CJK = re.compile(r"[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef]")
WORD = re.compile(r"[A-Za-z]{2}")
MARKED = re.compile(r'N_\("((?:[^"\\]|\\.)*)"\)')
CODE_FOLDERS = ["framework", "data", "game", "ui", "services"]


def is_key(text):
    return bool(text.strip()) and bool(CJK.search(text) or WORD.search(text))


def template_texts():
    found = {}
    for path in sorted((ROOT / "assets").rglob("*.json")):
        try:
            doc = json.loads(path.read_text(encoding="utf-8"))
        except (ValueError, UnicodeDecodeError):
            continue
        if not isinstance(doc, dict):
            continue

        def walk(obj):
            for comp in obj.get("components", []):
                for field, value in comp.items():
                    if field == "type" or not isinstance(value, str):
                        continue
                    if (comp.get("type") == "Text" and field == "Text" and is_key(value)) or CJK.search(value):
                        found.setdefault(value, set()).add(path.relative_to(ROOT).as_posix())
                for field, value in comp.items():
                    if isinstance(value, list):
                        for item in value:
                            if isinstance(item, str) and CJK.search(item):
                                found.setdefault(item, set()).add(path.relative_to(ROOT).as_posix())
            for child in obj.get("children", []):
                walk(child)

        for obj in doc.get("objects", []):
            walk(obj)
    return found


def code_texts():
    found = {}
    for folder in CODE_FOLDERS:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            for match in MARKED.finditer(path.read_text(encoding="utf-8")):
                text = bytes(match.group(1), "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
                found.setdefault(text, set()).add(path.relative_to(ROOT).as_posix())
    return found


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def main():
    keys = template_texts()
    for text, where in code_texts().items():
        keys.setdefault(text, set()).update(where)
    out = [
        "# The texts of Hide & Seek, as written in its content and code (the source language).",
        "# Made by tools/i18n/extract_texts.py; do not edit by hand.",
        'msgid ""',
        'msgstr ""',
        '"Project-Id-Version: hideseek\\n"',
        '"MIME-Version: 1.0\\n"',
        '"Content-Type: text/plain; charset=UTF-8\\n"',
        '"Content-Transfer-Encoding: 8bit\\n"',
        "",
    ]
    for text in sorted(keys):
        out.append("#: " + " ".join(sorted(keys[text])))
        out.append("msgid " + quote(text))
        out.append('msgstr ""')
        out.append("")
    target = ROOT / "po" / "hideseek.pot"
    target.write_text("\n".join(out), encoding="utf-8")
    print(f"{target.relative_to(ROOT)}: {len(keys)} texts", file=sys.stderr)


if __name__ == "__main__":
    main()
