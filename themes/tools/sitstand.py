"""The sit-stand pictures of a theme bundle, drawn for Quillmaren in the theme's "icon-*"
colours: the prompt's sit, stand, pause, reset and success buttons, the desk animations, the
knock picture of the gadget's connection page, and the wizard's scenes (rendered to PNG by
the bundle).

pictures(colours) returns {file name: SVG text}; scenes(colours) returns {PNG file name:
SVG text} of drawings WIDTH x HEIGHT, each rendered at scene_size(file name).
"""

from icons import circle, fmt, path, stroke, svg
from onboarding import desk, monitor, person, rect

WIDTH = 320
HEIGHT = 240

# The postures of the height set-up share their wizard page with the height controls and a
# guidance of up to four paragraphs, the set-up page shows both side by side: at full size
# they ran off the page.
POSTURES = ("ConfigurationWizardSitting.png", "ConfigurationWizardStanding.png")
POSTURE_WIDTH = 208
POSTURE_HEIGHT = 156


def scene_size(file_name):
    return (POSTURE_WIDTH, POSTURE_HEIGHT) if file_name in POSTURES else (WIDTH, HEIGHT)

# The figures of the sit and stand buttons (24 grid), as icons.py draws them.
SEAT = [path("M5 21v-7h9"), path("M14 14v7"), path("M4 9.5v4.5")]
SITTER = [circle(11, 4.8, 2.1), path("M10.5 7.8l1.5 5.2h4.5l1.5 6")] + SEAT
STANDER = [circle(12, 3.8, 2.1), path("M12 6.8v7.7"), path("M12 14.5l-2.5 6.5M12 14.5l2.5 6.5"),
           path("M8.5 10.5l3.5-2 3.5 2")]


def alert_button(disc, figure_colour, figure):
    """The flashing look: the figure, smaller, on a disc."""
    return (circle(12, 12, 11.5, fill=disc)
            + '<g transform="translate(12,12) scale(0.78) translate(-12,-12.4)">%s</g>' % stroke(figure_colour, figure,
                                                                                                  width=2.2))


def pause_button(disc, bars):
    return circle(12, 12, 11.5, fill=disc) + path("M8.6 7.4h2.4v9.2H8.6zM13 7.4h2.4v9.2H13z", fill=bars)


def reset_button(c):
    """A circling arrow around a desk at its lowest."""
    arc = stroke(c["icon-accent"], [path("M19.5 9.5A8 8 0 1 0 20 14"), path("M20.2 5.2v4.6h-4.6")], width=2)
    low_desk = stroke(c["icon"], [path("M8 13.5h8"), path("M9.5 13.5v3.5M14.5 13.5v3.5")], width=1.8)
    return arc + low_desk


def success(c):
    """A disc that grows in, then its tick."""
    disc = circle(12, 12, 11, fill=c["icon-good"])
    tick = stroke(c["icon-on-status"], [path("M7 12.4l3.3 3.3 6.7-7")], width=2.4)
    grow = ('<g transform="translate(12,12)"><g>'
            '<animateTransform attributeName="transform" type="scale" values="0.2;1.1;1" keyTimes="0;0.6;1" '
            'dur="0.5s" repeatCount="1" fill="freeze"/><g transform="translate(-12,-12)">%s%s</g></g></g>')
    return grow % (disc, tick)


