#!/usr/bin/python3
"""What a screen reader finds in the program's windows, read over the accessibility bus.

Runs the accessibility driver (a test build of the desktop program) on a virtual X server of its
own, with Qt's bridge to the accessibility bus switched on, and for every window the driver brings
up walks the window's accessible tree as a screen reader does: every control a user can reach
(every focusable object and every object of a control's role) must have a role and a name to be
spoken, with a letter or a digit in it. Offenders are listed by window and objectName; the exit
status is 1 when there is one.

Run it inside a private session bus, which starts the accessibility bus on demand:
    dbus-run-session -- /usr/bin/python3 check_accessible_names.py [--list] PATH-OF-DRIVER
--list prints every control checked, with its role and name.
"""

import os
import selectors
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# How long the driver or the bus may take to show one window before the check gives up.
WINDOW_TIMEOUT = 30.0

R = Atspi.Role
# Roles of controls: whatever has one must be named, focusable or not.
CONTROL_ROLES = {
    R.PUSH_BUTTON, R.TOGGLE_BUTTON, R.CHECK_BOX, R.RADIO_BUTTON, R.COMBO_BOX, R.ENTRY,
    R.PASSWORD_TEXT, R.SPIN_BUTTON, R.SLIDER, R.LIST, R.LIST_BOX, R.TREE, R.TREE_TABLE,
    R.TABLE, R.PAGE_TAB, R.PAGE_TAB_LIST, R.MENU_ITEM, R.CHECK_MENU_ITEM, R.RADIO_MENU_ITEM,
    R.MENU, R.LINK, R.TEXT, R.DIAL,
}
# The items and headers of a list, table or tree are its content, spoken with it; an empty
# cell is no unnamed control.
CONTENT_ROLES = {
    R.LIST_ITEM, R.TABLE_CELL, R.TREE_ITEM, R.TABLE_COLUMN_HEADER, R.TABLE_ROW_HEADER,
    R.COLUMN_HEADER, R.ROW_HEADER,
}
# Their children are such content; the walk does not go into them.
CONTENT_HOLDERS = {R.LIST, R.LIST_BOX, R.TABLE, R.TREE, R.TREE_TABLE}
NO_ROLE = {R.INVALID, R.UNKNOWN}


class Failure(Exception):
    pass


def object_id(accessible):
    """The number at the end of the object's path on the bus: Qt's id of the object."""
    path = accessible.path or ""
    tail = path.rsplit("/", 1)[-1]
    return int(tail) if tail.isdigit() else None


