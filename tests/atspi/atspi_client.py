#!/usr/bin/python3
"""Reads and drives the demo host through AT-SPI, as a screen reader does.

Started by run-atspi-test inside its own X display, session bus and AT-SPI
registry. Starts torvo-inspector on the sample graph with the Mixer node
selected, then checks, row kind by row kind, what a client reads (name,
role, value, description, states, actions), performs actions through
AT-SPI and listens to the events that keys pressed with xdotool cause.
Prints a table of the checks; exits 0 when all pass, 1 when one fails, 77
(skip) when the registry does not answer.
"""

import os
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


def main():
    app, sample, work = sys.argv[1:4]
    log = open(os.path.join(work, 'app.log'), 'w')
    proc = subprocess.Popen([app, sample, '--select', 'Scene/Mixer'], stdout=log, stderr=log)
    try:
        return run(proc, work)
    finally:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait(5)
        log.close()


def run(proc, work):
    try:
        import pyatspi
        from gi.repository import GLib
    except ImportError as error:
        print('SKIP: pyatspi cannot be loaded: %s' % error)
        return SKIP
    from client import Client
    client = Client(pyatspi, GLib, left)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        desktop.childCount
    except Exception as error:
        print('SKIP: the AT-SPI registry does not answer: %s' % error)
        return SKIP
    if not client.wait_for_app('torvo-inspector', proc):
        print('FAIL: torvo-inspector did not appear on the accessibility bus (see %s/app.log)' % work)
        with open(os.path.join(work, 'app.log')) as f:
            print(f.read()[-2000:])
        return 1
    checks = Checks()
    import scenarios
    scenarios.run_all(client, checks)
    return 0 if checks.report() else 1


if __name__ == '__main__':
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    sys.exit(main())
