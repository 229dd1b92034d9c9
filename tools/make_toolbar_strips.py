#!/usr/bin/env python3
"""Draws the main window's two toolbar bitmaps from the pictures kept in resources/images/toolbar/.

    python3 tools/make_toolbar_strips.py

writes resources/images/toolbar_small.bmp (bitmap 104: 16 x 15 pictures) and
resources/images/toolbar_large.bmp (bitmap 103: 48 x 51 pictures), one picture per button of the
toolbar resources 104 and 103 in resources/menus/main_frame.vrc, in the order the buttons stand
there (the toolbar takes its pictures in that order); and in the same way the menu picture strips
resources/images/menu_command_pictures.bmp (toolbar 106 of main_frame.vrc: main menu commands
without a button), resources/images/contact_pictures.bmp (toolbar 102 of contact_commands.vrc:
the contact's commands), resources/images/animal_pictures.bmp (toolbar 100 of
animal_commands.vrc: the animal's commands), resources/images/mating_pictures.bmp (toolbar 202 of
mating_commands.vrc) and resources/images/trial_mating_pictures.bmp (toolbar 204 of
trial_mating_commands.vrc), all 16 x 15. Run it after changing a button or a picture,
and commit the two files it writes. It needs nothing but Python 3.

A picture is a base picture with, where one picture alone would not tell two commands apart, a
small second picture in its bottom right corner. Base and corner pictures are the icon files under
resources/images/toolbar/16 and /32 (see the README there for where they come from), or one of the
few pictures this script draws itself (the record tag, the syringe, the vet's cross, the DNA, the
telephone).

The bitmaps are 24-bit; silver (192, 192, 192) is the transparent colour the toolbar leaves out.
Half-transparent edges are blended over the light grey of a button.
"""
import math
import os
import re
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PICTURES = os.path.join(ROOT, "resources", "images", "toolbar")
SCRIPT = os.path.join(ROOT, "resources", "menus", "main_frame.vrc")

MASK = (192, 192, 192)
FACE = (239, 239, 239)

