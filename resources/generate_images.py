#!/usr/bin/python3
"""Draws the editor's 33 images into this folder.

Run it from anywhere: `python3 resources/generate_images.py`. It uses only
Pillow and the Liberation fonts (Debian: python3-pil, fonts-liberation), and no
randomness, so the same packages give the same files.
"""
import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONTS = "/usr/share/fonts/truetype/liberation/"


def font(name, size):
    return ImageFont.truetype(FONTS + name, size)


BOLD = "LiberationSans-Bold.ttf"
BOLD_ITALIC = "LiberationSans-BoldItalic.ttf"


def text_layer(size, text, face, color, by_metrics=False):
    """Transparent layer of `size` with `text` centred in it: by the letters'
    own outline, or by the font's ascent and descent (a row of buttons whose
    labels have different shapes keeps one baseline)."""
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    x0, y0, x1, y1 = draw.textbbox((0, 0), text, font=face)
    if by_metrics:
        ascent, descent = face.getmetrics()
        y0, y1 = 0, ascent + descent
    x = (size[0] - (x1 - x0)) / 2 - x0
    y = (size[1] - (y1 - y0)) / 2 - y0
    draw.text((round(x), round(y)), text, font=face, fill=color)
    return layer


def glow(layer, color, radius, strength=2):
    """The layer over a blurred halo of `color` made from its own shape."""
    alpha = layer.getchannel("A").filter(ImageFilter.GaussianBlur(radius))
    alpha = alpha.point(lambda a: min(255, a * strength))
    halo = Image.new("RGBA", layer.size, color + (0,))
    halo.putalpha(alpha)
    return Image.alpha_composite(halo, layer)


def lettering(size, text, face, color, halo=None, radius=6):
    layer = text_layer(size, text, face, color)
    return glow(layer, halo, radius) if halo else layer


