#!/usr/bin/python3
"""FTP server for the tests and the benchmark: pyftpdlib on 127.0.0.1.

Usage: servidor_ftp.py ROOT USER PASSWORD [--read-only] [--stall]
Listens on a free port and prints "PORT <n>" on its first output line;
runs until killed. With --read-only the user may list and read only, so
every upload, folder creation, deletion and rename is refused. With
--stall the server hangs once an upload has brought 256 KiB: connections
stay open and the client's sending stalls.
"""
import logging
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


class StallingDTPHandler(DTPHandler):
    """Hangs the whole server once an upload has brought some bytes: nothing
    more is read or answered on any connection until the process is killed."""

    def handle_read(self):
        DTPHandler.handle_read(self)
        if self.tot_bytes_received >= 256 * 1024:
            time.sleep(3600)

    handle_read_event = handle_read


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    root, user, password = sys.argv[1:4]
    read_only = "--read-only" in sys.argv[4:]
    stall = "--stall" in sys.argv[4:]
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elr" if read_only else "elradfmwMT")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.passive_ports = None
    handler.banner = "servidor de testes"
    # Large socket buffers so the server is not the narrow end of a benchmark.
    handler.dtp_handler = StallingDTPHandler if stall else DTPHandler
    handler.dtp_handler.ac_in_buffer_size = 1024 * 1024
    # INFO lines name each login and transfer; the tests count logins.
    logging.basicConfig(level=logging.INFO, stream=sys.stderr, format="%(message)s")
    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