# Command -> (base picture, corner picture or None). Names with a "/" are icon files,
# the others are drawn below.
BUTTONS = {
    33212: ("actions/go-previous", None),                       # go back
    33218: ("actions/go-next", None),                           # go forward
    33205: ("apps/internet-mail", "actions/appointment-new"),   # recently used e-mail addresses
    33207: ("apps/internet-web-browser", "actions/appointment-new"),  # recently visited web sites
    57600: ("actions/document-new", None),                      # new database
    57601: ("actions/document-open", None),                     # open a database
    57603: ("actions/document-save", None),                     # save the database
    33282: ("actions/document-print", None),                    # print report
    33119: ("mimetypes/x-office-document-template", None),      # report layouts
    33277: ("mimetypes/text-x-generic", "actions/go-next"),     # export to a text file
    33111: ("apps/fonts", None),                                # autocompletion terms
    35287: ("status/dialog-warning", None),                     # detect database inconsistencies
    57665: ("actions/system-log-out", None),                    # exit
    33192: ("actions/format-justify-left", "status/dialog-information"),  # index wizard
    33190: ("actions/format-justify-left", "actions/edit-find"),  # record selection criteria
    33191: ("actions/format-justify-left", "actions/go-down"),  # sort order
    33189: ("mimetypes/x-office-spreadsheet", None),            # displayed columns
    33180: ("emotes/face-monkey", None),                        # go to animals
    33182: ("mimetypes/x-office-address-book", None),           # go to contacts
    35226: ("emblems/emblem-favorite", None),                   # go to matings
    35225: ("syringe", None),                                   # go to vaccination records
    35229: ("vet-cross", None),                                 # go to vet records
    35228: ("emblems/emblem-favorite", "apps/help-browser"),    # go to trial matings
    33181: ("mimetypes/x-office-calendar", None),               # go to appointments and tasks
    35224: ("apps/accessories-calculator", None),               # go to accounts
    35227: ("mimetypes/application-certificate", None),         # go to show records
    33211: ("actions/list-add", None),                          # add record
    33210: ("actions/edit-copy", None),                         # duplicate record
    33229: ("apps/accessories-text-editor", None),              # update record
    33215: ("actions/list-remove", None),                       # delete record
    33216: ("actions/edit-delete", None),                       # delete records
    33224: ("actions/system-search", None),                     # search
    33237: ("actions/system-search", "tag"),                    # search and tag
    33222: ("actions/edit-find", None),                         # find
    33217: ("actions/edit-find", "actions/go-next"),            # find next record
    33221: ("actions/edit-find", "emblems/emblem-system"),      # power find
    33241: ("tag", None),                                       # tag record
    33242: ("tag", "actions/edit-select-all"),                  # tag all records
    33243: ("tag", "actions/format-justify-left"),              # tag all records in the index
    33245: ("tag", "actions/process-stop"),                     # untag all records
    33246: ("tag", "actions/edit-clear"),                       # untag all records in the index
    33233: ("actions/go-first", "tag"),                         # first tagged record
    33236: ("actions/go-previous", "tag"),                      # previous tagged record
    33235: ("actions/go-next", "tag"),                          # next tagged record
    33234: ("actions/go-last", "tag"),                          # last tagged record
    33163: ("devices/printer", None),                           # print the displayed form
    33153: ("actions/edit-paste", None),                        # copy the form to the clipboard
    33167: ("actions/document-save-as", None),                  # save the form as
    33158: ("mimetypes/x-office-drawing", "actions/list-add"),  # new form
    33166: ("actions/document-properties", None),              # form properties
    33154: ("categories/applications-graphics", None),          # design mode
    35191: ("dna", None),                                       # genetics
    35200: ("apps/preferences-desktop-theme", None),            # animal highlight styles
    35193: ("syringe", "actions/format-justify-left"),          # vaccination types
    35192: ("mimetypes/text-x-generic", "actions/go-up"),       # income types
    35190: ("mimetypes/text-x-generic", "actions/go-down"),     # expense types
    35202: ("mimetypes/text-x-generic", "apps/accessories-calculator"),  # tax codes
    33121: ("devices/printer", "emblems/emblem-system"),        # printer and paper configurations
    33114: ("mimetypes/x-office-spreadsheet-template", None),   # label sheet types
    33125: ("mimetypes/font-x-generic", None),                  # text styles
    33116: ("emblems/emblem-important", None),                  # message prompts
    33120: ("categories/preferences-system", None),             # preferences
    33126: ("apps/preferences-system-windows", "actions/view-fullscreen"),  # customise the large toolbar
    33127: ("apps/preferences-system-windows", "emblems/emblem-system"),    # customise the small toolbar
    57667: ("apps/help-browser", None),                         # help topics
    33187: ("status/dialog-information", None),                 # tip of the day
    34300: ("mimetypes/x-office-presentation", None),           # run the first tutorial
    33183: ("apps/internet-group-chat", None),                  # frequently asked questions
    57664: ("apps/help-browser", "status/dialog-information"),  # about the program
    33188: ("apps/internet-web-browser", "actions/go-home"),    # visit the program's web site
    33185: ("actions/mail-message-new", None),                 # send a mail message to the program's maker
}

# The pictures of the main menu's commands that have no button (toolbar 106: what their menu items
# and the items given their picture codes show).
MENU_BUTTONS = {
    33124: ("phone", None),                                     # phone field formats
}

