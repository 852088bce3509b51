#!/usr/bin/env python3
"""Makes the fuzz targets' seed inputs from the sample application as the
payload tool lays it out: the prize database, the settings files and a few
pictures, with the pieces each target reads before them (see the targets'
sources for their input).

    make_seeds.py <sample folder> <seeds folder>
"""
import pathlib
import shutil
import sys

DIRECTORIES = ["D:\\Program Files\\draw", "D:\\", "draw", "D:\\桉墨屿 抽奖"]
# Two bytes each: the operation (0 open, 1 first record, 2 read, 3 write,
# 4 skip, 5 record count changed, 6 file cut, 7 file lengthened) and its argument.
OPERATIONS = [
    bytes([1, 0, 2, 5, 3, 5, 4, 0, 2, 5, 3, 3, 4, 0, 2, 0]),
    bytes([1, 0, 2, 1, 2, 2, 2, 3, 4, 0, 4, 0, 4, 0, 4, 0, 4, 0, 4, 0, 2, 5, 3, 5]),
    bytes([5, 7, 1, 0, 4, 0, 4, 0, 4, 0, 3, 5, 6, 128, 2, 5, 3, 5, 7, 200, 3, 4]),
]
SETTINGS = [
    ("背景图", "抽奖背景", "D:\\Program Files\\draw\\anmoyu\\img\\1.jpg"),
    ("奖品", "六等奖", "50寸液晶电视一台|D:\\\\anmoyu\\img\\tv.jpg"),
    ("LOGO", "LOGO位置", "draw\\anmoyu\\img\\logo.png"),
    ("新的", "k", "v"),
]
TEXTS = [
    ("C:", ":", "D:\\Program Files\\draw"),
    ("d:", "\\", "D:\\桉墨屿\\setup.exe"),
    ("", "\\\\", "C:\\\\a\\b\\"),
]
PICTURES = ["img/logo.png", "img/icon01.png", "img/button/start.png", "img/bm.jpg", "imagas/照片01.jpg"]


def piece(text):
    data = text.encode("gbk") if isinstance(text, str) else text
    return bytes([len(data)]) + data


def write(folder, name, data):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def main():
    sample, seeds = pathlib.Path(sys.argv[1]) / "anmoyu", pathlib.Path(sys.argv[2])
    shutil.rmtree(seeds, ignore_errors=True)
    database = (sample / "minger.edb").read_bytes()
    for i, directory in enumerate(DIRECTORIES):
        write(seeds / "database_step", f"{i}", piece(directory) + database)
    for i, operations in enumerate(OPERATIONS):
        write(seeds / "record_database", f"{i}", piece(operations) + database)
    for i, (section, key, value) in enumerate(SETTINGS):
        for file in ("config.ini", "Restore.ini"):
            settings = (sample / file).read_bytes()
            write(seeds / "settings_writer", f"{i}-{file}", piece(section) + piece(key) + piece(value) + settings)
    for i, (first, second, third) in enumerate(TEXTS):
        write(seeds / "text", f"{i}", piece(first) + piece(second) + third.encode("gbk"))
    for i, picture in enumerate(PICTURES):
        write(seeds / "image", f"{i}{pathlib.Path(picture).suffix}", (sample / picture).read_bytes())


if __name__ == "__main__":
    main()
