#!/usr/bin/python3
"""Writes the picture fixtures of the picture tests: photos with EXIF orientations,
a three-frame GIF and a damaged JPEG. Run it from this folder; the outputs are
committed, so the tests need no Python."""
from PIL import Image

ORIENTATION = 0x0112


def marked_photo(path, orientation):
    # 20 x 10: the left half red, the right half blue, so a turn shows in the pixels.
    image = Image.new("RGB", (20, 10), (0, 0, 255))
    image.paste((255, 0, 0), (0, 0, 10, 10))
    exif = Image.Exif()
    exif[ORIENTATION] = orientation
    image.save(path, "JPEG", quality=95, exif=exif.tobytes())


def animated_gif(path):
    frames = [Image.new("P", (8, 8), colour) for colour in (1, 2, 3)]
    frames[0].save(path, save_all=True, append_images=frames[1:], duration=100, loop=0)


def damaged_jpeg(path):
    with open("exif3.jpg", "rb") as source:
        data = source.read()
    # The headers stay, the compressed picture becomes noise and is cut short.
    with open(path, "wb") as target:
        target.write(data[:120] + bytes(range(256)) * 2)


marked_photo("exif6.jpg", 6)
marked_photo("exif3.jpg", 3)
animated_gif("three_frames.gif")
damaged_jpeg("damaged.jpg")