# The contact's commands (toolbar 102): its menus' items and the items given their picture codes.
# A new record concerning the contact shows the record type's picture with a plus; the lists of
# records that name the contact show the record type's picture with the link in the corner.
CONTACT_BUTTONS = {
    33135: ("apps/internet-web-browser", None),                 # visit web site
    33132: ("apps/internet-mail", None),                        # send mail message
    33129: ("mimetypes/x-office-calendar", "actions/list-add"),  # new appointment/task concerning
    35203: ("apps/accessories-calculator", "actions/list-add"),  # new accounting record concerning
    35204: ("emotes/face-monkey", "actions/list-add"),          # new animal bred by
    33128: ("emotes/face-monkey", "actions/list-add"),          # new animal owned by
}
for owned, bred, purchased, sold, vaccinations, vet, appointments, accounts, judge, handler in (
        (33130, 35206, 35207, 35208, 35209, 35212, 33131, 35205, 35211, 35210),
        (33133, 35214, 35215, 35216, 35217, 35220, 33134, 35213, 35219, 35218)):
    CONTACT_BUTTONS.update({
        owned: ("emotes/face-monkey", "actions/go-home"),                   # animals owned by
        bred: ("emotes/face-monkey", "emblems/emblem-favorite"),            # animals bred by
        purchased: ("emotes/face-monkey", "actions/go-next"),               # animals purchased from
        sold: ("emotes/face-monkey", "actions/go-previous"),                # animals sold to
        vaccinations: ("syringe", None),                                    # vaccinations by the vet
        vet: ("vet-cross", None),                                           # vet records by the vet
        appointments: ("mimetypes/x-office-calendar", None),                # appointments concerning
        accounts: ("apps/accessories-calculator", None),                    # accounting records concerning
        judge: ("mimetypes/application-certificate", "status/dialog-information"),  # shows judged
        handler: ("mimetypes/application-certificate", "emotes/face-monkey"),       # shows handled
    })


# The animal's commands (toolbar 100): a new record concerning the animal shows the record
# type's picture with a plus; the searches for its records show the record type's picture
# and the tagging ones the tag with it in the corner; its relatives, parents, breeder and
# owner show the animal or the address book with what the command does in the corner.
ANIMAL_MATING = "emblems/emblem-favorite"
ANIMAL_BUTTONS = {
    35007: (ANIMAL_MATING, "actions/list-add"),                     # new mating
    35009: (ANIMAL_MATING, "apps/help-browser"),                    # new trial mating
    35006: ("syringe", "actions/list-add"),                         # new vaccination record
    35010: ("vet-cross", "actions/list-add"),                       # new vet record
    33000: ("mimetypes/x-office-calendar", "actions/list-add"),     # new appointment/task
    35005: ("apps/accessories-calculator", "actions/list-add"),     # new accounting record
    35008: ("mimetypes/application-certificate", "actions/list-add"),  # new show record
    35004: ("emotes/face-monkey", "actions/go-next"),               # record a purchase
    35022: ("emotes/face-monkey", "actions/go-previous"),           # record a sale
    35284: ("emotes/face-monkey", "actions/list-add"),              # add a litter
    35302: ("mimetypes/application-certificate", "status/dialog-information"),  # show records wizard
    35261: ("tag", "actions/go-up"),                                # tag ancestors
    35262: ("tag", "actions/go-down"),                              # tag descendants
    35285: ("dna", "emotes/face-monkey"),                           # covariance between relatives
    35286: ("dna", "apps/accessories-calculator"),                  # covariance between traits
    35288: ("dna", "mimetypes/x-office-spreadsheet"),               # gene frequency analysis
    35289: ("dna", "status/dialog-information"),                    # gene probability analysis
}
# Father, mother, breeder and owner: Set/Change, Details, Go To.
for base, first in (("emotes/face-monkey", 35318), ("emotes/face-monkey", 35321),
                    ("mimetypes/x-office-address-book", 35324), ("mimetypes/x-office-address-book", 35327)):
    ANIMAL_BUTTONS.update({
        first: (base, "apps/accessories-text-editor"),
        first + 1: (base, "actions/document-properties"),
        first + 2: (base, "actions/go-next"),
    })
