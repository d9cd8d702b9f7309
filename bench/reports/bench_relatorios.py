#!/usr/bin/env python3
"""Benchmark of the document jobs ENDERECO, PROMISSORIA, CARNE and PROMOCAO.

Runs the real relatorios executable, unattended, in a scratch folder and
prints wall time, pages per second and peak memory of the whole process:

  W3      6,000 address labels (3 x 10 per A4 page) through "ENDERECO",
          alternated with jsPDF (jspdf_w3.js) on the same labels;
  notes   1,000 promissory notes through "PROMISSORIA";
  growth  600 / 6,000 / 60,000 / 600,000 labels: time and memory per label
          (--growth-max 60000 stops earlier);
  coupons 1,000 instalment coupons through "CARNE" (three a page);
  posters 1,000 "P" posters through "PROMOCAO" and "PROMOCAO PROCON" (four a page).

usage: bench_relatorios.py [--bin build/release/relatorios] [--rounds 5] [--scratch DIR]
                           [--skip-peer] [--only w3|notes|growth|coupons|posters] [--growth-max N]

The peers' npm packages are installed once with `npm ci` into
SCRATCH/peers (never into the source tree). Figures from these shared
machines move between runs; the ratio of alternated runs is what counts.
"""
import argparse
import json
import os
import resource
import shutil
import statistics
import subprocess
import sys
import time

AQUI = os.path.dirname(os.path.abspath(__file__))
RAIZ = os.path.normpath(os.path.join(AQUI, "..", ".."))
PEERS = os.environ.get("BENCH_PEERS", "/work/shared/bench-peers")
TIME = "/usr/bin/time"


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bin", default=os.path.join(RAIZ, "build", "release", "relatorios"),
                   help="relatorios executable (a Release build gives the real figures)")
    p.add_argument("--rounds", type=int, default=5, help="alternated runs of each side")
    p.add_argument("--scratch", default=os.path.join(RAIZ, "scratch", "bench-reports"))
    p.add_argument("--skip-peer", action="store_true", help="do not run jsPDF")
    p.add_argument("--only", choices=["w3", "notes", "growth", "coupons", "posters"])
    p.add_argument("--growth-max", type=int, default=600000,
                   help="largest label count of the growth figures")
    return p.parse_args()


