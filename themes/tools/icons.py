"""The pictures of a theme bundle, drawn for Quillmaren on a 24-unit grid: 2-unit round
strokes for outline glyphs, solid discs for messages and media buttons. Every colour comes
from the theme's "icon-*" variables, so one drawing serves all four themes.

icons(colours) returns {file name: SVG text}.
"""

import math

# The theme variables the drawings use; every theme defines each.
COLOUR_NAMES = (
    "icon", "icon-hover", "icon-pressed", "icon-disabled",
    "icon-accent", "icon-on-accent", "icon-surface", "icon-line", "icon-track",
    "icon-info", "icon-warning", "icon-on-warning", "icon-critical", "icon-good", "icon-on-status",
    "icon-titlebar",
)

# Glyph on the close button's fixed red hover and pressed backgrounds.
CLOSE_GLYPH_ON_RED = "#ffffff"


def svg(body, size=24, box=24, height=None):
    """An SVG document; size is the natural width (and height unless given), box the grid."""
    box_h = box if height is None else height * box / size
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {bw} {bh}">\n'
            '{body}\n</svg>\n').format(w=size, h=size if height is None else height, bw=box, bh=fmt(box_h),
                                       body=body)


def fmt(value):
    return ("%.2f" % value).rstrip("0").rstrip(".")


def stroke(colour, paths, width=2.0, cap="round", join="round", opacity=None):
    extra = ' stroke-opacity="%s"' % fmt(opacity) if opacity is not None else ""
    return ('<g fill="none" stroke="{c}" stroke-width="{w}" stroke-linecap="{cap}" stroke-linejoin="{join}"{x}>'
            '{p}</g>').format(c=colour, w=fmt(width), cap=cap, join=join, x=extra, p="".join(paths))


def path(d, fill=None):
    return '<path d="%s"%s/>' % (d, ' fill="%s"' % fill if fill else "")


def circle(cx, cy, r, fill=None, stroke_colour=None, width=None, opacity=None):
    attributes = ""
    if fill:
        attributes += ' fill="%s"' % fill
    if opacity is not None:
        attributes += ' fill-opacity="%s"' % fmt(opacity)
    if stroke_colour:
        attributes += ' stroke="%s" stroke-width="%s"' % (stroke_colour, fmt(width or 2))
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (fmt(cx), fmt(cy), fmt(r), attributes)


def pop_in(body, cx, cy):
    """Wraps a drawing in a short scale-up, for the notification icons that arrive animated."""
    return ('<g transform="translate({x},{y})"><g>'
            '<animateTransform attributeName="transform" type="scale" values="0.6;1.08;1" '
            'keyTimes="0;0.7;1" dur="0.45s" repeatCount="1" fill="freeze"/>'
            '<g transform="translate(-{x},-{y})">{b}</g></g></g>').format(x=fmt(cx), y=fmt(cy), b=body)


# Glyphs

def person(colour, solid):
    if solid:
        return (circle(12, 8, 4, fill=colour)
                + path("M4.5 20c0-4 3.4-6.5 7.5-6.5s7.5 2.5 7.5 6.5z", fill=colour))
    return stroke(colour, [circle(12, 8, 3.5), path("M5 19.5c0-3.7 3.1-6 7-6s7 2.3 7 6")])


QUESTION_MARK = "M9.6 9.4a2.5 2.5 0 1 1 3.6 2.3c-.8.4-1.2 1-1.2 1.8v.5"


def help_glyph(colour, solid, on_colour):
    if solid:
        return (circle(12, 12, 10, fill=colour)
                + stroke(on_colour, [path(QUESTION_MARK)]) + circle(12, 17.3, 1.2, fill=on_colour))
    return (stroke(colour, [circle(12, 12, 9), path(QUESTION_MARK)]) + circle(12, 17.3, 1.2, fill=colour))


def gear_outline():
    """Eight rounded teeth around the hub."""
    points = []
    teeth = 8
    for i in range(teeth):
        base = 2 * math.pi * i / teeth
        for offset, radius in ((-0.30, 7.0), (-0.17, 9.6), (0.17, 9.6), (0.30, 7.0)):
            angle = base + offset
            points.append((12 + radius * math.cos(angle), 12 + radius * math.sin(angle)))
    return "M" + "L".join("%s %s" % (fmt(x), fmt(y)) for x, y in points) + "Z"


