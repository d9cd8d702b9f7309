#!/usr/bin/env python3
"""Benchmark of the sales quote (mode ORCAMENTO) against jsPDF.

Runs the real relatorios executable, unattended, in a scratch folder on the
quote workloads of the shared peers, alternated with jsPDF + autotable
(jspdf_w2.js) on the same data, and prints wall time and peak memory of the
whole process and the ratio:

  W2   a quote of 1,000 items (header, item table over many pages, totals);
  W2s  the same with 20 items (start-up bound).

usage: bench_orcamento.py [--bin build/release/relatorios] [--rounds 5] [--scratch DIR]
                          [--skip-peer] [--template orcamento|orcamento2|...]

The peers' npm packages are installed once with `npm ci` into SCRATCH/peers
(never into the source tree). Figures from these shared machines move
between runs; the ratio of alternated runs is what counts.
"""
import argparse
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_relatorios import (PEERS, RAIZ, Programa, ini_bytes, measured, mib,  # noqa: E402
                              npm_peers, pages, summary, text_recall)

# Arguments 2 and 3 that choose each template.
MODELOS = {"orcamento": [], "orc_razao": ["2"], "orcamento2": ["3"], "orcamento2-1": ["3", "1"],
           "orcamento2-2": ["3", "2"], "orcamento_img": ["4", "1"], "orcamento_img2": ["4"]}


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bin", default=os.path.join(RAIZ, "build", "release", "relatorios"),
                   help="relatorios executable (a Release build gives the real figures)")
    p.add_argument("--rounds", type=int, default=5, help="alternated runs of each side")
    p.add_argument("--scratch", default=os.path.join(RAIZ, "scratch", "bench-reports"))
    p.add_argument("--skip-peer", action="store_true", help="do not run jsPDF")
    p.add_argument("--template", choices=sorted(MODELOS), default="orcamento")
    return p.parse_args()


def quote_json(scratch, rows):
    path = os.path.join(scratch, f"w2-{rows}.json")
    if not os.path.exists(path):
        subprocess.run([sys.executable, os.path.join(PEERS, "gen_w2.py"), str(rows), path],
                       check=True, cwd=PEERS)
    return path


def quote_ini(json_path):
    """The workload as the management application writes it (dados/orcam.ini)."""
    d = json.load(open(json_path, encoding="utf-8"))
    c, cu, q, t = d["company"], d["customer"], d["quote"], d["totals"]
    sections = [
        ("EMITENTE", [("nome", c["name"]), ("cnpj", c["cnpj"]), ("endereco", c["address"]),
                      ("tel1", c["phone"]), ("email", c["email"])]),
        ("CLIENTE", [("nome", cu["name"]), ("cnpj", cu["cnpj"]), ("endereco", cu["address"])]),
        ("QUANTIDADE", [("itens", str(len(d["items"])))]),
        ("PARAMETROS", [("usa_condicao", "S"), ("tipo_imp", "")]),
    ]
    for i, it in enumerate(d["items"], 1):
        sections.append((f"PRODUTO{i}", [
            ("codigo", it["code"]), ("quantidade", it["qty_fmt"]), ("unidade", it["unit"]),
            ("descricao", it["description"]), ("p_unit", it["unit_price_fmt"]),
            ("liq_unit", it["unit_price_fmt"]), ("subtotal", it["subtotal_fmt"]),
        ]))
    sections += [
        ("FINAL", [("num_dav", q["number"]), ("data", q["date"]), ("validade", q["valid_until"]),
                   ("vendedor", q["seller"]), ("pagamento", q["payment"]),
                   ("subtotal", t["items_fmt"]), ("desconto", t["discount_fmt"]),
                   ("total", t["grand_fmt"]), ("obs", d["notes"])]),
        ("LOGO", [("logo_empresa", "dados/logo.bmp")]),
        ("NOME_ARQ", [("nome_arq", "w2")]),
    ]
    return ini_bytes(sections)


def jspdf_w2(folder, json_path, out):
    env = dict(os.environ, NODE_PATH=os.path.join(folder, "node_modules"))
    return measured(["node", os.path.join(PEERS, "jspdf_w2.js"), json_path, out], folder, env)


def bench(args, prog, peer, name, rows, target):
    json_path = quote_json(args.scratch, rows)
    request = quote_ini(json_path)
    ours, theirs = [], []
    for _ in range(args.rounds):
        ours.append(prog.run("ORCAMENTO", "orcam.ini", request, MODELOS[args.template],
                             "dav/w2.pdf"))
        if peer:
            theirs.append(jspdf_w2(peer, json_path, os.path.join(args.scratch, "jspdf-w2.pdf")))
    n = pages(ours[-1][2])
    t, m, runs = summary(ours)
    print(f"{name} ORCAMENTO ({args.template}) {rows} items: {n} pages, median {t:.3f} s, "
          f"peak {mib(m):.0f} MiB (runs: {runs})")
    print(f"{name} text read back from our PDF: {text_recall(ours[-1][2], json_path)}")
    if theirs:
        tp, mp, runs = summary(theirs)
        print(f"{name} jsPDF {rows} items: {pages(os.path.join(args.scratch, 'jspdf-w2.pdf'))} "
              f"pages, median {tp:.3f} s, peak {mib(mp):.0f} MiB (runs: {runs})")
        print(f"{name} ratio relatorios/jsPDF: {t / tp:.2f} (target <= {target:.2f}); "
              f"memory target < 120 MiB: {'ok' if mib(m) < 120 else 'OVER'}")


def main():
    args = parse_args()
    if not os.path.exists(args.bin):
        sys.exit(f"no executable at {args.bin} (build it, or pass --bin)")
    os.makedirs(args.scratch, exist_ok=True)
    args.scratch = os.path.abspath(args.scratch)
    prog = Programa(args.bin, args.scratch)
    os.makedirs(os.path.join(prog.pasta, "dav"), exist_ok=True)
    peer = None if args.skip_peer else npm_peers(args.scratch)
    print(f"relatorios: {prog.binary}; rounds: {args.rounds}; scratch: {args.scratch}")
    bench(args, prog, peer, "W2", 1000, 0.30)
    bench(args, prog, peer, "W2s", 20, 0.25)


if __name__ == "__main__":
    main()
