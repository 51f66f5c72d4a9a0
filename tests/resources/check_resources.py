#!/usr/bin/env python3
"""Checks the resources built into the program file.

usage: check_resources.py EXE ASPECT [--no-template]

ASPECT is one of: inventory, dialog, icons, strings, version, manifest.
--no-template: the file is the build without the dialog template.
"""
import os
import re
import sys
import struct
import types
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pe_resources as pr  # noqa: E402

EN_US = 1033
NEUTRAL = 0

RESOURCE_H = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "resource.h")


def read_identifiers(path):
    """The identifiers of resource.h, the one list that the template and the code share."""
    with open(path) as f:
        found = re.findall(r"^\s*#define\s+(ID\w+)\s+(-?\d+)\b", f.read(), re.MULTILINE)
    return types.SimpleNamespace(IDCANCEL=2,  # the dialog manager's own (winuser.h)
                                 **{name: int(value) for name, value in found})


ID = read_identifiers(RESOURCE_H)

FAILURES = []


def fail(msg):
    FAILURES.append(msg)


def expect(cond, msg):
    if not cond:
        fail(msg)
    return cond


# ---- window styles -----------------------------------------------------------
WS = dict(WS_POPUP=0x80000000, WS_CHILD=0x40000000, WS_VISIBLE=0x10000000, WS_DISABLED=0x08000000,
          WS_CAPTION=0x00C00000, WS_BORDER=0x00800000, WS_SYSMENU=0x00080000,
          WS_GROUP=0x00020000, WS_TABSTOP=0x00010000)
WS_MINIMIZEBOX = 0x00020000          # same bit as WS_GROUP, in a top-level style
DS = dict(DS_SETFOREGROUND=0x200, DS_MODALFRAME=0x80, DS_SETFONT=0x40, DS_FIXEDSYS=0x8)
BS = dict(BS_FLAT=0x8000, BS_PUSHLIKE=0x1000, BS_ICON=0x40)
BS_TYPES = {0: "BS_PUSHBUTTON", 1: "BS_DEFPUSHBUTTON", 7: "BS_GROUPBOX", 9: "BS_AUTORADIOBUTTON"}
ES = dict(ES_NUMBER=0x2000, ES_WANTRETURN=0x1000, ES_READONLY=0x800, ES_AUTOHSCROLL=0x80, ES_CENTER=0x1)
SS = dict(SS_SUNKEN=0x1000)
WS_EX_CLIENTEDGE, WS_EX_APPWINDOW = 0x200, 0x40000


def style_names(cls, style):
    """Readable flags of a control style, for messages."""
    names, rest = [], style
    for n, bit in WS.items():
        if rest & bit:
            names.append(n)
            rest &= ~bit
    own = {"Button": BS, "Edit": ES, "Static": SS}.get(cls, {})
    for n, bit in own.items():
        if rest & bit:
            names.append(n)
            rest &= ~bit
    if cls == "Button":
        names.append(BS_TYPES.get(rest & 0xF, f"button type {rest & 0xF}"))
        rest &= ~0xF
    if rest:
        names.append(f"{rest:#x}")
    return "|".join(names) or "0"


C, V, T, G = WS["WS_CHILD"], WS["WS_VISIBLE"], WS["WS_TABSTOP"], WS["WS_GROUP"]
BORDER = WS["WS_BORDER"]
PUSH, DEFPUSH, GROUPBOX, AUTORADIO = 0, 1, 7, 9
FLAG = AUTORADIO | BS["BS_PUSHLIKE"] | BS["BS_ICON"] | BS["BS_FLAT"]
BITFIELD = ES["ES_NUMBER"] | ES["ES_AUTOHSCROLL"] | BORDER
LABEL_BITNO = SS["SS_SUNKEN"] | V | G
RO_EDIT = ES["ES_READONLY"] | ES["ES_AUTOHSCROLL"] | BORDER

