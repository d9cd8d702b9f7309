#!/usr/bin/env python3
"""Benchmark of the product labels (COD_BARRA, COD_RED) through the preview.

Runs the real relatorios executable, unattended, on 5,000 bar-code labels
(EAN-13, 3 x 11 per A4 page; --mode COD_RED: price labels) and drives the
preview with commands on its standard input, as a person would. Prints, per
round and as medians:

  preview   time from start to the preview shown (its WINDOW: line) and to
            its first page painted (the answer to a "state" sent at once,
            which runs after the pending paint);
  pdf       time from start to the saved PDF (the answer to a "state" sent
            after "answer <path>", which runs once the file is written), and
            the save alone;
  memory    peak resident memory of the process, and what each label costs
            beyond a run of 100 labels (measured first).

usage: bench_etiquetas.py [--bin build/release/relatorios] [--rounds 5] [--labels 5000]
                          [--mode COD_BARRA|COD_RED]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

AQUI = os.path.dirname(os.path.abspath(__file__))
RAIZ = os.path.normpath(os.path.join(AQUI, "..", ".."))


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bin", default=os.path.join(RAIZ, "build", "release", "relatorios"))
    p.add_argument("--rounds", type=int, default=5)
    p.add_argument("--labels", type=int, default=5000)
    p.add_argument("--mode", choices=("COD_BARRA", "COD_RED"), default="COD_BARRA")
    return p.parse_args()


def ean13(n):
    digits = f"789{n:09d}"
    total = sum(int(d) * (3 if i % 2 else 1) for i, d in enumerate(digits))
    return digits + str((10 - total % 10) % 10)


def write_list(folder, labels, mode):
    os.makedirs(os.path.join(folder, "dados"), exist_ok=True)
    template = "cod_barr.xml" if mode == "COD_BARRA" else "cod_red.xml"
    shutil.copy(os.path.join(RAIZ, "templates", template), os.path.join(folder, "dados"))
    with open(os.path.join(folder, "dados", "etiqueta.txt"), "wb") as f:
        for i in range(labels):
            if mode == "COD_BARRA":
                line = f"{ean13(i):<15} PRODUTO DE TESTE NUMERO {i}"
            else:
                line = f"{ean13(i)};{i % 1000},{i % 100:02d};PRODUTO DE TESTE NUMERO {i}"
            f.write((line + "\r\n").encode("cp1252"))


def one_round(binary, labels, mode):
    folder = tempfile.mkdtemp(prefix="bench-etiquetas-")
    try:
        write_list(folder, labels, mode)
        pdf = os.path.join(folder, "etiquetas.pdf")
        env = dict(os.environ, RELATORIOS_UNATTENDED="1", QT_QPA_PLATFORM="offscreen")
        start = time.monotonic()
        proc = subprocess.Popen([binary, mode], cwd=folder, env=env,
                                stdin=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                encoding="utf-8")
        marks = {}

        def send(line):
            proc.stdin.write(line + "\n")
            proc.stdin.flush()

        states = 0
        for line in proc.stderr:
            now = time.monotonic() - start
            if line.startswith("WINDOW: preview"):
                marks["shown"] = now
                send("state preview")
            elif line.startswith("STATE: preview"):
                states += 1
                if states == 1:
                    marks["painted"] = now
                    send("click actSalvarPdf")
                else:
                    marks["pdf"] = now
                    send("close")
            elif line.startswith("DIALOG: save"):
                marks["answer"] = now
                send("answer " + pdf)
                send("state preview")
            elif line.startswith(("ERR: ", "MSG: ")):
                sys.exit("unexpected: " + line)
        proc.stdin.close()
        _, status, usage = os.wait4(proc.pid, 0)
        if status != 0 or "pdf" not in marks or not os.path.exists(pdf):
            sys.exit(f"run failed (status {status})")
        marks["peak_mib"] = usage.ru_maxrss / 1024.0
        marks["save"] = marks["pdf"] - marks["answer"]
        return marks
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    args = parse_args()
    if not os.path.exists(args.bin):
        sys.exit(f"{args.bin} missing: build a release first (scripts/build release)")
    start_up = one_round(args.bin, 100, args.mode)["peak_mib"]
    rounds = [one_round(args.bin, args.labels, args.mode) for _ in range(args.rounds)]
    pages = -(-args.labels // 33)
    print(f"{args.mode}, {args.labels} labels ({pages} pages), {args.rounds} rounds")
    for key, label in (("shown", "preview shown"), ("painted", "first page painted"),
                       ("pdf", "saved PDF"), ("save", "  of which the save")):
        values = [r[key] for r in rounds]
        print(f"  {label:<22} median {statistics.median(values):7.2f} s"
              f"   (min {min(values):.2f}, max {max(values):.2f})")
    peaks = [r["peak_mib"] for r in rounds]
    peak = statistics.median(peaks)
    print(f"  {'peak memory':<22} median {peak:7.1f} MiB")
    per_label = (peak - start_up) * 1024 * 1024 / max(1, args.labels - 100)
    print(f"  {'beyond 100 labels':<22} {per_label:7.0f} bytes a label (100 labels: {start_up:.1f} MiB)")


if __name__ == "__main__":
    main()