def moving_desk(c, direction, collision):
    """A desk on a 48 grid whose top rides up or down on telescoping legs; a collision meets a
    shelf above or a box below and flashes."""
    up = direction == "up"
    travel = "0,4;0,-4" if up else "0,-4;0,4"
    if collision:
        travel = "0,2;0,-3;0,-3" if up else "0,-2;0,3;0,3"
    floor = stroke(c["icon-line"], [path("M4 44h40")], width=2)
    lower_legs = stroke(c["icon"], [path("M13 44V30"), path("M35 44V30")], width=3)
    top = (rect(8, 20, 32, 4, c["icon"], rx=1.5)
           + stroke(c["icon"], [path("M13 24v9"), path("M35 24v9")], width=2)
           + rect(18, 13, 12, 7, c["icon-line"], rx=1.5))
    key_times = ' keyTimes="0;0.5;1"' if collision else ""
    ride = ('<g><animateTransform attributeName="transform" type="translate" values="%s"%s dur="1.6s" '
            'repeatCount="indefinite"/>%s</g>') % (travel, key_times, top)
    body = floor + lower_legs + ride
    if not collision:
        arrow = (path("M42 6v12") + path("M38.5 9.5L42 6l3.5 3.5")) if up else (path("M42 18V6")
                                                                                  + path("M38.5 14.5L42 18l3.5-3.5"))
        return svg(body + stroke(c["icon-accent"], [arrow], width=2), size=48, box=48)
    if up:
        obstacle = rect(4, 4, 40, 3, c["icon-critical"], rx=1) + stroke(c["icon-critical"], [path("M8 7v3M40 7v3")],
                                                                         width=2)
        spark_at = (24, 9.5)
    else:
        obstacle = rect(31, 34, 10, 10, c["icon-critical"], rx=1.5)
        spark_at = (36, 31)
    x, y = spark_at
    spark = stroke(c["icon-warning"], [path("M%s %sl-3-2M%s %sl3-2M%s %sv-3.5" % (
        fmt(x - 2), fmt(y), fmt(x + 2), fmt(y), fmt(x), fmt(y - 1)))], width=1.6)
    flash = ('<g transform="translate({x},{y})"><g><animateTransform attributeName="transform" type="scale" '
             'values="0;0;1.2;0" keyTimes="0;0.45;0.6;1" dur="1.6s" repeatCount="indefinite"/>'
             '<g transform="translate(-{x},-{y})">{s}</g></g></g>').format(x=fmt(x), y=fmt(y), s=spark)
    return svg(body + obstacle + flash, size=48, box=48)


def double_knock(c):
    """A hand knocking twice on the desk top, with the gadget beneath (155 wide)."""
    top = rect(10, 70, 135, 8, c["icon"], rx=3)
    gadget = rect(95, 80, 30, 12, c["icon-accent"], rx=4) + circle(103, 86, 2, fill=c["icon-on-accent"])
    fist = (rect(52, 36, 26, 22, c["icon-accent"], rx=8)
            + stroke(c["icon-on-accent"], [path("M58 42v10M64 42v10M70 42v10")], width=2)
            + rect(60, 22, 12, 16, c["icon-accent"], rx=4))
    knock = ('<g><animateTransform attributeName="transform" type="translate" '
             'values="0,-6;0,6;0,-2;0,6;0,-6" keyTimes="0;0.2;0.35;0.5;1" dur="1.4s" repeatCount="indefinite"/>'
             '%s</g>') % fist
    waves = stroke(c["icon-warning"], [path("M40 62q-6 4 0 8"), path("M32 58q-9 8 0 16"),
                                       path("M90 62q6 4 0 8"), path("M98 58q9 8 0 16")], width=2.5)
    # Two knocks: two marks under the desk top.
    marks = circle(68, 104, 5, fill=c["icon-warning"]) + circle(86, 104, 5, fill=c["icon-warning"])
    return svg(top + gadget + knock + waves + marks, size=155, box=155, height=120)