# id, class, text, x y w h, style (WS_CHILD added below), extended style
CONTROLS = [
    (ID.IDC_EXIT, "Button", "IESIRE", (243, 197, 44, 14), DEFPUSH | V | T, 0),
    (ID.IDC_GROUP_VALUE, "Button", "VALUE", (6, 24, 184, 67), GROUPBOX | V, 0),
    (ID.IDC_GROUP_BITS, "Button", "REPRESENTATION", (6, 95, 281, 89), GROUPBOX | V, 0),
    (ID.IDC_VALUE, "Edit", "", (17, 43, 90, 12),
     ES["ES_AUTOHSCROLL"] | ES["ES_WANTRETURN"] | BORDER | V | T, 0),
    (ID.IDC_FILL0, "Button", "0's", (232, 111, 21, 14), PUSH | V | T, 0),
    (ID.IDC_FILL1, "Button", "1's", (232, 135, 21, 14), PUSH | V | T, 0),
    (ID.IDCANCEL, "Button", "CANCEL", (6, 198, 44, 13), PUSH | T, 0),
    (ID.IDC_BITS_15_8, "Edit", "", (89, 162, 40, 12), BITFIELD | V | T, 0),
    (ID.IDC_BITS_7_0, "Edit", "", (129, 162, 40, 12), BITFIELD | V | T, WS_EX_CLIENTEDGE),
    (ID.IDC_BITS_31_16, "Edit", "", (17, 162, 72, 12), BITFIELD | V | T, 0),
    (-1, "Static", " 7             0", (129, 150, 40, 11), LABEL_BITNO, 0),
    (-1, "Static", "15", (89, 150, 9, 11), LABEL_BITNO, 0),
    (-1, "Static", "31", (17, 151, 9, 11), LABEL_BITNO, 0),
    (ID.IDC_KIND1, "Button", "1", (217, 55, 16, 10), AUTORADIO | V | G, 0),
    (ID.IDC_KIND2, "Button", "2", (250, 55, 16, 10), AUTORADIO | V, 0),
    (ID.IDC_KIND4, "Button", "4", (217, 71, 16, 10), AUTORADIO | V, 0),
    (ID.IDC_KIND8, "Button", "8", (250, 72, 16, 10), AUTORADIO | V, 0),
    (ID.IDC_BYTES_LABEL, "Static", "Number of bytes", (217, 39, 54, 12), V | G, 0),
    (ID.IDC_BITS_63_32, "Edit", "", (17, 126, 137, 12), BITFIELD | V | T, 0),
    (-1, "Static", "32", (145, 115, 9, 11), LABEL_BITNO, 0),
    (-1, "Static", "63", (17, 115, 9, 11), LABEL_BITNO, 0),
    (ID.IDC_RANGE_LABEL, "Static", "Range", (161, 70, 21, 9), V | G, 0),
    (ID.IDC_RANGE, "Edit", "", (17, 69, 139, 12), RO_EDIT | V | T, 0),
    (ID.IDC_KIND_LABEL, "Static", "Integer(n)", (112, 44, 35, 9), V | G, 0),
    (ID.IDC_FLAG_EN, "Button", "uk", (152, 8, 18, 12), FLAG | V, 0),
    (ID.IDC_FLAG_RO, "Button", "ro", (118, 8, 18, 12), FLAG | V | G, 0),
    (ID.IDC_LANGUAGE, "Edit", "", (186, 8, 37, 12), ES["ES_CENTER"] | RO_EDIT | V | T, 0),
    (ID.IDC_GROUP_KIND, "Button", "Integer KIND", (198, 24, 89, 67), GROUPBOX | V, 0),
    (ID.IDC_FLIP, "Button", "0 <-> 1", (232, 159, 32, 14), PUSH | V | T, 0),
]

