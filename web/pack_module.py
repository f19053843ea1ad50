"""Packs the WebAssembly module inside the page into fewer bytes, for core_decode.js to unpack.
Every byte of the page is read and decoded before the page script runs, so the module's share of
the file is part of the page's start: packed, it takes three fifths of the room.

The packed form: the module's length (four bytes, little-endian), then sequences of a token byte
(high nibble: literal bytes; low nibble: match length less four), more length bytes for a nibble
of 15 (each added, until one is not 255), the literal bytes, and unless the module ends there, the
match's distance back (two bytes, little-endian, at most 65,535) and more length bytes for its
low nibble of 15. A match may overlap what it copies."""

MIN_MATCH = 4
WINDOW = 65535
# Candidates tried per position: a longer search packs a little tighter and the build slower.
CHAIN = 48


def length_bytes(extra):
    out = bytearray()
    while extra >= 255:
        out.append(255)
        extra -= 255
    out.append(extra)
    return out


def sequence(literals, match, distance):
    token = min(len(literals), 15) << 4
    if match:
        token |= min(match - MIN_MATCH, 15)
    out = bytearray([token])
    if len(literals) >= 15:
        out += length_bytes(len(literals) - 15)
    out += literals
    if match:
        out += distance.to_bytes(2, "little")
        if match - MIN_MATCH >= 15:
            out += length_bytes(match - MIN_MATCH - 15)
    return out


def longest_match(data, at, candidates):
    best, distance = 0, 0
    for start in candidates:
        length = 0
        while at + length < len(data) and data[start + length] == data[at + length]:
            length += 1
        if length > best:
            best, distance = length, at - start
    return best, distance


def pack(data):
    out = bytearray(len(data).to_bytes(4, "little"))
    recent = {}  # four bytes -> the latest positions that start with them, latest last
    literal_start = at = 0

    def remember(position):
        if position + MIN_MATCH <= len(data):
            starts = recent.setdefault(bytes(data[position:position + MIN_MATCH]), [])
            starts.append(position)
            del starts[:-CHAIN]

    while at + MIN_MATCH <= len(data):
        key = bytes(data[at:at + MIN_MATCH])
        candidates = [start for start in reversed(recent.get(key, [])) if at - start <= WINDOW]
        match, distance = longest_match(data, at, candidates)
        if match >= MIN_MATCH:
            out += sequence(data[literal_start:at], match, distance)
            for position in range(at, at + match):
                remember(position)
            at += match
            literal_start = at
        else:
            remember(at)
            at += 1
    out += sequence(data[literal_start:], 0, 0)
    return bytes(out)
