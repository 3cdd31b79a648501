"""Drives the real program over AT-SPI as a screen reader sees it.

Checks that the window is the only frame, that each screen's controls have the roles and
names a screen reader needs, that pressing a choice through AT-SPI answers exactly one pair,
that the focus event after each answer names the new pair, and that the results page has
content, takes the focus to its text and reads on by Down, a line or a row at a time.
Usage: check-atspi.py PROGRAM LANGUAGE (et or ru).
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

PROGRAM, LANGUAGE = sys.argv[1], sys.argv[2]
RUSSIAN = LANGUAGE == "ru"
TITLE = "Tarveluste küsimustik"
PAIRS = 42

failures = []
focus_events = []

# What each language's welcome screen gives a screen reader: its instructions, reached by Tab,
# with the keys that answer a pair; and what is said with the first pair and every later one.
WEB_PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web",
                        "index.html")
with open(WEB_PAGE, encoding="utf-8") as page:
    PICTURE_TEXT = re.search(r'id="Image3"[^>]*?alt="([^"]*)"', page.read(), re.S).group(1)
LANGUAGES = {
    "et": {
        "radio": "eesti keeles",
        "instructions": (pyatspi.ROLE_TEXT, "", "Tere!"),
        "covered": (pyatspi.ROLE_IMAGE, "Инструкция"),
        "locale": "et",
        "question": "Kellena tahaksite töötada?",
        "keys": ["Vasak nooleklahv", "parem nooleklahv", "Tab", "tühikut"],
    },
    "ru": {
        "radio": "vene keeles",
        "instructions": (pyatspi.ROLE_IMAGE, "Инструкция", PICTURE_TEXT),
        "covered": (pyatspi.ROLE_TEXT, ""),
        "locale": "ru",
        "question": "Кем-бы Вы хотели работать?",
        "keys": ["Стрелка влево", "стрелка вправо", "Tab", "пробел"],
    },
}
CASE = LANGUAGES[LANGUAGE]


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)
    return condition


def pump(seconds, until=lambda: False):
    """Lets AT-SPI events in for up to SECONDS, or until UNTIL() holds."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        if until():
            return True
        time.sleep(0.02)
    return until()


def on_focus(event):
    if event.detail1:
        try:
            focus_events.append((event.source.getRoleName(), event.source.name,
                                 event.source.description, event.source))
        except Exception:  # the object went meanwhile
            pass


def spoken(node):
    """What a screen reader says of NODE: its name, or else the text it shows."""
    try:
        if node.name:
            return node.name
        try:
            text = node.queryText()
            shown = text.getText(0, text.characterCount).strip()
        except NotImplementedError:
            shown = ""
        return shown or " ".join(filter(None, (spoken(child) for child in node)))
    except Exception:  # the object went meanwhile
        return ""


def document_of(node):
    """The page that NODE is part of (or is), or None."""
    try:
        while node is not None:
            if node.getRole() == pyatspi.ROLE_DOCUMENT_WEB:
                return node
            node = node.parent
    except Exception:  # the object went meanwhile
        pass
    return None


def walk(node, depth=0):
    yield node, depth
    if node.getRole() == pyatspi.ROLE_DOCUMENT_WEB:
        return  # the page's own tree: checked apart
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(app, role, name=None, shown=True):
    for node, _ in walk(app):
        if node.getRole() == role and (name is None or node.name == name) and \
                (not shown or showing(node)):
            return node
    return None


def find_all(app, role):
    return [node for node, _ in walk(app) if node.getRole() == role]


def press(node, name="Press"):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if check(name in names, f"{node.name!r} has a {name} action ({names})"):
        action.doAction(names.index(name))


