#!/usr/bin/env python3
"""Compiles Kolmun.rc with windres and checks the compiled resources byte for byte against the design."""

import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

GERMAN = 0x0407
RT_ICON, RT_MENU, RT_DIALOG, RT_STRING, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 4, 5, 6, 14, 16, 24
RT_DIALOG_INIT_DATA = 240

WS_POPUP, WS_CHILD, WS_VISIBLE, WS_DISABLED = 0x80000000, 0x40000000, 0x10000000, 0x08000000
WS_CAPTION, WS_BORDER, WS_VSCROLL, WS_SYSMENU = 0x00C00000, 0x00800000, 0x00200000, 0x00080000
WS_GROUP, WS_TABSTOP, WS_MINIMIZEBOX = 0x00020000, 0x00010000, 0x00020000
DS_MODALFRAME, DS_SETFONT = 0x80, 0x40
BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_GROUPBOX, BS_AUTORADIOBUTTON, BS_PUSHLIKE = 0, 1, 7, 9, 0x1000
ES_AUTOHSCROLL, ES_READONLY = 0x80, 0x800
CBS_DROPDOWNLIST, CBS_SORT = 3, 0x100
SS_LEFT, SS_ICON, SS_NOPREFIX = 0, 3, 0x80
WS_EX_DLGMODALFRAME, WS_EX_STATICEDGE, WS_EX_CLIENTEDGE, WS_EX_APPWINDOW = 0x1, 0x20000, 0x200, 0x40000
BUTTON, EDIT, STATIC, COMBOBOX = 0x80, 0x81, 0x82, 0x85
CHILD = WS_CHILD | WS_VISIBLE


def credit_line():
    """The credit line as the ID header defines it: the Info box and the version resource must show it."""
    header = (pathlib.Path(__file__).parents[2] / "ui" / "res" / "resource.h").read_text(encoding="cp1252")
    match = re.search(r'^#define KOLMUN_CREDIT_LINE "([^"]*)"', header, re.MULTILINE)
    return match.group(1)


CREDIT_LINE = credit_line()


# --- Expected resources -------------------------------------------------------------------------

def control(cls, ident, text, rect, style, exstyle=0):
    return dict(cls=cls, id=ident, text=text, rect=rect, style=CHILD | style, exstyle=exstyle)


def pillar_status_controls():
    radio_ex = WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE
    radio = BS_AUTORADIOBUTTON | BS_PUSHLIKE
    pairs = [  # first ID, texts, x, y of the first button
        (1000, ("Grün", "Braun"), 16, 30), (1002, ("Oben", "Unten"), 50, 30),
        (1004, ("Grün", "Braun"), 130, 30), (1006, ("Oben", "Unten"), 164, 30),
        (1008, ("Grün", "Braun"), 16, 123), (1010, ("Oben", "Unten"), 50, 123),
        (1012, ("Grün", "Braun"), 90, 77), (1014, ("Grün", "Braun"), 130, 123),
        (1016, ("Oben", "Unten"), 164, 123),
    ]
    controls = [
        control(BUTTON, 1018, "Re&set", (81, 216, 45, 14), BS_PUSHBUTTON),
        control(BUTTON, 1024, "&Beenden", (156, 216, 45, 14), BS_PUSHBUTTON),
    ]
    for first, (text1, text2), x, y in pairs:
        controls.append(control(BUTTON, first, text1, (x, y, 27, 14), radio | WS_GROUP, radio_ex))
        controls.append(control(BUTTON, first + 1, text2, (x, y + 16, 27, 14), radio, radio_ex))
    for text, rect, exstyle in [
        ("Nordwest", (13, 21, 67, 41), 0), ("Nordost", (127, 21, 67, 41), 0),
        ("Säulenstatus", (7, 7, 194, 156), WS_EX_CLIENTEDGE), ("Mitte", (87, 68, 33, 41), 0),
        ("Südwest", (13, 114, 67, 41), 0), ("Südost", (127, 114, 67, 41), 0),
    ]:
        controls.append(control(BUTTON, 0xFFFF, text, rect, BS_GROUPBOX, exstyle))
    controls += [
        control(EDIT, 1019, "", (13, 188, 181, 13), ES_READONLY | ES_AUTOHSCROLL | WS_BORDER),
        control(BUTTON, 0xFFFF, "Hebelnummernschlüssel (1-9 von links nach rechts)", (7, 177, 193, 30),
                BS_GROUPBOX, WS_EX_CLIENTEDGE),
        control(BUTTON, 1021, "Be&rechnung", (7, 216, 45, 14), BS_DEFPUSHBUTTON | WS_TABSTOP),
    ]
    return controls


