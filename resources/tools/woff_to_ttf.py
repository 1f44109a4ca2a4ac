#!/usr/bin/env python3
"""Turns WOFF 1.0 files into one TrueType file.

    woff_to_ttf.py [--family NAME] OUT.ttf FIRST.woff [MORE.woff ...]

A WOFF 1.0 file is an sfnt whose tables are stored one by one, each zlib-compressed
when that made it smaller. With one input the tables are unpacked and written back as
a plain sfnt. With several inputs they must be unicode-range subsets of the same font
(same units per em, glyph names in 'post' format 2): the glyphs of the first file keep
their ids, the glyphs of the later files that the first lacks are appended, composite
glyphs are re-pointed at the new ids and the character maps are joined (earlier files
win). The layout tables (GDEF, GSUB, GPOS) and the names come from the first file, so
its glyph ids, which they refer to, stay valid.

--family gives the output a family name of its own, as a licence with a Reserved Font Name
requires of a modified version: the old family name is replaced in every name record but the
copyright and licence ones (ids 0, 13 and 14), in the PostScript records (ids 3, 6, 20 and 25)
with its spaces dropped, and the script fails if the old name is left anywhere else.

Only the Python standard library is used.
"""

import struct
import sys
import zlib

MAC_GLYPH_NAMES = (
    ".notdef .null nonmarkingreturn space exclam quotedbl numbersign dollar percent ampersand "
    "quotesingle parenleft parenright asterisk plus comma hyphen period slash zero one two three "
    "four five six seven eight nine colon semicolon less equal greater question at A B C D E F G H "
    "I J K L M N O P Q R S T U V W X Y Z bracketleft backslash bracketright asciicircum underscore "
    "grave a b c d e f g h i j k l m n o p q r s t u v w x y z braceleft bar braceright asciitilde "
    "Adieresis Aring Ccedilla Eacute Ntilde Odieresis Udieresis aacute agrave acircumflex adieresis "
    "atilde aring ccedilla eacute egrave ecircumflex edieresis iacute igrave icircumflex idieresis "
    "ntilde oacute ograve ocircumflex odieresis otilde uacute ugrave ucircumflex udieresis dagger "
    "degree cent sterling section bullet paragraph germandbls registered copyright trademark acute "
    "dieresis notequal AE Oslash infinity plusminus lessequal greaterequal yen mu partialdiff "
    "summation product pi integral ordfeminine ordmasculine Omega ae oslash questiondown exclamdown "
    "logicalnot radical florin approxequal Delta guillemotleft guillemotright ellipsis "
    "nonbreakingspace Agrave Atilde Otilde OE oe endash emdash quotedblleft quotedblright quoteleft "
    "quoteright divide lozenge ydieresis Ydieresis fraction currency guilsinglleft guilsinglright fi "
    "fl daggerdbl periodcentered quotesinglbase quotedblbase perthousand Acircumflex Ecircumflex "
    "Aacute Edieresis Egrave Iacute Icircumflex Idieresis Igrave Oacute Ocircumflex apple Ograve "
    "Uacute Ucircumflex Ugrave dotlessi circumflex tilde macron breve dotaccent ring cedilla "
    "hungarumlaut ogonek caron Lslash lslash Scaron scaron Zcaron zcaron brokenbar Eth eth Yacute "
    "yacute Thorn thorn minus multiply onesuperior twosuperior threesuperior onehalf onequarter "
    "threequarters franc Gbreve gbreve Idotaccent Scedilla scedilla Cacute cacute Ccaron ccaron "
    "dcroat").split()

# Composite glyph flags.
ARG_1_AND_2_ARE_WORDS = 0x0001
WE_HAVE_A_SCALE = 0x0008
MORE_COMPONENTS = 0x0020
WE_HAVE_AN_X_AND_Y_SCALE = 0x0040
WE_HAVE_A_TWO_BY_TWO = 0x0080


