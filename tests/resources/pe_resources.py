"""A small reader of the resources of a 32-bit PE file: standard library only."""
import struct

RT_ICON, RT_DIALOG, RT_STRING, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 5, 6, 14, 16, 24
TYPE_NAMES = {1: "RT_CURSOR", 2: "RT_BITMAP", 3: "RT_ICON", 4: "RT_MENU", 5: "RT_DIALOG",
              6: "RT_STRING", 9: "RT_ACCELERATOR", 10: "RT_RCDATA", 12: "RT_GROUP_CURSOR",
              14: "RT_GROUP_ICON", 16: "RT_VERSION", 24: "RT_MANIFEST"}


class PEError(Exception):
    pass


class PEFile:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        d = self.data
        if d[:2] != b"MZ":
            raise PEError(f"{path}: no MZ header")
        pe = struct.unpack_from("<I", d, 0x3C)[0]
        if d[pe:pe + 4] != b"PE\0\0":
            raise PEError(f"{path}: no PE signature")
        self.machine, nsect, _, _, _, opt_size, _ = struct.unpack_from("<HHIIIHH", d, pe + 4)
        opt = pe + 24
        magic = struct.unpack_from("<H", d, opt)[0]
        if magic != 0x10B:
            raise PEError(f"{path}: not a PE32 image (optional header magic {magic:#x})")
        ndirs = struct.unpack_from("<I", d, opt + 92)[0]
        self.dirs = [struct.unpack_from("<II", d, opt + 96 + 8 * i) for i in range(ndirs)]
        self.sections = []
        for i in range(nsect):
            s = opt + opt_size + 40 * i
            name = d[s:s + 8].rstrip(b"\0").decode("ascii", "replace")
            vsize, va, rawsize, rawptr = struct.unpack_from("<IIII", d, s + 8)
            self.sections.append((name, va, max(vsize, rawsize), rawptr, rawsize))

    def offset(self, rva):
        for _, va, size, rawptr, rawsize in self.sections:
            if va <= rva < va + size:
                if rva - va >= rawsize:
                    raise PEError(f"RVA {rva:#x} lies in uninitialised data")
                return rawptr + rva - va
        raise PEError(f"RVA {rva:#x} is in no section")

    def resources(self):
        """[(type, name, lang, bytes)] in directory order; type and name are int or str."""
        if len(self.dirs) < 3 or self.dirs[2][0] == 0:
            return []
        base = self.offset(self.dirs[2][0])
        d = self.data

        def entries(off):
            named, ids = struct.unpack_from("<HH", d, base + off + 12)
            for i in range(named + ids):
                name, target = struct.unpack_from("<II", d, base + off + 16 + 8 * i)
                if name & 0x80000000:
                    p = base + (name & 0x7FFFFFFF)
                    n = struct.unpack_from("<H", d, p)[0]
                    name = d[p + 2:p + 2 + 2 * n].decode("utf-16-le")
                yield name, target

        out = []
        for rtype, t1 in entries(0):
            for rname, t2 in entries(t1 & 0x7FFFFFFF):
                for lang, t3 in entries(t2 & 0x7FFFFFFF):
                    if t3 & 0x80000000:
                        raise PEError("resource tree deeper than type/name/language")
                    rva, size = struct.unpack_from("<II", d, base + t3)
                    p = self.offset(rva)
                    out.append((rtype, rname, lang, d[p:p + size]))
        return out


def describe(rtype, name=None, lang=None):
    s = TYPE_NAMES.get(rtype, str(rtype)) if isinstance(rtype, int) else repr(rtype)
    if name is not None:
        s += f" {name!r}" if isinstance(name, str) else f" {name}"
    if lang is not None:
        s += f" (language {lang})"
    return s


def utf16z(data, off):
    """A NUL-terminated UTF-16 string at off; returns (text, offset after the NUL)."""
    end = off
    while data[end:end + 2] != b"\0\0":
        end += 2
        if end >= len(data):
            raise PEError("unterminated UTF-16 string")
    return data[off:end].decode("utf-16-le"), end + 2


def sz_or_ord(data, off):
    """A dialog template's name-or-ordinal field: (int, str or None) and the next offset."""
    first = struct.unpack_from("<H", data, off)[0]
    if first == 0xFFFF:
        return struct.unpack_from("<H", data, off + 2)[0], off + 4
    if first == 0:
        return None, off + 2
    return utf16z(data, off)


def align4(off):
    return (off + 3) & ~3


ATOM_CLASSES = {0x80: "Button", 0x81: "Edit", 0x82: "Static", 0x83: "ListBox",
                0x84: "ScrollBar", 0x85: "ComboBox"}
DS_SETFONT = 0x40


