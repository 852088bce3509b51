#!/usr/bin/env python3
"""Copies C++ sources so that clang gives their narrow texts the bytes GCC
gives them with -fexec-charset=GBK: every non-ASCII character inside a plain
string literal becomes octal escapes of its code-page-936 bytes. Comments and
prefixed literals (u8, u, U, L) stay as they are.

    gbk_literals.py <source root> <copy root> <relative path>...
"""
import pathlib
import sys

PREFIXES = ("u8", "u", "U", "L")


def octal_escapes(character):
    return "".join("\\%03o" % byte for byte in character.encode("gbk"))


def literal_end(text, start, quote):
    """Index just past the literal that opens at `start` with `quote`."""
    i = start + 1
    while text[i] != quote:
        if text[i] == "\n":
            raise ValueError("literal without its closing quote")
        i += 2 if text[i] == "\\" else 1
    return i + 1


def prefix_before(text, start):
    """The encoding prefix glued to the literal that opens at `start`."""
    for prefix in PREFIXES:
        before = start - len(prefix)
        if before >= 0 and text[before:start] == prefix and not (
                before > 0 and (text[before - 1].isalnum() or text[before - 1] == "_")):
            return prefix
    return ""


def digit_separator(text, i):
    """Whether the quote at `i` separates the digits of a number (1'000)."""
    start = i
    while start > 0 and (text[start - 1].isalnum() or text[start - 1] in "_."):
        start -= 1
    return start < i and text[start].isdigit()


def convert(text, name):
    out = []
    i = 0
    while i < len(text):
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = len(text) if end < 0 else end
        elif text.startswith("/*", i):
            end = text.index("*/", i) + 2
        elif text[i] in "\"'" and not digit_separator(text, i):
            end = literal_end(text, i, text[i])
            literal = text[i:end]
            if not literal.isascii():
                if text[i] == "'" or text[i - 1] == "R":
                    raise ValueError(f"{name}: character or raw literal with non-ASCII text: {literal}")
                if not prefix_before(text, i):
                    literal = "".join(c if c.isascii() else octal_escapes(c) for c in literal)
            out.append(literal)
            i = end
            continue
        else:
            end = i + 1
        out.append(text[i:end])
        i = end
    return "".join(out)


def main():
    source_root, copy_root = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    for relative in sys.argv[3:]:
        source = source_root / relative
        copy = copy_root / relative
        text = convert(source.read_text(encoding="utf-8"), relative)
        copy.parent.mkdir(parents=True, exist_ok=True)
        if not copy.exists() or copy.read_text(encoding="utf-8") != text:
            copy.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
