#!/usr/bin/env python3
"""Writes the reading corpus's inputs (in/) and records what a tavrel-solve gives for each of
them in both locales (out/NAME.c, out/NAME.ru): its exit status, standard output and standard
error, byte for byte. CorpusTest then keeps the tool's answers as recorded.

    tests/cli/corpus/record.py build/bin/tavrel-solve          # inputs and answers
    tests/cli/corpus/record.py build/bin/tavrel-solve --answers # answers only, inputs as they are

An input whose name begins with "sort-" is solved with --sort."""
import os
import random
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
LOCALES = {"c": "C", "ru": "ru_RU.UTF-8"}


def fixed_texts():
    texts = {}
    for folder in ("paste", "solve"):
        base = os.path.join(ROOT, "fuzz", "corpus", folder)
        for name in sorted(os.listdir(base)):
            with open(os.path.join(base, name), "rb") as f:
                texts["seed-%s-%s" % (folder, name)] = f.read()
    examples = {
        # The window's and the tool's examples.
        "readme-sheet": "2\t1\t5\r\n1\t-1,5\t0,5\r\n",
        "readme-stable": "3 3 3\n1 1 2\n",
        "editor": "1.5 2 3\n4 5 6\n7 8 9",
        "one-row": "1\t2\t3\r\n",
        "one-column": "1\r\n2\r\n3\r\n",
        "two-columns": "1\t2\r\n3\t4\r\n",
        "two-rows-open": "1 2 3\n4 5 6",
        "short-row": "1\t2\t3\r\n4\t5\r\n",
        "long-row": "1\t2\t3\r\n4\t5\t6\t7\r\n",
        "trailing-tab": "1\t2\t3\t\r\n4\t5\t6\t\r\n",
        "double-space": "1 2  3\n4 5 6\n",
        "plus-long": "1\t+25\t3\r\n4\t5\t6\r\n",
        "plus-short": "1\t+2\t3\r\n4\t5\t6\r\n",
        "plus-digits": "1\t+23\t45\r\n6\t7\t8\r\n",
        "plus-only-column": "1+23+4\n5 6 7\n",
        "plus-only-row": "1 2+34 5\n6 7 8\n",
        "titles-plain": "a b c\n1 2 3\n4 5 6\n",
        "title-digit": "X1 X2 X3\n1 2 3\n4 5 6\n",
        "row-count-start": "1\t2\t3\r\n4\r\n5\t6\t7\r\n",
        "ends-in-row": "1\t2\t3\r\n4",
        "lone-minus": "1 - 2 - 3\n4 - 5 - 6\n",
        "comma-point": "1,234.5 2 3\n4 5 6\n",
        "comma-list": "1,2,3 4 5 6\n7 8 9\n",
        "integers": "1 2 3\n4 5 6\n",
        "no-digit": "abc\n",
        "one-number": "42\n",
        "empty": "",
        "only-plus": "1+2 3 4\n",
        "separators-empty-row": "1 2 3+45+6\n",
        # The texts that paste today.
        "dash-2013": "1 2 3\n4 5 \u20136\n",
        "dash-2010": "1 2 3\n4 5 \u20106\n",
        "dash-1251": b"1 2 3\n4 5 \x966\n",
        "junk-paren": "1 2 3\n4 5 (6)\n",
        "junk-minus": "1 2 3\n4 5 - 6\n",
        "junk-dollar": "1 2 3\n4 5 $6\n",
        "junk-percent": "1 2 3\n4 5 6%\n",
        "junk-letter": "1 2 3\n4 5 Z6\n",
        "junk-word": "1 2 3\n4 5 abc 6\n",
        "ragged": "1 2 3\n4 5\n6 7 8 9\n",
        "title-x": "x2 x1 x3\n1 2 3\n4 5 6\n",
        "title-repeat": "X2 X2 X3\n1 2 3\n4 5 6\n",
        "title-eq": "eq1 eq2 eq3\n1 2 3\n4 5 6\n",
        "title-b": "X1\tX2\tb\n1\t2\t3\n4\t5\t6\n",
        "row-labels": "eq1\t1\t2\t3\neq2\t4\t5\t6\n",
        "empty-field": "1\t\t3\t4\n5\t6\t7\t8\n9\t1\t2\t3\n",
        "empty-first": "\t1\t2\n1\t1\t3\n",
        "groups-nbsp": "1\u00a0234\u00a0567,25\t2\t3\n4\t5\t6\n",
        "groups-narrow": "1\u202f234\u202f567,25\t2\t3\n4\t5\t6\n",
        "dash-2014": "1\t2\t3\n4\t\u2014\t6\n",
        "dash-2212": "1 2 3\n4 5 \u22126\n",
        "groups-comma": "1,234.5\t2\t3\n4\t5\t6\n",
        "blank-end": "1 2 3\n4 5 6\n\n",
        "csv": "1,2,3\n4,5,6\n",
        "csv-spaced": "1, 2, 3\n4, 5, 6\n",
        "quoted": '"1";"2";"3"\n"4";"5";"6"\n',
        "plus-two": "1\t+2\t3\n4\t5\t6\n",
        "sign-only": "+2 .5 5.\n1 2 3\n",
        # Copy's header first.
        "header-copy": "X2\tX1\tX3\r\n1\t0\t2\r\n0\t1\t1\r\n",
        "sort-header-copy": "X2\tX1\tX3\r\n1\t0\t2\r\n0\t1\t1\r\n",
        "header-spaces": "X3 X1 X2 X4\n1 2 3 4\n5 6 7 8\n9 1 2 3\n",
    }
    for name, text in examples.items():
        texts[name] = text if isinstance(text, bytes) else text.encode("utf-8")
    return texts