DIALOG_STYLE = (WS["WS_POPUP"] | WS["WS_VISIBLE"] | WS["WS_CAPTION"] | WS["WS_SYSMENU"] | WS_MINIMIZEBOX
                | DS["DS_MODALFRAME"] | DS["DS_SETFOREGROUND"] | DS["DS_SETFONT"] | DS["DS_FIXEDSYS"])
TAB_ORDER = [ID.IDC_EXIT, ID.IDC_VALUE, ID.IDC_FILL0, ID.IDC_FILL1, ID.IDCANCEL, ID.IDC_BITS_15_8, ID.IDC_BITS_7_0,
             ID.IDC_BITS_31_16, ID.IDC_BITS_63_32, ID.IDC_RANGE, ID.IDC_LANGUAGE, ID.IDC_FLIP]
RADIO_GROUPS = [[ID.IDC_KIND1, ID.IDC_KIND2, ID.IDC_KIND4, ID.IDC_KIND8], [ID.IDC_FLAG_EN], [ID.IDC_FLAG_RO]]


def radio_groups(controls):
    """The radio groups as the dialog manager forms them from the template."""
    groups, i = [], 0
    while i < len(controls):
        c = controls[i]
        if c["cls"] == "Button" and (c["style"] & 0xF) in (4, 9):
            run = [c]
            j = i + 1
            while j < len(controls) and not controls[j]["style"] & G:
                run.append(controls[j])
                j += 1
            radios = [x["id"] for x in run if x["cls"] == "Button" and (x["style"] & 0xF) == 9]
            groups.append(radios)
            i = j
        else:
            i += 1
    return groups


def check_dialog(res, no_template):
    dialogs = [(n, lang, data) for t, n, lang, data in res if t == pr.RT_DIALOG]
    if no_template:
        expect(not dialogs, "the build without the template holds dialog resources: "
               + ", ".join(pr.describe(pr.RT_DIALOG, n, lang) for n, lang, _ in dialogs))
        return
    main = [(lang, data) for n, lang, data in dialogs if n == ID.IDD_MAIN]
    if not expect(len(main) == 1, f"expected one dialog template {ID.IDD_MAIN}, found {len(main)}"):
        return
    lang, data = main[0]
    expect(lang == NEUTRAL, f"dialog {ID.IDD_MAIN} has language {lang}, expected neutral (0)")
    d = pr.parse_dialogex(data)
    expect(d["style"] == DIALOG_STYLE,
           f"dialog style {d['style']:#010x}, expected {DIALOG_STYLE:#010x} "
           "(WS_POPUP|WS_VISIBLE|WS_CAPTION|WS_SYSMENU|WS_MINIMIZEBOX|DS_MODALFRAME|DS_SETFOREGROUND|DS_SHELLFONT)")
    expect(d["exstyle"] == WS_EX_APPWINDOW, f"dialog extended style {d['exstyle']:#x}, expected WS_EX_APPWINDOW")
    expect(d["help_id"] == 0, f"dialog help id {d['help_id']}, expected 0")
    expect(d["rect"] == (40, 40, 293, 216), f"dialog at {d['rect']}, expected (40, 40, 293, 216)")
    expect(d["menu"] is None and d["wclass"] is None,
           f"dialog has menu {d['menu']!r} / class {d['wclass']!r}, expected neither")
    expect(d["title"] == "Vantorel", f"dialog title {d['title']!r}, expected 'Vantorel'")
    expect(d["font"] == (8, 0, 0, 1, "MS Shell Dlg"),
           f"dialog font {d['font']!r}, expected 8 points 'MS Shell Dlg', weight 0, not italic, charset 1")

    ctl = d["controls"]
    if not expect(len(ctl) == len(CONTROLS), f"dialog has {len(ctl)} controls, expected {len(CONTROLS)}"):
        got = [(c["id"], c["cls"], c["text"]) for c in ctl]
        fail(f"controls found: {got}")
        return
    for n, (c, (cid, cls, text, rect, style, exstyle)) in enumerate(zip(ctl, CONTROLS), 1):
        where = f"control #{n} ({cid} {text!r})"
        expect((c["id"], c["cls"]) == (cid, cls),
               f"{where}: is {c['id']} of class {c['cls']!r}, expected {cid} of class {cls!r}")
        expect((c["text"] or "") == text, f"{where}: text {c['text']!r}, expected {text!r}")
        expect(c["rect"] == rect, f"{where}: at {c['rect']}, expected {rect}")
        style |= C
        expect(c["style"] == style, f"{where}: style {style_names(cls, c['style'])}, "
               f"expected {style_names(cls, style)}")
        expect(c["exstyle"] == exstyle, f"{where}: extended style {c['exstyle']:#x}, expected {exstyle:#x}")
        expect(not c["style"] & WS["WS_DISABLED"], f"{where}: is disabled in the template")

    by_id = {c["id"]: c for c in ctl}
    # The facts the program's behaviour hangs on, spelled out on their own.
    expect(not by_id[ID.IDCANCEL]["style"] & V, "IDCANCEL must be hidden (no WS_VISIBLE)")
    expect((by_id[ID.IDC_EXIT]["style"] & 0xF) == DEFPUSH, "IDC_EXIT must be the default push button")
    expect(by_id[ID.IDC_KIND1]["style"] & G, "IDC_KIND1 must start a group (WS_GROUP)")
    expect(by_id[ID.IDC_FLAG_RO]["style"] & G, "IDC_FLAG_RO must carry WS_GROUP")
    expect(not by_id[ID.IDC_FLAG_EN]["style"] & G, "IDC_FLAG_EN must not carry WS_GROUP")
    groups = radio_groups(ctl)
    expect(groups == RADIO_GROUPS, f"radio groups {groups}, expected {RADIO_GROUPS}")
    tabs = [c["id"] for c in ctl if c["style"] & T]
    expect(tabs == TAB_ORDER, f"tab stops {tabs}, expected {TAB_ORDER}")


