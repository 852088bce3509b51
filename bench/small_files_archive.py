#!/usr/bin/python3
"""Makes the benchmark's archive of many small files, in which the cost of
each entry shows rather than the cost of each byte:

    small_files_archive.py <archive>

1,500 guests' photos of a few KB each (real JPEG files from a seeded
generator) in one folder, as the application's photo draw keeps them, after
that folder's own entry. The same bytes every time on the same machine.
"""

import random
import sys
import zipfile
from io import BytesIO

from realistic_payload import Picture, draw

SEED = 20170326
FOLDER = "photos/"
FILES = 1500
# Thumbnails a few KB each, of a few sizes.
SIZES = ((72, 96), (96, 128), (120, 160))
DETAIL = 0.2
QUALITY = 80
TIME = (2017, 3, 26, 18, 53, 48)
# MS-DOS attributes; made on MS-DOS, so extractors read them.
FOLDER_ATTRIBUTE = 0x10
ARCHIVE_ATTRIBUTE = 0x20
MSDOS = 0


def entry(name, attribute):
    info = zipfile.ZipInfo(name, TIME)
    info.create_system = MSDOS
    info.external_attr = attribute
    info.compress_type = zipfile.ZIP_DEFLATED
    return info


def main(path):
    rng = random.Random(SEED)
    with zipfile.ZipFile(path, "w", compresslevel=9) as archive:
        archive.writestr(entry(FOLDER, FOLDER_ATTRIBUTE), b"")
        for number in range(1, FILES + 1):
            width, height = rng.choice(SIZES)
            data = BytesIO()
            draw(Picture(width, height, DETAIL), rng).save(data, "JPEG", quality=QUALITY)
            archive.writestr(entry(f"{FOLDER}{number:04d}.jpg", ARCHIVE_ATTRIBUTE), data.getvalue())


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
