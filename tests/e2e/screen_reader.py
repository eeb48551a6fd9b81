#!/usr/bin/python3
"""The running shell as a screen reader sees it through AT-SPI.

Usage: screen_reader.py READY-FILE

Acts as a screen reader does when it starts: brings up the accessibility bus,
listens for focus changes and turns screen reader support on. Only then does
it create READY-FILE: the caller starts the shell after that, so the shell
finds its listener and its switch at start-up, as under a desktop whose
screen reader already runs. It then checks the main menu, walks it with the
keys (through xdotool) and checks the item page. Exits 1 with a message on the
first fault.
"""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

TITLE = "Zarvinex DemoCD"
# The entries sample-disc/data/menus.d names, in their order; it has no
# Menu6, so that entry stays hidden and must not be read out.
MENU = ["ABOUT", "ИГРЫ", "DEMOS", "ХИТ", "WEB", "АВТОРЫ"]
# From the first section of sample-disc/data/hit.d and the article it names,
# data/articles/icefront.rtf (Windows-1251 escapes, read by hand).
# Readers hear a page by its title.
ITEM_TITLE = "Ледяной рубеж"
ITEM_BUTTONS = ["ПЕЧАТЬ", "INSTALL", "НАЗАД"]
ARTICLE_PHRASE = "Главный враг здесь не армия соседнего княжества, а мороз."
# The games list, sample-disc/data/games.d, by its title, and some of its
# entries, a few of them in its second column.
LIST_TITLE = "Игры номера"
LIST_ENTRIES = ["Starfall Legacy", "Ледяной рубеж", "1944: Бастион", "Ящик Пандоры"]

