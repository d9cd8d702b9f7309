#!/usr/bin/python3
"""SMTP peer of the e-mail tests and benchmark (aiosmtpd on 127.0.0.1).

Prints its port on the first line of standard output, then serves until it
is killed. Every message received is written to --saida as NNN.eml (the
bytes as received, before any header is added) and NNN.json (envelope,
TLS state, login of the session); every AUTH attempt is appended to
--saida/auth.jsonl and every connection to --saida/conexoes.txt (one line
each). Scripted refusals and held replies come from the options; a step
(--segurar, --recusar-em-linhas) is one of the server's replies: saudacao
(the greeting), mail, rcpt, data (the 354 to DATA), fim-data (the verdict
on the message) and quit. Mode "inundar" is a hostile peer: it greets with
continuation lines ("220-...") that never end.
"""
import argparse
import asyncio
import hashlib
import hmac
import itertools
import json
import logging
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

CHALLENGE = b"<4711.1700000000@teste.local>"
ETAPAS = ["saudacao", "mail", "rcpt", "data", "fim-data", "quit"]
# Reply code and enhanced status of each step's refusal in three lines.
RECUSAS = {"saudacao": "554 5.3.2", "mail": "550 5.7.1", "rcpt": "550 5.1.1",
           "data": "554 5.3.4", "fim-data": "554 5.6.0", "quit": "554 5.3.0"}


def recusa_em_linhas(etapa):
    codigo, status = RECUSAS[etapa].split()
    return "\r\n".join(["%s-%s Recusa de %s: primeira linha" % (codigo, status, etapa),
                        "%s-%s segunda linha" % (codigo, status),
                        "%s %s terceira linha" % (codigo, status)])


def segundos_por_etapa(valores):
    segurar = {}
    for valor in valores:
        etapa, _, segundos = valor.partition("=")
        if etapa not in ETAPAS:
            raise SystemExit("unknown step: " + etapa)
        segurar[etapa] = float(segundos)
    return segurar


def parse_args():
    p = argparse.ArgumentParser()
    p.add_argument("--saida", required=True, help="folder for what arrives")
    p.add_argument("--modo", default="plain",
                   choices=["plain", "starttls", "implicito", "starttls-quebrado", "inundar"])
    p.add_argument("--cert")
    p.add_argument("--chave")
    p.add_argument("--senha", help="password every login must give")
    p.add_argument("--login", action="append", default=[],
                   help="login names accepted (default: any)")
    p.add_argument("--exigir-login", action="store_true",
                   help="refuse recipients of sessions that did not log in")
    p.add_argument("--mecanismos", default="PLAIN LOGIN",
                   help="AUTH mechanisms offered, among PLAIN LOGIN CRAM-MD5")
    p.add_argument("--recusar-mail-from", action="store_true")
    p.add_argument("--recusar-rcpt", action="append", default=[])
    p.add_argument("--recusar-data", action="store_true")
    p.add_argument("--recusar-quit", action="store_true")
    p.add_argument("--atrasar-data", type=float, default=0,
                   help="seconds to hold the reply to a message's data")
    p.add_argument("--segurar", action="append", default=[], metavar="ETAPA=SEGUNDOS",
                   help="hold the reply of a step that long (repeatable)")
    p.add_argument("--recusar-em-linhas", action="append", default=[], metavar="ETAPA",
                   choices=ETAPAS,
                   help="the reply of a step is a refusal of three lines (repeatable)")
    p.add_argument("--sem-gravar", action="store_true",
                   help="count messages but do not keep their bytes (benchmark)")
    return p.parse_args()


class Handler:
    def __init__(self, args):
        self.args = args
        self.counter = itertools.count(1)

    def log_auth(self, mechanism, login, ok):
        with open(os.path.join(self.args.saida, "auth.jsonl"), "a") as f:
            f.write(json.dumps({"mecanismo": mechanism,
                                "login": login.decode("utf-8", "replace"),
                                "ok": ok}) + "\n")

    def accepts(self, login, password_ok):
        return password_ok and (not self.args.login
                                or login.decode("utf-8", "replace") in self.args.login)

    def authenticator(self, server, session, envelope, mechanism, auth_data):
        assert isinstance(auth_data, LoginPassword)
        password_ok = (self.args.senha is None
                       or auth_data.password == self.args.senha.encode())
        ok = self.accepts(auth_data.login, password_ok)
        self.log_auth(mechanism, auth_data.login, ok)
        # handled=False: a refusal is answered "535", as real servers do.
        return AuthResult(success=ok, handled=False,
                          auth_data=LoginPassword(auth_data.login, b""))

    async def auth_CRAM__MD5(self, server, args):
        response = await server.challenge_auth(CHALLENGE)
        if not isinstance(response, bytes) or b" " not in response:
            return AuthResult(success=False, handled=False)
        login, digest = response.rsplit(b" ", 1)
        expected = hmac.new((self.args.senha or "").encode(), CHALLENGE,
                            hashlib.md5).hexdigest().encode()
        ok = self.accepts(login, hmac.compare_digest(digest, expected))
        self.log_auth("CRAM-MD5", login, ok)
        return AuthResult(success=ok, handled=False, auth_data=LoginPassword(login, b""))

    async def handle_MAIL(self, server, session, envelope, address, options):
        if self.args.recusar_mail_from:
            return "550 5.7.1 Sender refused"
        envelope.mail_from = address
        envelope.mail_options.extend(options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, options):
        if address in self.args.recusar_rcpt:
            return "550 5.1.1 Mailbox unavailable"
        if self.args.exigir_login and not session.authenticated:
            return "550 5.7.1 Relaying denied"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.args.atrasar_data:
            await asyncio.sleep(self.args.atrasar_data)
        if self.args.recusar_data:
            return "554 5.6.0 Message content rejected"
        if "fim-data" in self.args.recusar_em_linhas:
            return recusa_em_linhas("fim-data")
        n = next(self.counter)
        base = os.path.join(self.args.saida, "%03d" % n)
        if not self.args.sem_gravar:
            with open(base + ".eml", "wb") as f:
                f.write(envelope.original_content)
        login = session.auth_data.login if session.auth_data is not None else None
        tls = (session.ssl is not None
               or server.transport.get_extra_info("ssl_object") is not None)
        meta = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "mail_options": envelope.mail_options,
            "tls": tls,
            "login": login.decode("utf-8", "replace") if isinstance(login, bytes) else login,
            "tamanho": len(envelope.original_content),
        }
        with open(base + ".json", "w") as f:
            json.dump(meta, f)
        return "250 OK"


