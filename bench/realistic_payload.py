#!/usr/bin/python3
"""Makes the benchmark's realistic application from the sample one:

    realistic_payload.py <sample application folder> <new folder>

It looks like the real application to the extraction: 270 entries in
folders up to four deep, many of them small, about 19 MB packed.

- Programs and libraries are real Windows program code: Wine's own PE DLLs,
  each copied whole under the name it stands in for (a fixed choice below);
  they compress to about 30 %, as such code does.
- Pictures are real JPEG and PNG files drawn from a seeded generator, at the
  sizes of the real application's: photographic backgrounds, prize
  pictures, guests' photos, skins, icons and screenshots of the help pages.
- Sounds are MP3 streams of real frames (silent ones whose ancillary data is
  random, so they compress as little as music does).
- The sample's settings files, prize database and texts stay as they are
  (the installation rewrites them), the help texts grown to real lengths.

The same bytes every time on the same machine: a seeded generator and a
fixed list of source files; the pictures depend on Pillow's encoders.
"""

import random
import shutil
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter

SEED = 20160708
WINE_CODE = Path("/usr/lib/x86_64-linux-gnu/wine/x86_64-windows")  # Debian package libwine

# Where each program or library of the application takes its code from.
PROGRAMS = {
    "anmoyu.exe": "user32.dll",
    "Uninstall.exe": "gdiplus.dll",
    "QRCodeWin32.dll": "ctl3d32.dll",
    "anmoyu/QRCodeWin32.dll": "ctl3d32.dll",
}
PLUGIN_FOLDER = "anmoyu/plugins"
PLUGINS = ("zlib1.dll", "msimg32.dll", "psapi.dll", "hid.dll", "imagehlp.dll", "wintab32.dll", "avicap32.dll",
           "msftedit.dll", "bcrypt.dll", "advpack.dll", "userenv.dll", "sxs.dll")

JPEG_QUALITY = 88


class Picture:
    """A kind of picture: its size in pixels and how much fine detail it
    has (0 to 1), which decides how many bytes it takes."""

    def __init__(self, width, height, detail):
        self.width, self.height, self.detail = width, height, detail


BACKGROUND = Picture(1920, 1080, 0.06)
PRIZE = Picture(800, 600, 0.25)
PHOTO = Picture(300, 400, 0.3)
LOGO = Picture(400, 120, 0.05)
ICON = Picture(64, 64, 0.1)
BUTTON = Picture(120, 40, 0.06)
SKIN_BUTTON = Picture(96, 32, 0.06)
SKIN_BACKGROUND = Picture(636, 387, 0.12)
SCREENSHOT = Picture(640, 400, 0.0)
PRIZE_PICTURES = {"bm.jpg", "dazhong.jpg", "iphone7plus.jpg", "iphonepc.jpg", "erji.jpg", "tv.jpg"}

# Four skins, each with the states of its buttons and the pieces of its frame.
SKIN_FOLDER = "anmoyu/skin"
SKINS = ("经典红", "喜庆金", "商务蓝", "清新绿")
SKIN_BUTTONS = tuple(f"{name}_{state}.png" for name in ("start", "stop", "next", "back")
                     for state in ("normal", "hover", "down"))
SKIN_FRAME_PIECES = {"top.png": (636, 40), "bottom.png": (636, 24), "left.png": (8, 387), "right.png": (8, 387)}
SKIN_FRAME_BACKGROUND = "background.jpg"

HELP_FOLDER = "anmoyu/help"
HELP_PAGES = ("index", "install", "names", "photos", "prizes", "sounds", "screen", "keys", "update", "faq")
HELP_SCREENSHOTS = 10
HELP_PAGE_SIZE = 12_000
HELP_SOURCE = "anmoyu/使用说明.txt"  # the pages repeat its lines
HELP_TEXT_SIZES = {"使用说明.txt": 40_000, "更新日志.txt": 20_000, "照片说明.txt": 6_000}

# Seconds of each kind of sound, by the name's stem: looping background
# music, a short rolling sound and a short winning sound.
SOUND_SECONDS = {"背景": 36, "开始": 5, "停止": 4}

# MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, stereo: 1152 samples a frame,
# 144 * 128000 / 44100 = 417.96 bytes, so some frames carry a padding byte.
# Side information of zeros asks for no main data: the frame is silent and
# the rest of it is ancillary data, which players skip.
MP3_HEADER = bytes([0xFF, 0xFB, 0x90, 0x00])
MP3_PADDING_BIT = 0x02  # in the header's third byte
MP3_SIDE_INFO = 32
MP3_FRAME_BYTES = 144 * 128_000 / 44_100
MP3_FRAMES_PER_SECOND = 44_100 / 1152


def copy_code(source, target):
    path = WINE_CODE / source
    if not path.is_file():
        sys.exit(f"realistic_payload: {path} is missing (Debian package libwine)")
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(path, target)


def draw(picture, rng, alpha=False):
    """Large soft colour fields with fine grain over them: what a photograph
    or a rendered picture gives an encoder."""
    size = (picture.width, picture.height)
    fields = Image.frombytes("RGB", (6, 4), rng.randbytes(6 * 4 * 3)).resize(size, Image.Resampling.BICUBIC)
    if picture.detail > 0:
        grain = Image.frombytes("RGB", size, rng.randbytes(picture.width * picture.height * 3))
        fields = Image.blend(fields, grain.filter(ImageFilter.GaussianBlur(0.6)), picture.detail)
    if not alpha:
        return fields
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, size[0] - 1, size[1] - 1), radius=min(size) // 4, fill=255)
    fields.putalpha(mask)
    return fields


