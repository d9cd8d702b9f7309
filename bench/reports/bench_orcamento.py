#!/usr/bin/env python3
"""Benchmark of the sales quote (mode ORCAMENTO) against jsPDF.

Runs the real relatorios executable, unattended, in a scratch folder on the
quote workloads of the shared peers, alternated with jsPDF + autotable
(jspdf_w2.js) on the same data, and prints wall time and peak memory of the
whole process and the ratio:

  W2   a quote of 1,000 items (header, item table over many pages, totals);
  W2s  the same with 20 items (start-up bound).

and, with --only pictures, the peak memory of pictures of the size shops keep
(24 MiB bitmaps, --picture-mib) drawn through the picture layout
orcamento_img ("ORCAMENTO 4 1"), without a peer:

  W2p one   --picture-items items (400) naming one bitmap;
  W2p many  as many items each naming a file of its own (hard links of one
            bitmap: distinct names, no extra disk);
  W2p logo  a quote of 20 items with that bitmap as the company logo;
  posters   100 "P" posters of each variant with it as the logo.

usage: bench_orcamento.py [--bin build/release/relatorios] [--rounds 5] [--scratch DIR]
                          [--skip-peer] [--template orcamento|orcamento2|...]
                          [--only w2|pictures] [--picture-items 400] [--picture-mib 24]

The peers' npm packages are installed once with `npm ci` into SCRATCH/peers
(never into the source tree). Figures from these shared machines move
between runs; the ratio of alternated runs is what counts.
"""
import argparse
import json
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_relatorios import (PEERS, RAIZ, Programa, ini_bytes, measured, mib,  # noqa: E402
                              npm_peers, pages, posters_ini, summary, text_recall)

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
    p.add_argument("--only", choices=["w2", "pictures"])
    p.add_argument("--picture-items", type=int, default=400,
                   help="items of the picture workloads (the before figures used 40)")
    p.add_argument("--picture-mib", type=float, default=24.0, help="size of each bitmap")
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


def bmp_bytes(size_mib):
    """A 24-bit bitmap of about size_mib MiB, 4,000 pixels wide, a colour ramp."""
    width = 4000
    row = width * 3
    height = max(1, int(size_mib * 1024 * 1024) // row)
    header = b"BM" + struct.pack("<IHHI", 54 + row * height, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, row * height, 2835, 2835, 0, 0)
    ramp = bytes((x * 7 + c * 60) & 0xFF for x in range(width) for c in range(3))
    return header + info + b"".join(ramp[(y % 250) * 3:] + ramp[:(y % 250) * 3]
                                     for y in range(height))


def pictures_ini(items, pictures, logo):
    sections = [
        ("EMITENTE", [("nome", "Mercadinho São João"), ("cnpj", "12.345.678/0001-90")]),
        ("CLIENTE", [("nome", "Conceição Araújo")]),
        ("QUANTIDADE", [("itens", str(items))]),
        ("PARAMETROS", [("tipo_imp", "")]),
    ]
    for i in range(1, items + 1):
        sections.append((f"PRODUTO{i}", [
            ("codigo", str(1000 + i)), ("quantidade", "1"), ("unidade", "UN"),
            ("descricao", f"Produto {i} com a sua foto"), ("p_unit", "10,00"),
            ("subtotal", "10,00"), ("img_prod", pictures[(i - 1) % len(pictures)] if pictures else ""),
        ]))
    sections += [("FINAL", [("num_dav", "77"), ("total", f"{10 * items},00")]),
                 ("LOGO", [("logo_empresa", logo)]), ("NOME_ARQ", [("nome_arq", "fotos")])]
    return ini_bytes(sections)


def bench_pictures(args, prog):
    folder = os.path.join(prog.pasta, "fotos")
    os.makedirs(folder, exist_ok=True)
    one = os.path.join(folder, "foto.bmp")
    if not os.path.exists(one) or os.path.getsize(one) < args.picture_mib * 1024 * 1024 - 65536:
        with open(one, "wb") as f:
            f.write(bmp_bytes(args.picture_mib))
    many = []
    for i in range(1, args.picture_items + 1):
        link = os.path.join(folder, f"foto-{i}.bmp")
        if not os.path.exists(link):
            os.link(one, link)
        many.append(f"fotos/foto-{i}.bmp")
    size = os.path.getsize(one) / 1048576.0
    cases = [
        ("W2p one", pictures_ini(args.picture_items, ["fotos/foto.bmp"], "dados/logo.bmp"),
         f"{args.picture_items} items naming one {size:.0f} MiB bitmap"),
        ("W2p many", pictures_ini(args.picture_items, many, "dados/logo.bmp"),
         f"{args.picture_items} items naming {args.picture_items} files of {size:.0f} MiB"),
        ("W2p logo", pictures_ini(20, [], "fotos/foto.bmp"), f"20 items, a {size:.0f} MiB logo"),
    ]
    for name, request, what in cases:
        runs = [prog.run("ORCAMENTO", "orcam.ini", request, MODELOS["orcamento_img"],
                         "dav/fotos.pdf") for _ in range(args.rounds)]
        t, m, times = summary(runs)
        print(f"{name} ORCAMENTO (orcamento_img) {what}: {pages(runs[-1][2])} pages, "
              f"median {t:.3f} s, peak {mib(m):.0f} MiB (runs: {times}); "
              f"target <= 150 MiB: {'ok' if mib(m) <= 150 else 'OVER'}")
    posters = posters_ini(100).replace(b"dados/logo.bmp", b"fotos/foto.bmp")
    for extra, name in (([], "PROMOCAO"), (["PROCON"], "PROMOCAO PROCON")):
        runs = [prog.run("PROMOCAO", "promocao.ini", posters, extra) for _ in range(args.rounds)]
        t, m, times = summary(runs)
        print(f"posters {name} 100 P posters, a {size:.0f} MiB logo: {pages(runs[-1][2])} pages, "
              f"median {t:.3f} s, peak {mib(m):.0f} MiB (runs: {times}); "
              f"target <= 150 MiB: {'ok' if mib(m) <= 150 else 'OVER'}")


def main():
    args = parse_args()
    if not os.path.exists(args.bin):
        sys.exit(f"no executable at {args.bin} (build it, or pass --bin)")
    os.makedirs(args.scratch, exist_ok=True)
    args.scratch = os.path.abspath(args.scratch)
    prog = Programa(args.bin, args.scratch)
    os.makedirs(os.path.join(prog.pasta, "dav"), exist_ok=True)
    print(f"relatorios: {prog.binary}; rounds: {args.rounds}; scratch: {args.scratch}")
    if args.only in (None, "w2"):
        peer = None if args.skip_peer else npm_peers(args.scratch)
        bench(args, prog, peer, "W2", 1000, 0.30)
        bench(args, prog, peer, "W2s", 20, 0.25)
    if args.only in (None, "pictures"):
        bench_pictures(args, prog)


if __name__ == "__main__":
    main()
