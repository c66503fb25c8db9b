#!/usr/bin/env python3
"""settings.py FILE [SOUND] : writes a settings file for the footprint runs: a 60-minute
break interval, a 5-minute recheck, manual mode and, with SOUND (a path as the program
will open it), that file as the start-up sound. 5256 bytes, as the program keeps them."""
import struct
import sys

ENTRY = '<ii512sB3x'  # start second, end second, path in code page 932, enabled
HEADER = '<iiB3xB3x'  # break interval ms, recheck ms, automatic recheck, sounds configured


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    sound = sys.argv[2] if len(sys.argv) == 3 else None
    entries = [struct.pack(ENTRY, 0, 0, b'', 0) for _ in range(10)]
    if sound:
        entries[0] = struct.pack(ENTRY, 0, 0, sound.encode('cp932'), 1)
    data = struct.pack(HEADER, 3600000, 300000, 0, 1 if sound else 0) + b''.join(entries)
    assert len(data) == 5256
    with open(sys.argv[1], 'wb') as out:
        out.write(data)


if __name__ == '__main__':
    main()
