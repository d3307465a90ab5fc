#!/usr/bin/env python3
"""Reads the real program's windows over AT-SPI, as a screen reader does, and checks that every
window has the role of a frame, a dialog or an alert and a title, and that every button, box,
field and list on screen has a name.

Starts its own Xvfb, session bus (the accessibility bus is activated through it) and a copy of
the program in a temporary home. Exits 77 (skipped) when Xvfb, the bus or python3-gi with
Atspi is missing. Usage: atspi_tree.py PROGRAM
"""

import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
import warnings

SKIP = 77
# The action calls used here are the ones Debian 12's Atspi has; newer names warn.
warnings.filterwarnings("ignore", category=DeprecationWarning)


def skip(why):
    print("SKIP: " + why)
    sys.exit(SKIP)


try:
    import gi

    gi.require_version("Atspi", "2.0")
except (ImportError, ValueError):
    skip("needs python3-gi and gir1.2-atspi-2.0")

if len(sys.argv) != 2:
    print(__doc__)
    sys.exit(2)
program = sys.argv[1]
for tool in ("Xvfb", "dbus-daemon"):
    if not shutil.which(tool):
        skip("needs " + tool)

REMINDER_FILES = {  # one record, shown after start
    "poz.dat": ["Po štarte"], "c.dat": ["", "", "", ""], "aktivne.dat": ["1"],
    "vyber.dat": ["0"], "d.dat": ["2"], "d_m.dat": ["0"], "m.dat": ["0"],
    "vt.dat": ["týždeň"], "zvuk.dat": ["0"], "ps.dat": ["1"], "cesty.dat": [""],
}
PEOPLE_FILES = ["mena.dat", "priezviska.dat", "dni.dat", "mesiace.dat", "v1.dat", "v2.dat",
                "meniny.dat", "postart.dat", "cest.dat", "zvk.dat", "men.dat", "c1.dat",
                "c2.dat"]