def log_connection(args):
    with open(os.path.join(args.saida, "conexoes.txt"), "a") as f:
        f.write("conexao\n")


class Server(SMTP):
    def __init__(self, handler, args, **kwargs):
        super().__init__(handler, **kwargs)
        self.args = args
        self.segurar = segundos_por_etapa(args.segurar)
        self.etapa = "saudacao"  # the step whose reply comes next, None for others

    def connection_made(self, transport):
        log_connection(self.args)
        super().connection_made(transport)

    async def push(self, status):
        etapa, self.etapa = self.etapa, None
        if etapa == "data" and str(status).startswith("354"):
            self.etapa = "fim-data"
        if etapa in self.segurar:
            await asyncio.sleep(self.segurar[etapa])
        if etapa in self.args.recusar_em_linhas:
            status = recusa_em_linhas(etapa)
            if etapa in ("data", "quit"):
                await super().push(status)
                self.transport.close()
                return
        await super().push(status)

    async def smtp_MAIL(self, arg):
        self.etapa = "mail"
        await super().smtp_MAIL(arg)

    async def smtp_RCPT(self, arg):
        self.etapa = "rcpt"
        await super().smtp_RCPT(arg)

    async def smtp_DATA(self, arg):
        self.etapa = "data"
        await super().smtp_DATA(arg)

    async def smtp_STARTTLS(self, arg):
        if self.args.modo == "starttls-quebrado":
            await self.push("454 4.7.0 TLS not available")
            return
        await super().smtp_STARTTLS(arg)

    async def smtp_QUIT(self, arg):
        self.etapa = "quit"
        if self.args.recusar_quit:
            await self.push("554 5.3.0 QUIT refused")
            self.transport.close()
            return
        await super().smtp_QUIT(arg)


def tls_context(args):
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.chave)
    return context


class Flood(asyncio.Protocol):
    """Greets with continuation lines for as long as the client listens."""

    def __init__(self, args):
        self.args = args
        self.transport = None

    def connection_made(self, transport):
        log_connection(self.args)
        self.transport = transport
        asyncio.get_running_loop().create_task(self.flood())

    async def flood(self):
        line = b"220-" + b"x" * 70 + b"\r\n"
        while not self.transport.is_closing():
            self.transport.write(line * 100)
            await asyncio.sleep(0.001)

    def connection_lost(self, exc):
        pass


async def main():
    args = parse_args()
    if args.modo == "inundar":
        loop = asyncio.get_running_loop()
        server = await loop.create_server(lambda: Flood(args), "127.0.0.1", 0)
        print(server.sockets[0].getsockname()[1], flush=True)
        async with server:
            await server.serve_forever()
        return
    if not os.environ.get("SERVIDOR_SMTP_LOG"):
        # Aborted handshakes are part of the tests; their tracebacks are noise.
        logging.getLogger("mail.log").disabled = True
    handler = Handler(args)
    # AUTH is offered only when a password is set.
    offered = set(args.mecanismos.split()) if args.senha is not None else set()
    excluded = [m for m in ("PLAIN", "LOGIN", "CRAM-MD5") if m not in offered]
    starttls = args.modo in ("starttls", "starttls-quebrado")
    context = tls_context(args) if args.modo != "plain" else None

    def factory():
        return Server(handler, args,
                      hostname="teste.local",
                      tls_context=context if starttls else None,
                      authenticator=handler.authenticator,
                      auth_require_tls=False,
                      auth_exclude_mechanism=excluded,
                      data_size_limit=64 * 1024 * 1024)

    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        factory, "127.0.0.1", 0,
        ssl=context if args.modo == "implicito" else None,
        ssl_handshake_timeout=1.0 if args.modo == "implicito" else None)
    print(server.sockets[0].getsockname()[1], flush=True)
    async with server:
        await server.serve_forever()


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        sys.exit(0)
