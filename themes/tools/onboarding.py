"""The pictures of the onboarding tour, drawn for Quillmaren in the theme's "icon-*" colours:
flat scenes drawn on a 560 x 240 stage, centred on a wide card (a banner above the slide's
text). slides(colours) returns {file name: SVG text} of the drawn slides; intro(colours) the
drawing that onboarding_1.jpg is rendered from.
"""

from icons import circle, fmt, path, stroke

WIDTH = 1000
HEIGHT = 240
STAGE = 560


def scene(c, body, tint="icon-accent", radius=16, width=WIDTH):
    """A card; the bitmap has square corners, as a JPEG holds no transparency."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            '<rect width="{w}" height="{h}" rx="{r}" fill="{s}"/>'
            '<rect width="{w}" height="{h}" rx="{r}" fill="{t}" fill-opacity="0.14"/>\n'
            '<g transform="translate({x},0)">{b}</g>\n</svg>\n'
            ).format(w=width, h=HEIGHT, r=radius, s=c["icon-surface"], t=c[tint], x=(width - STAGE) // 2, b=body)


def rect(x, y, w, h, fill, rx=6, opacity=None):
    extra = ' fill-opacity="%s"' % fmt(opacity) if opacity is not None else ""
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s/>' % (
        fmt(x), fmt(y), fmt(w), fmt(h), fmt(rx), fill, extra)


def person(c, x, y, pose="stand", colour=None):
    """A figure whose feet stand at (x, y), 120 units tall when standing."""
    col = colour or c["icon-accent"]
    if pose == "sit":
        head = circle(x, y - 98, 11, fill=col)
        limbs = ["M%s %sv34" % (fmt(x), fmt(y - 84)), "M%s %sh30v46" % (fmt(x), fmt(y - 50)),
                 "M%s %sl26 10" % (fmt(x), fmt(y - 76))]
        chair = (rect(x - 16, y - 44, 40, 7, c["icon-line"], rx=3)
                 + stroke(c["icon-line"], [path("M%s %sv37" % (fmt(x + 4), fmt(y - 37))),
                                           path("M%s %sh36" % (fmt(x - 14), fmt(y - 2))),
                                           path("M%s %sv-40" % (fmt(x - 14), fmt(y - 44)))], width=5))
        return chair + head + stroke(col, [path(d) for d in limbs], width=9)
    elif pose == "stretch":
        head = circle(x, y - 104, 11, fill=col)
        limbs = ["M%s %sv44" % (fmt(x), fmt(y - 90)), "M%s %sl-16 46" % (fmt(x), fmt(y - 46)),
                 "M%s %sl16 46" % (fmt(x), fmt(y - 46)), "M%s %sl-22 -34" % (fmt(x), fmt(y - 84)),
                 "M%s %sl22 -34" % (fmt(x), fmt(y - 84))]
    else:
        head = circle(x, y - 104, 11, fill=col)
        limbs = ["M%s %sv44" % (fmt(x), fmt(y - 90)), "M%s %sl-12 46" % (fmt(x), fmt(y - 46)),
                 "M%s %sl12 46" % (fmt(x), fmt(y - 46)), "M%s %sl-18 30" % (fmt(x), fmt(y - 84)),
                 "M%s %sl18 30" % (fmt(x), fmt(y - 84))]
    return head + stroke(col, [path(d) for d in limbs], width=9)


def desk(c, x, y, width, height):
    """A desk top at height y above the floor line, legs down to the floor at y + height."""
    return (rect(x, y, width, 8, c["icon"], rx=3)
            + stroke(c["icon"], [path("M%s %sv%s" % (fmt(x + 12), fmt(y + 8), fmt(height - 8))),
                                 path("M%s %sv%s" % (fmt(x + width - 12), fmt(y + 8), fmt(height - 8)))], width=5))


def monitor(c, x, y, w, h, screen=None):
    return (rect(x, y, w, h, c["icon"], rx=6) + rect(x + 5, y + 5, w - 10, h - 10, screen or c["icon-surface"], rx=3)
            + rect(x + w / 2 - 5, y + h, 10, 12, c["icon"], rx=1) + rect(x + w / 2 - 22, y + h + 10, 44, 5, c["icon"],
                                                                          rx=2))


def clock(c, cx, cy, r, colour, hand_angle=(0, 4)):
    return (circle(cx, cy, r, fill=c["icon-surface"], stroke_colour=colour, width=max(3, r / 8))
            + stroke(colour, [path("M%s %sV%s" % (fmt(cx), fmt(cy), fmt(cy - r * 0.6))),
                              path("M%s %sl%s %s" % (fmt(cx), fmt(cy), fmt(r * 0.45), fmt(r * 0.25)))],
                     width=max(3, r / 8)))


def heart(cx, cy, size, colour):
    s = size / 20.0
    return '<path transform="translate(%s,%s) scale(%s)" d="M0 6C-4-6-20-2-12 8L0 18 12 8C20-2 4-6 0 6z" fill="%s"/>' % (
        fmt(cx), fmt(cy - 8 * s), fmt(s), colour)


def floor(c):
    return stroke(c["icon-line"], [path("M40 212H520")], width=3)


def intro(c):
    body = (floor(c) + desk(c, 200, 150, 220, 62) + monitor(c, 250, 72, 120, 70)
            + person(c, 170, 212, "sit") + heart(310, 100, 34, c["icon-critical"])
            + circle(470, 70, 26, fill=c["icon-good"], opacity=0.85)
            + stroke(c["icon-on-status"], [path("M458 70l8 8 16-17")], width=5))
    return scene(c, body, radius=0)


def slides(c):
    accent = c["icon-accent"]
    result = {}

    # The app watches the time at the computer and reminds when a break is due.
    result["onboarding_2.svg"] = scene(c, floor(c) + desk(c, 150, 150, 260, 62) + monitor(c, 200, 60, 160, 84)
                                       + clock(c, 280, 102, 28, accent)
                                       + circle(440, 78, 24, fill=c["icon-warning"])
                                       + stroke(c["icon-on-warning"], [path("M440 66v13")], width=5)
                                       + circle(440, 89, 3, fill=c["icon-on-warning"]))

    # Micro-break: eyes off the screen for a few seconds.
    eye = ('<path d="M200 120c40-50 120-50 160 0c-40 50-120 50-160 0z" fill="%s" stroke="%s" stroke-width="6"/>'
           % (c["icon-surface"], c["icon"]) + circle(280, 120, 24, fill=accent) + circle(280, 120, 10, fill=c["icon"]))
    stopwatch = (clock(c, 430, 124, 40, c["icon-good"]) + rect(420, 72, 20, 10, c["icon-good"], rx=2))
    result["onboarding_3.svg"] = scene(c, eye + stopwatch
                                       + stroke(c["icon-line"], [path("M90 90l30 10"), path("M90 150l30-10"),
                                                                  path("M86 120h34")], width=5), "icon-good")

    # Wellbeing break: stand up and stretch.
    result["onboarding_4.svg"] = scene(c, floor(c) + person(c, 230, 212, "stretch", c["icon-good"])
                                       + person(c, 330, 212, "stand") + clock(c, 440, 96, 36, accent))

    # Sit-stand: the same desk low and high.
    arrows = stroke(c["icon-warning"], [path("M280 90h40"), path("M308 78l12 12-12 12"), path("M320 140h-40"),
                                        path("M292 128l-12 12 12 12")], width=6)
    result["onboarding_5.svg"] = scene(c, floor(c) + desk(c, 90, 150, 130, 62) + person(c, 70, 212, "sit")
                                       + monitor(c, 130, 100, 60, 36)
                                       + desk(c, 370, 100, 130, 112) + person(c, 470, 212, "stand", c["icon-good"])
                                       + monitor(c, 390, 52, 60, 36) + arrows, "icon-warning")

    # The two parts: the status panel on top and the console below.
    window = rect(150, 30, 260, 180, c["icon"], rx=10) + rect(156, 36, 248, 168, c["icon-surface"], rx=6)
    panel = rect(166, 46, 228, 34, accent, rx=6) + "".join(
        circle(186 + 46 * n, 63, 9, fill=c["icon-on-accent"]) for n in range(5))
    console = (rect(166, 92, 60, 102, c["icon-line"], rx=5, opacity=0.6)
               + "".join(rect(236, 92 + 26 * n, 158, 18, c["icon-line"], rx=4, opacity=0.45) for n in range(4)))
    result["onboarding_6.svg"] = scene(c, window + panel + console)

    # The status panel's readouts, larger, on a wider card: its slide also lists them below.
    bar = rect(60, 80, 440, 80, c["icon"], rx=14) + rect(66, 86, 428, 68, c["icon-surface"], rx=10)
    items = [circle(110, 120, 24, fill=c["icon-good"]),
             clock(c, 195, 120, 22, accent), clock(c, 280, 120, 22, c["icon-info"]),
             rect(345, 100, 40, 40, c["icon-warning"], rx=6) + rect(351, 112, 28, 22, c["icon-surface"], rx=3),
             stroke(accent, [path("M430 106v30"), path("M420 116l10-10 10 10"), path("M420 126l10 10 10-10")], width=5)]
    score = stroke(c["icon-on-status"], [path("M100 121l7 7 13-14")], width=5)
    result["onboarding_7_8.svg"] = scene(c, bar + "".join(items) + score, width=1200)

    # The main window and its four tabs.
    tabs = "".join(rect(166 + 60 * n, 46, 50, 22, accent if n == 0 else c["icon-line"], rx=5) for n in range(4))
    chart = "".join(rect(186 + 34 * n, 180 - h, 22, h, c["icon-good"] if n % 2 else accent, rx=3)
                    for n, h in enumerate((50, 80, 64, 100, 72, 90)))
    result["onboarding_9.svg"] = scene(c, window + tabs + stroke(c["icon-line"], [path("M176 182h212")], width=3)
                                       + chart)

    # Done: a medal and a tick.
    ribbons = ('<path d="M250 40l-20 70h40l10-40z" fill="%s"/><path d="M310 40l20 70h-40l-10-40z" fill="%s"/>'
               % (accent, c["icon-info"]))
    medal = (circle(280, 140, 56, fill=c["icon-warning"]) + circle(280, 140, 42, fill=c["icon-surface"])
             + stroke(c["icon-good"], [path("M258 140l16 16 30-32")], width=10))
    sparks = "".join(circle(x, y, r, fill=col) for x, y, r, col in (
        (150, 70, 7, accent), (420, 60, 6, c["icon-good"]), (130, 170, 5, c["icon-warning"]),
        (440, 180, 8, c["icon-critical"]), (190, 120, 4, c["icon-info"]), (380, 120, 5, accent)))
    result["onboarding_10.svg"] = scene(c, ribbons + medal + sparks, "icon-good")
    return result
