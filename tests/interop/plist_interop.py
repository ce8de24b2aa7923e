#!/usr/bin/python3
"""Our property lists against Python's plistlib, both ways.

usage: plist_interop.py <plist_interop_tool>
"""
import datetime
import json
import math
import os
import plistlib
import subprocess
import sys
import tempfile

TOOL = sys.argv[1]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def tool(*args):
    out = subprocess.run([TOOL, *args], check=True, capture_output=True, text=True)
    return out.stdout


def tagged(value):
    """plistlib's value in the tool's tagged JSON form."""
    if isinstance(value, bool):
        return ["bool", value]
    if isinstance(value, int):
        return ["int", value]
    if isinstance(value, float):
        return ["real", value]
    if isinstance(value, str):
        return ["str", value]
    if isinstance(value, list):
        return ["array", [tagged(v) for v in value]]
    if isinstance(value, dict):
        return {k: tagged(v) for k, v in value.items()}
    raise TypeError(type(value))


with tempfile.TemporaryDirectory() as tmp:
    # 1. plistlib reads the profile AppSettings writes: every value a string in its text form.
    tool("write-profile", tmp)
    with open(os.path.join(tmp, "GameInfo.plist"), "rb") as f:
        profile = plistlib.load(f)
    expected = {
        "balance": "123.500000", "booster": "42", "level": "7", "appLoad": "1",
        "sumofTotalBet": "2500000000001.000000", "year": "2026", "month": "12", "day": "23",
        "lineBet": "0.100000", "soundState": "0", "musicState": "1",
        "currentTime": "126,11,23,8,30,5", "stage1": "1",
    }
    check(profile == expected, "profile read by plistlib: %r" % (profile,))
    check(os.listdir(tmp) == ["GameInfo.plist"], "only the profile in the folder: %r" % os.listdir(tmp))

    # 2. plistlib reads a file holding every kind we write.
    kinds_path = os.path.join(tmp, "kinds.plist")
    tool("write-kinds", kinds_path)
    with open(kinds_path, "rb") as f:
        kinds = plistlib.load(f)
    want = {
        "text": "a < b && c > d \"q\" 's'", "spaces": "  ", "empty": "",
        "lines": "one\ntwo\r\nthree\ttab", "unicode": "M\u00fcnze \u20ac \U0001F3B0",
        "int": -42, "bigint": 2**63 - 1, "real": 0.1, "tiny": 5e-324, "whole": 3.0,
        "yes": True, "no": False,
        "list": ["x", 3, [], {"replaceIdx": "2", "empty": {}}],
        "SymbolInfo": {"item3": {"replaceIdx": "2", "empty": {}}},
    }
    check(kinds == want, "kinds read by plistlib: %r" % (kinds,))
    check(isinstance(kinds["whole"], float), "a whole real stays a real")
    # Our reader agrees with itself on the same file.
    check(json.loads(tool("read", kinds_path)) == tagged(want), "kinds read back by us")

    # 3. We read what plistlib writes, in both of its layouts of keys.
    theirs = {
        "balance": "100000.000000", "level": "12", "nested": {"a": [1, 2.5, True, False, "s"]},
        "escapes": "<&>\"'", "unicode": "\u00e4\u00f6\u00fc \u20ac", "neg": -7,
        "big": 2**62, "real": 1e300, "small": -2.5e-10, "emptydict": {}, "emptylist": [],
        "spaces": "   ", "newline": "a\nb",
    }
    for sort_keys in (True, False):
        path = os.path.join(tmp, "theirs.plist")
        with open(path, "wb") as f:
            plistlib.dump(theirs, f, sort_keys=sort_keys)
        ours = json.loads(tool("read", path))
        check(ours == tagged(theirs), "plistlib file (sort_keys=%s) read by us: %r" % (sort_keys, ours))

    # 4. Dates and data read as their text; a plistlib binary plist is not XML and reads as
    #    damaged rather than as garbage.
    odd = {"when": datetime.datetime(2026, 12, 23, 8, 30, 5), "blob": b"\x00\x01\x02"}
    path = os.path.join(tmp, "odd.plist")
    with open(path, "wb") as f:
        plistlib.dump(odd, f)
    ours = json.loads(tool("read", path))
    check(ours.get("when") == ["str", "2026-12-23T08:30:05Z"], "date as text: %r" % (ours,))
    blob = ours.get("blob", ["", ""])[1]
    check("".join(blob.split()) == "AAEC", "data as its base64 text: %r" % (blob,))
    with open(path, "wb") as f:
        plistlib.dump({"a": "1"}, f, fmt=plistlib.FMT_BINARY)
    check(tool("read", path).strip() == "malformed", "a binary plist is not read as XML")

if failures:
    print("%d interop check(s) failed" % len(failures))
    sys.exit(1)
print("plist interop: plistlib and quorrel agree both ways")