def read_woff(path):
    data = open(path, "rb").read()
    signature, flavor, _length, num_tables = struct.unpack(">4sIIH", data[:14])
    if signature != b"wOFF":
        raise ValueError(f"{path}: not a WOFF 1.0 file")
    if flavor != 0x00010000:
        raise ValueError(f"{path}: not TrueType outlines")
    tables = {}
    for i in range(num_tables):
        entry = data[44 + 20 * i:64 + 20 * i]
        tag, offset, comp_length, orig_length, _checksum = struct.unpack(">4sIIII", entry)
        raw = data[offset:offset + comp_length]
        table = zlib.decompress(raw) if comp_length < orig_length else raw
        if len(table) != orig_length:
            raise ValueError(f"{path}: table {tag!r} has the wrong length")
        tables[tag.decode("latin-1")] = table
    return tables


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}I", data)) & 0xFFFFFFFF


def write_sfnt(tables, path):
    tags = sorted(tables)
    num_tables = len(tags)
    entry_selector = max(n for n in range(16) if (1 << n) <= num_tables)
    search_range = (1 << entry_selector) * 16
    header = struct.pack(">IHHHH", 0x00010000, num_tables, search_range, entry_selector,
                         num_tables * 16 - search_range)

    # checkSumAdjustment is computed over the whole file with the field set to zero.
    head = bytearray(tables["head"])
    head[8:12] = b"\0\0\0\0"
    tables = dict(tables, head=bytes(head))

    offset = 12 + 16 * num_tables
    directory, body = b"", b""
    for tag in tags:
        table = tables[tag]
        directory += struct.pack(">4sIII", tag.encode("latin-1"), checksum(table), offset, len(table))
        padded = table + b"\0" * (-len(table) % 4)
        body += padded
        offset += len(padded)

    font = bytearray(header + directory + body)
    adjustment = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
    head_offset = 12 + 16 * num_tables + sum(len(tables[t]) + (-len(tables[t]) % 4)
                                             for t in tags[:tags.index("head")])
    font[head_offset + 8:head_offset + 12] = struct.pack(">I", adjustment)
    with open(path, "wb") as out:
        out.write(font)


class Font:
    """The parts of a TrueType font that a merge has to touch."""

    def __init__(self, tables):
        self.tables = tables
        self.num_glyphs = struct.unpack(">H", tables["maxp"][4:6])[0]
        long_loca = struct.unpack(">h", tables["head"][50:52])[0] == 1
        loca = tables["loca"]
        if long_loca:
            offsets = struct.unpack(f">{self.num_glyphs + 1}I", loca[:4 * (self.num_glyphs + 1)])
        else:
            offsets = [2 * o for o in struct.unpack(f">{self.num_glyphs + 1}H",
                                                    loca[:2 * (self.num_glyphs + 1)])]
        glyf = tables["glyf"]
        self.glyphs = [glyf[offsets[i]:offsets[i + 1]] for i in range(self.num_glyphs)]

        hhea = tables["hhea"]
        num_hmetrics = struct.unpack(">H", hhea[34:36])[0]
        hmtx = tables["hmtx"]
        self.metrics = []
        for i in range(self.num_glyphs):
            if i < num_hmetrics:
                self.metrics.append(struct.unpack(">Hh", hmtx[4 * i:4 * i + 4]))
            else:
                lsb = struct.unpack(">h", hmtx[4 * num_hmetrics + 2 * (i - num_hmetrics):][:2])[0]
                self.metrics.append((self.metrics[num_hmetrics - 1][0], lsb))

        self.names = self._read_post_names(tables["post"])
        self.cmap = self._read_cmap(tables["cmap"])

    def _read_post_names(self, post):
        if struct.unpack(">I", post[:4])[0] != 0x00020000:
            raise ValueError("glyph names ('post' format 2) are needed to merge")
        count = struct.unpack(">H", post[32:34])[0]
        indices = struct.unpack(f">{count}H", post[34:34 + 2 * count])
        extra, pos = [], 34 + 2 * count
        while pos < len(post):
            length = post[pos]
            extra.append(post[pos + 1:pos + 1 + length].decode("latin-1"))
            pos += 1 + length
        return [MAC_GLYPH_NAMES[i] if i < 258 else extra[i - 258] for i in indices]

    @staticmethod
    def _read_cmap(cmap):
        mapping = {}
        count = struct.unpack(">H", cmap[2:4])[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * i:12 + 8 * i])
            if (platform, encoding) not in ((3, 1), (3, 10), (0, 3), (0, 4)):
                continue
            fmt = struct.unpack(">H", cmap[offset:offset + 2])[0]
            if fmt == 4:
                seg_x2 = struct.unpack(">H", cmap[offset + 6:offset + 8])[0]
                seg = seg_x2 // 2
                base = offset + 14
                ends = struct.unpack(f">{seg}H", cmap[base:base + seg_x2])
                starts = struct.unpack(f">{seg}H", cmap[base + seg_x2 + 2:base + 2 * seg_x2 + 2])
                deltas = struct.unpack(f">{seg}h", cmap[base + 2 * seg_x2 + 2:base + 3 * seg_x2 + 2])
                range_pos = base + 3 * seg_x2 + 2
                ranges = struct.unpack(f">{seg}H", cmap[range_pos:range_pos + seg_x2])
                for s in range(seg):
                    for code in range(starts[s], ends[s] + 1):
                        if code == 0xFFFF:
                            continue
                        if ranges[s] == 0:
                            gid = (code + deltas[s]) & 0xFFFF
                        else:
                            at = range_pos + 2 * s + ranges[s] + 2 * (code - starts[s])
                            gid = struct.unpack(">H", cmap[at:at + 2])[0]
                            if gid:
                                gid = (gid + deltas[s]) & 0xFFFF
                        if gid:
                            mapping.setdefault(code, gid)
            elif fmt == 12:
                groups = struct.unpack(">I", cmap[offset + 12:offset + 16])[0]
                for g in range(groups):
                    start, end, gid = struct.unpack(">III", cmap[offset + 16 + 12 * g:offset + 28 + 12 * g])
                    for code in range(start, end + 1):
                        mapping.setdefault(code, gid + code - start)
        return mapping


