#!/usr/bin/python3
"""Mode SMS against the modem simulator of tests/sms: a batch of N messages
(default 1,000) through the real program, unattended, in a scratch folder.
Prints the wall time, messages per second and the program's peak memory.

Usage: bench_sms.py [--bin build/release/relatorios] [--messages 1000] [--rounds 3]
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SIMULADOR = os.path.join(RAIZ, "tests", "sms", "simulador_modem.py")


def rodada(programa, mensagens):
    with tempfile.TemporaryDirectory() as pasta:
        registro = os.path.join(pasta, "modem.txt")
        modem = subprocess.Popen([sys.executable, SIMULADOR, registro], stdout=subprocess.PIPE)
        try:
            porta = modem.stdout.readline().decode().split()[1]
            os.mkdir(os.path.join(pasta, "dados"))
            with open(os.path.join(pasta, "dados", "sms.ini"), "w", encoding="cp1252", newline="\r\n") as ini:
                ini.write("[PARAMETROS]\nporta=%s\nmodelo=3\nvelocidade=115200\n" % porta)
                for n in range(1, mensagens + 1):
                    ini.write("[SMS%d]\ntelefone=55119%08d\nmensagem=Mensagem de teste numero %d, com acentuação\n" % (n, n, n))
            ambiente = dict(os.environ, RELATORIOS_UNATTENDED="1", QT_QPA_PLATFORM="offscreen")
            inicio = time.monotonic()
            processo = subprocess.Popen([programa, "SMS"], cwd=pasta, env=ambiente,
                                        stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            _, status, uso = os.wait4(processo.pid, 0)
            segundos = time.monotonic() - inicio
            with open(os.path.join(pasta, "RETSMS.TXT"), "rb") as retorno:
                linhas = retorno.read().split(b"\r\n")
            ok = sum(1 for linha in linhas if linha.endswith(b"=OK"))
            if ok != mensagens:
                sys.exit("only %d of %d messages got OK" % (ok, mensagens))
            return segundos, uso.ru_maxrss / 1024.0
        finally:
            modem.kill()
            modem.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default=os.path.join(RAIZ, "build", "release", "relatorios"))
    parser.add_argument("--messages", type=int, default=1000)
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    tempos, memorias = [], []
    for _ in range(args.rounds):
        segundos, mib = rodada(args.bin, args.messages)
        tempos.append(segundos)
        memorias.append(mib)
    mediana = statistics.median(tempos)
    print("SMS batch of %d messages (simulated modem, pty): median %.2f s, %.0f messages/s, peak %.1f MiB"
          % (args.messages, mediana, args.messages / mediana, max(memorias)))


if __name__ == "__main__":
    main()