# ---- icons ------------------------------------------------------------------
# group: [(width, height, bits per pixel)] in directory order
ICON_GROUPS = {
    "TESSORA": [(64, 64, 8)],
    ID.IDI_APP_ALT: [(64, 64, 8)],
    ID.IDI_FLAG_EN: [(48, 48, 32), (24, 24, 32), (16, 16, 32), (32, 32, 32)],
    ID.IDI_FLAG_RO: [(32, 22, 24), (16, 11, 24)],
    ID.IDI_SMALL: [(32, 32, 4)],
}


def is_black(p): return max(p[:3]) < 40
def is_yellow(p): return p[0] > 200 and p[1] > 200 and p[2] < 80
def is_red(p): return p[0] > 180 and p[1] < 80 and p[2] < 80
def is_white(p): return min(p[:3]) > 235
def is_light_grey(p): return 160 <= p[0] <= 235 and p[0] == p[1] == p[2]
def is_grey(p): return 64 <= p[0] <= 235 and p[0] == p[1] == p[2]
def is_cyan(p): return p[0] < 60 and p[1] > 220 and p[2] > 220
def is_aquamarine(p): return 90 <= p[0] <= 170 and p[1] > 220 and 170 <= p[2] <= 235
def is_blue(p): return p[2] > 80 and p[2] > p[0] + 40 and p[2] > p[1] + 40


def region(rows, x0, x1, y0, y1):
    return [rows[y][x] for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)]


def only(pixels, allowed, what, name):
    """The region holds nothing but the allowed colours, each of them at least once."""
    for label, test in allowed:
        expect(any(test(p) for p in pixels), f"icon {name}: no {label} pixel in the {what}")
    stray = [p[:3] for p in pixels if not any(t(p) for _, t in allowed)]
    expect(not stray, f"icon {name}: the {what} holds colours other than "
           f"{' and '.join(lbl for lbl, _ in allowed)}, e.g. {stray[:3]}")