def pictures(c):
    result = {}
    accent = c["icon-accent"]
    for name, figure in (("sit", SITTER), ("stand", STANDER)):
        result["button-sitstand-%s-alert.svg" % name] = svg(alert_button(c["icon-warning"], c["icon-on-warning"], figure))
        result["button-sitstand-%s-alert-hover.svg" % name] = svg(alert_button(c["icon-hover"], c["icon-on-accent"],
                                                                               figure))
        result["button-sitstand-%s-pressed-alert.svg" % name] = svg(alert_button(c["icon-pressed"],
                                                                                c["icon-on-accent"], figure))
        # The save-height question's picture: the figure alone, upright in a 30 x 60 frame.
        result["icon-sitstand-%s.svg" % name] = svg('<g transform="translate(0,12)">%s</g>'
                                                    % stroke(accent, figure, width=2), size=30, box=24, height=60)
    result["button-sitstand-pause.svg"] = svg(pause_button(accent, c["icon-on-accent"]))
    result["button-sitstand-pause-disabled.svg"] = svg(pause_button(c["icon-disabled"], c["icon-surface"]))
    result["button-sitstand-reset.svg"] = svg(reset_button(c))
    result["sitstand-success-animation.svg"] = svg(success(c))
    for direction in ("up", "down"):
        result["desk-move-animation-%s.svg" % direction] = moving_desk(c, direction, False)
        result["desk-collision-animation-%s.svg" % direction] = moving_desk(c, direction, True)
    result["ConfigurationWizardDoubleKnock.svg"] = double_knock(c)
    return result


# Wizard scenes on a WIDTH x HEIGHT card

def card(c, body, tint="icon-accent"):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            '<rect width="{w}" height="{h}" rx="14" fill="{s}"/>'
            '<rect width="{w}" height="{h}" rx="14" fill="{t}" fill-opacity="0.12"/>\n{b}\n</svg>\n'
            ).format(w=WIDTH, h=HEIGHT, s=c["icon-surface"], t=c[tint], b=body)


def ground(c):
    return stroke(c["icon-line"], [path("M20 212H300")], width=3)


def electric_desk(c, x, top_y, width, floor_y=212):
    """A desk on two columns with a handset under the top's front edge."""
    legs = (rect(x + 14, top_y + 8, 12, floor_y - top_y - 12, c["icon"], rx=2)
            + rect(x + width - 26, top_y + 8, 12, floor_y - top_y - 12, c["icon"], rx=2)
            + rect(x + 4, floor_y - 6, 32, 6, c["icon"], rx=2) + rect(x + width - 36, floor_y - 6, 32, 6, c["icon"], rx=2))
    top = rect(x, top_y, width, 9, c["icon"], rx=3)
    handset = rect(x + width - 58, top_y + 9, 22, 7, c["icon-accent"], rx=2)
    return legs + top + handset


