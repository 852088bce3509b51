#!/usr/bin/python3
"""Makes the benchmark's realistic application from the sample one:

    realistic_payload.py <sample application folder> <new folder>

Every file and name of the sample stays (the installation relies on them),
but the sizes become those of the real application: programs of several
megabytes that compress about as code does, pictures and sounds that do not
compress at all, and long help texts that compress well. Packed, it makes an
archive of about 21.9 MB. The same bytes every time (a seeded generator).
"""

import random
import shutil
import sys
from pathlib import Path

SEED = 20160708
BLOCK = 4096
CODE_RANDOM_SHARE = 0.51  # of a program's blocks, the share that does not compress

PROGRAM_SIZES = {"anmoyu.exe": 6_074_368, "Uninstall.exe": 3_391_488, "QRCodeWin32.dll": 81_920}
PICTURE_SIZES = {  # by the folder the JPEG files lie in, and the names of the prizes
    "img": 300_000,
    "imagas": 45_000,
    "prize": 120_000,
}
PRIZE_PICTURES = {"bm.jpg", "dazhong.jpg", "iphone7plus.jpg", "iphonepc.jpg", "erji.jpg", "tv.jpg"}
SOUND_SIZES = {"背景": 600_000, "开始": 80_000, "停止": 60_000}  # by the name's stem
HELP_TEXT_SIZES = {"使用说明.txt": 300_000, "更新日志.txt": 120_000, "照片说明.txt": 60_000}

# MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, stereo: 417-byte frames. Side
# information of zeros asks for no main data, so the rest of each frame is
# ancillary data, which players skip: random bytes there play as silence.
MP3_HEADER = bytes([0xFF, 0xFB, 0x90, 0x00])
MP3_SIDE_INFO = 32
MP3_FRAME = 417


def pad_program(path, size, rng):
    """Appends to the program an overlay that compresses about as code does."""
    data = bytearray(path.read_bytes())
    pattern = (b"\x48\x89\x5c\x24\x08\x57\x48\x83\xec\x20" * (BLOCK // 10 + 1))[:BLOCK]
    while len(data) < size:
        data += rng.randbytes(BLOCK) if rng.random() < CODE_RANDOM_SHARE else pattern
    path.write_bytes(bytes(data[:size]))


def grow_picture(path, size, rng):
    """A JPEG file stays one after its end marker: what follows it is never decoded."""
    data = path.read_bytes()
    path.write_bytes(data + rng.randbytes(max(size - len(data), 0)))


def make_sound(path, size, rng):
    frames = max(size // MP3_FRAME, 1)
    frame_rest = MP3_FRAME - len(MP3_HEADER) - MP3_SIDE_INFO
    path.write_bytes(b"".join(MP3_HEADER + bytes(MP3_SIDE_INFO) + rng.randbytes(frame_rest) for _ in range(frames)))


def grow_text(path, size):
    """Repeats the text's lines, numbered, up to the size; the text is code page 936."""
    lines = [line for line in path.read_bytes().split(b"\r\n") if line] or [b"-"]
    out = bytearray()
    number = 0
    while len(out) < size:
        out += b"%d. " % number + lines[number % len(lines)] + b"\r\n"
        number += 1
    path.write_bytes(bytes(out))


def main(sample, target):
    sample, target = Path(sample), Path(target)
    if target.exists():
        shutil.rmtree(target)
    shutil.copytree(sample, target)
    rng = random.Random(SEED)
    for path in sorted(p for p in target.rglob("*") if p.is_file()):
        if path.name in PROGRAM_SIZES:
            pad_program(path, PROGRAM_SIZES[path.name], rng)
        elif path.suffix == ".jpg":
            kind = "prize" if path.name in PRIZE_PICTURES else path.parent.name
            grow_picture(path, PICTURE_SIZES[kind], rng)
        elif path.suffix == ".mp3":
            make_sound(path, SOUND_SIZES[path.stem.rstrip("0123456789")], rng)
        elif path.name in HELP_TEXT_SIZES:
            grow_text(path, HELP_TEXT_SIZES[path.name])


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