def gear(colour, solid, on_colour):
    if solid:
        return path(gear_outline(), fill=colour) + circle(12, 12, 3, fill=on_colour)
    return stroke(colour, [path(gear_outline()), circle(12, 12, 3)], width=1.8)


POWER = ["M7.2 7.3a7 7 0 1 0 9.6 0", "M12 4v7.5"]


def power(colour, solid, on_colour):
    if solid:
        return circle(12, 12, 10.5, fill=colour) + stroke(on_colour, [path(d) for d in
                                                                      ("M8.3 8.6a5.2 5.2 0 1 0 7.4 0",
                                                                       "M12 6.3v5.4")])
    return stroke(colour, [path(d) for d in POWER])


SYNC_ARROWS = ["M5.2 10.2a7 7 0 0 1 12.3-3.4", "M18.8 13.8a7 7 0 0 1-12.3 3.4",
               "M17.9 3.6v3.6h-3.6", "M6.1 20.4v-3.6h3.6"]


def sync(colour):
    return stroke(colour, [path(d) for d in SYNC_ARROWS])


def exclamation(colour):
    return stroke(colour, [path("M12 7v6")]) + circle(12, 16.6, 1.2, fill=colour)


def chevron(direction, cx=12, cy=12, half=5, width=2.0, colour="#000"):
    """A chevron pointing up, down, left or right, centred on (cx, cy)."""
    h = half
    q = half / 2
    if direction == "up":
        d = "M%s %sl%s %s %s %s" % (fmt(cx - h), fmt(cy + q), fmt(h), fmt(-2 * q), fmt(h), fmt(2 * q))
    elif direction == "down":
        d = "M%s %sl%s %s %s %s" % (fmt(cx - h), fmt(cy - q), fmt(h), fmt(2 * q), fmt(h), fmt(-2 * q))
    elif direction == "left":
        d = "M%s %sl%s %s %s %s" % (fmt(cx + q), fmt(cy - h), fmt(-2 * q), fmt(h), fmt(2 * q), fmt(h))
    else:
        d = "M%s %sl%s %s %s %s" % (fmt(cx - q), fmt(cy - h), fmt(2 * q), fmt(h), fmt(-2 * q), fmt(h))
    return stroke(colour, [path(d)], width=width)


def media_glyph(kind, colour):
    if kind == "play":
        return path("M10 8.2v7.6l6.2-3.8z", fill=colour)
    if kind == "pause":
        return path("M9 8.2h2.2v7.6H9zM12.8 8.2H15v7.6h-2.2z", fill=colour)
    if kind == "next":
        return path("M8.6 8.4v7.2l5.6-3.6z", fill=colour) + stroke(colour, [path("M15.6 8.6v6.8")], width=1.8)
    return path("M15.4 8.4v7.2L9.8 12z", fill=colour) + stroke(colour, [path("M8.4 8.6v6.8")], width=1.8)


def message_disc(fill, glyph):
    return circle(12, 12, 10.5, fill=fill) + glyph


def information_glyph(colour):
    return circle(12, 7.6, 1.3, fill=colour) + stroke(colour, [path("M12 11v6")], width=2.2)


def warning_sign(fill, on_colour):
    return (path("M10.3 3.6a2 2 0 0 1 3.4 0l8.2 14.3a2 2 0 0 1-1.7 3H3.8a2 2 0 0 1-1.7-3z", fill=fill)
            + stroke(on_colour, [path("M12 9v5")], width=2.2) + circle(12, 17.4, 1.25, fill=on_colour))


def critical_glyph(fill, on_colour):
    return message_disc(fill, stroke(on_colour, [path("M8.6 8.6l6.8 6.8M15.4 8.6l-6.8 6.8")], width=2.2))


# The pictures, by file name