def lever_settings_controls():
    listbox = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL
    disabled = {1035, 1050, 1051, 1036, 1056, 1057}
    controls = [
        control(BUTTON, 1, "OK", (191, 21, 50, 14), BS_PUSHBUTTON | WS_TABSTOP),
        control(BUTTON, 2, "Abbrechen", (191, 38, 50, 14), BS_PUSHBUTTON | WS_TABSTOP),
        control(BUTTON, 0xFFFF, "Hebel-Nr.", (7, 7, 41, 169), BS_GROUPBOX, WS_EX_CLIENTEDGE),
        control(BUTTON, 0xFFFF, "Bewegung", (57, 7, 52, 169), BS_GROUPBOX, WS_EX_CLIENTEDGE),
        control(BUTTON, 0xFFFF, "Umfärbung", (118, 7, 52, 169), BS_GROUPBOX, WS_EX_CLIENTEDGE),
    ]
    controls += [control(STATIC, 0xFFFF, str(n), (24, 23 + 17 * (n - 1), 8, 8), SS_LEFT) for n in range(1, 10)]
    lists = [(1035, 65, 0), (1048, 65, 1), (1049, 65, 2), (1050, 65, 3), (1051, 65, 4), (1052, 65, 5),
             (1053, 65, 6), (1054, 65, 7), (1055, 65, 8),
             (1036, 126, 0), (1056, 126, 1), (1057, 126, 2), (1058, 126, 3), (1059, 126, 4)]
    for ident, x, row in lists:
        if ident in disabled:
            state = WS_DISABLED | WS_TABSTOP
        elif ident in (1058, 1059):
            state = 0
        else:
            state = WS_TABSTOP
        controls.append(control(COMBOBOX, ident, "", (x, 21 + 17 * row, 36, 80), listbox | state))
    controls += [
        control(EDIT, 1019, "", (16, 199, 82, 14), ES_READONLY | ES_AUTOHSCROLL | WS_BORDER),
        control(BUTTON, 0xFFFF, "Hebel-Wirkungs-Code", (7, 187, 100, 33), BS_GROUPBOX, WS_EX_CLIENTEDGE),
        control(BUTTON, 0xFFFF, "Säulen-Numerierung", (179, 96, 79, 80), BS_GROUPBOX,
                WS_EX_CLIENTEDGE | WS_EX_STATICEDGE),
    ]
    for text, x, y in [("1", 216, 136), ("2", 194, 114), ("3", 238, 114), ("4", 238, 158), ("5", 194, 158)]:
        controls.append(control(STATIC, 0xFFFF, text, (x, y, 8, 8), SS_LEFT))
    controls.append(control(BUTTON, 1061, "Code eingeben", (117, 199, 52, 14), BS_PUSHBUTTON | WS_TABSTOP))
    return controls


LVS_REPORT, LVS_SINGLESEL, LVS_SHOWSELALWAYS, LVS_NOCOLUMNHEADER = 0x1, 0x4, 0x8, 0x4000
BS_BITMAP = 0x80
PULL_LIST = LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP
LIST_VIEW = "SYSLISTVIEW32"  # windres writes a class given by name in capitals