def gadget(c, x, y, scale, model):
    """The desk gadget: a rounded box with a light; the 300 has a second light, a wider body and
    three bars where the 200 has two."""
    w = 60 if model == 200 else 74
    body = rect(x, y, w * scale, 34 * scale, c["icon-accent"], rx=10 * scale)
    lights = circle(x + 14 * scale, y + 17 * scale, 4 * scale, fill=c["icon-on-accent"])
    if model == 300:
        lights += circle(x + 28 * scale, y + 17 * scale, 4 * scale, fill=c["icon-good"])
    # The model's number as bars on the side: two or three.
    bars = "".join(rect(x + (w - 12 - 7 * n) * scale, y + 9 * scale, 3 * scale, 16 * scale, c["icon-on-accent"],
                        rx=1.5 * scale) for n in range(model // 100))
    return body + lights + bars


def usb_c_plug(c, x, y, colour):
    """A USB-C plug whose tip, at (x, y + 7), points left, its cable running right."""
    return (rect(x - 12, y + 3, 12, 8, c["icon-line"], rx=3.5) + rect(x, y, 26, 14, colour, rx=4)
            + stroke(colour, [path("M%s %sh40" % (fmt(x + 26), fmt(y + 7)))], width=4))


def scenes(c):
    accent = c["icon-accent"]
    result = {}

    # Start: an electric desk, someone standing at it, arrows for up and down.
    result["ConfigurationWizardStart.png"] = card(c, ground(c) + electric_desk(c, 70, 112, 150)
                                                  + monitor(c, 110, 60, 62, 40) + person(c, 240, 212, "stand")
                                                  + stroke(c["icon-warning"], [path("M40 70v60"), path("M30 82l10-12 10 12"),
                                                                               path("M30 118l10 12 10-12")], width=5))
    # The gadget with its cable out of the socket.
    result["ConfigurationWizardCableNotConnectedUsbc.png"] = card(
        c, gadget(c, 30, 92, 2, 300) + rect(178, 104, 6, 12, c["icon-line"], rx=2)
        + usb_c_plug(c, 232, 103, c["icon"])
        + stroke(c["icon-critical"], [path("M197 90l14 14M211 90l-14 14")], width=5), "icon-warning")
    # Calibration: a measure beside the desk top.
    ticks = "".join(path("M262 %sh%s" % (fmt(60 + 10 * n), 12 if n % 5 == 0 else 6)) for n in range(16))
    result["ConfigurationWizardCalibrateDesk.png"] = card(
        c, ground(c) + electric_desk(c, 60, 120, 160) + stroke(c["icon"], [path("M262 56v156")], width=3)
        + stroke(c["icon"], [ticks], width=2) + stroke(accent, [path("M224 124h30"), path("M244 116l10 8-10 8")], width=4))
    # Sitting and standing heights: the posture at the desk.
    result["ConfigurationWizardSitting.png"] = card(c, ground(c) + desk(c, 120, 140, 150, 72)
                                                    + monitor(c, 170, 88, 70, 42) + person(c, 105, 212, "sit")
                                                    + stroke(c["icon-good"], [path("M118 138h22")], width=4))
    result["ConfigurationWizardStanding.png"] = card(c, ground(c) + electric_desk(c, 110, 100, 150)
                                                     + monitor(c, 160, 48, 70, 42) + person(c, 90, 212, "stand")
                                                     + stroke(c["icon-good"], [path("M100 100h24")], width=4))
    # A Bluetooth dongle in a laptop's port.
    rune = stroke(c["icon-on-accent"], [path("M174 100l20 18-10 9V91l10 9-20 18")], width=4)
    result["ConfigurationWizardBluetoothDongle.png"] = card(
        c, rect(30, 80, 110, 80, c["icon"], rx=8) + rect(38, 88, 94, 64, c["icon-surface"], rx=4)
        + rect(140, 106, 16, 28, c["icon-line"], rx=2) + rect(156, 90, 56, 60, accent, rx=12) + rune)
    # The presence sensor under the desk top.
    result["ConfigurationWizardVessikSensor.png"] = card(
        c, ground(c) + desk(c, 60, 96, 200, 116) + rect(140, 104, 40, 16, c["icon-info"], rx=6)
        + circle(160, 112, 3, fill=c["icon-on-status"])
        + stroke(c["icon-info"], [path("M146 132q14 10 28 0"), path("M138 146q22 16 44 0")], width=3, opacity=0.8))
    # A sit-stand converter that stands on a fixed desk.
    riser = (rect(110, 130, 110, 8, accent, rx=3) + stroke(accent, [path("M125 138l50 28M205 138l-50 28")], width=5)
             + rect(110, 164, 110, 6, accent, rx=3))
    result["ConfigurationWizardArvune.png"] = card(c, ground(c) + desk(c, 60, 170, 210, 42) + riser
                                                   + monitor(c, 130, 86, 70, 36))
    result["ConfigurationWizardElectricSitStandDesk.png"] = card(
        c, ground(c) + electric_desk(c, 70, 96, 180) + monitor(c, 125, 44, 70, 42)
        + stroke(c["icon-warning"], [path("M272 110v60"), path("M262 122l10-12 10 12"), path("M262 158l10 12 10-12")],
                 width=5))
    result["ConfigurationWizardTessaron200.png"] = card(c, gadget(c, 100, 90, 2, 200))
    result["ConfigurationWizardTessaron300.png"] = card(c, gadget(c, 86, 90, 2, 300))
    return result