def application_locale(app):
    """The locale that the program gives the accessibility bus as its own."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), 0, 5000, None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    return bus.call_sync(app.app.bus_name, app.path, "org.a11y.atspi.Application", "GetLocale",
                         GLib.Variant("(u)", (0,)), GLib.VariantType("(s)"), 0, 5000,
                         None).unpack()[0]


def tab_stops(count):
    """What focus goes to on COUNT presses of Tab: (role, name, description, text, role's
    name) each."""
    stops = []
    for _ in range(count):
        focus_events.clear()
        pyatspi.Registry.generateKeyboardEvent(0xFF09, None, pyatspi.KEY_SYM)  # Tab
        if pump(5, lambda: bool(focus_events)):
            _, name, description, node = focus_events[-1]
            stops.append((node.getRole(), name, description, spoken(node) if not name else "",
                          node.getRoleName()))
    return stops


def check_instructions(app):
    """The chosen language's instructions are a Tab stop that reads them, keys and all, in
    that language; the covered language's are not one."""
    stops = tab_stops(6)
    role, name, start = CASE["instructions"]
    found = [s for s in stops if s[0] == role and s[1] == name]
    summary = [(s[4], s[1], s[2][:30], s[3][:30]) for s in stops]
    if check(found, f"Tab reaches the instructions ({summary})"):
        _, _, description, text, _ = found[0]
        check((text or description).startswith(start),
              f"the instructions read {start[:40]!r} ({(text or description)[:60]!r})")
        check(all(key in description for key in CASE["keys"]),
              f"the instructions say the keys {CASE['keys']} ({description!r})")
    check(not [s for s in stops if (s[0], s[1]) == CASE["covered"]],
          f"the covered instructions are no Tab stop ({summary})")
    locale = application_locale(app)
    check(locale.split("_")[0] == CASE["locale"],
          f"the program's locale is {CASE['locale']!r} ({locale!r})")


def find_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def document_text(app):
    docs = [n for n in find_all_docs(app)]
    texts = []
    # Qt gives the page's text nodes their text as names.
    for doc in docs:
        for node, _ in walk_all(doc):
            texts.append(node.name or "")
            try:
                text = node.queryText()
                texts.append(text.getText(0, text.characterCount))
            except NotImplementedError:
                pass
    return " ".join(texts)


def find_all_docs(app):
    result = []

    def visit(node):
        if node.getRole() == pyatspi.ROLE_DOCUMENT_WEB:
            result.append(node)
            return
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                visit(child)

    visit(app)
    return result


def walk_all(node):
    yield node, 0
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk_all(child)


def main():
    env = dict(os.environ)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    env["QT_QPA_PLATFORM"] = "xcb"
    env.pop("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", None)  # the program's own default
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    # A program that could not reach the X server at start-up is started once more, with what
    # the server says of itself then; a second failure fails the check.
    for attempt in (1, 2):
        program = subprocess.Popen([PROGRAM], env=env)
        # Start-up on a busy machine: the splash's second and the web engine's start.
        pump(120, lambda: program.poll() is not None or (
            find_app(program.pid) is not None and
            find(find_app(program.pid), pyatspi.ROLE_PUSH_BUTTON) is not None))
        if program.poll() is None or attempt == 2:
            break
        server = subprocess.run(["xdpyinfo"], capture_output=True, text=True)
        print(f"the program ended at start-up ({program.returncode}); xdpyinfo: "
              f"{server.returncode} {(server.stdout or server.stderr)[:200]!r}", flush=True)
    try:
        app = find_app(program.pid)
        if not check(app is not None, "the program shows up on the accessibility bus"):
            return
        run(app)
    finally:
        program.terminate()
        program.wait(20)


def refused_start(app, button, focused, named, unnamed):
    """Presses the start with a choice missing: focus goes to the first missing group, whose
    description (and the note beside the button) names each missing choice and nothing else."""
    radio = find(app, pyatspi.ROLE_RADIO_BUTTON, focused)
    said = lambda: radio.description if radio is not None else ""
    right = lambda: (all(word in said() for word in named) and
                     not any(word in said() for word in unnamed))
    focus_events.clear()
    press(find(app, pyatspi.ROLE_PUSH_BUTTON, button))
    pump(5, lambda: right() and radio.getState().contains(pyatspi.STATE_FOCUSED))
    check(radio is not None and radio.getState().contains(pyatspi.STATE_FOCUSED),
          f"a refused start moves focus to {focused!r} ({[e[:3] for e in focus_events]})")
    check(right(), f"the refusal names {named} and not {unnamed}: {said()!r}")
    note = find(app, pyatspi.ROLE_LABEL, said()) if said() else None
    check(note is not None, f"the refusal is shown beside {button!r} as well")


