"""The same work with numpy, for the side-by-side comparison of bench/compare.sh: read the
block (tab, CR LF, decimal comma), parse it, solve, and write the reduced system (identity and
solution column) with 14 significant digits in the same layout. Usage: numpy_pipeline.py FILE"""
import sys

import numpy as np


def main(path):
    with open(path, "rb") as f:
        text = f.read().decode("cp1251")
    rows = [line.split("\t") for line in text.replace(",", ".").split("\r\n") if line]
    system = np.array(rows, dtype=np.float64)
    a, b = system[:, :-1], system[:, -1]
    x = np.linalg.solve(a, b)
    reduced = np.hstack([np.eye(len(x)), x[:, None]])
    lines = ["\t".join("%.14g" % v for v in row) for row in reduced]
    out = ("\r\n".join(lines) + "\r\n").replace(".", ",")
    sys.stdout.buffer.write(out.encode("cp1251"))


if __name__ == "__main__":
    main(sys.argv[1])