def learn_levers_controls():
    """"Hebel ermitteln": the pillars as in the main window, each group box before its buttons; the
    pulls seen; the offers and the code found in one place; the twelve pictures of what a pull can
    show, one tab stop, with their hint in the place of the hint on "Neu ab hier"; the steps."""
    radio_ex = WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE
    radio = BS_AUTORADIOBUTTON | BS_PUSHLIKE
    groups = [  # caption, group box, first colour ID, position ID or None
        ("Nordwest", (7, 7, 67, 41), 1000, 1002), ("Nordost", (121, 7, 67, 41), 1004, 1006),
        ("Mitte", (81, 54, 33, 41), 1012, None), ("Südwest", (7, 100, 67, 41), 1008, 1010),
        ("Südost", (121, 100, 67, 41), 1014, 1016),
    ]
    controls = []
    for caption, (x, y, w, h), colour, position in groups:
        controls.append(control(BUTTON, 0xFFFF, caption, (x, y, w, h), BS_GROUPBOX | WS_GROUP))
        pairs = [(colour, ("Grün", "Braun"), x + 3)] + ([(position, ("Oben", "Unten"), x + 37)] if position else [])
        for first, (text1, text2), left in pairs:
            controls.append(control(BUTTON, first, text1, (left, y + 9, 27, 14), radio | WS_GROUP, radio_ex))
            controls.append(control(BUTTON, first + 1, text2, (left, y + 25, 27, 14), radio, radio_ex))
    readonly_field = ES_READONLY | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP
    text = SS_LEFT | SS_NOPREFIX
    controls += [
        control(STATIC, 0xFFFF, "Beobachtete Züge", (195, 7, 134, 8), SS_LEFT | WS_GROUP),
        control(LIST_VIEW, 1070, "", (195, 17, 134, 72), PULL_LIST),
        control(STATIC, 1077, "", (7, 162, 322, 32), text | WS_GROUP),
        control(LIST_VIEW, 1071, "", (195, 93, 134, 30), PULL_LIST),
        control(BUTTON, 1072, "&Korrigieren", (279, 126, 50, 14), BS_PUSHBUTTON | WS_TABSTOP),
        control(BUTTON, 1085, "&Trotzdem eintragen", (195, 126, 80, 14), BS_PUSHBUTTON | WS_TABSTOP),
        control(STATIC, 1073, "Hebel-Wirkungs-Code", (195, 95, 134, 8), SS_LEFT),
        control(EDIT, 1074, "", (195, 104, 134, 12), readonly_field),
        control(STATIC, 1075, "Hebelnummernschlüssel", (195, 119, 134, 8), SS_LEFT),
        control(EDIT, 1076, "", (195, 128, 134, 12), readonly_field),
        control(STATIC, 1078, "", (7, 144, 322, 16), text),
    ]
    for index in range(12):
        first = WS_GROUP | WS_TABSTOP if index == 0 else 0
        controls.append(control(BUTTON, 1100 + index, "", (7 + 27 * index, 197, 25, 24),
                                BS_PUSHBUTTON | BS_BITMAP | first))
    controls += [
        control(STATIC, 1086, "", (7, 224, 322, 16), text | WS_GROUP),
        control(STATIC, 1079, "", (7, 224, 322, 16), text),
    ]
    steps = [(1080, "&Beginnen", 7, 50), (1081, "Be&obachtet", 59, 50), (1082, "&Zurück", 111, 50),
             (1083, "&Neu ab hier", 163, 50), (1084, "Code &übernehmen", 215, 61), (2, "Schließen", 279, 50)]
    for ident, caption, x, width in steps:
        controls.append(control(BUTTON, ident, caption, (x, 243, width, 14), BS_PUSHBUTTON | WS_TABSTOP))
    return controls