def icons(c):
    result = {}

    def add(name, body, **size):
        result[name] = svg(body, **size)

    # Main window toolbar: plain glyph, accent on hover, solid accent when checked.
    states = {"": c["icon"], "-hover": c["icon-hover"], "-disabled": c["icon-disabled"]}
    for suffix, colour in states.items():
        add("account" + suffix + ".svg", person(colour, False))
        add("preferences" + suffix + ".svg", gear(colour, False, c["icon-surface"]))
        add("standby" + suffix + ".svg", power(colour, False, c["icon-on-accent"]))
    add("account-checked.svg", person(c["icon-accent"], True))
    add("preferences-checked.svg", gear(c["icon-accent"], True, c["icon-surface"]))
    add("standby-checked.svg", power(c["icon-accent"], True, c["icon-on-accent"]))
    add("standby-checked-hover.svg", power(c["icon-hover"], True, c["icon-on-accent"]))
    add("standby-checked-disabled.svg", power(c["icon-disabled"], True, c["icon-surface"]))
    add("help.svg", help_glyph(c["icon"], False, None))
    add("help-hover.svg", help_glyph(c["icon-hover"], False, None))
    add("help-checked.svg", help_glyph(c["icon-accent"], True, c["icon-on-accent"]))
    # Synchronise button: arrows, a still picture while busy, a red badge while failing.
    add("sync.svg", sync(c["icon"]))
    add("sync-hover.svg", sync(c["icon-hover"]))
    add("sync-busy.svg", sync(c["icon-disabled"]) + circle(12, 12, 1.6, fill=c["icon-accent"]))
    add("sync-failed.svg", sync(c["icon"]) + circle(18, 18, 5, fill=c["icon-critical"])
        + stroke(c["icon-on-status"], [path("M18 15.6v2.6")], width=1.6) + circle(18, 20.3, 0.8, fill=c["icon-on-status"]))
    add("sync-failed-hover.svg", sync(c["icon-hover"]) + circle(18, 18, 5, fill=c["icon-critical"])
        + stroke(c["icon-on-status"], [path("M18 15.6v2.6")], width=1.6) + circle(18, 20.3, 0.8, fill=c["icon-on-status"]))
    # The signed-in picture and the waiting arc of the dashboard and profile pages.
    add("profile.svg", circle(12, 12, 11, fill=c["icon-track"]) + person(c["icon-accent"], True), size=96)
    add("loading.svg", stroke(c["icon-track"], [circle(12, 12, 9)], width=2.5)
        + stroke(c["icon-accent"], [path("M12 3a9 9 0 0 1 9 9")], width=2.5), size=48)
    add("status-error.svg", message_disc(c["icon-critical"], exclamation(c["icon-on-status"])))
    add("status-error-hover.svg", circle(12, 12, 11, fill=c["icon-hover"])
        + circle(12, 12, 9.5, fill=c["icon-critical"]) + exclamation(c["icon-on-status"]))

    # Status panel and small buttons
    add("button-blank.svg", stroke(c["icon-line"], ['<rect x="3" y="3" width="18" height="18" rx="4"/>'],
                                   width=1.5))
    for suffix, colour in (("", c["icon"]), ("-hover", c["icon-hover"])):
        add("button-collapse" + suffix + ".svg", chevron("up", colour=colour))
        add("button-expand" + suffix + ".svg", chevron("down", colour=colour))
        add("button-menu" + suffix + ".svg", "".join(circle(x, 12, 1.7, fill=colour) for x in (6, 12, 18)))
    for suffix, colour in (("", c["icon"]), ("-hover", c["icon-hover"]), ("-pressed", c["icon-pressed"])):
        add("button-up" + suffix + ".svg", stroke(colour, [circle(12, 12, 9.5)], width=1.5)
            + chevron("up", half=4, colour=colour))
        add("button-down" + suffix + ".svg", stroke(colour, [circle(12, 12, 9.5)], width=1.5)
            + chevron("down", half=4, colour=colour))
    add("button-sitstand.svg", stroke(c["icon"], [path("M3.5 13h17"), path("M6.5 13v7.5M17.5 13v7.5"),
                                                  path("M12 2.8v7.4"), path("M9.8 5l2.2-2.2 2.2 2.2"),
                                                  path("M9.8 8l2.2 2.2 2.2-2.2")]))

    # Desk height: large discs with an arrow
    desk = {"": c["icon-accent"], "-hover": c["icon-hover"], "-pressed": c["icon-pressed"],
            "-disabled": c["icon-disabled"]}
    for suffix, colour in desk.items():
        arrow_down = stroke(c["icon-on-accent"], [path("M30 19v22"), path("M20.5 31.5L30 41l9.5-9.5")], width=4)
        arrow_up = stroke(c["icon-on-accent"], [path("M30 41V19"), path("M20.5 28.5L30 19l9.5 9.5")], width=4)
        add("button-desk-down" + suffix + ".svg", circle(30, 30, 28, fill=colour) + arrow_down, size=60, box=60)
        if suffix != "-disabled":
            add("button-desk-up" + suffix + ".svg", circle(30, 30, 28, fill=colour) + arrow_up, size=60, box=60)

    # Check boxes and radio buttons (16 units)
    box = '<rect x="1.75" y="1.75" width="12.5" height="12.5" rx="3"/>'
    tick = stroke(c["icon-on-accent"], [path("M4.6 8.3l2.3 2.3 4.6-4.9")], width=1.8)
    for suffix, line in (("", c["icon-line"]), ("-hover", c["icon-hover"]), ("-disabled", c["icon-disabled"])):
        add("checkbox" + suffix + ".svg",
            '<g fill="%s" stroke="%s" stroke-width="1.5">%s</g>' % (c["icon-surface"], line, box), size=16, box=16)
    for suffix, fill in (("", c["icon-accent"]), ("-hover", c["icon-hover"]), ("-disabled", c["icon-disabled"])):
        add("checkbox-checked" + suffix + ".svg",
            '<g fill="%s" stroke="%s" stroke-width="1.5">%s</g>' % (fill, fill, box)
            + (tick if suffix != "-disabled" else
               stroke(c["icon-surface"], [path("M4.6 8.3l2.3 2.3 4.6-4.9")], width=1.8)), size=16, box=16)
    for suffix, line in (("", c["icon-line"]), ("-hover", c["icon-hover"])):
        add("radiobutton" + suffix + ".svg", circle(8, 8, 6.5, fill=c["icon-surface"], stroke_colour=line, width=1.5),
            size=16, box=16)
    for suffix, colour in (("", c["icon-accent"]), ("-hover", c["icon-hover"])):
        add("radiobutton-checked" + suffix + ".svg",
            circle(8, 8, 6.5, fill=c["icon-surface"], stroke_colour=colour, width=1.5) + circle(8, 8, 3.5, fill=colour),
            size=16, box=16)

    # Drop-down and spin arrows
    add("combobox-arrow-down.svg", chevron("down", 8, 8, 4, 1.75, c["icon"]), size=16, box=16)
    add("combobox-arrow-up.svg", chevron("up", 8, 8, 4, 1.75, c["icon"]), size=16, box=16)
    add("spinbox-up-arrow.svg", chevron("up", 5, 5, 3, 1.5, c["icon"]), size=10, box=10)
    add("spinbox-down-arrow.svg", chevron("down", 5, 5, 3, 1.5, c["icon"]), size=10, box=10)

    # Slider handle (16 units)
    add("slider.svg", circle(8, 8, 6.25, fill=c["icon-surface"], stroke_colour=c["icon-accent"], width=2.5),
        size=16, box=16)
    add("slider-hover.svg", circle(8, 8, 6.25, fill=c["icon-surface"], stroke_colour=c["icon-hover"], width=2.5)
        + circle(8, 8, 2.5, fill=c["icon-hover"]), size=16, box=16)

    # Toggle switches (30 x 16)
    def toggle(on, track, edge, knob):
        x = 22 if on else 8
        return ('<rect x="1" y="1" width="28" height="14" rx="7" fill="%s" stroke="%s" stroke-width="1.5"/>'
                % (track, edge)) + circle(x, 8, 4.5, fill=knob)
    add("toggle-on.svg", toggle(True, c["icon-accent"], c["icon-accent"], c["icon-on-accent"]), size=30, box=30,
        height=16)
    add("toggle-on-hover.svg", toggle(True, c["icon-hover"], c["icon-hover"], c["icon-on-accent"]), size=30, box=30,
        height=16)
    add("toggle-on-disabled.svg", toggle(True, c["icon-disabled"], c["icon-disabled"], c["icon-surface"]), size=30,
        box=30, height=16)
    add("toggle-off.svg", toggle(False, c["icon-track"], c["icon-line"], c["icon-line"]), size=30, box=30, height=16)
    add("toggle-off-hover.svg", toggle(False, c["icon-track"], c["icon-hover"], c["icon-hover"]), size=30, box=30,
        height=16)
    add("toggle-off-disabled.svg", toggle(False, c["icon-surface"], c["icon-disabled"], c["icon-disabled"]), size=30,
        box=30, height=16)

    # Messages (shown 42 x 42) and the notification icons that pop in
    information = message_disc(c["icon-info"], information_glyph(c["icon-on-status"]))
    warning = warning_sign(c["icon-warning"], c["icon-on-warning"])
    add("information.svg", information, size=42)
    add("warning.svg", warning, size=42)
    add("critical.svg", critical_glyph(c["icon-critical"], c["icon-on-status"]), size=42)
    add("question.svg", message_disc(c["icon-info"], stroke(c["icon-on-status"], [path(QUESTION_MARK)], width=2.2)
                                     + circle(12, 17.3, 1.25, fill=c["icon-on-status"])), size=42)
    add("information-animated.svg", pop_in(information, 12, 12), size=42)
    add("warning-animated.svg", pop_in(warning, 12, 12), size=42)
    # The break-settings status: information, then the tick or cross of a finished refresh (22).
    add("breaks-information.svg", information, size=22)
    add("yes.svg", message_disc(c["icon-good"], stroke(c["icon-on-status"], [path("M7.2 12.4l3.2 3.2 6.4-6.8")],
                                                       width=2.2)), size=22)
    add("no.svg", critical_glyph(c["icon-critical"], c["icon-on-status"]), size=22)

    # Exercise and tour controls (32): solid play and pause, outlined skips
    for suffix, colour in (("", c["icon-accent"]), ("-hover", c["icon-hover"]), ("-pressed", c["icon-pressed"])):
        for kind in ("play", "pause"):
            add(kind + suffix + ".svg", circle(12, 12, 11, fill=colour) + media_glyph(kind, c["icon-on-accent"]),
                size=32)
    for suffix, colour in (("", c["icon"]), ("-hover", c["icon-hover"]), ("-pressed", c["icon-pressed"])):
        for kind in ("next", "previous"):
            add(kind + suffix + ".svg", stroke(colour, [circle(12, 12, 10.25)], width=1.5) + media_glyph(kind, colour),
                size=32)

    # The desk gadget
    add("tessaron-icon.svg", stroke(c["icon"], ['<rect x="3.5" y="8" width="13" height="10" rx="3"/>',
                                                path("M19 9.5a4 4 0 0 1 0 7"), path("M21.3 7.3a7 7 0 0 1 0 11.4")],
                                    width=1.8) + circle(7.5, 13, 1.3, fill=c["icon-accent"]))

    # Title bar buttons: a 10-unit hairline glyph amid the button's whole 35 x 30, which the
    # style sheet fills with the picture.
    titlebar = {"": c["icon-titlebar"], "-hover": c["icon-titlebar"], "-pressed": c["icon-titlebar"],
                "-disabled": c["icon-disabled"]}
    for suffix, colour in titlebar.items():
        def glyph(paths, col=colour):
            return ('<g transform="translate(12.5,10)">%s</g>'
                    % stroke(col, paths, width=1, cap="square", join="miter"))
        add("windowsos-minimize" + suffix + ".svg", glyph([path("M0.5 5.5h9")]), size=35, box=35, height=30)
        add("windowsos-maximize" + suffix + ".svg", glyph(['<rect x="0.5" y="0.5" width="9" height="9"/>']),
            size=35, box=35, height=30)
        add("windowsos-maximize-restore" + suffix + ".svg",
            glyph(['<rect x="0.5" y="2.5" width="7" height="7"/>', path("M2.5 2.5v-2h7v7h-2")]),
            size=35, box=35, height=30)
        close_colour = CLOSE_GLYPH_ON_RED if suffix in ("-hover", "-pressed") else colour
        add("windowsos-close" + suffix + ".svg", glyph([path("M0.5 0.5l9 9M9.5 0.5l-9 9")], close_colour),
            size=35, box=35, height=30)

    # The other platform's title bar: three coloured dots that show their sign on hover
    signs = {"close": "M4 4l4 4M8 4l-4 4", "min": "M3.5 6h5", "max": "M3.5 6h5M6 3.5v5"}
    fills = {"close": c["icon-critical"], "min": c["icon-warning"], "max": c["icon-good"]}
    for kind in ("close", "min", "max"):
        dot = circle(6, 6, 5.5, fill=fills[kind])
        sign = stroke("#000000", [path(signs[kind])], width=1.2, opacity=0.6)
        shade = circle(6, 6, 5.5, fill="#000000", opacity=0.2)
        add("macos-%s.svg" % kind, dot, size=12, box=12)
        add("macos-%s-hover.svg" % kind, dot + sign, size=12, box=12)
        add("macos-%s-pressed.svg" % kind, dot + shade + sign, size=12, box=12)
        add("macos-%s-disabled.svg" % kind, circle(6, 6, 5.5, fill=c["icon-disabled"]), size=12, box=12)

    # Named by the widgets themselves: notification close, card back arrow, section arrows
    for suffix, colour in (("", c["icon"]), ("-hover", c["icon-hover"]), ("-pressed", c["icon-pressed"])):
        add("notification-close-right" + suffix + ".svg",
            stroke(colour, [path("M8 8l8 8M16 8l-8 8")], width=1.75))
        add("angle-down" + suffix + ".svg", chevron("down", half=4.5, colour=colour))
        add("angle-up" + suffix + ".svg", chevron("up", half=4.5, colour=colour))
    for suffix, colour in (("", c["icon"]), ("-hover", c["icon-hover"])):
        add("arrow-back" + suffix + ".svg", stroke(colour, [path("M19 12H5"), path("M11 6l-6 6 6 6")]))

    # Break dialogs: the micro-break's stopwatch, the daily limit's calendar, and the
    # outcome marks of a break.
    def stopwatch(colour):
        return stroke(colour, [circle(12, 13.5, 7.5), path("M12 13.5V9.5"), path("M12 13.5l2.6 1.6"),
                               path("M10 3.5h4"), path("M12 3.5V6"), path("M18.3 6.7l1.2-1.2")])

    def calendar(colour, mark):
        return (stroke(colour, ['<rect x="3.5" y="5" width="17" height="15.5" rx="2.5"/>', path("M3.5 9.5h17"),
                                path("M8 3v4M16 3v4")])
                + stroke(mark, [path("M12 12.2v3.6")], width=2.2) + circle(12, 18.2, 1.15, fill=mark))
    add("button-micropause.svg", stopwatch(c["icon-accent"]))
    add("button-dailylimit.svg", calendar(c["icon-accent"], c["icon-warning"]))
    # The wellbeing break's cup: one drawing per button state, the busy one dimmed.
    def cup(colour, steam):
        body = stroke(colour, [path("M5 10h11v4.5a5 5 0 0 1-5 5h-1a5 5 0 0 1-5-5z"),
                               path("M16 11.5h1.5a2.5 2.5 0 0 1 0 5H16"), path("M4 21h13")])
        return body + stroke(steam, [path("M8.5 3.5c-1 1.2 1 2 0 3.5"), path("M12.5 3.5c-1 1.2 1 2 0 3.5")], width=1.3)
    add("button-restbreak.svg", cup(c["icon-accent"], c["icon-accent"]))
    add("button-restbreak-hover.svg", cup(c["icon-hover"], c["icon-hover"]))
    add("button-restbreak-pressed.svg", cup(c["icon-pressed"], c["icon-pressed"]))
    add("button-restbreak-busy.svg", cup(c["icon-disabled"], c["icon-accent"]))
    # Status panel bars: one picture per button state, an ignored break in the warning
    # colour, a taken wellbeing break in the good colour.
    states = (("", c["icon-accent"]), ("-hover", c["icon-hover"]), ("-pressed", c["icon-pressed"]),
              ("-disabled", c["icon-disabled"]))
    moon = "M15.5 4.5a8 8 0 1 0 4 13.8a6.6 6.6 0 0 1-4-13.8z"
    seat = [path("M5 21v-7h9"), path("M14 14v7"), path("M4 9.5v4.5")]
    sitter = [circle(11, 4.8, 2.1), path("M10.5 7.8l1.5 5.2h4.5l1.5 6")] + seat
    stander = [circle(12, 3.8, 2.1), path("M12 6.8v7.7"), path("M12 14.5l-2.5 6.5M12 14.5l2.5 6.5"),
               path("M8.5 10.5l3.5-2 3.5 2")]
    for suffix, colour in states:
        add("button-dnd" + suffix + ".svg", stroke(colour, [path(moon)]) + circle(17.5, 6.5, 1.2, fill=colour))
        add("button-sitstand-sit" + suffix + ".svg", stroke(colour, sitter))
        add("button-sitstand-stand" + suffix + ".svg", stroke(colour, stander))
        if suffix:
            add("button-micropause" + suffix + ".svg", stopwatch(colour))
    add("button-restbreak-disabled.svg", cup(c["icon-disabled"], c["icon-disabled"]))
    add("button-dailylimit-disabled.svg", calendar(c["icon-disabled"], c["icon-disabled"]))
    add("button-dailylimit-ignored.svg", calendar(c["icon-critical"], c["icon-critical"]))
    add("button-restbreak-taken.svg", cup(c["icon-good"], c["icon-good"]))
    for suffix, colour in (("", c["icon-warning"]), ("-hover", c["icon-hover"]), ("-pressed", c["icon-pressed"])):
        add("button-micropause-ignored" + suffix + ".svg",
            stopwatch(colour) + circle(19, 19, 3.2, fill=c["icon-warning"]))
        add("button-restbreak-ignored" + suffix + ".svg",
            cup(colour, colour) + circle(19, 19, 3.2, fill=c["icon-warning"]))
    add("yes.svg", message_disc(c["icon-good"], stroke(c["icon-on-status"], [path("M7.5 12.3l3 3 6-6.3")], width=2.2)))
    add("no.svg", critical_glyph(c["icon-critical"], c["icon-on-status"]))

    return result


