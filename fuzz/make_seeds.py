#!/usr/bin/env python3
"""Writes the generated seeds of corpus/ (state files, swatch exchange files, module images).

Run from anywhere; the files are kept in the repository, so this runs only when a seed is added.
The hand-written text seeds live in the corpus folders beside these.
"""
import os
import struct
import zlib

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


# --- state files: the layout of FuzzSupport.h (28 bytes) -------------------------------------

def record(frames=19, rotation=0.0, guide=1, width=1.0, swatch=2, left=0, fade=0.2):
    return struct.pack("<ififiif", frames, rotation, guide, width, swatch, left, fade)


def state(block, name=b"Quorvane", version=1, size=None):
    out = b"QVSTATE\0" + struct.pack("<II", version, len(name)) + name
    out += struct.pack("<I", len(block) if size is None else size) + block
    return out + struct.pack("<I", zlib.crc32(out))


good = state(record())
write("state_file", "defaults", good)
write("state_file", "no-swatches", state(record(swatch=0)))
write("state_file", "edges", state(record(frames=300, rotation=-360.0, guide=0, width=-3e38,
                                          swatch=5, left=-2147483648, fade=0.25)))
write("state_file", "bad-checksum", good[:-1] + bytes([good[-1] ^ 1]))
write("state_file", "cut-short", good[:-5])
write("state_file", "extra-byte", good + b"\0")
write("state_file", "version-2", state(record(), version=2))
write("state_file", "other-plugin", state(record(), name=b"Other"))
write("state_file", "long-name", b"QVSTATE\0" + struct.pack("<II", 1, 0xFFFFFFF0) + b"Quorvane")
write("state_file", "record-size", state(record(), size=24))
write("state_file", "frames-too-many", state(record(frames=301)))
write("state_file", "rotation-nan", state(record(rotation=float("nan"))))
write("state_file", "guide-2", state(record(guide=2)))
write("state_file", "fade-0.3f", state(record(fade=0.3)))
write("state_file", "magic-only", b"QVSTATE\0")

# --- Adobe Swatch Exchange: names in UTF-16 with and without surrogate pairs ------------------


def ase_name(units):
    return struct.pack(">H", len(units)) + b"".join(struct.pack(">H", u) for u in units)


def ase_color(units, model=b"RGB ", values=(0.5, 0.25, 0.125)):
    body = ase_name(units) + model + b"".join(struct.pack(">f", v) for v in values)
    body += struct.pack(">H", 2)
    return struct.pack(">HI", 0x0001, len(body)) + body


def ase(blocks, count=None):
    return b"ASEF" + struct.pack(">HHI", 1, 0, len(blocks) if count is None else count) + \
        b"".join(blocks)


def text(s):
    data = s.encode("utf-16-be")
    return [struct.unpack(">H", data[i:i + 2])[0] for i in range(0, len(data), 2)] + [0]


write("ase", "pair-name", ase([ase_color(text("Leaf \U0001F343"))]))
write("ase", "lone-high", ase([ase_color([0x41, 0xD83C, 0x42, 0])]))
write("ase", "lone-low", ase([ase_color([0xDF43, 0x41, 0])]))
write("ase", "high-at-end", ase([ase_color([0x41, 0xD83C])]))
group = ase_name(text("Inks"))
write("ase", "nested-groups", ase([
    struct.pack(">HI", 0xC001, len(group)) + group,
    struct.pack(">HI", 0xC001, len(group) + 2) + group + b"\0\0",
    ase_color(text("Cyan"), b"CMYK", (1, 0, 0, 0)),
    struct.pack(">HI", 0xC002, 0),
    struct.pack(">HI", 0xC002, 0)]))
write("ase", "end-without-group", ase([struct.pack(">HI", 0xC002, 0)]))
write("ase", "count-too-high", ase([ase_color(text("Grey"), b"Gray", (0.5,))], count=3))

# --- module images: a little-endian ELF64 file with a resource section ------------------------


def elf(sections, shstrndx=None, shoff_extra=0):
    """sections: (name, type, contents) after the null section; the names table comes last."""
    names = b"\0"
    offsets = []
    for name, _, _ in sections:
        offsets.append(len(names))
        names += name + b"\0"
    names_at = len(names)
    names += b".shstrtab\0"
    data = b""
    placed = []
    start = 64
    for _, _, contents in sections:
        placed.append((start + len(data), len(contents)))
        data += contents
    names_offset = start + len(data)
    data += names
    shoff = start + len(data) + shoff_extra
    count = len(sections) + 2
    index = count - 1 if shstrndx is None else shstrndx
    header = b"\x7fELF\x02\x01\x01" + b"\0" * 9
    header += struct.pack("<HHIQQQIHHHHHH", 3, 62, 1, 0, 0, shoff, 0, 64, 0, 0, 64, count, index)
    table = b"\0" * 64
    for (name, kind, _), name_at, (offset, size) in zip(sections, offsets, placed):
        table += struct.pack("<IIQQQQIIQQ", name_at, kind, 0, 0, offset, size, 0, 0, 1, 0)
    table += struct.pack("<IIQQQQIIQQ", names_at, 3, 0, 0, names_offset, len(names), 0, 0, 1, 0)
    return header + data + b"\0" * shoff_extra + table


resources = b'{"properties": [{"vendor": "QRVN", "key": "pinm", "value": "Quorvane"}]}\0'
write("elf_section", "module", elf([(b".text", 1, b"\xc3"), (b".qvrsrc", 1, resources)]))
write("elf_section", "no-resources", elf([(b".text", 1, b"\xc3")]))
write("elf_section", "nobits", elf([(b".qvrsrc", 8, b"")]))
write("elf_section", "bad-names-index", elf([(b".qvrsrc", 1, resources)], shstrndx=9))
write("elf_section", "big-endian", b"\x7fELF\x02\x02\x01" + b"\0" * 57)
write("elf_section", "cut-header", b"\x7fELF\x02\x01\x01" + b"\0" * 20)
