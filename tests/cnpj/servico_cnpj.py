#!/usr/bin/python3
"""Mock of the two CNPJ services for the tests: http.server on 127.0.0.1.

Usage: servico_cnpj.py DATA CAPTCHA
Listens on a free port and prints "PORT <n>" on its first output line; runs
until killed. Every request is logged on standard output, one line each:
  CAPTCHA <session>                       a captcha was served
  CONSULTA cookie=<session> cnpj=<..> captcha=<..>   a captcha query
  ABERTO <digits>                         an open-data query

Captcha service:
  GET /captcha    a PNG picture, with the cookie "sessao=<n>" of a new session
  POST /consulta  form fields cnpj and captcha (urlencoded); the cookie must
                  name a session and the captcha, trimmed, must be CAPTCHA
Open-data service:
  GET /cnpj/<14 digits>

DATA is a JSON file, read on every query, mapping the CNPJ's 14 digits to
the answer object. Keys starting with "_" shape the answer instead:
"_http": status code, "_lixo": a body that is no JSON, "_demora": seconds
to wait first. A CNPJ missing from DATA gets status ERROR.
"""
import json
import struct
import sys
import threading
import time
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def png(width, height):
    """A small grey picture, valid PNG."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    rows = b"".join(b"\x00" + bytes([((x // 8 + y // 8) % 2) * 120 + 100 for x in range(width)])
                    for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))


PICTURE = png(180, 50)
sessions = set()
lock = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    data_path = ""
    captcha = ""

    def log_message(self, format, *args):  # the log is ours, on stdout
        pass

    def log(self, line):
        with lock:
            print(line, flush=True)

    def send(self, status, body, kind="application/json; charset=utf-8", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def send_json(self, obj, status=200):
        self.send(status, json.dumps(obj, ensure_ascii=False).encode("utf-8"))

    def answer_for(self, digits):
        with open(self.data_path, encoding="utf-8") as f:
            data = json.load(f)
        entry = data.get(digits)
        if entry is None:
            self.send_json({"status": "ERROR", "message": "CNPJ não encontrado"})
            return
        time.sleep(entry.get("_demora", 0))
        if "_http" in entry:
            self.send(entry["_http"], b"<html>falha</html>", "text/html")
        elif entry.get("_lixo"):
            self.send(200, b"<html>isto nao e JSON", "text/html")
        else:
            self.send_json(entry)

    def do_GET(self):
        if self.path == "/captcha":
            with lock:
                session = str(len(sessions) + 1)
                sessions.add(session)
            self.log("CAPTCHA " + session)
            self.send(200, PICTURE, "image/png",
                      [("Set-Cookie", "sessao=%s; Path=/" % session)])
        elif self.path.startswith("/cnpj/"):
            digits = self.path[len("/cnpj/"):]
            self.log("ABERTO " + digits)
            self.answer_for(digits)
        else:
            self.send(404, b"nada aqui", "text/plain")

    def do_POST(self):
        if self.path != "/consulta":
            self.send(404, b"nada aqui", "text/plain")
            return
        length = int(self.headers.get("Content-Length", "0"))
        form = urllib.parse.parse_qs(self.rfile.read(length).decode("utf-8"),
                                     keep_blank_values=True)
        cnpj = form.get("cnpj", [""])[0]
        captcha = form.get("captcha", [""])[0]
        cookie = ""
        for part in self.headers.get("Cookie", "").split(";"):
            name, _, value = part.strip().partition("=")
            if name == "sessao":
                cookie = value
        self.log("CONSULTA cookie=%s cnpj=%s captcha=%s" % (cookie, cnpj, captcha))
        if self.headers.get("Content-Type", "") != "application/x-www-form-urlencoded":
            self.send_json({"status": "ERROR", "message": "formulário esperado"})
        elif cookie not in sessions:
            self.send_json({"status": "ERROR", "message": "Sessão inválida"})
        elif captcha.strip() != self.captcha:
            self.send_json({"status": "ERROR", "message": "Captcha inválido"})
        else:
            self.answer_for("".join(c for c in cnpj if c.isdigit()))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    Handler.data_path, Handler.captcha = sys.argv[1], sys.argv[2]
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