def remap_composite(glyph, gid_map):
    if len(glyph) < 10 or struct.unpack(">h", glyph[:2])[0] >= 0:
        return glyph
    data = bytearray(glyph)
    pos = 10
    while True:
        flags, component = struct.unpack(">HH", data[pos:pos + 4])
        data[pos + 2:pos + 4] = struct.pack(">H", gid_map[component])
        pos += 4 + (4 if flags & ARG_1_AND_2_ARE_WORDS else 2)
        if flags & WE_HAVE_A_SCALE:
            pos += 2
        elif flags & WE_HAVE_AN_X_AND_Y_SCALE:
            pos += 4
        elif flags & WE_HAVE_A_TWO_BY_TWO:
            pos += 8
        if not flags & MORE_COMPONENTS:
            return bytes(data)


def build_cmap(mapping):
    codes = sorted(c for c in mapping if c <= 0xFFFF)
    # Format 4: one segment per run of consecutive codes with consecutive glyph ids.
    segments = []
    for code in codes:
        gid = mapping[code]
        if segments and code == segments[-1][1] + 1 and gid == mapping[segments[-1][1]] + 1:
            segments[-1][1] = code
        else:
            segments.append([code, code])
    segments.append([0xFFFF, 0xFFFF])
    seg = len(segments)
    entry_selector = max(n for n in range(16) if (1 << n) <= seg)
    search_range = 2 * (1 << entry_selector)
    ends = [e for _, e in segments]
    starts = [s for s, _ in segments]
    deltas = [((mapping[s] - s) if s != 0xFFFF else 1) & 0xFFFF for s, _ in segments]
    body = struct.pack(">HHHH", 2 * seg, search_range, entry_selector, 2 * seg - search_range)
    body += struct.pack(f">{seg}H", *ends) + b"\0\0" + struct.pack(f">{seg}H", *starts)
    body += struct.pack(f">{seg}H", *deltas) + struct.pack(f">{seg}H", *([0] * seg))
    format4 = struct.pack(">HHH", 4, 6 + len(body), 0) + body

    wide = sorted(c for c in mapping if c > 0xFFFF)
    subtables = [(0, 3, format4), (3, 1, format4)]
    if wide:
        groups = []
        for code in sorted(mapping):
            gid = mapping[code]
            if groups and code == groups[-1][1] + 1 and gid == groups[-1][2] + code - groups[-1][0]:
                groups[-1][1] = code
            else:
                groups.append([code, code, gid])
        format12 = struct.pack(">HHIII", 12, 0, 16 + 12 * len(groups), 0, len(groups))
        format12 += b"".join(struct.pack(">III", *g) for g in groups)
        subtables = [(0, 3, format4), (0, 4, format12), (3, 1, format4), (3, 10, format12)]

    header = struct.pack(">HH", 0, len(subtables))
    offset = 4 + 8 * len(subtables)
    records, blobs, placed = b"", b"", {}
    for platform, encoding, blob in subtables:
        if id(blob) not in placed:
            placed[id(blob)] = offset + len(blobs)
            blobs += blob
        records += struct.pack(">HHI", platform, encoding, placed[id(blob)])
    return header + records + blobs