def logo():
    image = Image.new("RGB", (99, 99), (0, 0, 0))
    draw = ImageDraw.Draw(image)
    for i, shade in enumerate((40, 80, 130, 190)):
        inset = 6 + i * 3
        draw.ellipse((inset, inset, 98 - inset, 98 - inset), outline=(shade, shade // 2 + 60, 255), width=2)
    sun = text_layer((99, 99), "Lumo", font(BOLD_ITALIC, 24), (255, 230, 140, 255))
    image.paste(glow(sun, (255, 170, 40), 3), (0, 0), glow(sun, (255, 170, 40), 3))
    return image


def square(core, rim, alpha=255, lit=True):
    """A 50 x 50 cell: a square inside a transparent border, lit cells glowing."""
    image = Image.new("RGBA", (50, 50), (0, 0, 0, 0))
    body = Image.new("RGBA", (50, 50), (0, 0, 0, 0))
    ImageDraw.Draw(body).rectangle((9, 9, 40, 40), fill=core + (alpha,))
    if not lit:
        return Image.alpha_composite(image, body)
    image = glow(body, rim, 4, strength=1)
    draw = ImageDraw.Draw(image)
    draw.rectangle((9, 9, 40, 40), outline=rim + (255,))
    draw.rectangle((15, 15, 34, 34), fill=tuple(min(255, c + 60) for c in core) + (255,))
    return image.filter(ImageFilter.SMOOTH)


def button(label):
    image = Image.new("RGBA", (100, 20), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle((0, 0, 99, 19), radius=4, fill=(150, 110, 40, 255))
    draw.rounded_rectangle((1, 1, 98, 18), radius=3, fill=(205, 160, 70, 255))
    draw.rounded_rectangle((2, 2, 97, 17), radius=3, fill=(24, 22, 30, 255))
    face = font(BOLD, 11)
    text = text_layer((100, 20), label, face, (232, 205, 140, 255), by_metrics=True)
    return Image.alpha_composite(image, text)


def perspective_panel():
    flat = lettering((260, 200), "Auto EQ OFF", font(BOLD_ITALIC, 36), (70, 130, 255, 255),
                     halo=(30, 60, 200), radius=4)
    # QUAD maps the corners of the output (upper left, lower left, lower right,
    # upper right) to these source points: the upper edge takes in a wider
    # stretch of the flat text, so the lettering narrows toward the top.
    out = flat.transform((201, 201), Image.QUAD,
                         (-110, 0, 0, 200, 260, 200, 370, 0), Image.BICUBIC)
    return out


def build():
    big = font(BOLD, 46)
    lamp = font(BOLD, 26)
    label = font(BOLD_ITALIC, 15)
    speed = font(BOLD, 34)
    green, red = (60, 255, 80, 255), (255, 50, 40, 255)
    pale = (255, 245, 160, 255)
    blue = (70, 130, 255, 255)
    images = [
        ("Lumo02_0.3a.png", logo()),
        ("LumoGUI_LIVE2.png", lettering((200, 100), "LIVE", big, green, (30, 220, 60))),
        ("LumoGUI_OFFLINE2.png", lettering((200, 100), "OFFLINE", font(BOLD, 38), red, (230, 30, 20))),
        ("LumoGUI_LIVE2_OFF.png", lettering((200, 100), "LIVE", big, (20, 70, 25, 255))),
        ("LumoGUI_OFFLINE2_OFF.png", lettering((200, 100), "OFFLINE", font(BOLD, 38), (80, 18, 15, 255))),
        ("LumoGUI_dBmeterCLIP3.png", lettering((75, 75), "CLIP", lamp, red, (230, 30, 20), 4)),
        ("LumoGUI_dBmeterHOT4.png", lettering((75, 75), "HOT", lamp, red, (230, 30, 20), 4)),
        ("75x75_CLIPoff.png", lettering((75, 75), "CLIP", lamp, (70, 22, 20, 255))),
        ("75x75_HOToff.png", lettering((75, 75), "HOT", lamp, (70, 22, 20, 255))),
        ("50x50square_yellow_OFF.png", square((60, 60, 20), None, alpha=64, lit=False)),
        ("50x50square_bottom_ON.png", square((40, 90, 255), (80, 150, 255))),
        ("50x50square_middle_ON.png", square((40, 220, 70), (100, 255, 120))),
        ("50x50square_top_ON.png", square((240, 235, 150), (255, 250, 190))),
        ("50x50_Lin.png", lettering((50, 50), "L in", label, blue)),
        ("50x50_Rin.png", lettering((50, 50), "R in", label, blue)),
        ("50x50_Lout.png", lettering((50, 50), "L out", label, blue)),
        ("50x50_Rout.png", lettering((50, 50), "R out", label, blue)),
        ("200x100_LumoGUI_AutoEQ_OFF.png",
         lettering((200, 100), "Auto EQ OFF", font(BOLD_ITALIC, 28), blue, (30, 60, 200), 4)),
    ]
    dark = (70, 68, 45, 255)
    for word in ("slow", "fast", "instant"):
        face = speed if word != "instant" else font(BOLD, 30)
        images.append(("200x100_LumoGUI_AutoEQ_%s_OFF.png" % word,
                       lettering((200, 100), word.upper(), face, dark)))
        images.append(("200x100_LumoGUI_AutoEQ_%s_ON.png" % word,
                       lettering((200, 100), word.upper(), face, pale, (230, 210, 90))))
    for name, text in (("Classical", "Classical"), ("PopRock", "Pop / Rock"),
                       ("HotDrumBus", "Hot Drum Bus"), ("HappyHardcore", "Happy Hardcore"),
                       ("Talk", "Talk"), ("TVshow", "TV show"), ("movie", "Movie"),
                       ("drumNbass", "drum'n'bass")):
        images.append(("100x20_LumoGUI_PreSelect_%s.png" % name, button(text)))
    images.append(("200x100_LumoGUI_AutoEQ_OFFp.png", perspective_panel()))
    return images


RC_HEADER = """// The editor's images for the Windows build: resource type "DATA", numbers 0
// to 32, US English. Written by generate_images.py; the Linux build embeds the
// same list (embed_images.cmake reads it).
LANGUAGE 9, 1
"""


def main():
    images = build()
    assert len(images) == 33
    for name, image in images:
        image.save(os.path.join(HERE, name), optimize=True)
    with open(os.path.join(HERE, "resources.rc"), "w", newline="\n") as rc:
        rc.write(RC_HEADER)
        for number, (name, _) in enumerate(images):
            rc.write('%d DATA "%s"\n' % (number, name))


if __name__ == "__main__":
    main()
