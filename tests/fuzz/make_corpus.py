#!/usr/bin/env python3
"""Writes the seed corpora under corpus/<target>/ from the cases of the unit
tables. Run it again after changing the cases; the files are committed."""
import hashlib
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
B = " "


def n_byte(n):
    """The N byte of fuzz_check_edit and fuzz_flip_bits (vt_fuzz::smallInt)."""
    if n == "min":
        return b"\x80"
    if n == "max":
        return b"\x81"
    return bytes([n & 0xFF])


decimal = [
    B * 25, B, "", "-", "+", "   -   ", "+5", "  -1 2 8", "127", "128", "-128", "-129",
    "12,9", ",5", "1,000", "12     x", "0" * 12 + "5", "0000000127", "   -2147483648",
    "1.5", "1e3", "5-", "--5", "0x10", "\t5", "32767", "32768", "-32768", "-32769",
    "2147483647", "2147483648", "-2147483648", "-2147483649", "9223372036854775807",
    "-9223372036854775808", "9223372036854775808", "-9223372036854775809",
    "18446744073709551616", "18446744073709551621", "123456789012345678901234567890",
    "- 5", "+-5", "1 2 7", "-0", "0" * 300 + "1", "-" + "0" * 200 + "9223372036854775808",
    "5\x00", "\xff9", "256", "65536", "4294967296",
]

bits = [
    "11111111", "10000000", "01111111", "00000000", "1111111 ", " 1111111", "1" + B * 7,
    "1 1 1 1 ", B * 8, "1111111 00000000", "1000000000000000", "00000002", "0000000A",
    "0000000a", "0000\t000", "00001,11", ",1111111", "1,2xxxxx", "111111111",
    "1" * 16, "1" + "0" * 31, "0" + "1" * 63, "1" + "0" * 63, "1" * 64, "0" * 65,
    "1" + B * 15 + "0" * 16, "1 0 1 0 1 0 1 0 ", "\x05\x80\x00\x00\x00\x00\x00\x80",
]

check_edit = [
    (8, 0, "10201x1 " + "2" * 8), (8, 1, "01 01   "), (8, 0, "0\t10"), (16, 0, "x" * 32),
    (32, 0, "x" * 64), (0, 1, "xx2\t"), (-1, 1, "xx2\t"), ("min", 1, "xx2\t"),
    ("max", 0, "aaaa"), (3, 1, "a1ba"), (8, 0, ""), (8, 0, "\x00\xff\x80 01"),
]

flip_bits = [
    (8, 8, "00001111"), (8, 8, "0101 x10"), (4, 8, "00001111"), (0, 4, "0101"),
    (-1, 4, "0101"), ("min", 4, "0101"), (8, 4, "00001111"), ("max", 2, "01"),
    (8, 8, "01"), (8, 8, ""), (16, 16, "0000000000000101"), (32, 32, "1" * 32),
    (8, 8, "00101   "), (8, 0, "01"),
]


def fixed_text_programs():
    """Op streams of fuzz_fixed_text: op byte = kind | target << 3, then the
    second operand, then the operand bytes of the kind."""
    def op(kind, t, s, *rest):
        return bytes([kind | (t << 3), s]) + b"".join(
            r if isinstance(r, bytes) else bytes([r & 0xFF]) for r in rest)

    def lit(text):
        data = text.encode("latin-1")
        return bytes([len(data)]) + data
    A, Bv, C, D, E = range(5)
    return [
        op(0, C, 0, lit("abc")) + op(6, C, 0),
        op(0, C, 0, lit("abcdefghijkl")) + op(7, C, 0, 3, 4),
        op(0, C, 0, lit("abcdefgh")) + op(1, C, C, 3, 4, 1, 2) + op(1, C, C, 3, 8, 1, 6),
        op(0, C, 0, lit("abcdefgh")) + op(1, C, C, 0x80, 0x81, 5, 100) + op(7, C, 0, -5, 2),
        op(0, C, 0, lit("0")) + op(5, C, D, 1, 8, lit("0")),
        op(0, C, 0, lit("   \t    ")) + op(5, C, D, 1, 8, lit("")),
        op(0, E, 0, lit("0123456789ABCDEF")) + op(0, C, 0, lit("ghijklmn")) + op(2, E, E, C),
        op(0, C, 0, lit("  12")) + op(4, C, C) + op(6, C, 0),
        op(0, Bv, 0, lit("ab")) + op(3, Bv, Bv, 1, 5) + op(2, D, Bv, Bv),
        op(0, A, 0, lit("xyz")) + op(2, A, A, A) + op(5, A, E, 1, 1, lit("x")),
        op(6, E, 0) + op(5, E, D, 1, 25, lit("")),
        op(0, D, 0, lit("\x00\xff\x80 1")) + op(4, E, D) + op(3, D, E, -3, 20),
    ]


def write(target, items):
    folder = os.path.join(HERE, "corpus", target)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for item in items:
        data = item if isinstance(item, bytes) else item.encode("latin-1")
        name = hashlib.sha1(data).hexdigest()[:16]
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


write("decimal", decimal)
write("bits", bits + decimal[:10])
write("check_edit", [n_byte(n) + bytes([e]) + t.encode("latin-1") for n, e, t in check_edit])
write("flip_bits", [n_byte(n) + bytes([s]) + t.encode("latin-1") for n, s, t in flip_bits])
write("fixed_text", fixed_text_programs())