def build_post(first_post, names):
    standard = {n: i for i, n in enumerate(MAC_GLYPH_NAMES)}
    extra, indices = [], []
    for name in names:
        if name in standard:
            indices.append(standard[name])
        else:
            indices.append(258 + len(extra))
            extra.append(name)
    post = bytearray(first_post[:32])
    post[0:4] = struct.pack(">I", 0x00020000)
    post += struct.pack(">H", len(names)) + struct.pack(f">{len(names)}H", *indices)
    for name in extra:
        encoded = name.encode("latin-1")
        post += bytes([len(encoded)]) + encoded
    return bytes(post)


def glyph_bounds(glyph):
    if len(glyph) < 10:
        return None
    return struct.unpack(">hhhh", glyph[2:10])


def merge(fonts):
    first = fonts[0]
    units = {struct.unpack(">H", f.tables["head"][18:20])[0] for f in fonts}
    if len(units) != 1:
        raise ValueError("the inputs differ in units per em")

    glyphs, metrics, names = list(first.glyphs), list(first.metrics), list(first.names)
    by_name = {n: i for i, n in enumerate(names)}
    mapping = dict(first.cmap)
    for font in fonts[1:]:
        gid_map = {}
        for gid, name in enumerate(font.names):
            if name not in by_name:
                by_name[name] = len(names)
                names.append(name)
                glyphs.append(None)
                metrics.append(font.metrics[gid])
            gid_map[gid] = by_name[name]
        for gid, name in enumerate(font.names):
            if glyphs[gid_map[gid]] is None:
                glyphs[gid_map[gid]] = remap_composite(font.glyphs[gid], gid_map)
        for code, gid in font.cmap.items():
            mapping.setdefault(code, gid_map[gid])

    tables = dict(first.tables)

    glyf, offsets = b"", []
    for glyph in glyphs:
        offsets.append(len(glyf))
        glyf += glyph + b"\0" * (-len(glyph) % 4)
    offsets.append(len(glyf))
    tables["glyf"] = glyf
    tables["loca"] = struct.pack(f">{len(offsets)}I", *offsets)
    tables["hmtx"] = b"".join(struct.pack(">Hh", a, l) for a, l in metrics)
    tables["cmap"] = build_cmap(mapping)
    tables["post"] = build_post(first.tables["post"], names)

    bounds = [b for b in map(glyph_bounds, glyphs) if b]
    head = bytearray(first.tables["head"])
    head[36:44] = struct.pack(">hhhh", min(b[0] for b in bounds), min(b[1] for b in bounds),
                              max(b[2] for b in bounds), max(b[3] for b in bounds))
    head[50:52] = struct.pack(">h", 1)
    tables["head"] = bytes(head)

    hhea = bytearray(first.tables["hhea"])
    widths = [a for a, _ in metrics]
    lsbs = [metrics[i][1] for i, g in enumerate(glyphs) if glyph_bounds(g)]
    rsbs = [metrics[i][0] - metrics[i][1] - (b[2] - b[0]) for i, g in enumerate(glyphs)
            if (b := glyph_bounds(g))]
    extents = [metrics[i][1] + (b[2] - b[0]) for i, g in enumerate(glyphs) if (b := glyph_bounds(g))]
    hhea[10:18] = struct.pack(">Hhhh", max(widths), min(lsbs), min(rsbs), max(extents))
    hhea[34:36] = struct.pack(">H", len(glyphs))
    tables["hhea"] = bytes(hhea)

    maxp = bytearray(first.tables["maxp"])
    maxp[4:6] = struct.pack(">H", len(glyphs))
    if len(maxp) >= 32:
        # Every later field is a maximum over the glyphs: take the largest of the inputs.
        for pos in range(6, 32, 2):
            maxp[pos:pos + 2] = struct.pack(">H", max(struct.unpack(">H", f.tables["maxp"][pos:pos + 2])[0]
                                                    for f in fonts))
    tables["maxp"] = bytes(maxp)

    os2 = bytearray(first.tables["OS/2"])
    for pos in range(42, 58, 4):  # ulUnicodeRange1..4: the ranges of every input
        bits = 0
        for font in fonts:
            bits |= struct.unpack(">I", font.tables["OS/2"][pos:pos + 4])[0]
        os2[pos:pos + 4] = struct.pack(">I", bits)
    os2[64:68] = struct.pack(">HH", min(min(mapping), 0xFFFF), min(max(mapping), 0xFFFF))
    tables["OS/2"] = bytes(os2)
    return tables