# What a screen reader hears of focus moves.
FOCUS_EVENTS = ("object:state-changed:focused", "focus:")
focus_events = []
# What a screen reader hears of a name that changes in view.
NAME_EVENT = "object:property-change:accessible-name"
renamed = []


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, check, seconds=10):
    """Runs the event loop until check() gives a value, else fails."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            fail(f"{what} within {seconds} s")
        time.sleep(0.05)


def children(node):
    try:
        return [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except GLib.Error:
        # The object went while we read it, as a closing window's do.
        return []


def frames():
    """Every top-level frame of every application, by name."""
    found = {}
    for app in children(Atspi.get_desktop(0)):
        for frame in children(app):
            if frame is not None and frame.get_role() == Atspi.Role.FRAME:
                found.setdefault(frame.get_name(), frame)
    return found


def named(frame, role):
    return [c.get_name() for c in children(frame) if c is not None and c.get_role() == role]


def has_state(node, state):
    return node.get_state_set().contains(state)


def key(*names):
    subprocess.run(["xdotool", "key", *names], check=True)


def focused_on(name):
    """The source of a focus event on the control of that name, if one came."""
    for source in focus_events:
        if source.get_name() == name:
            return source
    return None


def expect_focus(name):
    source = wait_for(f"no focus event for {name}", lambda: focused_on(name), 5)
    if source.get_role() != Atspi.Role.PUSH_BUTTON:
        fail(f"the focus went to a {source.get_role_name()} named {name}, not a push button")
    if not has_state(source, Atspi.StateType.FOCUSED):
        fail(f"{name} had the focus event but does not say it is focused")


def on_focus(event):
    # A control that loses the focus reports focused = 0.
    if event.type.startswith("focus:") or event.detail1 == 1:
        focus_events.append(event.source)


def on_rename(event):
    renamed.append(event.source.get_name())


def start_screen_reader(ready_file):
    # Asking for the desktop makes the session bus start the accessibility
    # bus, as the first assistive program does on a desktop.
    Atspi.get_desktop(0)
    listener = Atspi.EventListener.new(on_focus)
    for event in FOCUS_EVENTS:
        listener.register(event)
    rename_listener = Atspi.EventListener.new(on_rename)
    rename_listener.register(NAME_EVENT)
    # What a screen reader sets when it starts; toolkits read it to decide
    # whether to expose their widgets. Debian's bus launcher reports it on
    # already when no desktop settings say otherwise; setting it keeps the
    # run true where they do.
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    session.call_sync(
        "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
        GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                               GLib.Variant("b", True))),
        None, Gio.DBusCallFlags.NONE, 5000, None)
    open(ready_file, "w").close()
    return listener, rename_listener


def check_main_menu():
    menu = wait_for(f"no frame named {TITLE}", lambda: frames().get(TITLE), 15)
    buttons = wait_for("the menu lists no buttons",
                       lambda: named(menu, Atspi.Role.PUSH_BUTTON), 5)
    if sorted(buttons) != sorted(MENU + ["Exit"]):
        fail(f"the menu's buttons are {buttons}, expected {MENU + ['Exit']}")
    print("ok: the menu's shown entries and the exit are buttons named by their captions")


def check_keyboard_focus():
    # A key sent before a window has the keyboard goes nowhere.
    wait_for("no window of the shell is active",
             lambda: any(has_state(f, Atspi.StateType.ACTIVE) for f in frames().values()))
    # Entry 1 is lit at start, so Down lights entry 2.
    key("Down")
    expect_focus(MENU[1])
    print("ok: Down announces the entry it lit as focused")
    key("Down", "Down")
    expect_focus(MENU[3])


def check_item_page():
    key("Return")
    # The page is found by its title; the title's own label lies under the
    # article, out of sight, and is not read out.
    page = wait_for("Enter did not open the item page",
                    lambda: frames().get(ITEM_TITLE), 10)
    buttons = wait_for("the item page lists no buttons",
                       lambda: named(page, Atspi.Role.PUSH_BUTTON), 5)
    if ITEM_TITLE in named(page, Atspi.Role.LABEL):
        fail(f"the title {ITEM_TITLE} under the article is read out")
    for caption in ITEM_BUTTONS:
        if caption not in buttons:
            fail(f"the item page's buttons are {buttons}, no {caption}")
    if "Picture 1" not in named(page, Atspi.Role.IMAGE):
        fail("the item page shows no image named Picture 1")
    article = ""
    for child in children(page):
        if child is not None and "Text" in child.get_interfaces():
            article += Atspi.Text.get_text(child, 0, -1)
    if ARTICLE_PHRASE not in article:
        fail(f"no text on the item page holds the article's phrase {ARTICLE_PHRASE!r}")
    if not named(page, Atspi.Role.DOCUMENT_FRAME):
        fail("the article is not told of as a document")
    print("ok: the item page reads out its title, buttons, picture and article")
    # The picture's number is told as Right shows the next one.
    key("Right")
    wait_for("no new name for the next picture", lambda: "Picture 2" in renamed, 5)
    print("ok: Right shows the next picture and its new number is told")
    # The back button pressed as a reader presses it closes the page.
    focus_events.clear()
    press(page, ITEM_BUTTONS[-1])
    wait_for("pressing the back button did not close the item page",
             lambda: ITEM_TITLE not in frames(), 10)
    print("ok: a reader presses the back button and the page closes")
    # The menu, given the keys again, tells where its walk stands.
    source = wait_for("no focus event as the menu got the keys back",
                      lambda: focus_events and focus_events[-1], 5)
    if source.get_name() not in MENU:
        fail(f"the focus went to {source.get_name()!r} as the page closed, not a menu entry")
    print(f"ok: closing the page gives the focus back to the menu's {source.get_name()}")


def press(frame, name):
    for child in children(frame):
        if child is not None and child.get_name() == name:
            action = child.get_action_iface()
            if action is None or action.get_action_name(0) != "Press":
                fail(f"{name} cannot be pressed")
            action.do_action(0)
            return
    fail(f"nothing named {name} to press")


def check_list_page():
    # The keyboard is back on the menu, at entry 4.
    key("Up", "Up", "Return")
    page = wait_for("Enter on the games entry did not open its list",
                    lambda: frames().get(LIST_TITLE), 10)
    entries = named(page, Atspi.Role.PUSH_BUTTON)
    for entry in LIST_ENTRIES:
        if entry not in entries:
            fail(f"the list's buttons are {entries}, no {entry}")
    focus_events.clear()
    key("Right", "Down")
    source = wait_for("no focus event on the list", lambda: focus_events and focus_events[-1], 5)
    if source.get_name() not in entries or not has_state(source, Atspi.StateType.FOCUSED):
        fail(f"the focus went to {source.get_name()!r}, no entry of the list said focused")
    print("ok: the list's entries are buttons, and the one Down lights has the focus")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    listener, rename_listener = start_screen_reader(sys.argv[1])
    check_main_menu()
    check_keyboard_focus()
    check_item_page()
    check_list_page()
    # Held to here: a listener that is freed hears nothing more.
    for event in FOCUS_EVENTS:
        listener.deregister(event)
    rename_listener.deregister(NAME_EVENT)


if __name__ == "__main__":
    main()