SYSTEM_FONT = (10, 0, 0, 1, "System")
DIALOGS = {
    102: dict(extended=True, rect=(0, 0, 208, 238), caption="Kolmun", menu=133, font=SYSTEM_FONT,
              style=WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT,
              exstyle=WS_EX_APPWINDOW, controls=pillar_status_controls()),
    130: dict(extended=True, rect=(0, 0, 265, 230), caption="Hebel-Einstellungen", menu=None, font=SYSTEM_FONT,
              style=WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, exstyle=0,
              controls=lever_settings_controls()),
    135: dict(extended=True, rect=(0, 0, 186, 46), caption="Eingabe des Hebel-Wirkungs-Codes", menu=None,
              font=SYSTEM_FONT, style=WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, exstyle=0, controls=[
                  control(EDIT, 1019, "", (14, 18, 102, 14), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
                  control(BUTTON, 2, "Abbrechen", (129, 24, 50, 14), BS_PUSHBUTTON | WS_TABSTOP),
                  control(BUTTON, 0xFFFF, "Code", (7, 7, 116, 31), BS_GROUPBOX, WS_EX_CLIENTEDGE),
                  control(BUTTON, 1, "OK", (129, 7, 50, 14), BS_DEFPUSHBUTTON | WS_TABSTOP),
              ]),
    140: dict(extended=True, rect=(0, 0, 336, 264), caption="Hebel ermitteln", menu=None, font=SYSTEM_FONT,
              style=WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, exstyle=0,
              controls=learn_levers_controls()),
    100: dict(extended=False, rect=(0, 0, 217, 74), caption="Info über Kolmun", menu=None,
              font=(8, "MS Sans Serif"), style=WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
              exstyle=0, controls=[
                  control(STATIC, 0xFFFF, 128, (11, 17, 20, 20), SS_ICON),
                  control(STATIC, 0xFFFF, "Kolmun, Version 1.2 (Final)", (40, 10, 119, 8),
                          SS_LEFT | SS_NOPREFIX | WS_GROUP),
                  control(STATIC, 0xFFFF, CREDIT_LINE, (40, 25, 119, 8), SS_LEFT | WS_GROUP),
                  control(BUTTON, 1, "OK", (178, 7, 32, 14), BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP),
                  control(STATIC, 0xFFFF, "Dank an alle Spieler, die uns die Wirkung der einzelnen Hebel gemeldet "
                          "haben.", (40, 41, 119, 26), SS_LEFT | WS_GROUP),
              ]),
}

MENU = [("&Einstellungen", [("&Hebel-Einstellungen...", 32772), ("Hebel &ermitteln...", 32775)]),
        ("&Lösung", [("&Schritt für Schritt...", 32776)]),
        ("?", [("&Hilfe...", 32773), ("&Info...", 32774)])]

# The program's manifest: Windows 7, 8, 8.1 and 10/11 by their compatibility IDs.
SUPPORTED_OS = ["{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"]
COMMON_CONTROLS_6 = dict(type="win32", name="Microsoft.Windows.Common-Controls", version="6.0.0.0",
                         processorArchitecture="*", publicKeyToken="6595b64144ccf1df", language="*")

VERSION_FIXED = dict(file=(1, 1, 0, 2), product=(1, 1, 0, 2), flags_mask=0x3F, flags=0, os=4, type=1, subtype=0,
                     date=(0, 0))
VERSION_STRINGS = {
    "CompanyName": "", "FileDescription": "Kolmun MFC Application", "FileVersion": "1, 2, 0, 0",
    "InternalName": "Kolmun", "LegalCopyright": CREDIT_LINE, "OriginalFilename": "Kolmun.EXE",
    "ProductName": "Kolmun Application", "ProductVersion": "1, 2, 0, 0",
}


# --- Reading compiled resources -----------------------------------------------------------------

class Reader:
    def __init__(self, data, pos=0):
        self.data, self.pos = data, pos

    def unpack(self, fmt):
        values = struct.unpack_from("<" + fmt, self.data, self.pos)
        self.pos += struct.calcsize("<" + fmt)
        return values if len(values) > 1 else values[0]

    def align(self, boundary=4, base=0):
        self.pos += -(self.pos - base) % boundary

    def wide_string(self):
        end = self.pos
        while self.data[end:end + 2] != b"\0\0":
            end += 2
        text = self.data[self.pos:end].decode("utf-16-le")
        self.pos = end + 2
        return text

    def name_or_ordinal(self):
        first = self.unpack("H")
        if first == 0:
            return None
        if first == 0xFFFF:
            return self.unpack("H")
        self.pos -= 2
        return self.wide_string()


def read_res(path):
    """The entries of a .res file as {(type, name): (language, data)}, skipping the empty first entry."""
    data = pathlib.Path(path).read_bytes()
    resources = {}
    reader = Reader(data)
    while reader.pos < len(data):
        start = reader.pos
        size, header_size = reader.unpack("II")
        kind = reader.name_or_ordinal()
        name = reader.name_or_ordinal()
        reader.align()
        _, _, language, _, _ = reader.unpack("IHHII")
        body = data[start + header_size:start + header_size + size]
        if size:
            resources[(kind, name)] = (language, body)
        reader.pos = start + header_size + size
        reader.align()
    return resources


def read_dialog(data, extended):
    reader = Reader(data)
    if extended:
        version, signature, _, exstyle, style = reader.unpack("HHIII")
        assert (version, signature) == (1, 0xFFFF), "not an extended template"
    else:
        style, exstyle = reader.unpack("II")
    count = reader.unpack("H")
    dialog = dict(extended=extended, style=style, exstyle=exstyle, rect=reader.unpack("hhhh"),
                  menu=reader.name_or_ordinal())
    assert reader.name_or_ordinal() is None, "dialog has a window class"
    dialog["caption"] = reader.wide_string()
    if style & DS_SETFONT:
        if extended:
            dialog["font"] = reader.unpack("HHBB") + (reader.wide_string(),)
        else:
            dialog["font"] = (reader.unpack("H"), reader.wide_string())
    controls = []
    for _ in range(count):
        reader.align()
        if extended:
            _, exstyle, style = reader.unpack("III")
            rect, ident = reader.unpack("hhhh"), reader.unpack("I") & 0xFFFF
        else:
            style, exstyle = reader.unpack("II")
            rect, ident = reader.unpack("hhhh"), reader.unpack("H")
        cls, text = reader.name_or_ordinal(), reader.name_or_ordinal()
        extra = reader.unpack("H")
        reader.pos += extra
        controls.append(dict(cls=cls, id=ident, text=text if text is not None else "", rect=rect, style=style,
                             exstyle=exstyle))
    dialog["controls"] = controls
    return dialog


def read_dialog_init_data(data):
    reader = Reader(data)
    records = []
    while True:
        ident = reader.unpack("H")
        if ident == 0:
            break
        count = reader.unpack("H")
        items = []
        for _ in range(count):
            end = data.index(b"\0", reader.pos)
            items.append(data[reader.pos:end].decode("cp1252"))
            reader.pos = end + 1
        records.append((ident, items))
    assert reader.pos == len(data), f"{len(data) - reader.pos} bytes after the end record"
    return records


def read_menu(data):
    reader = Reader(data)
    assert reader.unpack("HH") == (0, 0), "not a standard menu template"

    def items():
        result = []
        while True:
            flags = reader.unpack("H")
            if flags & 0x10:  # MF_POPUP
                text = reader.wide_string()
                result.append((text, items()))
            else:
                ident = reader.unpack("H")
                result.append((reader.wide_string(), ident))
            if flags & 0x80:  # MF_END
                return result

    return items()


def read_string(resources, ident):
    language, data = resources[(RT_STRING, ident // 16 + 1)]
    reader = Reader(data)
    for _ in range(ident % 16):
        skipped = reader.unpack("H")
        reader.pos += 2 * skipped
    length = reader.unpack("H")
    return language, data[reader.pos:reader.pos + 2 * length].decode("utf-16-le")


def read_version_node(reader):
    start = reader.pos
    length, value_length, kind = reader.unpack("HHH")
    key = reader.wide_string()
    reader.align(4, 0)
    value_size = value_length * 2 if kind == 1 else value_length
    value = reader.data[reader.pos:reader.pos + value_size]
    reader.pos += value_size
    reader.align(4, 0)
    children = []
    while reader.pos < start + length:
        children.append(read_version_node(reader))
        reader.align(4, 0)
    return dict(key=key, kind=kind, value=value, children=children)


# --- Checks -------------------------------------------------------------------------------------

class Checker:
    def __init__(self):
        self.failures = []

    def equal(self, what, actual, expected):
        if actual != expected:
            self.failures.append(f"{what}: got {actual!r}, expected {expected!r}")

    def dialog(self, ident, actual, expected):
        for field in ("style", "exstyle", "rect", "menu", "caption", "font"):
            self.equal(f"dialog {ident} {field}", actual[field], expected[field])
        self.equal(f"dialog {ident} control count", len(actual["controls"]), len(expected["controls"]))
        for index, (got, want) in enumerate(zip(actual["controls"], expected["controls"]), 1):
            for field in ("id", "cls", "text", "rect", "style", "exstyle"):
                value, wanted = got[field], want[field]
                if field in ("style", "exstyle"):
                    value, wanted = hex(value), hex(wanted)
                self.equal(f"dialog {ident} control #{index} ({want['text']!r}) {field}", value, wanted)


def read_manifest(data):
    """What the manifest declares, by element names without their namespaces."""
    root = ElementTree.fromstring(data)
    elements = {}
    for element in root.iter():
        elements.setdefault(element.tag.split("}")[-1], []).append(element)
    return dict(
        execution_level=[e.get("level") for e in elements.get("requestedExecutionLevel", [])],
        dpi_aware=[e.text for e in elements.get("dpiAware", [])],
        supported_os=[e.get("Id") for e in elements.get("supportedOS", [])],
        dependencies=[dict(e.attrib) for e in elements.get("assemblyIdentity", [])[1:]],
    )


def check(resources):
    checker = Checker()
    for (kind, name), (language, _) in resources.items():
        checker.equal(f"language of resource {kind}/{name}", language, GERMAN)

    for ident, expected in DIALOGS.items():
        _, data = resources[(RT_DIALOG, ident)]
        checker.dialog(ident, read_dialog(data, expected["extended"]), expected)

    # Which items each list holds is the core's (tests/ui/program_resources_test.cpp holds them
    # against it); here, that the data is well formed and fills the dialog's combo boxes, each once.
    _, init_data = resources[(RT_DIALOG_INIT_DATA, 130)]
    combo_boxes = [c["id"] for c in DIALOGS[130]["controls"] if c["cls"] == COMBOBOX]
    checker.equal("controls of the initialisation data of dialog 130",
                  sorted(ident for ident, _ in read_dialog_init_data(init_data)), sorted(combo_boxes))

    checker.equal("menu 133", read_menu(resources[(RT_MENU, 133)][1]), MENU)
    checker.equal("string 101", read_string(resources, 101), (GERMAN, "Inf&o über Kolmun..."))

    group = Reader(resources[(RT_GROUP_ICON, 128)][1])
    checker.equal("icon group header", group.unpack("HHH"), (0, 1, 2))
    for size in (32, 16):
        width, height, colours, _, planes, bits, _, image_id = group.unpack("BBBBHHIH")
        checker.equal(f"icon {size} entry", (width, height, colours, planes, bits), (size, size, 16, 1, 4))
        image = resources[(RT_ICON, image_id)][1]
        header = struct.unpack_from("<IiiHH", image)
        checker.equal(f"icon {size} bitmap header", header, (40, size, 2 * size, 1, 4))
        mask_row = 4  # 1 bit per pixel, rows padded to 4 bytes for both sizes
        mask = image[len(image) - mask_row * size:]
        transparent = any(mask[row * mask_row + x // 8] & (0x80 >> x % 8) for row in range(size) for x in range(size))
        checker.equal(f"icon {size} has transparent pixels", transparent, size == 32)

    checker.equal("manifest (type 24, ID 1)", read_manifest(resources[(RT_MANIFEST, 1)][1]), dict(
        execution_level=["asInvoker"], dpi_aware=["true"], supported_os=SUPPORTED_OS,
        dependencies=[COMMON_CONTROLS_6]))

    root = read_version_node(Reader(resources[(RT_VERSION, 1)][1]))
    fixed = struct.unpack("<13I", root["value"])
    checker.equal("version signature", hex(fixed[0]), hex(0xFEEF04BD))
    checker.equal("version fixed part", dict(
        file=(fixed[2] >> 16, fixed[2] & 0xFFFF, fixed[3] >> 16, fixed[3] & 0xFFFF),
        product=(fixed[4] >> 16, fixed[4] & 0xFFFF, fixed[5] >> 16, fixed[5] & 0xFFFF),
        flags_mask=fixed[6], flags=fixed[7], os=fixed[8], type=fixed[9], subtype=fixed[10],
        date=(fixed[11], fixed[12])), VERSION_FIXED)
    blocks = {child["key"]: child for child in root["children"]}
    table = blocks["StringFileInfo"]["children"]
    checker.equal("version string table", [t["key"] for t in table], ["040704b0"])
    strings = {s["key"]: s["value"].decode("utf-16-le").rstrip("\0") for s in table[0]["children"]}
    comments = strings.pop("Comments", "")
    checker.equal("version strings", strings, VERSION_STRINGS)
    if not comments.endswith(".") or "ü" not in comments:
        checker.failures.append(f"version Comments is not a German sentence: {comments!r}")
    translation = blocks["VarFileInfo"]["children"][0]
    checker.equal("version translation", (translation["key"], struct.unpack("<HH", translation["value"])),
                  ("Translation", (0x0407, 1200)))
    return checker.failures


def compile_and_check(windres, script, scratch, include):
    compiled = pathlib.Path(scratch) / "Kolmun.res"
    subprocess.run([windres, "-I", str(include), str(script), "-O", "res", "-o", str(compiled)], check=True)
    return check(read_res(compiled))


def self_test(windres, script, scratch):
    """The check must fail a design that differs: the first picture of "Hebel ermitteln" a unit lower."""
    text = pathlib.Path(script).read_text(encoding="cp1252")
    moved = text.replace("KOLMUN_OUTCOME | WS_GROUP | WS_TABSTOP, 7, 197,", "KOLMUN_OUTCOME | WS_GROUP | WS_TABSTOP, 7, 198,")
    if moved == text:
        sys.exit("self-test: the first picture of dialog 140 is not where the test moves it from")
    copy = pathlib.Path(scratch) / "Moved.rc"
    copy.write_text(moved, encoding="cp1252")
    failures = compile_and_check(windres, copy, scratch, pathlib.Path(script).parent)
    if not any("dialog 140" in failure and "rect" in failure for failure in failures):
        sys.exit("self-test: the check passed a picture moved by a dialog unit")
    print("self-test: the check fails a picture moved by a dialog unit")


def main():
    if len(sys.argv) not in (3, 4) or sys.argv[3:] not in ([], ["--self-test"]):
        sys.exit("usage: check_resources.py WINDRES Kolmun.rc [--self-test]")
    windres, script = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as scratch:
        if sys.argv[3:]:
            self_test(windres, script, scratch)
            return
        failures = compile_and_check(windres, script, scratch, pathlib.Path(script).parent)
    for failure in failures:
        print("FAIL", failure)
    if failures:
        sys.exit(1)
    print("resources of", script, "as designed")


if __name__ == "__main__":
    main()