# Name ids that keep the original text: copyright, licence description and licence URL.
KEPT_NAME_IDS = (0, 13, 14)
# Name ids that hold a PostScript name (or contain one), where spaces are not allowed.
POSTSCRIPT_NAME_IDS = (3, 6, 20, 25)
FAMILY_NAME_ID, TYPOGRAPHIC_FAMILY_NAME_ID = 1, 16


def decode_name(platform, data):
    return data.decode("utf-16-be") if platform in (0, 3) else data.decode("mac_roman")


def encode_name(platform, text):
    return text.encode("utf-16-be") if platform in (0, 3) else text.encode("mac_roman")


def read_names(name):
    fmt, count, storage = struct.unpack(">HHH", name[:6])
    if fmt not in (0, 1):
        raise ValueError(f"'name' format {fmt} is not known")
    records = []
    for i in range(count):
        platform, encoding, language, name_id, length, offset = struct.unpack(
            ">6H", name[6 + 12 * i:18 + 12 * i])
        data = name[storage + offset:storage + offset + length]
        records.append([platform, encoding, language, name_id, decode_name(platform, data)])
    lang_tags = []
    if fmt == 1:
        pos = 6 + 12 * count
        tag_count = struct.unpack(">H", name[pos:pos + 2])[0]
        for i in range(tag_count):
            length, offset = struct.unpack(">HH", name[pos + 2 + 4 * i:pos + 6 + 4 * i])
            lang_tags.append(name[storage + offset:storage + offset + length])
    return fmt, records, lang_tags


def write_names(fmt, records, lang_tags):
    # Records stay in their order, which the format requires to be sorted already.
    strings, placed = b"", {}

    def place(data):
        nonlocal strings
        if data not in placed:
            placed[data] = len(strings)
            strings += data
        return placed[data]

    entries = b""
    for platform, encoding, language, name_id, text in records:
        data = encode_name(platform, text)
        entries += struct.pack(">6H", platform, encoding, language, name_id, len(data), place(data))
    if fmt == 1:
        entries += struct.pack(">H", len(lang_tags))
        entries += b"".join(struct.pack(">HH", len(t), place(t)) for t in lang_tags)
    storage = 6 + len(entries)
    return struct.pack(">HHH", fmt, len(records), storage) + entries + strings


def rename_family(name, family):
    fmt, records, lang_tags = read_names(name)
    by_id = {r[3]: r[4] for r in records if r[0] == 3 and r[2] == 0x409}
    old = by_id.get(TYPOGRAPHIC_FAMILY_NAME_ID) or by_id.get(FAMILY_NAME_ID)
    if not old:
        raise ValueError("the font has no English family name to replace")
    old_ps, new_ps = old.replace(" ", ""), family.replace(" ", "")
    for record in records:
        name_id, text = record[3], record[4]
        if name_id in KEPT_NAME_IDS:
            continue
        if name_id in POSTSCRIPT_NAME_IDS:
            text = text.replace(old_ps, new_ps)
        record[4] = text.replace(old, family)
        left = [n for n in {old, old_ps} if n.lower() in record[4].lower()]
        if left:
            raise ValueError(f"name id {name_id} still holds {left[0]!r}: {record[4]!r}")
    return write_names(fmt, records, lang_tags)


def main(argv):
    args = argv[1:]
    family = None
    if len(args) >= 2 and args[0] == "--family":
        family, args = args[1], args[2:]
    if len(args) < 2 or (family is not None and not family.strip()):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    fonts = [read_woff(p) for p in args[1:]]
    tables = fonts[0] if len(fonts) == 1 else merge([Font(t) for t in fonts])
    if family is not None:
        tables = dict(tables, name=rename_family(tables["name"], family))
    write_sfnt(tables, args[0])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
