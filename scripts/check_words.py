#!/usr/bin/env python3
"""Checks the shipped word lists, filter words and alphabets against the content rules.

Run from the repository root: python3 scripts/check_words.py [lang ...]
Exits non-zero and lists every problem found.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent / "content"
LANGS = ["bg", "de", "en", "es", "fr", "it", "pt", "ru"]
MIN_ENTRIES = {"en": 80}
MIN_DEFAULT = 60
MIN_SHORT = 25  # entries of at most 6 letters, so an easy board can fill
MAX_LETTERS = 12
MIN_LETTERS = 3


def category_keys():
    data = json.loads((ROOT / "categories.json").read_text(encoding="utf-8"))
    keys = []
    for c in data["categories"]:
        name = c["categoryName"]
        keys.append("".join(ch for ch in name if (ch.isascii() and ch.isalnum()) or ch in "_."))
    return keys


def read_lines(path, problems):
    raw = path.read_bytes()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        problems.append(f"{path}: not UTF-8 ({e})")
        return []
    if "\r" in text:
        problems.append(f"{path}: carriage return found (use LF line ends)")
    if text.endswith("\n"):
        problems.append(f"{path}: ends with a line feed (the loader would read an empty last entry)")
    return text.split("\n")


def filter_words():
    words = []
    for lang in LANGS:
        p = ROOT / "filter" / f"{lang}.txt"
        if p.exists():
            words += [w.strip().lower() for w in p.read_text(encoding="utf-8").split("\n") if w.strip()]
    return words


def main():
    langs = sys.argv[1:] or LANGS
    problems = []
    keys = category_keys()
    filters = filter_words()
    for lang in langs:
        alphabet_path = ROOT / "alphabets" / f"{lang}.txt"
        alphabet = alphabet_path.read_text(encoding="utf-8").strip() if alphabet_path.exists() else None
        if alphabet is None:
            problems.append(f"{alphabet_path}: missing")
        totals = []
        for key in keys:
            path = ROOT / "words" / lang / f"{key}.txt"
            if not path.exists():
                problems.append(f"{path}: missing")
                continue
            lines = read_lines(path, problems)
            seen = set()
            short = 0
            for n, line in enumerate(lines, 1):
                where = f"{path}:{n}: {line!r}"
                if line != line.strip() or "  " in line:
                    problems.append(f"{where}: stray blanks")
                word = line.strip()
                letters = word.replace(" ", "")
                if not word:
                    problems.append(f"{where}: empty entry")
                    continue
                if word != word.lower():
                    problems.append(f"{where}: not lower case")
                if not all(ch.isalpha() for ch in letters):
                    problems.append(f"{where}: only letters and single spaces allowed")
                if not MIN_LETTERS <= len(letters) <= MAX_LETTERS:
                    problems.append(f"{where}: {len(letters)} letters (allowed {MIN_LETTERS}-{MAX_LETTERS})")
                if len(letters) <= 6:
                    short += 1
                if word in seen:
                    problems.append(f"{where}: duplicate")
                seen.add(word)
                if alphabet is not None:
                    missing = sorted(set(ch for ch in letters if ch not in alphabet))
                    if missing:
                        problems.append(f"{where}: letters not in the {lang} alphabet: {''.join(missing)}")
                for f in filters:
                    if f in word:
                        problems.append(f"{where}: contains the filter word {f!r}")
            need = MIN_ENTRIES.get(lang, MIN_DEFAULT)
            if len(lines) < need:
                problems.append(f"{path}: {len(lines)} entries, need at least {need}")
            if short < MIN_SHORT:
                problems.append(f"{path}: {short} entries of 6 letters or fewer, need at least {MIN_SHORT}")
            totals.append(len(lines))
        print(f"{lang}: {len(totals)} lists, {sum(totals)} entries")
    for p in problems:
        print(p)
    print(f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
