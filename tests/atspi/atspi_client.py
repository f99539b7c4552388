#!/usr/bin/python3
"""Reads and drives the demo host through AT-SPI, as a screen reader does.

Started by run-atspi-test inside its own X display, session bus and AT-SPI
registry. Starts torvo-inspector on the sample graph once for each item
the scenarios need (scenarios.HOSTS: the Mixer node, a set-data node, a
node of a read-only asset, a compound, a data value, and a node of 300
ports in a generated graph), then checks, row kind
by row kind, what a client reads (name, role, text, value, description,
states, actions), performs actions through AT-SPI and listens to the events
that keys pressed with xdotool cause.
Prints a table of the checks; exits 0 when all pass, 1 when one fails, 77
(skip) when the registry does not answer.
"""

import os
import signal
import subprocess
import sys
import time

SKIP = 77
# Seconds the whole client may take; every wait below is bounded by it.
BUDGET = 75.0
START = time.monotonic()


def left():
    return BUDGET - (time.monotonic() - START)


class Checks:
    """The table of what was checked and what was found."""

    def __init__(self):
        self.rows = []

    def expect(self, what, found, wanted):
        ok = found == wanted
        self.rows.append((ok, what, repr(found), repr(wanted)))
        return ok

    def truth(self, what, found, detail=''):
        self.rows.append((bool(found), what, detail if detail else repr(bool(found)), 'True'))
        return bool(found)

    def report(self):
        width = max([len(r[1]) for r in self.rows] + [10])
        for ok, what, found, wanted in self.rows:
            mark = 'ok  ' if ok else 'FAIL'
            line = '%s %-*s %s' % (mark, width, what, found)
            if not ok:
                line += '   (wanted %s)' % wanted
            print(line)
        failed = sum(1 for r in self.rows if not r[0])
        print('%d checks, %d failed' % (len(self.rows), failed))
        return failed == 0


class Host:
    """The demo host, started on the sample with one item selected, ended on the way out."""

    def __init__(self, app, sample, work, select):
        self.log_path = os.path.join(work, 'app.log')
        self.log = open(self.log_path, 'a')
        self.proc = subprocess.Popen([app, sample, '--select', select], stdout=self.log, stderr=self.log)

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait(5)
        self.log.close()

    def tail(self):
        with open(self.log_path) as f:
            return f.read()[-2000:]


def main():
    app, sample, work = sys.argv[1:4]
    # Ended from outside (the time limit): the host started here is ended too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        import pyatspi
        from gi.repository import GLib
    except ImportError as error:
        print('SKIP: pyatspi cannot be loaded: %s' % error)
        return SKIP
    try:
        pyatspi.Registry.getDesktop(0).childCount
    except Exception as error:
        print('SKIP: the AT-SPI registry does not answer: %s' % error)
        return SKIP
    from client import Client
    import scenarios
    checks = Checks()
    # Each item the scenarios need, in a host of its own.
    for entry in scenarios.HOSTS:
        select, run = entry[:2]
        graph = entry[2](work) if len(entry) > 2 else sample
        host = Host(app, graph, work, select)
        try:
            client = Client(pyatspi, GLib, left)
            if not client.wait_for_app('torvo-inspector', host.proc):
                print('FAIL: torvo-inspector on %s did not appear on the accessibility bus' % select)
                print(host.tail())
                return 1
            run(client, checks)
            client.close()
        finally:
            host.close()
    return 0 if checks.report() else 1


if __name__ == '__main__':
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    sys.exit(main())