def run(app):
    # The window is the only frame, and named after the program.
    frames = find_all(app, pyatspi.ROLE_FRAME)
    check(len(frames) == 1, f"one frame, found {[(f.name) for f in frames]}")
    check(frames and frames[0].name == TITLE, "the frame is the window")

    # Welcome screen: the groups carry their questions, the radios their labels.
    for name in ["Kas olete", "Kas soovite täita testi"]:
        check(find(app, pyatspi.ROLE_PANEL, name) is not None, f"group {name!r}")
    radios = {n.name: n for n in find_all(app, pyatspi.ROLE_RADIO_BUTTON)}
    for name in ["mees", "naine", "eesti keeles", "vene keeles"]:
        check(name in radios, f"radio {name!r} (found {sorted(radios)})")
    check(find(app, pyatspi.ROLE_PUSH_BUTTON, "Alusta") is not None, "button 'Alusta'")
    check(find(app, pyatspi.ROLE_TEXT) is not None, "the intro text is shown")

    # A start with nothing chosen starts nothing, says what is missing in words and takes focus
    # to the language group; in Estonian the sex is chosen next and a start names the language
    # alone, in Russian the language and a start names the sex alone.
    refused_start(app, "Alusta", "eesti keeles", ["keel", "sugu"], [])
    if not RUSSIAN:
        press(radios["mees"], "Toggle")
        refused_start(app, "Alusta", "eesti keeles", ["keel"], ["sugu"])

    press(radios[CASE["radio"]], "Toggle")
    if RUSSIAN:
        pump(10, lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Начало") is not None)
        image = find(app, pyatspi.ROLE_IMAGE, "Инструкция")
        check(image is not None and "попарно" in image.description,
              "the Russian instructions have their text")
        check(find(app, pyatspi.ROLE_TEXT) is None, "the covered Estonian text is gone")
        radios = {n.name: n for n in find_all(app, pyatspi.ROLE_RADIO_BUTTON)}
    pump(1)
    check_instructions(app)
    if RUSSIAN:
        refused_start(app, "Начало", "мужчина", ["пол"], ["язык"])
        press(radios["женщина"], "Toggle")
    focus_events.clear()
    press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Начало" if RUSSIAN else "Alusta"))

    word, joiner = ("Пара", "или") if RUSSIAN else ("Paar", "või")
    for n in range(1, PAIRS + 1):
        heading = f"{word} {n} / {PAIRS}: "
        if not check(pump(10, lambda: any(e[1].startswith(heading) for e in focus_events)),
                     f"focus names pair {n} ({[e[:3] for e in focus_events[-3:]]})"):
            return
        event = next(e for e in focus_events if e[1].startswith(heading))
        buttons = [b for b in find_all(app, pyatspi.ROLE_PUSH_BUTTON) if showing(b)]
        names = [b.name for b in buttons]
        # Both choices; the first pair says the question and the keys too (Orca speaks no
        # label's description, which holds the question for every pair).
        choices = f"{names[0]} {joiner} {names[1]}"
        if n == 1:
            check(event[1].startswith(f"{heading}{CASE['question']} {choices}. ") and
                  all(key in event[1] for key in CASE["keys"]),
                  f"pair 1: {event[1]!r} says the question, {names[:2]} and the keys")
        else:
            check(event[1] == heading + choices,
                  f"pair {n}: {event[1]!r} names both choices {names[:2]}")
        check(event[2] == CASE["question"],
              f"pair {n} is described by the question ({event[2]!r})")
        focus_events.clear()
        press(buttons[n % 2])
        # Exactly one pair answered: the next focus names the next pair, never the one after.
        if n < PAIRS:
            pump(10, lambda: any(e[1].startswith(f"{word} {n + 1} / ") for e in focus_events))
            pump(0.2)
            check(not any(e[1].startswith(f"{word} {n + 2} / ") for e in focus_events),
                  f"one press answers one pair (after {n})")

    results = "Результаты" if RUSSIAN else "Tulemused"
    thanks = "Спасибо за работу!" if RUSSIAN else "Täname täitmise eest"
    check(pump(10, lambda: any(e[1] == results for e in focus_events)),
          f"focus goes to {results!r} at the end ({[e[:3] for e in focus_events]})")
    ends = [e for e in focus_events if e[1] == results]
    check(ends and ends[-1][2] == thanks, f"the thanks is said with it ({[e[:3] for e in ends]})")

    focus_events.clear()
    press(find(app, pyatspi.ROLE_PUSH_BUTTON, results))
    expected = "ПРЕДПОЧТЕНИЕ" if RUSSIAN else "Testi tulemused"
    check(pump(30, lambda: expected in document_text(app)),
          f"the results page reads {expected!r} ({document_text(app)[:300]!r})")
    # A screen reader speaks what focus moves to: the last focus goes into the page, to its
    # text, so that the results are read without a key pressed.
    check(pump(10, lambda: focus_events and document_of(focus_events[-1][3]) is not None),
          f"focus goes into the results page ({[e[:3] for e in focus_events]})")
    last = focus_events[-1] if focus_events else None
    # Nothing empty is said on the way into the page: no unnamed layered pane around it.
    around = []
    node = last[3] if last else None
    while node is not None:
        around.append((node.getRoleName(), node.name))
        node = node.parent
    check(last is not None and ("layered pane", "") not in around,
          f"no empty layered pane around the page ({around})")
    panes = [n for n in find_all(app, pyatspi.ROLE_LAYERED_PANE) if not n.name]
    check(not panes, f"no empty layered pane in the window ({len(panes)})")
    check(last is not None and expected in (last[1] or ""),
          f"the focused part of the page reads {expected!r} ({last and last[:3]})")
    # Down reads on, a line or a table row at a time, each spoken as focus reaches it.
    lines = (["За каждую область", "Краткая характеристика типов личностей"] if RUSSIAN
             else ["Iga tegevusvaldkonna eest", "Isiksusetüüpide iseloomustus"])
    for line in lines:
        focus_events.clear()
        pyatspi.Registry.generateKeyboardEvent(0xFF54, None, pyatspi.KEY_SYM)  # Down
        check(pump(10, lambda: any(document_of(e[3]) is not None and
                                   spoken(e[3]).startswith(line) for e in focus_events)),
              f"Down reads {line!r} ({[(e[0], spoken(e[3])[:40]) for e in focus_events]})")
    # Ctrl+Tab brings the professions, with focus on their first line.
    focus_events.clear()
    control = 37  # Control_L's key code in the X server's default key map
    pyatspi.Registry.generateKeyboardEvent(control, None, pyatspi.KEY_PRESS)
    pyatspi.Registry.generateKeyboardEvent(0xFF09, None, pyatspi.KEY_SYM)  # Tab
    pyatspi.Registry.generateKeyboardEvent(control, None, pyatspi.KEY_RELEASE)
    first = "Teie tarvelustüüp on"
    check(pump(10, lambda: any(document_of(e[3]) is not None and spoken(e[3]) == first
                               for e in focus_events)),
          f"the professions take focus to {first!r} "
          f"({[(e[0], spoken(e[3])[:40]) for e in focus_events]})")
    # Every stop of both pages is of a kind a screen reader speaks by its text: a bare section
    # (a row of a table taken for layout, say) would be heard as "section" alone.
    stops = [node for doc in find_all_docs(app) for node, _ in walk_all(doc)
             if node.getRole() != pyatspi.ROLE_DOCUMENT_WEB and
             node.getState().contains(pyatspi.STATE_FOCUSABLE)]
    kinds = (pyatspi.ROLE_HEADING, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_ROW)
    check(len(stops) > 20, f"both pages have their lines as stops ({len(stops)})")
    odd = [(n.getRoleName(), spoken(n)[:30]) for n in stops
           if n.getRole() not in kinds or not spoken(n).strip()]
    check(not odd, f"every stop speaks its text ({odd[:5]})")
    word = "Очки" if RUSSIAN else "Punktid"
    check(pump(10, lambda: any(n.getRole() == pyatspi.ROLE_IMAGE and n.name.startswith(word)
                               for doc in find_all_docs(app) for n, _ in walk_all(doc))),
          f"the bars read as {word!r}")


main()
if failures:
    print(f"{len(failures)} failed", flush=True)
    sys.exit(1)
print("passed", flush=True)
