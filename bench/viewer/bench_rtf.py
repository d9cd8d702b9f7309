#!/usr/bin/env python3
"""Benchmark of rich-text reports to PDF through `relatorios RELATORIO x.rtf P`.

  long    2,000,000 paragraphs (44 MB of rich text, some 27,000 A4 pages:
          taller than one text layout can place), and 200,000 for the
          growth per paragraph; the last line is read back (pdftotext);
  wide    one table row of 10,000 narrow cells (about 200 KB);
  rows    a table of 50,000 two-cell rows (about 3 MB).

For each: wall time, peak memory (/usr/bin/time), pages, and whether the
last line of the report is on the last page.

usage: bench_rtf.py [--bin build/release/relatorios] [--rounds 3] [--scratch DIR]
                    [--only long|wide|rows] [--timeout SECONDS]

--timeout stops a run that takes longer (for builds that do not finish).
Figures from these shared machines move between runs: compare builds in
the same session, alternated.
"""
import argparse
import os
import statistics
import subprocess
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))
RAIZ = os.path.normpath(os.path.join(AQUI, "..", ".."))
TIME = "/usr/bin/time"
HEAD = (b"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Courier New;}}\r\n"
        b"\\viewkind4\\uc1\\pard\\f0\\fs24 ")
TAIL = b"\\pard Fim do relat\\'f3rio\\par}\r\n"


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bin", default=os.path.join(RAIZ, "build", "release", "relatorios"))
    p.add_argument("--rounds", type=int, default=3)
    p.add_argument("--scratch", default=os.path.join(RAIZ, "scratch", "bench-rtf"))
    p.add_argument("--only", choices=["long", "wide", "rows"])
    p.add_argument("--timeout", type=float, default=None)
    return p.parse_args()


def generate(folder, name, body):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        with open(path, "wb") as f:
            f.write(HEAD)
            body(f)
            f.write(TAIL)
    return path


def long_report(lines):
    def body(f):
        for i in range(lines):
            f.write(b"Linha %07d ok\\par\r\n" % (i + 1))
    return body


def wide_row(f):
    f.write(b"\\trowd")
    for i in range(10000):
        f.write(b"\\cellx%d" % (20 * (i + 1)))
    f.write(b"\\pard\\intbl ")
    for i in range(10000):
        f.write(b"c%d\\cell " % i)
    f.write(b"\\row\r\n")


def many_rows(f):
    for i in range(50000):
        f.write(b"\\trowd\\cellx3000\\cellx6000\\pard\\intbl A%d\\cell B%d\\cell\\row\r\n" % (i, i))


def run(args, folder, report):
    """One conversion: (seconds, peak KiB, pages, last line read back); seconds
    is None when it took longer than --timeout."""
    name = os.path.basename(report)
    pdf = os.path.join(folder, name.split(".")[0].upper() + ".PDF")
    if os.path.exists(pdf):
        os.remove(pdf)
    env = dict(os.environ, RELATORIOS_UNATTENDED="1", QT_QPA_PLATFORM="offscreen",
               RELATORIOS_PAPER="A4")
    try:
        r = subprocess.run([TIME, "-f", "BENCH %e %M", args.bin, "RELATORIO", name, "P"],
                           cwd=folder, env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, text=True, timeout=args.timeout)
    except subprocess.TimeoutExpired:
        return None, 0, 0, False
    line = [x for x in r.stderr.splitlines() if x.startswith("BENCH ")][-1].split()
    if not os.path.exists(pdf):
        return float(line[1]), int(line[2]), 0, False
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    pages = int(next(x.split()[-1] for x in info.splitlines() if x.startswith("Pages:")))
    last = subprocess.run(["pdftotext", "-f", str(pages), pdf, "-"], capture_output=True).stdout
    return float(line[1]), int(line[2]), pages, "Fim do relat" in last.decode("utf-8", "replace")


def report(args, folder, label, path, per=None):
    runs = [run(args, folder, path) for _ in range(args.rounds)]
    if any(r[0] is None for r in runs):
        print(f"{label}: more than {args.timeout:.0f} s")
        return None
    secs = statistics.median(r[0] for r in runs)
    mib = max(r[1] for r in runs) / 1024
    extra = f", {secs / per * 1e6:.1f} us/paragraph" if per else ""
    print(f"{label}: {secs:.2f} s, {mib:.1f} MiB, {runs[-1][2]} pages, "
          f"last line {'read back' if runs[-1][3] else 'MISSING'}{extra}")
    return secs


def main():
    args = parse_args()
    os.makedirs(args.scratch, exist_ok=True)
    folder = args.scratch
    print(f"binary: {args.bin}")
    if args.only in (None, "long"):
        for lines in (200000, 2000000):
            path = generate(folder, f"long{lines}.rtf", long_report(lines))
            report(args, folder, f"long {lines:,} paragraphs ({os.path.getsize(path) / 1e6:.0f} MB)",
                   path, per=lines)
    if args.only in (None, "wide"):
        path = generate(folder, "wide.rtf", wide_row)
        report(args, folder, f"wide row of 10,000 cells ({os.path.getsize(path) / 1e3:.0f} KB)", path)
    if args.only in (None, "rows"):
        path = generate(folder, "rows.rtf", many_rows)
        report(args, folder, f"50,000 two-cell rows ({os.path.getsize(path) / 1e6:.1f} MB)", path)


if __name__ == "__main__":
    sys.exit(main())