def check_window_picture(name, img, title_test, title_label):
    w, h, bpp, planes, rows = img
    expect(all(p[3] == 255 for r in rows for p in r), f"icon {name}: has transparent pixels")
    top = region(rows, 2, w - 3, 2, 8)
    expect(sum(title_test(p) for p in top) > len(top) // 3,
           f"icon {name}: the title bar is not {title_label}")
    left = region(rows, 2, w // 2 - 1, 2, 8)
    right = region(rows, w // 2, w - 3, 2, 8)
    expect(not any(is_yellow(p) for p in left) and sum(is_yellow(p) for p in right) >= 3 * 9,
           f"icon {name}: expected yellow boxes at the right end of the title bar only")
    only(region(rows, 6, w - 7, 15, 32), [("black", is_black), ("yellow", is_yellow)], "upper pane", name)
    only(region(rows, 6, w - 7, 41, 58), [("light grey", is_light_grey), ("red", is_red)], "lower pane", name)


def check_small_picture(name, img):
    w, h, bpp, planes, rows = img
    expect(all(p[3] == 255 for r in rows for p in r), f"icon {name}: has transparent pixels")
    frame = [rows[y][x] for y in (0, 1, h - 2, h - 1) for x in range(w)] + \
            [rows[y][x] for y in range(h) for x in (0, 1, w - 2, w - 1)]
    expect(all(is_grey(p) for p in frame), f"icon {name}: the frame is not grey all round")
    only(region(rows, 3, w - 4, 3, 13), [("black", is_black), ("yellow", is_yellow)], "upper pane", name)
    only(region(rows, 3, w - 4, 18, 28), [("white", is_white), ("red", is_red)], "lower pane", name)


def check_flag_en_picture(name, img):
    w, h, bpp, planes, rows = img
    blank = [all(p[3] == 0 for p in r) for r in rows]
    above = blank.index(False) if False in blank else h
    below = blank[::-1].index(False) if False in blank else h
    flag_h = h - above - below
    expect(above >= 1 and below >= 1, f"icon {name} {w}x{h}: no fully transparent margin above and below")
    expect(abs(above - below) <= 1, f"icon {name} {w}x{h}: margins {above} above, {below} below: not centred")
    expect(0.58 * h <= flag_h <= 0.75 * h,
           f"icon {name} {w}x{h}: the flag is {flag_h} rows high, expected about two thirds of {h}")
    expect(all(not blank[y] or all(p[4] for p in rows[y]) for y in range(h)),
           f"icon {name} {w}x{h}: the AND mask does not cover the transparent margins")
    mid = rows[h // 2]
    expect(all(p[3] > 0 for p in mid), f"icon {name} {w}x{h}: the flag does not fill the width")
    alphas = {p[3] for r in rows for p in r}
    expect(any(0 < a < 255 for a in alphas), f"icon {name} {w}x{h}: no soft edge (no partial alpha)")
    expect(255 in alphas, f"icon {name} {w}x{h}: no opaque pixel")
    expect(is_red(rows[h // 2][w // 2]), f"icon {name} {w}x{h}: the centre is not the red cross")
    flag = [p for r in rows for p in r if p[3] == 255]
    for label, test in (("blue", is_blue), ("red", is_red), ("white", lambda p: min(p[:3]) > 200)):
        expect(any(test(p) for p in flag), f"icon {name} {w}x{h}: no {label} in the flag")


RO = [("red", is_red), ("yellow", is_yellow), ("blue", is_blue)]


def check_flag_ro_picture(name, img):
    w, h, bpp, planes, rows = img
    expect(all(p[3] == 255 and not p[4] for r in rows for p in r),
           f"icon {name} {w}x{h}: has transparent pixels")
    cols = [{rows[y][x][:3] for y in range(h)} for x in range(w)]
    expect(all(len(c) == 1 for c in cols), f"icon {name} {w}x{h}: the stripes are not vertical")
    colour = [next(iter(c)) for c in cols]
    x = 0
    if (w, h) == (16, 11):
        expect(colour[0] == (8, 8, 8), f"icon {name} 16x11: the first column is {colour[0]}, expected (8, 8, 8)")
        x = 1
    else:
        while x < w and max(colour[x]) < 40:
            x += 1
    runs = []
    for label, test in RO:
        start = x
        while x < w and test(colour[x] + (255,)):
            x += 1
        runs.append(x - start)
    expect(x == w, f"icon {name} {w}x{h}: expected red, yellow and blue stripes from left to right, "
           f"columns {colour}")
    expect(len(set(runs)) == 1, f"icon {name} {w}x{h}: stripes {runs} pixels wide, not equal")
    if (w, h) == (16, 11):
        expect(runs == [5, 5, 5], f"icon {name} 16x11: stripes {runs} pixels wide, expected 5 each")


PICTURES = {
    "TESSORA": lambda n, i: check_window_picture(n, i, is_cyan, "cyan"),
    ID.IDI_APP_ALT: lambda n, i: check_window_picture(n, i, is_aquamarine, "aquamarine"),
    ID.IDI_FLAG_EN: check_flag_en_picture,
    ID.IDI_FLAG_RO: check_flag_ro_picture,
    ID.IDI_SMALL: check_small_picture,
}


def check_icons(res, no_template):
    groups = [(n, lang, data) for t, n, lang, data in res if t == pr.RT_GROUP_ICON]
    icons = {(n, lang): data for t, n, lang, data in res if t == pr.RT_ICON}
    names = [n for n, _, _ in groups]
    expect(sorted(map(str, names)) == sorted(map(str, ICON_GROUPS)),
           f"icon groups {names}, expected {list(ICON_GROUPS)}")
    expect(names[:1] == ["TESSORA"], f"the first icon group (the file's icon) is {names[:1]}, expected TESSORA")
    images = {}
    for name, lang, data in groups:
        if name not in ICON_GROUPS:
            continue
        expect(lang == EN_US, f"icon group {name!r} has language {lang}, expected {EN_US}")
        reserved, kind, count = struct.unpack_from("<HHH", data, 0)
        expect((reserved, kind) == (0, 1), f"icon group {name!r}: header {reserved}, {kind} is not an icon group")
        got = []
        for i in range(count):
            bw, bh, colours, _, planes, bits, size, iid = struct.unpack_from("<BBBBHHIH", data, 6 + 14 * i)
            img = icons.get((iid, lang))
            if not expect(img is not None, f"icon group {name!r}: image {iid} (language {lang}) is missing"):
                continue
            expect(len(img) == size, f"icon group {name!r}: image {iid} has {len(img)} bytes, group says {size}")
            dec = pr.decode_icon_image(img)
            w, h, bpp, dplanes = dec[:4]
            expect(((bw or 256), (bh or 256), bits) == (w, h, bpp),
                   f"icon group {name!r}: entry says {bw}x{bh} {bits}-bit, image {iid} is {w}x{h} {bpp}-bit")
            expect(planes == 1 and dplanes == 1, f"icon group {name!r}: image {iid} has {dplanes} planes")
            expect(colours == (1 << bpp if bpp < 8 else 0),
                   f"icon group {name!r}: image {iid} colour count {colours} does not fit {bpp}-bit")
            got.append((w, h, bpp))
            images.setdefault(name, []).append(dec)
        expect(got == ICON_GROUPS[name], f"icon group {name!r}: images {got}, expected {ICON_GROUPS[name]}")
    for name, imgs in images.items():
        for img in imgs:
            PICTURES[name](name, img)
    if "TESSORA" in images and ID.IDI_APP_ALT in images:
        a, b = images["TESSORA"][0][4], images[ID.IDI_APP_ALT][0][4]
        expect(a[15:33] != b[15:33], "icons TESSORA and 103 show the same characters in the upper pane")
        expect(a[41:59] == b[41:59], "icons TESSORA and 103 differ in the lower pane")


# ---- string table, version, manifest ----------------------------------------
def check_strings(res, no_template):
    blocks = [(n, lang, data) for t, n, lang, data in res if t == pr.RT_STRING]
    if not expect([(n, lang) for n, lang, _ in blocks] == [(1, EN_US)],
                  f"string table blocks {[(n, lang) for n, lang, _ in blocks]}, expected block 1 in {EN_US}"):
        return
    strings = pr.string_block(blocks[0][2])
    expect(strings[0] == " ", f"string 0 is {strings[0]!r}, expected a single blank")
    extra = {i: s for i, s in enumerate(strings) if i and s}
    expect(not extra, f"string table holds more than string 0: {extra}")


VERSION_STRINGS = {
    "CompanyName": "Vantorel project",
    "FileDescription": "Tessora Application",
    "FileVersion": "1.0",
    "InternalName": "Tessora",
    "LegalCopyright": "Copyright (C) 2026 the Vantorel developers",
    "ProductName": "Tessora",
    "ProductVersion": "1.0",
}


def check_version(res, no_template):
    vers = [(n, lang, data) for t, n, lang, data in res if t == pr.RT_VERSION]
    if not expect([(n, lang) for n, lang, _ in vers] == [(1, EN_US)],
                  f"version resources {[(n, lang) for n, lang, _ in vers]}, expected 1 in {EN_US}"):
        return
    key, _, fixed, children = pr.parse_version_node(vers[0][2])[:4]
    expect(key == "VS_VERSION_INFO", f"version resource key {key!r}")
    if not expect(len(fixed) == 52, f"fixed version info is {len(fixed)} bytes, expected 52"):
        return
    f = struct.unpack("<13I", fixed)
    expect(f[0] == 0xFEEF04BD, f"fixed version info signature {f[0]:#x}")
    expect((f[2], f[3]) == (0x10000, 0), f"file version {f[2] >> 16}.{f[2] & 0xFFFF}.{f[3] >> 16}.{f[3] & 0xFFFF}, expected 1.0.0.0")
    expect((f[4], f[5]) == (0x10000, 0), f"product version {f[4] >> 16}.{f[4] & 0xFFFF}.{f[5] >> 16}.{f[5] & 0xFFFF}, expected 1.0.0.0")
    expect((f[6], f[7]) == (0x3F, 0), f"file flags mask {f[6]:#x}, flags {f[7]:#x}, expected 0x3f, 0")
    expect((f[8], f[9], f[10]) == (0x4, 0x1, 0),
           f"file OS {f[8]:#x}, type {f[9]}, subtype {f[10]}, expected VOS__WINDOWS32 (0x4), VFT_APP (1), 0")
    by_key = {c[0]: c for c in children}
    expect(sorted(by_key) == ["StringFileInfo", "VarFileInfo"], f"version blocks {sorted(by_key)}")
    sfi = by_key.get("StringFileInfo")
    if sfi:
        tables = sfi[3]
        expect([t[0] for t in tables] == ["040904e4"],
               f"string blocks {[t[0] for t in tables]}, expected ['040904e4']")
        if tables:
            got = {c[0]: c[2] for c in tables[0][3]}
            expect(got == VERSION_STRINGS, f"version strings {got}, expected {VERSION_STRINGS}")
    vfi = by_key.get("VarFileInfo")
    if vfi:
        trans = [c for c in vfi[3] if c[0] == "Translation"]
        expect(len(trans) == 1 and trans[0][2] == struct.pack("<HH", 0x0409, 1252),
               f"translation {[t[2].hex() for t in trans]}, expected language 0x0409, code page 1252")


def check_manifest(res, no_template):
    mans = [(n, lang, data) for t, n, lang, data in res if t == pr.RT_MANIFEST]
    if not expect([(n, lang) for n, lang, _ in mans] == [(1, EN_US)],
                  f"manifests {[(n, lang) for n, lang, _ in mans]}, expected exactly one: 1 in {EN_US}"):
        return
    text = mans[0][2].decode("utf-8")
    try:
        root = ET.fromstring(text.encode("utf-8"))
    except ET.ParseError as e:
        fail(f"the manifest is not well-formed XML: {e}")
        return
    expect(root.tag == "{urn:schemas-microsoft-com:asm.v1}assembly", f"manifest root {root.tag}")
    expect(root.get("manifestVersion") == "1.0", f"manifestVersion {root.get('manifestVersion')!r}")
    local = lambda e: e.tag.rsplit("}", 1)[-1]  # noqa: E731
    levels = [e for e in root.iter() if local(e) == "requestedExecutionLevel"]
    expect([(e.get("level"), e.get("uiAccess")) for e in levels] == [("asInvoker", "false")],
           f"requested execution levels {[e.attrib for e in levels]}, expected asInvoker, uiAccess false")
    expect(all(local(e) == "trustInfo" for e in root), f"manifest elements {[local(e) for e in root]}: "
           "expected trust information only")
    deps = [e for e in root.iter() if local(e) == "dependency"]
    expect(not deps and "Common-Controls" not in text,
           "the manifest declares a dependency (common controls 6 would replace the classic look)")


def check_inventory(res, no_template):
    """Every resource has the expected type, name and language, and nothing else is there."""
    seen = {}
    for t, n, lang, _ in res:
        seen.setdefault((t, n), []).append(lang)
    for (t, n), langs in seen.items():
        want = NEUTRAL if (t, n) == (pr.RT_DIALOG, ID.IDD_MAIN) else EN_US
        expect(langs == [want], f"{pr.describe(t, n)} has languages {langs}, expected [{want}]")
    expected = {(pr.RT_GROUP_ICON, g) for g in ICON_GROUPS} | {(pr.RT_STRING, 1), (pr.RT_VERSION, 1),
                                                              (pr.RT_MANIFEST, 1)}
    if not no_template:
        expected.add((pr.RT_DIALOG, ID.IDD_MAIN))
    others = {k for k in seen if k[0] != pr.RT_ICON}
    for k in sorted(expected - others, key=str):
        fail(f"missing: {pr.describe(*k)}")
    for k in sorted(others - expected, key=str):
        fail(f"unexpected resource: {pr.describe(*k)}")
    referenced = set()
    for t, n, lang, data in res:
        if t == pr.RT_GROUP_ICON:
            count = struct.unpack_from("<H", data, 4)[0]
            referenced |= {struct.unpack_from("<H", data, 6 + 14 * i + 12)[0] for i in range(count)}
    images = {n for t, n in seen if t == pr.RT_ICON}
    expect(images == referenced, f"icon images {sorted(images, key=str)} are not exactly those "
           f"the groups use {sorted(referenced)}")


ASPECTS = dict(inventory=check_inventory, dialog=check_dialog, icons=check_icons,
               strings=check_strings, version=check_version, manifest=check_manifest)


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    no_template = "--no-template" in argv
    if len(args) != 2 or args[1] not in ASPECTS:
        print(__doc__, file=sys.stderr)
        return 2
    exe, aspect = args
    try:
        res = pr.PEFile(exe).resources()
        ASPECTS[aspect](res, no_template)
    except (OSError, pr.PEError, struct.error, UnicodeDecodeError, IndexError, KeyError) as e:
        fail(f"could not read the resources: {type(e).__name__}: {e}")
    if FAILURES:
        print(f"FAIL: {aspect} of {exe}:", file=sys.stderr)
        for m in FAILURES:
            print("  - " + m, file=sys.stderr)
        return 1
    print(f"ok: {aspect} of {exe}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
