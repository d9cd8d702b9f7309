#!/usr/bin/python3
"""GSM modem simulator for the tests: answers the text-mode AT dialogue
(3GPP TS 27.005/27.007) on a pseudo-terminal.

Usage: simulador_modem.py LOG [options]
Prints "PORT <slave device>" on its first output line and runs until
killed. LOG receives one line per event, flushed at once:
"CMD <command line>" for every command and "SMS <number>\\t<text>" for
every message accepted (the text decoded from the GSM alphabet).

Options:
  --refuse NUMBER     messages to NUMBER get "+CMS ERROR: 500" (repeatable)
  --error NUMBER      messages to NUMBER get a plain "ERROR" (repeatable)
  --silent            never answers anything
  --unregistered      AT+CREG? answers "not registered, searching"
  --roaming           AT+CREG? answers "registered, roaming"
  --slow MS           waits MS milliseconds before every answer
  --slow-after N      ... but only once N messages were accepted
  --garbage           answers every command with noise and no result code
  --flood             once a command arrives, writes noise without end
  --unplug-after N    after the N-th message accepted the line goes dead
                      (at the next command, which gets no answer)
  --echo              starts with command echo on, as modems do at power-up
"""
import argparse
import os
import sys
import threading
import time
import tty

GSM = ("@\u00a3$\u00a5\u00e8\u00e9\u00f9\u00ec\u00f2\u00c7\n\u00d8\u00f8\r\u00c5\u00e5"
       "\u0394_\u03a6\u0393\u039b\u03a9\u03a0\u03a8\u03a3\u0398\u039e\x1b\u00c6\u00e6\u00df\u00c9"
       " !\"#\u00a4%&'()*+,-./0123456789:;<=>?"
       "\u00a1ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00c4\u00d6\u00d1\u00dc\u00a7"
       "\u00bfabcdefghijklmnopqrstuvwxyz\u00e4\u00f6\u00f1\u00fc\u00e0")
assert len(GSM) == 128

CTRL_Z = 0x1A
ESC = 0x1B


class Modem:
    def __init__(self, master, args, log):
        self.master = master
        self.args = args
        self.log = log
        self.echo = args.echo
        self.buffer = bytearray()
        self.number = None  # set while a message text is being typed
        self.index = 0
        self.flooding = False
        self.unplugged = False

    def record(self, line):
        self.log.write(line + "\n")
        self.log.flush()

    def write(self, data):
        if self.args.slow and self.index >= self.args.slow_after:
            time.sleep(self.args.slow / 1000.0)
        os.write(self.master, data)

    def answer(self, *lines):
        self.write(b"".join(b"\r\n" + line.encode("latin-1") + b"\r\n" for line in lines))

    def flood(self):
        noise = b"\x00\xff+CMTI: \"SM\",1\r\nRING\r\n" * 64
        while True:
            os.write(self.master, noise)

    def feed(self, data):
        if self.unplugged:  # the next command finds the line dead
            self.record("UNPLUGGED")
            os._exit(0)
        self.buffer += data
        while True:
            if self.number is not None:
                if not self.take_text():
                    return
            elif not self.take_command():
                return

    def take_command(self):
        end = self.buffer.find(b"\r")
        if end < 0:
            return False
        raw = bytes(self.buffer[:end])
        del self.buffer[: end + 1]
        line = raw.replace(b"\n", b"").decode("latin-1").strip()
        if not line:
            return True
        self.record("CMD " + line)
        if self.echo:
            os.write(self.master, raw + b"\r")
        self.command(line)
        return True

    def take_text(self):
        for i, byte in enumerate(self.buffer):
            if byte in (CTRL_Z, ESC):
                text = bytes(self.buffer[:i])
                del self.buffer[: i + 1]
                number, self.number = self.number, None
                if byte == CTRL_Z:
                    self.message(number, text)
                return True
        return False

    def command(self, line):
        args = self.args
        if args.silent:
            return
        if args.flood:
            if not self.flooding:
                self.flooding = True
                threading.Thread(target=self.flood, daemon=True).start()
            return
        if args.garbage:
            self.answer("\x07#@!? ZZZ %d" % len(line))
            return
        upper = line.upper()
        if upper in ("AT", "AT+CMGF=1", 'AT+CSCS="GSM"') or upper.startswith(("AT+CSMP=", "AT+CNMI=")):
            self.answer("OK")
        elif upper in ("ATE0", "ATE1"):
            self.echo = upper == "ATE1"
            self.answer("OK")
        elif upper == "AT+CREG?":
            state = 2 if args.unregistered else 5 if args.roaming else 1
            self.answer("+CREG: 0,%d" % state, "OK")
        elif upper.startswith('AT+CMGS="') and line.endswith('"'):
            self.number = line[9:-1]
            self.write(b"\r\n> ")
        else:
            self.answer("ERROR")

    def message(self, number, data):
        text = "".join(GSM[b] if b < 128 else "?" for b in data)
        if number in self.args.refuse:
            self.answer("+CMS ERROR: 500")
        elif number in self.args.error:
            self.answer("ERROR")
        else:
            self.index += 1
            self.record("SMS %s\t%s" % (number, text))
            self.answer("+CMGS: %d" % self.index, "OK")
            if self.args.unplug_after and self.index >= self.args.unplug_after:
                self.unplugged = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("log")
    parser.add_argument("--refuse", action="append", default=[])
    parser.add_argument("--error", action="append", default=[])
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--unregistered", action="store_true")
    parser.add_argument("--roaming", action="store_true")
    parser.add_argument("--slow", type=int, default=0)
    parser.add_argument("--slow-after", type=int, default=0)
    parser.add_argument("--garbage", action="store_true")
    parser.add_argument("--flood", action="store_true")
    parser.add_argument("--unplug-after", type=int, default=0)
    parser.add_argument("--echo", action="store_true")
    args = parser.parse_args()

    master, slave = os.openpty()
    tty.setraw(slave)  # no echo or line-end translation by the terminal itself
    log = open(args.log, "w", encoding="utf-8")
    modem = Modem(master, args, log)
    print("PORT " + os.ttyname(slave), flush=True)
    while True:
        try:
            data = os.read(master, 4096)
        except OSError:  # every holder of the slave side closed it: wait for the next
            time.sleep(0.01)
            continue
        if data:
            modem.feed(data)


if __name__ == "__main__":
    main()
