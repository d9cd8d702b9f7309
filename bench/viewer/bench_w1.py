#!/usr/bin/env python3
"""Benchmark of text reports to PDF and of opening them in the viewer.

  W1      a 20,000-line Windows-1252 sales report (gen_w1.py) through
          `relatorios RELATORIO w1.txt P`, alternated in the same run with
          the enscript + ps2pdf pipeline of the peers' README; wall time,
          peak memory and the share of accented words pdftotext reads back
          (check_text.py);
  growth  the same report at 20,000 and 200,000 lines (time per line);
  viewer  opening W1 in the viewer: time until the window is shown (its
          first paint) and peak memory, the window closed by a command.

usage: bench_w1.py [--bin build/release/relatorios] [--rounds 5] [--scratch DIR]
                   [--only w1|growth|viewer] [--growth-max 200000]

Figures from these shared machines move between runs; the ratio of
alternated runs is what counts.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

AQUI = os.path.dirname(os.path.abspath(__file__))
RAIZ = os.path.normpath(os.path.join(AQUI, "..", ".."))
sys.path.insert(0, os.path.join(RAIZ, "bench", "reports"))
from bench_relatorios import (PEERS, TIME, load_average, measured, mib, pages,  # noqa: E402
                              ratio_line, text_recall)


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bin", default=os.path.join(RAIZ, "build", "release", "relatorios"))
    p.add_argument("--rounds", type=int, default=5)
    p.add_argument("--scratch", default=os.path.join(RAIZ, "scratch", "bench-viewer"))
    p.add_argument("--only", choices=["w1", "growth", "viewer"])
    p.add_argument("--growth-max", type=int, default=200000)
    args = p.parse_args()
    args.bin = os.path.abspath(args.bin)  # the runs happen in the scratch folder
    return args


def env_unattended():
    env = dict(os.environ)
    env["RELATORIOS_UNATTENDED"] = "1"
    env["QT_QPA_PLATFORM"] = "offscreen"
    env.setdefault("RELATORIOS_PAPER", "A4")
    return env


def generate(folder, lines):
    path = os.path.join(folder, f"w1_{lines}.txt")
    if not os.path.exists(path):
        subprocess.run([sys.executable, os.path.join(PEERS, "gen_w1.py"), str(lines), path],
                       check=True)
    return path


def ours(args, folder, report):
    name = os.path.basename(report)
    pdf = os.path.join(folder, name.split(".")[0].upper() + ".PDF")
    if os.path.exists(pdf):
        os.remove(pdf)
    secs, kib, cpu = measured([args.bin, "RELATORIO", name, "P"], folder, env_unattended(),
                              cpu=True)
    if not os.path.exists(pdf):
        sys.exit(f"no PDF from {name}")
    return secs, kib, pdf, cpu


def peer(folder, report):
    out = os.path.join(folder, "peer.pdf")
    cmd = (f"iconv -f CP1252 -t LATIN1 {report} | enscript -q -B -M A4 -f Courier8.5 -L 60 "
           f"-X latin1 --margins=36:36:60:60 -p - | ps2pdf - {out}")
    secs, kib, cpu = measured(cmd, folder, shell=True, cpu=True)
    return secs, kib, out, cpu


def bench_w1(args, folder):
    report = generate(folder, 20000)
    a, b = [], []
    for _ in range(args.rounds):
        a.append(ours(args, folder, report))
        b.append(peer(folder, report))
    pdf, peer_pdf = a[-1][2], b[-1][2]
    ta = statistics.median(x[0] for x in a)
    tb = statistics.median(x[0] for x in b)
    print(f"W1 20,000 lines: relatorios {ta:.3f} s wall, "
          f"{statistics.median(x[3] for x in a):.3f} s cpu, {mib(max(x[1] for x in a)):.1f} MiB, "
          f"{pages(pdf)} pages; enscript+ps2pdf {tb:.3f} s wall, "
          f"{statistics.median(x[3] for x in b):.3f} s cpu, "
          f"{mib(max(x[1] for x in b)):.1f} MiB, {pages(peer_pdf)} pages")
    print("  " + ratio_line("wall", [x[0] for x in a], [x[0] for x in b], 0.10))
    print("  " + ratio_line("cpu ", [x[3] for x in a], [x[3] for x in b], 0.10))
    print(f"  load average: {load_average()}")
    print(f"  relatorios text: {text_recall(pdf, report)}")
    print(f"  peer text:       {text_recall(peer_pdf, report)}")


def bench_growth(args, folder):
    base = None
    for lines in (20000, args.growth_max):
        report = generate(folder, lines)
        runs = [ours(args, folder, report) for _ in range(max(1, args.rounds // 2))]
        secs = statistics.median(r[0] for r in runs)
        kib = max(r[1] for r in runs)
        per = secs / lines * 1e6
        base = base or per
        target = ""
        if lines >= 200000:  # the report is streamed: memory stays flat
            target = f", target <= 60 MiB: {'ok' if mib(kib) <= 60 else 'OVER'}"
        print(f"growth {lines:,} lines: {secs:.3f} s ({per:.1f} us/line, x{per / base:.2f}), "
              f"{mib(kib):.1f} MiB, {pages(runs[-1][2])} pages{target}")
    print(f"growth load average: {load_average()}")


def bench_viewer(args, folder):
    report = generate(folder, 20000)
    name = os.path.basename(report)
    shown, peaks = [], []
    for _ in range(args.rounds):
        start = time.monotonic()
        proc = subprocess.Popen([TIME, "-f", "BENCH %e %M", args.bin, "RELATORIO", name],
                                cwd=folder, env=env_unattended(), stdin=subprocess.PIPE,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        for line in proc.stderr:
            if line.startswith("WINDOW: frm_view_rel"):
                shown.append(time.monotonic() - start)
                proc.stdin.write("close\n")
                proc.stdin.flush()
                break
        rest = proc.stderr.read()
        proc.wait()
        peaks.append(int([x for x in rest.splitlines() if x.startswith("BENCH ")][-1].split()[2]))
    print(f"viewer W1: window shown after {statistics.median(shown):.2f} s, "
          f"peak {mib(max(peaks)):.1f} MiB")


def main():
    args = parse_args()
    for tool in ("enscript", "ps2pdf", "pdftotext", "iconv"):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is missing: run scripts/install-deps")
    os.makedirs(args.scratch, exist_ok=True)
    if args.only in (None, "w1"):
        bench_w1(args, args.scratch)
    if args.only in (None, "growth"):
        bench_growth(args, args.scratch)
    if args.only in (None, "viewer"):
        bench_viewer(args, args.scratch)


if __name__ == "__main__":
    main()