def start_display():
    """A virtual X server of our own; its display number, told by the server itself."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as told:
        number = told.readline().strip()
    if not number:
        server.kill()
        raise Failure("the virtual X server did not start")
    return server, ":" + number.decode()


class Driver:
    """The driver program and its lines."""

    def __init__(self, path, env):
        self.process = subprocess.Popen(
            [path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)
        self.output = self.process.stdout.fileno()
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.output, selectors.EVENT_READ)
        self.pending = b""

    def line(self):
        # Read from the pipe itself: a buffered reader would hold lines that select never sees.
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not self.selector.select(left):
                raise Failure("the driver said nothing for %d s" % WINDOW_TIMEOUT)
            chunk = os.read(self.output, 65536)
            if not chunk:
                raise Failure("the driver ended early (status %s)" % self.process.wait())
            self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        return line.decode("utf-8", "replace")

    def go_on(self):
        self.process.stdin.write(b"next\n")
        self.process.stdin.flush()

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def poll(what, find):
    """find() until it gives something, or a failure after the timeout."""
    deadline = time.monotonic() + WINDOW_TIMEOUT
    while True:
        found = find()
        if found is not None:
            return found
        if time.monotonic() > deadline:
            raise Failure("not on the accessibility bus after %d s: %s" % (WINDOW_TIMEOUT, what))
        # Let the bus deliver what the program announced meanwhile (new applications, windows).
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        time.sleep(0.05)


def children(accessible):
    try:
        count = accessible.get_child_count()
    except GLib.Error:
        return []
    found = []
    for i in range(count):
        try:
            child = accessible.get_child_at_index(i)
        except GLib.Error:
            continue
        if child is not None:
            found.append(child)
    return found


def find_application(pid):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                return app
        except GLib.Error:
            pass
    return None


def find_window(app, window_id):
    app.clear_cache()
    for window in children(app):
        if object_id(window) == window_id:
            states = window.get_state_set()
            if states.contains(Atspi.StateType.SHOWING) and children(window):
                return window
    return None


def describe(accessible, widgets):
    """The offender as the program knows it: its objectName and class, or the class of the
    widget it is part of and the objectName of the nearest widget that has one."""
    steps = []
    node = accessible
    while node is not None and node.get_role() != R.APPLICATION:
        name, kind = widgets.get(object_id(node), (None, None))
        if name and name != "-":
            steps.append("%s (%s)" % (name, kind))
            break
        steps.append(kind or "%s #%d" % (node.get_role_name(), node.get_index_in_parent()))
        node = node.get_parent()
    return " in ".join(steps)


def check_window(window, widgets, listing):
    """The unnamed or role-less controls of the window, and how many controls it has; with
    `listing`, every control is printed with its role and name."""
    offenders = []
    controls = 0
    pending = [window]
    while pending:
        node = pending.pop()
        for child in children(node):
            states = child.get_state_set()
            if not states.contains(Atspi.StateType.SHOWING):
                continue
            role = child.get_role()
            if role not in CONTENT_ROLES and (
                    role in CONTROL_ROLES or states.contains(Atspi.StateType.FOCUSABLE)):
                controls += 1
                name = (child.get_name() or "").strip()
                if listing:
                    print("  %s: %s %r" % (describe(child, widgets), child.get_role_name(), name))
                if role in NO_ROLE:
                    offenders.append("%s: no role" % describe(child, widgets))
                elif not name:
                    offenders.append("%s: a %s without a name" %
                                     (describe(child, widgets), child.get_role_name()))
                elif not any(c.isalnum() for c in name):
                    # "<<" is read out as signs, if at all: it does not say what the control does.
                    offenders.append("%s: a %s named only by signs, %r" %
                                     (describe(child, widgets), child.get_role_name(), name))
            if role not in CONTENT_HOLDERS:
                pending.append(child)
    return offenders, controls


def run(driver_path, listing):
    server, display = start_display()
    home = tempfile.TemporaryDirectory()
    env = dict(os.environ)
    for folder in ("config", "data", "runtime"):
        os.makedirs(os.path.join(home.name, folder), mode=0o700)
    env.update({
        "DISPLAY": display,
        "QT_QPA_PLATFORM": "xcb",
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "XDG_CONFIG_HOME": os.path.join(home.name, "config"),
        "XDG_DATA_HOME": os.path.join(home.name, "data"),
        "XDG_RUNTIME_DIR": os.path.join(home.name, "runtime"),
    })
    # This side reads the same display's accessibility bus.
    os.environ["DISPLAY"] = display
    driver = Driver(driver_path, env)
    failures = []
    windows = 0
    controls = 0
    try:
        Atspi.init()
        app = None
        while True:
            line = driver.line()
            if line == "done":
                break
            if line.startswith("missing ") or line == "not started":
                failures.append("the driver could not show it: " + line)
                continue
            if not line.startswith("window "):
                continue
            _, window_id, what = line.split(" ", 2)
            widgets = {}
            while (line := driver.line()) != "ready":
                _, widget_id, name, kind = line.split(" ", 3)
                widgets[int(widget_id)] = (name, kind)
            if app is None:
                app = poll("the program", lambda: find_application(driver.process.pid))
                app.set_cache_mask(Atspi.Cache.NONE)
            window = poll(what, lambda: find_window(app, int(window_id)))
            offenders, count = check_window(window, widgets, listing)
            windows += 1
            controls += count
            print("%s: %d controls" % (what, count))
            failures.extend("%s: %s" % (what, offender) for offender in offenders)
            driver.go_on()
        status = driver.process.wait(timeout=WINDOW_TIMEOUT)
        if status != 0:
            failures.append("the driver ended with status %d" % status)
    finally:
        driver.stop()
        server.kill()
        server.wait()
        home.cleanup()
    if windows == 0:
        failures.append("no window was checked")
    for failure in failures:
        print("FAIL " + failure)
    print("%d windows, %d controls checked" % (windows, controls))
    return 1 if failures else 0


def main():
    args = sys.argv[1:]
    listing = "--list" in args
    if listing:
        args.remove("--list")
    if len(args) != 1:
        print("usage: %s [--list] PATH-OF-DRIVER" % sys.argv[0], file=sys.stderr)
        return 2
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("no session bus: run under dbus-run-session", file=sys.stderr)
        return 2
    try:
        return run(args[0], listing)
    except Failure as failure:
        print("FAIL %s" % failure)
        return 1


if __name__ == "__main__":
    sys.exit(main())