# The related records, searched (base picture) and tagged (the tag with it in the corner).
for search, tag, picture in (
        (35012, 35024, ("emotes/face-monkey", "actions/go-down")),         # direct descendants
        (35014, 35026, ("emotes/face-monkey", "actions/go-previous")),     # father side siblings
        (35018, 35030, ("emotes/face-monkey", "actions/go-next")),         # mother side siblings
        (35013, 35025, ("emotes/face-monkey", "actions/edit-copy")),       # full siblings
        (35016, 35028, ("emotes/face-monkey", ANIMAL_MATING)),             # litter siblings
        (35019, 35031, ("mimetypes/application-certificate", None)),       # show records
        (35015, 35027, ("syringe", None)),                                 # vaccination records
        (35021, 35033, ("vet-cross", None)),                               # vet records
        (35017, 35029, (ANIMAL_MATING, None)),                             # matings
        (35020, 35032, (ANIMAL_MATING, "apps/help-browser")),              # trial matings
        (33001, 33002, ("mimetypes/x-office-calendar", None)),             # appointments/tasks
        (35011, 35023, ("apps/accessories-calculator", None))):            # accounting records
    ANIMAL_BUTTONS[search] = picture
    ANIMAL_BUTTONS[tag] = ("tag", picture[0])

# The mating's related records (toolbar 202) and the trial mating's (toolbar 204), searched
# (base picture) and tagged (the tag with it in the corner): the litter shows the young, the
# matings the mating's picture and the trial matings the question mark, with the father's side,
# the mother's side or the pair in the corner as the animal's siblings have them.
TRIAL_MATING = "apps/help-browser"
MATING_BUTTONS = {}
for search, tag, picture in (
        (35235, 35241, ("emotes/face-monkey", "actions/go-down")),         # the litter
        (35236, 35242, (ANIMAL_MATING, "actions/go-previous")),            # matings of the father
        (35237, 35243, (ANIMAL_MATING, "actions/go-next")),                # matings of the mother
        (35238, 35244, (ANIMAL_MATING, "actions/edit-copy")),              # matings of the pair
        (35239, 35245, (TRIAL_MATING, "actions/go-previous")),             # trial matings of the father
        (35240, 35246, (TRIAL_MATING, "actions/go-next"))):                # trial matings of the mother
    MATING_BUTTONS[search] = picture
    MATING_BUTTONS[tag] = ("tag", picture[0])
TRIAL_MATING_BUTTONS = {
    35303: (ANIMAL_MATING, "actions/list-add"),                     # add a mating with the same parents
}
for search, tag, picture in (
        (35304, 35309, (ANIMAL_MATING, "actions/edit-copy")),              # matings of the pair
        (35305, 35310, (ANIMAL_MATING, "actions/go-previous")),            # matings of the father
        (35306, 35311, (ANIMAL_MATING, "actions/go-next")),                # matings of the mother
        (35307, 35312, (TRIAL_MATING, "actions/go-previous")),             # trial matings of the father
        (35308, 35313, (TRIAL_MATING, "actions/go-next"))):                # trial matings of the mother
    TRIAL_MATING_BUTTONS[search] = picture
    TRIAL_MATING_BUTTONS[tag] = ("tag", picture[0])


# ---------------------------------------------------------------- PNG files

