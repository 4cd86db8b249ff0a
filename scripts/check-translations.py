#!/usr/bin/env python3
"""Keeps the English translation from falling behind the program.

Fails (exit 1, every fault on its own line) when
  - translations/zrk71_en.ts has a message without a finished English text,
    a source twice, a context other than "zrk71", or a translation whose
    placeholders (%1 ... %9) or mnemonic (&) differ from its source's;
  - a text the program shows has no translation: every string literal of the
    window (src/ui) and of the core texts it and the command line show that
    holds a Polish letter, and every literal passed to Tr(), must be a source
    of the .ts or a piece of one (texts put together at run time are kept as
    patterns such as "Wyjście %1").
Usage: check-translations.py [REPO]
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
TS = ROOT / "translations" / "zrk71_en.ts"
SHOWN = [
    "src/ui",
    "src/core/text/MessageCatalogue.cpp",
    "src/core/gsm/GsmUi.cpp",
    "src/core/gsm/GsmUi.h",
    "src/core/config/EventCaptions.cpp",
    "src/core/config/SettingCaptions.cpp",
    "src/core/editor/EventTable.h",
    "src/core/editor/OutputsInputs.cpp",
    "src/core/editor/OutputsInputs.h",
    "src/core/editor/TextEntry.cpp",
    "src/core/editor/ListImport.cpp",
    "src/core/app/GsmBatch.cpp",
    "src/core/link/ReadBackCheck.cpp",
    "src/core/link/FirmwareUpdate.h",
]
POLISH = re.compile("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]")
PLACEHOLDER = re.compile(r"%[1-9]")
MNEMONIC = re.compile(r"&(?!&)\w")
HIGH_BYTE = re.compile(r"\\x[89a-fA-F][0-9a-fA-F]")
# A C++ token stream reduced to what matters here: comments, string literals
# (adjacent ones are joined as the compiler joins them) and Tr( calls.
TOKEN = re.compile(
    r'//[^\n]*|/\*.*?\*/|(?:u8|u|L|U)?"(?:[^"\\\n]|\\.)*"(?:\s*"(?:[^"\\\n]|\\.)*")*|'
    r"'(?:[^'\\\n]|\\.)*'|\bTr\(",
    re.S,
)
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "'": "'", "\\": "\\", "0": "\0"}


def unescape(body):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            n = body[i + 1]
            if n == "x":
                m = re.match(r"[0-9a-fA-F]+", body[i + 2 :])
                out.append(chr(int(m.group(0), 16)))
                i += 2 + len(m.group(0))
                continue
            out.append(ESCAPES.get(n, n))
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def check_ts(faults):
    tree = ET.parse(TS)
    sources = {}
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        if name != "zrk71":
            faults.append(f"{TS.name}: context {name!r}: every text belongs to context \"zrk71\"")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            node = message.find("translation")
            text = node.text if node is not None and node.text else ""
            kind = node.get("type") if node is not None else "missing"
            where = f"{TS.name}: {source!r}"
            if source in sources:
                faults.append(f"{where}: source given twice")
            if not text or kind:
                faults.append(f"{where}: no finished English translation")
                continue
            if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text)):
                faults.append(f"{where}: placeholders differ in {text!r}")
            if bool(MNEMONIC.search(source)) != bool(MNEMONIC.search(text)):
                faults.append(f"{where}: mnemonic (&) differs in {text!r}")
            sources[source] = text
    return sources


def tr_spans(code, tokens):
    """The (start, end) of each Tr(...) call's arguments."""
    literals = [(t.start(), t.end()) for t in tokens if not t.group(0).startswith("Tr(")]
    spans = []
    for t in tokens:
        if t.group(0) != "Tr(":
            continue
        depth, i = 1, t.end()
        while depth and i < len(code):
            inside = next((e for s, e in literals if s <= i < e), None)
            if inside is not None:
                i = inside
                continue
            depth += {"(": 1, ")": -1}.get(code[i], 0)
            i += 1
        spans.append((t.end(), i))
    return spans


def shown_texts():
    files = []
    for entry in SHOWN:
        path = ROOT / entry
        files += sorted(path.rglob("*.[ch]*")) if path.is_dir() else [path]
    for path in files:
        code = path.read_text(encoding="utf-8")
        tokens = list(TOKEN.finditer(code))
        spans = tr_spans(code, tokens)
        for token in tokens:
            text = token.group(0)
            if not text.startswith(('"', 'u8"')):
                continue
            if HIGH_BYTE.search(text):
                continue  # Windows-1250 bytes of a file or the wire, not a shown text
            value = "".join(unescape(b) for b in LITERAL.findall(text))
            line = code.count("\n", 0, token.start()) + 1
            in_tr = any(s <= token.start() < e for s, e in spans)
            if POLISH.search(value) or (in_tr and value):
                yield f"{path.relative_to(ROOT)}:{line}", value


def main():
    faults = []
    sources = check_ts(faults)
    everything = "\x00".join(sources)
    for where, text in shown_texts():
        if text.startswith("#include") or text in sources:
            continue
        if text.strip() and text.strip() in everything:
            continue  # a piece of a text put together at run time
        faults.append(f"{where}: {text!r} has no English translation in {TS.name}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"FAILED: {len(faults)} fault(s)")
        return 1
    print(f"{TS.name}: {len(sources)} texts, every shown text translated")
    return 0


if __name__ == "__main__":
    sys.exit(main())