def save_jpeg(path, picture, rng):
    path.parent.mkdir(parents=True, exist_ok=True)
    draw(picture, rng).save(path, "JPEG", quality=JPEG_QUALITY)


def save_png(path, image):
    path.parent.mkdir(parents=True, exist_ok=True)
    image.save(path, "PNG")


def screenshot(rng, title_colour):
    """A window with a title bar, panels and lines of text-like marks."""
    image = Image.new("RGB", (SCREENSHOT.width, SCREENSHOT.height), (240, 240, 240))
    pen = ImageDraw.Draw(image)
    pen.rectangle((0, 0, SCREENSHOT.width, 28), fill=title_colour)
    for panel in range(3):
        left = 16 + panel * 206
        pen.rectangle((left, 44, left + 190, 380), outline=(160, 160, 160), fill=(255, 255, 255))
        for line in range(24):
            x = left + 8
            while x < left + 170:
                word = rng.randrange(6, 30)
                pen.rectangle((x, 54 + line * 13, x + word, 62 + line * 13), fill=(rng.randrange(0, 90),) * 3)
                x += word + 5
    return image


def make_sound(path, seconds, rng):
    frames = round(seconds * MP3_FRAMES_PER_SECOND)
    out = bytearray()
    for number in range(frames):
        padded = int((number + 1) * MP3_FRAME_BYTES) - int(number * MP3_FRAME_BYTES) > int(MP3_FRAME_BYTES)
        header = bytearray(MP3_HEADER)
        if padded:
            header[2] |= MP3_PADDING_BIT
        rest = int(MP3_FRAME_BYTES) + padded - len(header) - MP3_SIDE_INFO
        out += header + bytes(MP3_SIDE_INFO) + rng.randbytes(rest)
    path.write_bytes(bytes(out))


def text_lines(path):
    return [line for line in path.read_bytes().split(b"\r\n") if line] or [b"-"]


def numbered_lines(lines, size):
    """The lines, numbered and repeated, up to the size; code page 936."""
    out = bytearray()
    number = 0
    while len(out) < size:
        out += b"%d. " % number + lines[number % len(lines)] + b"\r\n"
        number += 1
    return bytes(out)


def help_page(title, lines, screenshot_name):
    head = (b'<html><head><meta http-equiv="Content-Type" content="text/html; charset=gb2312">'
            b"<title>" + title.encode("gbk") + b"</title></head><body>\r\n")
    body = b"".join(b"<p>" + line + b"</p>\r\n" for line in numbered_lines(lines, HELP_PAGE_SIZE).split(b"\r\n") if line)
    picture = b'<p><img src="images/' + screenshot_name.encode() + b'"></p>\r\n'
    return head + picture + body + b"</body></html>\r\n"


def jpeg_kind(path):
    if path.parent.name == "imagas":
        return PHOTO
    return PRIZE if path.name in PRIZE_PICTURES else BACKGROUND


def png_kind(path):
    if path.name == "logo.png":
        return LOGO
    return BUTTON if path.parent.name == "button" else ICON


def replace_sample_files(target, rng):
    """Every file of the sample keeps its name and gets the real size."""
    for path in sorted(p for p in target.rglob("*") if p.is_file()):
        relative = path.relative_to(target).as_posix()
        if relative in PROGRAMS:
            copy_code(PROGRAMS[relative], path)
        elif path.suffix == ".jpg":
            save_jpeg(path, jpeg_kind(path), rng)
        elif path.suffix == ".png":
            save_png(path, draw(png_kind(path), rng, alpha=True))
        elif path.suffix == ".mp3":
            make_sound(path, SOUND_SECONDS[path.stem.rstrip("0123456789")], rng)
        elif path.name in HELP_TEXT_SIZES:
            path.write_bytes(numbered_lines(text_lines(path), HELP_TEXT_SIZES[path.name]))


def add_plugins(target):
    for name in PLUGINS:
        copy_code(name, target / PLUGIN_FOLDER / name)


def add_skins(target, rng):
    for skin in SKINS:
        folder = target / SKIN_FOLDER / skin
        for name in SKIN_BUTTONS:
            save_png(folder / "button" / name, draw(SKIN_BUTTON, rng, alpha=True))
        for name, (width, height) in SKIN_FRAME_PIECES.items():
            save_png(folder / "frame" / name, draw(Picture(width, height, 0.04), rng))
        save_jpeg(folder / "frame" / SKIN_FRAME_BACKGROUND, SKIN_BACKGROUND, rng)


def add_help(target, lines, rng):
    folder = target / HELP_FOLDER
    for number in range(1, HELP_SCREENSHOTS + 1):
        save_png(folder / "images" / f"shot{number:02d}.png", screenshot(rng, tuple(rng.randbytes(3))))
    for number, page in enumerate(HELP_PAGES):
        shot = f"shot{number % HELP_SCREENSHOTS + 1:02d}.png"
        (folder / f"{page}.htm").write_bytes(help_page(page, lines, shot))


def main(sample, target):
    sample, target = Path(sample), Path(target)
    if target.exists():
        shutil.rmtree(target)
    shutil.copytree(sample, target)
    rng = random.Random(SEED)
    help_lines = text_lines(target / HELP_SOURCE)
    replace_sample_files(target, rng)
    add_plugins(target)
    add_skins(target, rng)
    add_help(target, help_lines, rng)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