def write_lines(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1250"))


def make_home(root):
    home, config, runtime = (os.path.join(root, d) for d in ("home", "config", "runtime"))
    data = os.path.join(home, "data")
    for d in (home, os.path.join(config, "tolvena"), runtime,
              os.path.join(data, "data_pozn"), os.path.join(data, "data_mena")):
        os.makedirs(d, mode=0o700, exist_ok=True)
    os.chmod(runtime, 0o700)
    for name, lines in REMINDER_FILES.items():
        write_lines(os.path.join(data, "data_pozn", name), lines)
    for name in PEOPLE_FILES:
        write_lines(os.path.join(data, "data_mena", name), [])
    with open(os.path.join(config, "tolvena", "registry.ini"), "w", encoding="utf-8") as f:
        f.write("[\\Software\\Kelborvandix\\Tolvena 1.7]\r\nPATH=sz:%s\r\nFirstRun=dword:0\r\n"
                % data)
    return home, config, runtime


def start_xvfb():
    # A display number of its own from a wide range rather than Xvfb's lowest free one: that is
    # often one a server of a test beside this one has just given up, and a server that ends
    # removes its socket file after letting go of the display, so the new server's file could go
    # with it and the program could not connect.
    for _ in range(20):
        number = random.randint(1000, 29999)
        if (os.path.exists("/tmp/.X11-unix/X%d" % number)
                or os.path.exists("/tmp/.X%d-lock" % number)):
            continue
        read, write = os.pipe()
        # -noreset: Xvfb resets when its last client leaves, and drops a client that connects
        # meanwhile; this script's own look at the display (the accessibility library reads the
        # bus's address from the root window) can be that last client just as the program starts.
        xvfb = subprocess.Popen(["Xvfb", ":%d" % number, "-displayfd", str(write), "-noreset",
                                 "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                                pass_fds=(write,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            said = f.readline().strip()
        if said == str(number):
            return xvfb, ":" + said
        # Another server holds the number (Xvfb ends at once then).
        xvfb.kill()
        xvfb.wait()
    skip("Xvfb did not start")


def start_bus(env):
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env,
                           text=True)
    address = bus.stdout.readline().strip()
    if not address:
        skip("the session bus did not start")
    return bus, address


INTERACTIVE = {"push button", "check box", "radio button", "combo box", "text", "list",
               "table", "tree", "spin button", "panel", "toggle button"}
WINDOW_ROLES = {"frame", "dialog", "alert"}


def walk(node, path, problems, counts):
    from gi.repository import Atspi
    role = node.get_role_name()
    states = node.get_state_set()
    if not states.contains(Atspi.StateType.SHOWING):
        return
    name = (node.get_name() or "").strip()
    # A group box is a "panel"; other panels are only containers when they have no name.
    if role in INTERACTIVE and role != "panel":
        counts[role] = counts.get(role, 0) + 1
        if not name:
            problems.append("%s: a %s without a name" % (path, role))
    if role in ("list", "table", "tree", "combo box"):
        return  # its rows are named by their texts
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            walk(child, "%s/%s[%d]" % (path, child.get_role_name(), i), problems, counts)


def find_app(desktop_getter, pid, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = desktop_getter()
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:  # an application that is going away
                pass
        time.sleep(0.2)
    return None


def windows_of(app):
    out = []
    for i in range(app.get_child_count()):
        w = app.get_child_at_index(i)
        if w is not None:
            out.append(w)
    return out


def press(app, window_name, button_name):
    """Presses a button through its accessible action, as a screen reader's user would."""
    for w in windows_of(app):
        if w.get_name() != window_name:
            continue
        stack = [w]
        while stack:
            node = stack.pop()
            if node.get_role_name() == "push button" and \
                    (node.get_name() or "").replace("&", "") == button_name:
                for k in range(node.get_n_actions()):
                    if node.get_action_name(k) in ("Press", "press", "click"):
                        node.do_action(k)
                        return True
            stack.extend(node.get_child_at_index(i) for i in range(node.get_child_count()))
    return False


def main():
    with tempfile.TemporaryDirectory() as root:
        home, config, runtime = make_home(root)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config, XDG_RUNTIME_DIR=runtime)
        for k in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            env.pop(k, None)
        xvfb, display = start_xvfb()
        env["DISPLAY"] = display
        bus, address = start_bus(env)
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ.update(DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address,
                          XDG_RUNTIME_DIR=runtime)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        prog = None
        try:
            from gi.repository import Atspi
            prog_env = dict(env, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", TZ="Europe/Bratislava")
            prog = subprocess.Popen([program], env=prog_env, stdout=subprocess.DEVNULL)
            app = find_app(lambda: Atspi.get_desktop(0), prog.pid)
            if app is None:
                print("FAIL: the program never showed on the accessibility bus")
                return 1
            # The start shows the clock and the event of the day; the lists, the editors and
            # the settings open through the clock window's buttons, one group at a time.
            time.sleep(1.5)
            phases = [
                ([("Tolvena", "Pripomienky"), ("Pripomienky", "Pridať")],
                 [("Možnosti", "Zrušiť"), ("Pripomienky", "Zrušiť")]),
                ([("Tolvena", "Sviatky známych"), ("Sviatky známych", "Pridať")],
                 [("Pridať meno", "Zrušiť"), ("Sviatky známych", "Zrušiť")]),
                ([("Tolvena", "Nastavenia")], []),
            ]
            problems, counts, seen = [], {}, set()
            for opening, closing in phases:
                for window, button in opening:
                    if not press(app, window, button):
                        problems.append("could not press %s in %s" % (button, window))
                    time.sleep(0.7)
                for w in windows_of(app):
                    if not w.get_state_set().contains(Atspi.StateType.SHOWING):
                        continue
                    role, name = w.get_role_name(), (w.get_name() or "")
                    if name in seen:
                        continue
                    seen.add(name)
                    print("%s %r" % (role, name))
                    if role not in WINDOW_ROLES:
                        problems.append("window %r: role %s" % (name, role))
                    if not name.strip():
                        problems.append("a %s window without a title" % role)
                    walk(w, name or role, problems, counts)
                for window, button in closing:
                    press(app, window, button)
                    time.sleep(0.5)
            print("controls: " + ", ".join("%s %d" % kv for kv in sorted(counts.items())))
            expected = {"Tolvena", "Pripomienky", "Možnosti", "Sviatky známych", "Pridať meno",
                        "Nastavenia", "Historické udalosti"}
            if expected - seen:
                problems.append("not seen: " + ", ".join(sorted(expected - seen)))
            for p in problems:
                print("FAIL: " + p)
            return 1 if problems else 0
        finally:
            for p in (prog, bus, xvfb):
                if p is not None and p.poll() is None:
                    p.terminate()
                    try:
                        p.wait(10)
                    except subprocess.TimeoutExpired:
                        p.kill()


if __name__ == "__main__":
    sys.exit(main())
