#!/usr/bin/env python3
"""Checks the shipped localisation table content/Localization.tsv.

Run from anywhere: python3 scripts/check_localization.py [path/to/Localization.tsv]
Exits non-zero and lists every problem found.

Rules checked:
- the file is UTF-8 without carriage returns or a byte-order mark;
- the first line is exactly the header below; blank lines and lines starting
  with "#" are skipped like the game's reader does;
- every row has nine cells, none empty or padded with blanks;
- cell escapes are only \\n, \\t and \\\\;
- no key appears twice and every key the game looks up is present
  (one "Category.<key>" per entry of content/categories.json);
- each translation carries the same {n} placeholders as the English text;
- Bulgarian and Russian cells are Cyrillic, the other languages Latin;
- every "Lang.<code>" row holds the same self-name in all eight columns.
"""
import collections
import json
import pathlib
import re
import sys

CONTENT = pathlib.Path(__file__).resolve().parent.parent / "content"
LANGS = ["en", "bg", "de", "es", "fr", "it", "pt", "ru"]
HEADER = ["Key"] + LANGS
CYRILLIC_LANGS = {"bg", "ru"}

REQUIRED = [
    "Category.Category", "Category.Level", "GSel.Category", "GSel.Available", "GSel.Next",
    "Game.All", "Game.hintsprop", "Rewards.HintsProp", "Rewards.Hints", "Rewards.Score",
    "Rewards.Title", "Main.Play",
    "Notifications.OfferTitle", "Notifications.OfferBody", "Notifications.DailyTitle",
    "Notifications.DailyBody", "Notifications.EventTitle", "Notifications.EventBody",
    "Consent.Title", "Consent.First", "Consent.Second", "Consent.Accept", "Consent.AdvTitle",
    "Consent.AdvToggleON", "Consent.AdvToggleOFF", "Consent.NotTitle", "Consent.Not.ToggleDesc",
    "Consent.Analytics.Title", "Consent.Analytics.Toggle", "Consent.AnalyticsAdsConsent",
    "Consent.PrivacyPolicy",
    "Timers.Day", "Timers.Days", "Timers.Year", "Timers.Years",
    "Theme.Selected", "Theme.Owned", "Board.Score",
    "UI.Found", "UI.NewBoard", "UI.Loading", "UI.Easy", "UI.Normal", "UI.Hard", "UI.Time",
    "UI.Hint", "UI.Hints", "UI.Back", "UI.Settings", "UI.Language", "UI.Music", "UI.Sound",
    "UI.Close", "UI.Ok", "UI.Cancel", "UI.Continue", "UI.Complete", "UI.WellDone", "UI.Score",
    "UI.Coins", "UI.Level", "UI.Categories", "UI.Shop", "UI.Leaderboard", "UI.Event",
    "UI.TimesUp", "UI.Locked", "UI.Unlock", "UI.Play", "UI.Words", "UI.NoHints", "UI.Yes",
    "UI.No", "UI.Retry",
] + ["Lang." + code for code in LANGS]

PLACEHOLDER = re.compile(r"\{(\d+)\}")
ESCAPE = re.compile(r"\\(.?)")


def category_keys():
    data = json.loads((CONTENT / "categories.json").read_text(encoding="utf-8"))
    keys = []
    for c in data["categories"]:
        name = c["categoryName"]
        keys.append("".join(ch for ch in name if (ch.isascii() and ch.isalnum()) or ch in "_."))
    return keys


def script_of(text):
    """Returns the set of scripts ("latin", "cyrillic") whose letters appear in text."""
    found = set()
    for ch in text:
        if not ch.isalpha():
            continue
        if "\u0400" <= ch <= "\u04ff":
            found.add("cyrillic")
        elif ch.isascii() or "\u00c0" <= ch <= "\u024f":
            found.add("latin")
        else:
            found.add(f"U+{ord(ch):04X}")
    return found


def check(path):
    problems = []
    raw = path.read_bytes()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        return [f"{path}: not UTF-8 ({e})"], 0
    if text.startswith("\ufeff"):
        problems.append(f"{path}: starts with a byte-order mark")
        text = text[1:]
    if "\r" in text:
        problems.append(f"{path}: carriage return found (use LF line ends)")
        text = text.replace("\r", "")
    lines = text.split("\n")
    if lines[0].split("\t") != HEADER:
        problems.append(f"{path}:1: header is {lines[0]!r}, expected {chr(9).join(HEADER)!r}")

    rows = collections.OrderedDict()
    for n, line in enumerate(lines[1:], 2):
        if not line.strip() or line.startswith("#"):
            continue
        where = f"{path}:{n}"
        cells = line.split("\t")
        if len(cells) != len(HEADER):
            problems.append(f"{where}: {len(cells)} cells, expected {len(HEADER)}: {line[:60]!r}")
            continue
        key = cells[0]
        if key in rows:
            problems.append(f"{where}: duplicate key {key!r} (first on line {rows[key][0]})")
            continue
        rows[key] = (n, cells[1:])
        for lang, cell in zip(HEADER, cells):
            if not cell:
                problems.append(f"{where}: {key} [{lang}] is empty")
                continue
            if cell != cell.strip():
                problems.append(f"{where}: {key} [{lang}] has leading or trailing blanks")
            for m in ESCAPE.finditer(cell):
                if m.group(1) not in ("n", "t", "\\"):
                    problems.append(f"{where}: {key} [{lang}] has the unknown escape {m.group(0)!r}")

    for key in REQUIRED + ["Category." + k for k in category_keys()]:
        if key not in rows:
            problems.append(f"{path}: missing key {key!r}")

    for key, (n, cells) in rows.items():
        where = f"{path}:{n}: {key}"
        by_lang = dict(zip(LANGS, cells))
        expected = sorted(PLACEHOLDER.findall(by_lang["en"]))
        for lang, cell in by_lang.items():
            got = sorted(PLACEHOLDER.findall(cell))
            if got != expected:
                problems.append(f"{where} [{lang}]: placeholders {got}, English has {expected}")
            if "{" in PLACEHOLDER.sub("", cell) or "}" in PLACEHOLDER.sub("", cell):
                problems.append(f"{where} [{lang}]: stray brace in {cell!r}")
        if key.startswith("Lang."):
            if len(set(cells)) != 1:
                problems.append(f"{where}: a language name must read the same in every column")
            continue
        for lang, cell in by_lang.items():
            scripts = script_of(cell)
            want = "cyrillic" if lang in CYRILLIC_LANGS else "latin"
            if scripts - {want}:
                problems.append(f"{where} [{lang}]: letters of {sorted(scripts - {want})} in {cell!r}")
    return problems, len(rows)


def main():
    path = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else CONTENT / "Localization.tsv"
    problems, count = check(path)
    print(f"{path}: {count} keys")
    for p in problems:
        print(p)
    print(f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