def measured(cmd, cwd, env=None, shell=False, stdin=None, cpu=False):
    """Runs cmd (a list, or a shell line when shell) under /usr/bin/time;
    returns (wall seconds, peak KiB), and the CPU seconds (user + system)
    as a third value when cpu. Wall and CPU time are taken here to the
    microsecond (the clock around the run, the children's resource usage):
    /usr/bin/time prints hundredths, too coarse for runs of a tenth of a
    second; it gives the peak memory."""
    fmt = "BENCH %M"
    full = [TIME, "-f", fmt] + (["sh", "-c", cmd] if shell else cmd)
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    r = subprocess.run(full, cwd=cwd, env=env, input=stdin,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    secs = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    line = [x for x in r.stderr.splitlines() if x.startswith("BENCH ")]
    if r.returncode != 0 or not line:
        shown = cmd if shell else " ".join(cmd)
        sys.exit(f"failed ({r.returncode}): {shown}\n{r.stderr[-2000:]}")
    kib = int(line[-1].split()[1])
    used = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    if cpu:
        return secs, kib, used
    return secs, kib


def load_average():
    """The 1, 5 and 15-minute load averages, as the figures' context."""
    return " ".join(f"{x:.2f}" for x in os.getloadavg())


def paired(ours, theirs):
    """Median and range of the ratios of alternated runs, ours over theirs."""
    ratios = sorted(a / b for a, b in zip(ours, theirs) if b > 0)
    return statistics.median(ratios), ratios[0], ratios[-1]


def ratio_line(name, ours, theirs, target):
    """'name ratio 0.09 (0.07-0.12) target <= 0.10: ok' from paired runs."""
    med, low, high = paired(ours, theirs)
    return (f"{name} ratio {med:.3f} ({low:.3f}-{high:.3f}), target <= {target:.2f}: "
            f"{'ok' if med <= target else 'MISSED'}")


def pages(pdf):
    out = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    return int(next(x.split()[-1] for x in out.splitlines() if x.startswith("Pages:")))


# ---------------------------------------------------------------- workloads

def ini_bytes(sections):
    """Request INI in Windows-1252 with CR LF, from [(name, [(key, value)])]."""
    out = []
    for name, pairs in sections:
        out.append(f"[{name}]")
        out += [f"{k}={v}" for k, v in pairs]
    return ("\r\n".join(out) + "\r\n").encode("cp1252")


def labels_json(scratch, count):
    path = os.path.join(scratch, f"w3-{count}.json")
    if not os.path.exists(path):
        subprocess.run([sys.executable, os.path.join(PEERS, "gen_w3.py"), str(count), path],
                       check=True, cwd=PEERS)
    return path


def labels_ini(json_path):
    labels = json.load(open(json_path, encoding="utf-8"))
    return ini_bytes((f"DOC{i}", [("nome", l["name"]), ("endereco", l["street"]),
                                  ("cidade", l["city"])])
                     for i, l in enumerate(labels, 1))


def notes_ini(count):
    first = ["João", "Maria", "Conceição", "Sebastião", "Lúcia", "Antônio", "Cecília"]
    last = ["Magalhães", "Araújo", "Simões", "Nóbrega", "Guimarães", "Brandão"]
    months = ["janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
              "agosto", "setembro", "outubro", "novembro", "dezembro"]
    sections = []
    for i in range(1, count + 1):
        month = (i - 1) % 12
        cents = 1000 + (i * 7919) % 500000
        sections.append((f"DOC{i}", [
            ("numero", f"{100000 + i}/1"),
            ("vencimento", f"10/{month + 1:02d}/2027"),
            ("emissao", "14/12/2026"),
            ("valor", f"R$ {cents // 100},{cents % 100:02d}"),
            ("dia", "dez"), ("mes", months[month]), ("ano", "dois mil e vinte e sete"),
            ("recebedor", "Comércio de Utilidades São João Ltda."),
            ("doc_recebedor", "12.345.678/0001-90"),
            ("valor_extenso", "quantia por extenso da nota número %d em reais" % i),
            ("emitente", f"{first[i % 7]} {last[i % 6]}"),
            ("doc_emitente", f"{i % 1000:03d}.456.789-09"),
            ("endereco_emitente", "Rua da Conceição, %d - Centro - Ribeirão Preto - SP" % i),
        ]))
    sections.append(("LOGO", [("logo_empresa", "dados/logo.bmp")]))
    return ini_bytes(sections)


def coupons_ini(count):
    names = ["Conceição Araújo Simões", "Sebastião Magalhães", "Lúcia Brandão Nóbrega",
             "Antônio Guimarães", "Cecília de Assunção"]
    sections = [("EMPRESA", [("empresa", "Mercadinho São João"),
                             ("endereco", "Rua da Conceição, 120 - Centro"),
                             ("cidade", "Ribeirão Preto - SP"), ("cep", "14015-050")]),
                ("LOGO", [("logo_empresa", "dados/logo.bmp")])]
    for i in range(1, count + 1):
        cents = 5000 + (i * 7919) % 90000
        sections.append((f"Carne{i}", [
            ("cod_cli", f"C-{i % 400:05d}"), ("nome_cli", names[i % len(names)]),
            ("parcela", str((i - 1) % 12 + 1)), ("n_parcela", "12"),
            ("vencimento", f"10/{(i - 1) % 12 + 1:02d}/2027"),
            ("valor", f"R$ {cents // 100},{cents % 100:02d}"),
            ("juros", "R$ 0,33 ao dia"), ("multa", "2% após o vencimento"),
        ]))
    return ini_bytes(sections)


def posters_ini(count):
    products = ["Arroz tipo 1 parboilizado Tio João pacote 5 kg", "Feijão carioca São Braz 1 kg",
                "Café torrado e moído extraforte Pilão 500 g", "Açúcar cristal União 2 kg"]
    sections = [("QUANTIDADE", [("quantidade", str(count))]), ("PARAMETROS", [("tipo", "P")]),
                ("LOGO", [("logo_empresa", "dados/logo.bmp")])]
    for i in range(1, count + 1):
        cents = 199 + (i * 7919) % 50000
        price = f"{cents // 100},{cents % 100:02d}"
        sections.append((f"PRODUTO{i}", [
            ("codigo", str(789000 + i)), ("descricao", products[i % len(products)]),
            ("preco_ant", price), ("preco_atu", price), ("un", "UN"),
            ("prazo", "sem juros" if i % 2 else ""), ("qtd_parc", "3" if i % 2 else ""),
            ("valor_parc", price if i % 2 else ""), ("desconto", "" if i % 2 else "15"),
            ("preco_prazo", price), ("parcelas", "3"), ("juros", "1,99% a.m."),
        ]))
    return ini_bytes(sections)


# ---------------------------------------------------------------- runners

class Programa:
    def __init__(self, binary, scratch):
        self.binary = os.path.abspath(binary)
        self.pasta = os.path.join(scratch, "run")
        shutil.rmtree(self.pasta, ignore_errors=True)
        os.makedirs(os.path.join(self.pasta, "dados"))
        for name in os.listdir(os.path.join(RAIZ, "templates")):
            shutil.copy(os.path.join(RAIZ, "templates", name), os.path.join(self.pasta, "dados"))
        shutil.copy(os.path.join(RAIZ, "examples", "dados", "logo.bmp"),
                    os.path.join(self.pasta, "dados"))
        self.env = dict(os.environ, RELATORIOS_UNATTENDED="1", QT_QPA_PLATFORM="offscreen")

    def run(self, mode, request_name, request, extra=(), pdf=None, cpu=None):
        """(wall seconds, peak KiB, the PDF); the CPU seconds are appended
        to the list cpu when given."""
        with open(os.path.join(self.pasta, "dados", request_name), "wb") as f:
            f.write(request)
        secs, kib, used = measured([self.binary, mode, *extra], self.pasta, self.env, cpu=True)
        if cpu is not None:
            cpu.append(used)
        pdf = os.path.join(self.pasta, pdf or os.path.join("dados", request_name.replace(".ini", ".pdf")))
        if os.path.exists(os.path.join(self.pasta, "dados", request_name)):
            sys.exit(f"{mode}: the request is still there, the job failed")
        return secs, kib, pdf


def npm_peers(scratch):
    folder = os.path.join(scratch, "peers")
    if not os.path.isdir(os.path.join(folder, "node_modules", "jspdf")):
        os.makedirs(folder, exist_ok=True)
        for name in ("package.json", "package-lock.json", "jspdf_w3.js"):
            shutil.copy(os.path.join(PEERS, name), folder)
        subprocess.run(["npm", "ci", "--no-audit", "--no-fund", "--silent"], cwd=folder,
                       check=True)
    return folder


def jspdf_w3(folder, json_path, out):
    env = dict(os.environ, NODE_PATH=os.path.join(folder, "node_modules"))
    return measured(["node", os.path.join(PEERS, "jspdf_w3.js"), json_path, out], folder, env,
                    cpu=True)


def mib(kib):
    return kib / 1024.0


def summary(runs):
    """Median seconds, peak KiB and the seconds of every run of (seconds, KiB, ...) runs."""
    return (statistics.median(x[0] for x in runs), max(x[1] for x in runs),
            " ".join(f"{x[0]:.3f}" for x in runs))


def text_recall(pdf, source):
    """What the shared checker finds of the source's text in the PDF."""
    return subprocess.run([sys.executable, os.path.join(PEERS, "check_text.py"), pdf, source],
                          capture_output=True, text=True, check=True).stdout.strip()


def bench_w3(args, prog):
    json_path = labels_json(args.scratch, 6000)
    request = labels_ini(json_path)
    peer = None if args.skip_peer else npm_peers(args.scratch)
    ours, theirs, cpu = [], [], []
    for _ in range(args.rounds):
        ours.append(prog.run("ENDERECO", "endereco.ini", request, cpu=cpu))
        if peer:
            theirs.append(jspdf_w3(peer, json_path, os.path.join(args.scratch, "jspdf.pdf")))
    n = pages(ours[-1][2])
    t, m, runs = summary(ours)
    print(f"W3 ENDERECO 6000 labels: {n} pages, median {t:.3f} s wall, "
          f"{statistics.median(cpu):.3f} s cpu, {n / t:.0f} pages/s, "
          f"peak {mib(m):.0f} MiB (runs: {runs})")
    print(f"W3 text read back from our PDF: {text_recall(ours[-1][2], json_path)}")
    if theirs:
        tp, mp, runs = summary(theirs)
        print(f"W3 jsPDF   6000 labels: median {tp:.3f} s wall, "
              f"{statistics.median(x[2] for x in theirs):.3f} s cpu, peak {mib(mp):.0f} MiB "
              f"(runs: {runs})")
        print(ratio_line("W3 relatorios/jsPDF wall", [x[0] for x in ours],
                         [x[0] for x in theirs], 0.10))
        print(ratio_line("W3 relatorios/jsPDF cpu ", cpu, [x[2] for x in theirs], 0.10))
    print(f"W3 load average: {load_average()}")


def bench_notes(args, prog):
    request = notes_ini(1000)
    runs = [prog.run("PROMISSORIA", "promissoria.ini", request) for _ in range(args.rounds)]
    n = pages(runs[-1][2])
    t = statistics.median(x[0] for x in runs)
    print(f"PROMISSORIA 1000 notes: {n} pages, median {t:.3f} s, {n / t:.0f} pages/s, "
          f"peak {mib(max(x[1] for x in runs)):.0f} MiB")


def bench_coupons(args, prog):
    request = coupons_ini(1000)
    runs = [prog.run("CARNE", "carne.ini", request, ["dados/carne.pdf"], "dados/carne.pdf")
            for _ in range(args.rounds)]
    n = pages(runs[-1][2])
    t = statistics.median(x[0] for x in runs)
    print(f"CARNE 1000 coupons: {n} pages, median {t:.3f} s, {n / t:.0f} pages/s, "
          f"peak {mib(max(x[1] for x in runs)):.0f} MiB")


def bench_posters(args, prog):
    request = posters_ini(1000)
    for extra, name in (([], "PROMOCAO"), (["PROCON"], "PROMOCAO PROCON")):
        runs = [prog.run("PROMOCAO", "promocao.ini", request, extra) for _ in range(args.rounds)]
        n = pages(runs[-1][2])
        t = statistics.median(x[0] for x in runs)
        print(f"{name} 1000 P posters: {n} pages, median {t:.3f} s, {n / t:.0f} pages/s, "
              f"peak {mib(max(x[1] for x in runs)):.0f} MiB")


def bench_growth(args, prog):
    rows = []
    for count in (c for c in (600, 6000, 60000, 600000) if c <= args.growth_max):
        request = labels_ini(labels_json(args.scratch, count))
        runs = [prog.run("ENDERECO", "endereco.ini", request)
                for _ in range(max(1, args.rounds // 2) if count < 600000 else 1)]
        t = statistics.median(x[0] for x in runs)
        m = max(x[1] for x in runs)
        rows.append((count, t, m, pages(runs[-1][2])))
    base_t, base_m = rows[0][1], rows[0][2]
    for count, t, m, n in rows:
        target = ""
        if count == 60000:  # 60 MB (decimal), measured under load too
            target = f", target <= 60 MB: {'ok' if m * 1024 <= 60e6 else 'OVER'}"
        print(f"growth {count:>6} labels: {n:>5} pages, {t:7.3f} s "
              f"({1e6 * t / count:6.1f} us/label), peak {mib(m):6.1f} MiB "
              f"(x{t / base_t:.1f} time, x{m / base_m:.2f} memory vs 600){target}")
    print(f"growth load average: {load_average()}")
    # memory above the fixed start-up cost, per label, between consecutive runs
    for (c1, t1, m1, _), (c2, t2, m2, _) in zip(rows[1:], rows[2:]):
        print(f"growth {c1}->{c2}: memory per extra label {1024.0 * (m2 - m1) / (c2 - c1):.0f} "
              f"bytes, time ratio {t2 / t1:.1f} (linear: {c2 / c1:.0f})")


def main():
    args = parse_args()
    if not os.path.exists(args.bin):
        sys.exit(f"no executable at {args.bin} (build it, or pass --bin)")
    os.makedirs(args.scratch, exist_ok=True)
    args.scratch = os.path.abspath(args.scratch)
    prog = Programa(args.bin, args.scratch)
    print(f"relatorios: {prog.binary}; rounds: {args.rounds}; scratch: {args.scratch}")
    if args.only in (None, "w3"):
        bench_w3(args, prog)
    if args.only in (None, "notes"):
        bench_notes(args, prog)
    if args.only in (None, "growth"):
        bench_growth(args, prog)
    if args.only in (None, "coupons"):
        bench_coupons(args, prog)
    if args.only in (None, "posters"):
        bench_posters(args, prog)


if __name__ == "__main__":
    main()