def number(rng, decimal):
    kind = rng.randrange(6)
    if kind == 0:
        return str(rng.randrange(-99, 100))
    if kind == 1:
        return ("%.3f" % rng.uniform(-50, 50)).replace(".", decimal)
    if kind == 2:
        return ("%.2E" % rng.uniform(-1e5, 1e5)).replace(".", decimal)
    if kind == 3:
        return "+" + str(rng.randrange(10, 1000))
    if kind == 4:
        return ("%.6f" % rng.uniform(-1, 1)).replace(".", decimal)
    return str(rng.randrange(0, 10))


# Layouts: (name, column separator, row separator, text before, ends with the row separator).
LAYOUTS = [
    ("sheet", "\t", "\r\n", "", True),
    ("editor", " ", "\n", "", True),
    ("open", " ", "\n", "", False),
    ("semicolon", ";", "\r\n", "", True),
    ("spaced", " ; ", "\n", "", True),
    ("wide", "  ", "\n", "", True),
    ("trailing", "\t", "\t\r\n", "", True),
    ("titled", "\t", "\r\n", "a\tb\tc\r\n", True),
    ("mac", "\t", "\r", "", True),
    ("bar", " ", " | ", "", True),
]


def generated_texts():
    rng = random.Random(22)
    texts = {}
    for name, col, row, before, closed in LAYOUTS:
        for decimal in ",.":
            for k in range(3):
                rows = rng.randrange(2, 6)
                cols = rows + 1 if k < 2 else rng.randrange(3, 7)
                lines = [col.join(number(rng, decimal) for _ in range(cols)) for _ in range(rows)]
                text = before + row.join(lines) + (row if closed else "")
                key = "gen-%s-%s-%d" % (name, "comma" if decimal == "," else "point", k)
                texts[key] = text.encode("utf-8")
    # The encodings the tool tells apart.
    base = "x\u2192y\n1,5\t2\t\u22123\n4\t5\t6\n"
    texts["enc-utf8"] = base.encode("utf-8")
    texts["enc-utf8-mark"] = b"\xef\xbb\xbf" + base.encode("utf-8")
    texts["enc-utf16le"] = b"\xff\xfe" + base.encode("utf-16-le")
    texts["enc-utf16be"] = b"\xfe\xff" + base.encode("utf-16-be")
    texts["enc-1251"] = "Система\n1,5\t2\t3\n4\t5\t6\n".encode("cp1251")
    return texts


def write_inputs():
    folder = os.path.join(HERE, "in")
    os.makedirs(folder, exist_ok=True)
    for name, data in {**fixed_texts(), **generated_texts()}.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def answer(tool, path, name, locale):
    args = [tool] + (["--sort"] if name.startswith("sort-") else []) + [path]
    env = {"PATH": os.environ.get("PATH", ""), "LC_ALL": locale}
    run = subprocess.run(args, env=env, capture_output=True)
    return b"status %d\nstdout %d\n%s\nstderr %d\n%s\n" % (
        run.returncode, len(run.stdout), run.stdout, len(run.stderr), run.stderr)


def record(tool):
    inputs = os.path.join(HERE, "in")
    out = os.path.join(HERE, "out")
    os.makedirs(out, exist_ok=True)
    for name in sorted(os.listdir(inputs)):
        for key, locale in LOCALES.items():
            with open(os.path.join(out, "%s.%s" % (name, key)), "wb") as f:
                f.write(answer(tool, os.path.join(inputs, name), name, locale))


if __name__ == "__main__":
    if "--answers" not in sys.argv[2:]:
        write_inputs()
    record(os.path.abspath(sys.argv[1]))