def help_disabled(c):
    """The drawing that help-disabled.png is rendered from."""
    return svg(help_glyph(c["icon-disabled"], False, None))


def tray_icons(c):
    """The three tray icons, {file name without extension: SVG}: a disc with the break cup
    (normal), a grey disc with the cup struck through (suspended), the disc with a moon
    (do not disturb). The bundle turns them into .ico files."""
    cup = [path("M7 10.5h8.5v3.2a4 4 0 0 1-4 4h-0.5a4 4 0 0 1-4-4z"), path("M15.5 11.5h1a2 2 0 0 1 0 4h-1")]
    normal = circle(12, 12, 11.5, fill=c["icon-accent"]) + stroke(c["icon-on-accent"], cup, width=1.8)
    disabled = (circle(12, 12, 11.5, fill=c["icon-disabled"]) + stroke(c["icon-on-accent"], cup, width=1.8)
                + stroke(c["icon-on-accent"], [path("M5.5 18.5l13-13")], width=2.2))
    moon = path("M14.8 6.2a6.3 6.3 0 1 0 3 10.6a5.2 5.2 0 0 1-3-10.6z", fill=c["icon-on-accent"])
    dnd = circle(12, 12, 11.5, fill=c["icon-accent"]) + moon
    return {"systemtray": svg(normal), "systemtray-disabled": svg(disabled), "systemtray-dnd": svg(dnd)}
