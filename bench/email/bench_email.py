#!/usr/bin/python3
"""E-mail benchmark: one message with a 20 MiB attachment over STARTTLS to a
local aiosmtpd (tests/email/servidor_smtp.py), sent by `relatorios EMAIL`
and, alternated in the same run, by curl and msmtp with a ready-made
message of the same content. Prints wall times, ratios and peak memory.

usage: bench/email/bench_email.py PATH/TO/relatorios [rounds=3] [MiB=20]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from email.message import EmailMessage

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "..", "..", "tests", "email", "servidor_smtp.py")
PYTHON = "/usr/bin/python3"  # Debian's, with python3-aiosmtpd


def make_certificates(folder):
    def ssl(*args):
        subprocess.run(["openssl", *args], cwd=folder, check=True, capture_output=True)
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    with open(os.path.join(folder, "ext.cnf"), "w") as f:
        f.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                "extendedKeyUsage=serverAuth\n")
    ssl("req", "-x509", *ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "1",
        "-subj", "/CN=Bench CA", "-addext", "basicConstraints=critical,CA:TRUE")
    ssl("req", *ec, "-keyout", "srv.key", "-out", "srv.csr", "-subj", "/CN=localhost")
    ssl("x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
        "-CAcreateserial", "-out", "srv.pem", "-days", "1", "-extfile", "ext.cnf")
    return [os.path.join(folder, n) for n in ("ca.pem", "srv.pem", "srv.key")]


def start_server(folder, cert, key):
    out = os.path.join(folder, "recebido")
    os.makedirs(out, exist_ok=True)
    proc = subprocess.Popen([PYTHON, SERVER, "--saida", out, "--modo", "starttls",
                             "--cert", cert, "--chave", key, "--sem-gravar"],
                            stdout=subprocess.PIPE, text=True)
    port = int(proc.stdout.readline())
    return proc, port, out


def timed(cmd, **kwargs):
    """Wall seconds and peak RSS (MiB) of one command, through GNU time."""
    fmt = os.path.join(kwargs.pop("folder"), "time.txt")
    start = time.perf_counter()
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", fmt, *cmd], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs)
    wall = time.perf_counter() - start
    with open(fmt) as f:
        rss = int(f.read().split()[-1]) / 1024
    return wall, rss


def main():
    exe = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    mib = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    work = tempfile.mkdtemp(prefix="bench-email-")
    try:
        ca, cert, key = make_certificates(work)
        server, port, received = start_server(work, cert, key)
        attachment = os.path.join(work, "anexo.bin")
        with open(attachment, "wb") as f:
            f.write(os.urandom(mib * 1024 * 1024))

        # The ready-made message of the peers: same body and attachment.
        msg = EmailMessage()
        msg["From"], msg["To"], msg["Subject"] = "loja@example.com", "cliente@example.com", "Bench"
        msg.set_content("Segue o anexo.\n")
        with open(attachment, "rb") as f:
            msg.add_attachment(f.read(), maintype="application", subtype="octet-stream",
                               filename="anexo.bin")
        ready = os.path.join(work, "pronta.eml")
        with open(ready, "wb") as f:
            f.write(msg.as_bytes(policy=msg.policy.clone(linesep="\r\n")))

        env = dict(os.environ, RELATORIOS_UNATTENDED="1", QT_QPA_PLATFORM="offscreen",
                   RELATORIOS_SMTP_CA_FILE=ca)
        scratch = os.path.join(work, "pasta")
        os.makedirs(os.path.join(scratch, "dados"), exist_ok=True)
        ini = ("[NOME_ARQ]\r\nnome_arq=%s\r\n[EMAIL]\r\nemailFrom=loja@example.com\r\n"
               "emailSenha=x\r\nemailPorta=%d\r\nemailSmtp=127.0.0.1\r\n"
               "emailTo=cliente@example.com\r\nemailTitulo=Bench\r\n"
               "emailMsg=Segue o anexo.\r\n" % (attachment, port))

        def ours():
            with open(os.path.join(scratch, "dados", "email.ini"), "w", encoding="cp1252") as f:
                f.write(ini)
            result = timed([exe, "EMAIL"], cwd=scratch, env=env, folder=work)
            with open(os.path.join(scratch, "RET.TXT"), "rb") as f:
                assert f.read() == b"OK: Email enviado com sucesso.\r\n", "relatorios failed"
            return result

        def overhead():
            # The same run against a closed port: start-up, reading the
            # request, composing and the refused connections, no transfer.
            import socket
            with socket.socket() as probe:
                probe.bind(("127.0.0.1", 0))
                closed = probe.getsockname()[1]
            with open(os.path.join(scratch, "dados", "email.ini"), "w", encoding="cp1252") as f:
                f.write(ini.replace("emailPorta=%d" % port, "emailPorta=%d" % closed))
            subprocess.run([exe, "EMAIL"], cwd=scratch, env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)  # exit status 1: the expected failure

        def curl():
            return timed(["curl", "-s", "--url", "smtp://127.0.0.1:%d" % port, "--ssl-reqd",
                          "--cacert", ca, "--mail-from", "loja@example.com",
                          "--mail-rcpt", "cliente@example.com", "-T", ready], folder=work)

        def msmtp():
            with open(ready, "rb") as f:
                return timed(["msmtp", "-C", "/dev/null", "--host=127.0.0.1", "--port=%d" % port,
                              "--tls=on", "--tls-starttls=on", "--tls-trust-file=" + ca,
                              "--auth=off", "--from=loja@example.com", "cliente@example.com"],
                             stdin=f, folder=work)

        senders = {"relatorios": ours, "curl": curl, "msmtp": msmtp}
        fixed = []
        for _ in range(rounds):
            start = time.perf_counter()
            overhead()
            fixed.append(time.perf_counter() - start)
        times = {name: [] for name in senders}
        peaks = {name: [] for name in senders}
        for _ in range(rounds):
            for name, run in senders.items():
                wall, rss = run()
                times[name].append(wall)
                peaks[name].append(rss)
        server.kill()
        sizes = sorted(os.path.getsize(os.path.join(received, n))
                       for n in os.listdir(received) if n.endswith(".json"))
        print("E-mail, %d MiB attachment over STARTTLS, %d rounds alternated, %d messages "
              "received" % (mib, rounds, len(sizes)))
        for name in senders:
            print("  %-10s median %6.2f s  (min %.2f)  peak RSS %6.1f MiB" % (
                name, statistics.median(times[name]), min(times[name]), max(peaks[name])))
        ours_median = statistics.median(times["relatorios"])
        for peer in ("curl", "msmtp"):
            print("  relatorios / %-5s %.2fx" % (peer, ours_median / statistics.median(times[peer])))
        start_up = statistics.median(fixed)
        print("  relatorios without transfer (closed port): median %.2f s; transfer alone "
              "%.2f s = %.2fx curl's whole run" % (
                  start_up, ours_median - start_up,
                  (ours_median - start_up) / statistics.median(times["curl"])))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