def read_png(path):
    """An 8-bit RGBA or RGB PNG without interlacing: (width, height, rows of (r, g, b, a))."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG file")
    pos, idat, header = 8, b"", None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(path + ": only 8-bit RGB or RGBA without interlacing is read")
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            corner = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 255
        rows.append([tuple(line[x * bpp:x * bpp + bpp]) + ((255,) if bpp == 3 else ()) for x in range(width)])
        previous = line
    return width, height, rows


# ---------------------------------------------------------------- drawn pictures
# Each is drawn on a 32-unit square, four by four samples a pixel, at the size asked for.

def inside_polygon(x, y, points):
    result = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def near_segment(x, y, a, b, width):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy or 1)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2


def rotated(points, degrees, centre=(16, 16)):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [(centre[0] + (x - centre[0]) * c - (y - centre[1]) * s,
             centre[1] + (x - centre[0]) * s + (y - centre[1]) * c) for x, y in points]


def render(layers, size):
    """layers: (test(x, y) in 32 units, (r, g, b)) painted in order; gives RGBA rows."""
    rows = []
    scale = 32.0 / size
    for j in range(size):
        row = []
        for i in range(size):
            totals = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(4):
                for sx in range(4):
                    x, y = (i + (sx + 0.5) / 4) * scale, (j + (sy + 0.5) / 4) * scale
                    colour = None
                    for test, c in layers:
                        if test(x, y):
                            colour = c
                    if colour:
                        covered += 1
                        for k in range(3):
                            totals[k] += colour[k]
            if covered:
                row.append(tuple(int(round(t / covered)) for t in totals) + (covered * 255 // 16,))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def drawn_tag(size):
    outer = [(1.5, 12), (11, 3.5), (30, 3.5), (30, 20.5), (11, 20.5)]
    inner = [(3.8, 12), (11.8, 5.3), (28.2, 5.3), (28.2, 18.7), (11.8, 18.7)]
    outer, inner = rotated(outer, 35, (16, 12)), rotated(inner, 35, (16, 12))
    hole = rotated([(10.5, 12)], 35, (16, 12))[0]
    return render([
        (lambda x, y: inside_polygon(x, y + 4, outer), (196, 160, 0)),
        (lambda x, y: inside_polygon(x, y + 4, inner), (252, 233, 79)),
        (lambda x, y: math.hypot(x - hole[0], y + 4 - hole[1]) <= 2.6, (196, 160, 0)),
        (lambda x, y: math.hypot(x - hole[0], y + 4 - hole[1]) <= 1.5, (255, 255, 255)),
    ], size)


def drawn_syringe(size):
    def shape(points):
        return rotated(points, -45)
    barrel_out = shape([(7, 11.5), (22, 11.5), (22, 20.5), (7, 20.5)])
    barrel_in = shape([(8.5, 13), (20.5, 13), (20.5, 19), (8.5, 19)])
    dose = shape([(8.5, 13), (15, 13), (15, 19), (8.5, 19)])
    rod = shape([(22, 14.5), (27, 14.5), (27, 17.5), (22, 17.5)])
    knob = shape([(27, 10), (30, 10), (30, 22), (27, 22)])
    grip = shape([(20.5, 8.5), (22.5, 8.5), (22.5, 23.5), (20.5, 23.5)])
    needle = shape([(0.5, 15.3), (7, 15.3), (7, 16.7), (0.5, 16.7)])
    dark = (46, 52, 54)
    return render([
        (lambda x, y: inside_polygon(x, y, needle), (136, 138, 133)),
        (lambda x, y: inside_polygon(x, y, rod), (85, 87, 83)),
        (lambda x, y: inside_polygon(x, y, knob), dark),
        (lambda x, y: inside_polygon(x, y, barrel_out), dark),
        (lambda x, y: inside_polygon(x, y, barrel_in), (238, 238, 236)),
        (lambda x, y: inside_polygon(x, y, dose), (114, 159, 207)),
        (lambda x, y: inside_polygon(x, y, grip), dark),
    ], size)


def drawn_vet_cross(size):
    def cross(a, b):
        return lambda x, y: (a <= x <= 32 - a and b <= y <= 32 - b) or (b <= x <= 32 - b and a <= y <= 32 - a)
    return render([
        (lambda x, y: math.hypot(x - 16, y - 16) <= 15.5, (136, 138, 133)),
        (lambda x, y: math.hypot(x - 16, y - 16) <= 14, (255, 255, 255)),
        (cross(5, 11.5), (164, 0, 0)),
        (cross(6.5, 13), (239, 41, 41)),
    ], size)


def drawn_dna(size):
    strands = []
    for phase, colour in ((0.0, (52, 101, 164)), (math.pi, (204, 0, 0))):
        points = [(16 + 9 * math.sin(phase + t / 24.0 * 2 * math.pi * 1.25), 2 + t * 28 / 24.0) for t in range(25)]
        strands.append((points, colour))
    rungs = []
    for k in range(1, 24, 3):
        y = 2 + k * 28 / 24.0
        a = 16 + 9 * math.sin(k / 24.0 * 2 * math.pi * 1.25)
        rungs.append(((a, y), (32 - a, y)))
    layers = [(lambda x, y, r=r: near_segment(x, y, r[0], r[1], 1.6), (136, 138, 133)) for r in rungs]
    for points, colour in strands:
        segments = list(zip(points, points[1:]))
        layers.append((lambda x, y, s=segments: any(near_segment(x, y, a, b, 3.2) for a, b in s), colour))
    return render(layers, size)


def drawn_phone(size):
    """A desk telephone: the handset on its cradle over the body with a round dial."""
    dark, body, face = (46, 52, 54), (85, 87, 83), (136, 138, 133)
    handset = [(3, 9), (7, 4.5), (25, 4.5), (29, 9), (29, 13), (22.5, 13), (21, 9.5), (11, 9.5), (9.5, 13),
               (3, 13)]
    outline = [(9, 12), (23, 12), (29.5, 28.5), (2.5, 28.5)]
    inner = [(10, 13.5), (22, 13.5), (27.5, 27), (4.5, 27)]
    return render([
        (lambda x, y: inside_polygon(x, y, outline), dark),
        (lambda x, y: inside_polygon(x, y, inner), body),
        (lambda x, y: inside_polygon(x, y, handset), dark),
        (lambda x, y: math.hypot(x - 16, y - 20.5) <= 5.5, face),
        (lambda x, y: math.hypot(x - 16, y - 20.5) <= 4.2, (238, 238, 236)),
        (lambda x, y: math.hypot(x - 16, y - 20.5) <= 1.6, dark),
    ], size)


DRAWN = {"tag": drawn_tag, "syringe": drawn_syringe, "vet-cross": drawn_vet_cross, "dna": drawn_dna,
         "phone": drawn_phone}


def picture(name, size):
    if name in DRAWN:
        return DRAWN[name](size)
    width, height, rows = read_png(os.path.join(PICTURES, str(size), name + ".png"))
    if (width, height) != (size, size):
        raise ValueError("%s: %d x %d, expected %d x %d" % (name, width, height, size, size))
    return rows


# ---------------------------------------------------------------- composing

def halved(rows):
    """Half the size: each pixel the average of four, weighted by their opacity."""
    out = []
    for j in range(0, len(rows), 2):
        line = []
        for i in range(0, len(rows[j]), 2):
            quad = [rows[j][i], rows[j][i + 1], rows[j + 1][i], rows[j + 1][i + 1]]
            alpha = sum(p[3] for p in quad)
            if alpha == 0:
                line.append((0, 0, 0, 0))
            else:
                line.append(tuple(int(round(sum(p[k] * p[3] for p in quad) / alpha)) for k in range(3)) +
                            (alpha // 4,))
        out.append(line)
    return out


def over(canvas, rows, left, top):
    """Paints rows over canvas (both RGBA) with its top left corner at left, top."""
    for j, line in enumerate(rows):
        for i, (r, g, b, a) in enumerate(line):
            y, x = top + j, left + i
            if a == 0 or not (0 <= y < len(canvas) and 0 <= x < len(canvas[0])):
                continue
            cr, cg, cb, ca = canvas[y][x]
            out_a = a + ca * (255 - a) / 255.0
            mix = lambda s, d: (s * a + d * ca * (255 - a) / 255.0) / out_a
            canvas[y][x] = (int(round(mix(r, cr))), int(round(mix(g, cg))), int(round(mix(b, cb))), int(round(out_a)))


def button_picture(command, small, table=None):
    base_name, corner_name = (table or BUTTONS)[command]
    size = 16 if small else 32
    base = picture(base_name, size)
    if small:
        # 16 rows into the 15 of a small button: the row with less in it goes.
        top_ink = sum(p[3] for p in base[0])
        bottom_ink = sum(p[3] for p in base[-1])
        base = base[1:] if top_ink <= bottom_ink else base[:-1]
        canvas = [[(0, 0, 0, 0)] * 16 for _ in range(15)]
        over(canvas, base, 0, 0)
        if corner_name:
            corner = halved(picture(corner_name, 16))
            over(canvas, corner, 8, 7)
    else:
        canvas = [[(0, 0, 0, 0)] * 48 for _ in range(51)]
        over(canvas, base, 8, 9)
        if corner_name:
            over(canvas, picture(corner_name, 16), 24, 25)
    return canvas


def flattened(pixel):
    """An RGBA pixel as the bitmap holds it: the transparent colour, or opaque over a button."""
    r, g, b, a = pixel
    if a < 96:
        return MASK
    out = tuple(int(round((c * a + f * (255 - a)) / 255.0)) for c, f in zip((r, g, b), FACE))
    return (193, 192, 192) if out == MASK else out


def toolbar_commands(resource_id, script=SCRIPT):
    with open(script, encoding="utf-8") as f:
        text = f.read()
    found = re.search(r"toolbar\s+%d\s*,\s*\d+\s*,\s*\d+\s*\{(.*?)\}" % resource_id, text, re.S)
    if not found:
        raise ValueError("no toolbar %d in %s" % (resource_id, script))
    return [int(n) for n in re.findall(r"button\s+(\d+)", found.group(1))]


def write_bmp(path, pictures, width, height):
    total = width * len(pictures)
    row_bytes = (total * 3 + 3) & ~3
    bits = bytearray()
    for y in reversed(range(height)):  # bottom row first
        row = bytearray()
        for p in pictures:
            for x in range(width):
                r, g, b = flattened(p[y][x])
                row += bytes((b, g, r))
        row += bytes(row_bytes - len(row))
        bits += row
    info = struct.pack("<IiiHHIIiiII", 40, total, height, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(bits), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(header + info + bits)


def main():
    contacts = os.path.join(ROOT, "resources", "menus", "contact_commands.vrc")
    animals = os.path.join(ROOT, "resources", "menus", "animal_commands.vrc")
    matings = os.path.join(ROOT, "resources", "menus", "mating_commands.vrc")
    trials = os.path.join(ROOT, "resources", "menus", "trial_mating_commands.vrc")
    for resource_id, script, table, small, name, (w, h) in (
            (104, SCRIPT, BUTTONS, True, "toolbar_small.bmp", (16, 15)),
            (103, SCRIPT, BUTTONS, False, "toolbar_large.bmp", (48, 51)),
            (106, SCRIPT, MENU_BUTTONS, True, "menu_command_pictures.bmp", (16, 15)),
            (102, contacts, CONTACT_BUTTONS, True, "contact_pictures.bmp", (16, 15)),
            (100, animals, ANIMAL_BUTTONS, True, "animal_pictures.bmp", (16, 15)),
            (202, matings, MATING_BUTTONS, True, "mating_pictures.bmp", (16, 15)),
            (204, trials, TRIAL_MATING_BUTTONS, True, "trial_mating_pictures.bmp", (16, 15))):
        commands = toolbar_commands(resource_id, script)
        missing = [c for c in commands if c not in table]
        if missing:
            raise ValueError("toolbar %d: no picture for %s" % (resource_id, missing))
        pictures = [button_picture(c, small, table) for c in commands]
        write_bmp(os.path.join(ROOT, "resources", "images", name), pictures, w, h)
        print("%s: %d pictures" % (name, len(pictures)))


if __name__ == "__main__":
    sys.exit(main())