def class_name(cls):
    """A control's class as its usual spelling: the template may hold an atom or a name in any case."""
    if isinstance(cls, int):
        return ATOM_CLASSES.get(cls, cls)
    for name in ATOM_CLASSES.values():
        if cls.lower() == name.lower():
            return name
    return cls


def parse_dialogex(data):
    """An extended dialog template as a dict, controls in template order."""
    ver, sig, help_id, exstyle, style, count, x, y, cx, cy = struct.unpack_from("<HHIIIHhhhh", data, 0)
    if ver != 1 or sig != 0xFFFF:
        raise PEError("not an extended dialog template (DIALOGEX)")
    off = 26
    menu, off = sz_or_ord(data, off)
    wclass, off = sz_or_ord(data, off)
    title, off = utf16z(data, off)
    dlg = dict(help_id=help_id, exstyle=exstyle, style=style, rect=(x, y, cx, cy),
               menu=menu, wclass=wclass, title=title, font=None, controls=[])
    if style & DS_SETFONT:
        points, weight, italic, charset = struct.unpack_from("<HHBB", data, off)
        face, off = utf16z(data, off + 6)
        dlg["font"] = (points, weight, italic, charset, face)
    for _ in range(count):
        off = align4(off)
        c_help, c_ex, c_style, x, y, cx, cy, cid = struct.unpack_from("<IIIhhhhi", data, off)
        off += 24
        cls, off = sz_or_ord(data, off)
        text, off = sz_or_ord(data, off)
        extra = struct.unpack_from("<H", data, off)[0]
        off += 2 + extra
        dlg["controls"].append(dict(id=cid, cls=class_name(cls), text=text,
                                    style=c_style, exstyle=c_ex, help_id=c_help, rect=(x, y, cx, cy)))
    return dlg


def parse_version_node(data, off=0):
    """One node of a version resource: (key, type, value, children, next offset)."""
    length, vlen, vtype = struct.unpack_from("<HHH", data, off)
    end = off + length
    key, p = utf16z(data, off + 6)
    p = align4(p)
    if vtype == 1:                      # text, its length counted in characters
        value = ""
        if vlen:
            value, _ = utf16z(data[:end] + b"\0\0", p)
            p = align4(p + 2 * vlen)
    else:
        value = data[p:p + vlen]
        p = align4(p + vlen)
    children = []
    while p < end:
        child = parse_version_node(data, p)
        children.append(child[:4])
        if child[4] <= p:
            raise PEError("malformed version resource")
        p = align4(child[4])
    return key, vtype, value, children, end


def string_block(data):
    """The 16 strings of one string-table block."""
    out, off = [], 0
    for _ in range(16):
        n = struct.unpack_from("<H", data, off)[0]
        out.append(data[off + 2:off + 2 + 2 * n].decode("utf-16-le"))
        off += 2 + 2 * n
    return out


def decode_icon_image(data):
    """An icon image (DIB with XOR and AND bitmaps): (width, height, bpp, rows of RGBA, top first)."""
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        raise PEError("PNG icon images are not read here")
    hsize, w, h2, planes, bpp, comp = struct.unpack_from("<IiiHHI", data, 0)
    clr_used = struct.unpack_from("<I", data, 32)[0]
    if hsize != 40 or comp != 0:
        raise PEError(f"unexpected bitmap header (size {hsize}, compression {comp})")
    h = h2 // 2
    ncol = clr_used or ((1 << bpp) if bpp <= 8 else 0)
    pal = [struct.unpack_from("<BBBB", data, hsize + 4 * i) for i in range(ncol)]
    off = hsize + 4 * ncol
    stride = ((w * bpp + 31) // 32) * 4
    mstride = ((w + 31) // 32) * 4
    moff = off + stride * h
    rows = []
    for r in range(h):
        src = off + stride * (h - 1 - r)
        msrc = moff + mstride * (h - 1 - r)
        row = []
        for x in range(w):
            masked = data[msrc + x // 8] & (0x80 >> (x % 8))
            if bpp == 32:
                b, g, rr, a = data[src + 4 * x:src + 4 * x + 4]
            elif bpp == 24:
                b, g, rr = data[src + 3 * x:src + 3 * x + 3]
                a = 0 if masked else 255
            elif bpp == 8:
                b, g, rr, _ = pal[data[src + x]]
                a = 0 if masked else 255
            elif bpp == 4:
                v = data[src + x // 2]
                b, g, rr, _ = pal[(v >> 4) if x % 2 == 0 else (v & 15)]
                a = 0 if masked else 255
            else:
                raise PEError(f"bit depth {bpp} is not read here")
            row.append((rr, g, b, a, bool(masked)))
        rows.append(row)
    return w, h, bpp, planes, rows
