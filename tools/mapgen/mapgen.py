#!/usr/bin/env python3
"""Writes the thirty chunk maps ih1.tmx .. ih30.tmx from the designs at the end of this file.

Each map is a climb put together from a few figures (zigzags, staircases that run through the screen
edge, ladders, lifts and ferries across gaps, clusters, runs of breaking rocks, quiet
stretches), with coin grids along the way and a fixed seed per map, so the output only changes when
a design does. The result is plain TMX that the Tiled editor opens; tools/mapcheck then checks that
every map can be climbed with every rock broken after one landing.

usage: tools/mapgen/mapgen.py [FOLDER]   (default assets/tiled)
"""
import base64
import os
import random
import struct
import sys
import zlib

TILE = 40
COLUMNS = 16
WIDTH = 640
SLOT = 256
ROCK = 48
BREAKING_WIDTH = 128
LEFT, RIGHT = 0, WIDTH - SLOT  # slot x at the screen edges
# The highest rise one bounce is sure of (mapcheck's limit is a little above 240).
BOUNCE = 236
# A climb's first kept rock must be within a gentle bounce of the floor's top (48).
FLOOR_REACH = 48 + 160 - ROCK
# Headroom: a rock less than this far above another is set at least SIDE_STEP to one side, so that
# a bounce never has to come up through a rock (and the monster standing on it) to go on.
HEADROOM = 300
SIDE_STEP = 192
SLOTS = list(range(LEFT, RIGHT + 1, 32))
# Every map starts at a screen edge and ends in the middle, so that across a seam, too, no rock sits
# straight over the one below it.
MIDDLE = 192


class Chunk:
    def __init__(self, number, title, rises, grid, density, seed):
        self.number, self.title = number, title
        self.lo, self.hi = rises
        # Gentle maps never ask for more than their own highest rise.
        self.cap = self.hi if self.hi <= 160 else BOUNCE
        self.grid = grid  # coin grid side in px
        self.density = density  # coin grids per row wanted
        self.rng = random.Random(seed)
        self.rocks = []  # dict(x, y, w, h, special, prob, rect=(type, travel w, travel h))
        self.grids = []  # (x, y, w, h), y up, lower-left
        self.sparks = []
        self.figures = []
        self.wanted = []  # coin grid centres asked for while the rocks are laid
        self.wantedSparks = []
        # The top rock of whichever map lies below, in the middle just under this map's edge.
        self.ghosts = [{"slot": MIDDLE, "y": -ROCK - 40, "rect": None}]
        self.x, self.top = None, 0
        self.goal = 0

    # -- building blocks --------------------------------------------------------------------------
    def rise(self, lo=None, hi=None):
        lo = self.lo if lo is None else lo
        hi = self.hi if hi is None else hi
        hi = min(hi, self.cap)
        return self.rng.randrange(min(lo, hi), hi + 1, 4)

    def rock(self, x, y, special=1, prob=False, rect=None, chain=True):
        w = BREAKING_WIDTH if special == 2 else SLOT
        rx = x + (SLOT - BREAKING_WIDTH) // 2 if special == 2 else x
        r = {"x": rx, "slot": x, "y": y, "w": w, "h": ROCK, "special": special, "prob": prob, "rect": rect}
        if rect:  # a moving rock: the object is its whole travel box, the rock starts at its top
            r["w"], r["h"] = rect[1], rect[2]
            r["y"] = y - (rect[2] - ROCK)
        self.rocks.append(r)
        if chain and not prob:
            self.x, self.top = x, y + ROCK
        return r

    def clearance(self, x, top):
        """How far x is to the side of the nearest still rock less than HEADROOM above or below."""
        near = [abs(x - r["slot"]) for r in self.rocks + self.ghosts
                if not r["rect"] and abs(r["y"] + ROCK - top) < HEADROOM]
        return min(near, default=WIDTH)

    def pick(self, candidates, top):
        """The first candidate slot with headroom at that height, else the one with the most."""
        if isinstance(candidates, int):
            candidates = [candidates]
        candidates = [x for x in candidates if LEFT <= x <= RIGHT]
        for x in candidates:
            if self.clearance(x, top) >= SIDE_STEP:
                return x
        if len(candidates) == 1:
            return candidates[0]
        return max(SLOTS, key=lambda x: self.clearance(x, top))

    def far(self, x):
        """Slots on the other side of the screen from x, in random order."""
        side = [0, 32, 64] if x is None or x >= 192 else [320, 352, 384]
        return self.rng.sample(side, len(side))

    def away(self, x):
        """Slots at least a side step from x, in random order."""
        out = [s for s in SLOTS if x is None or abs(s - x) >= SIDE_STEP]
        return self.rng.sample(out, len(out))

    def step(self, rise, x, special=1, coins=True):
        if self.done:
            return
        before = (self.x, self.top)
        wanted = [x] if isinstance(x, int) else x
        # Where no slot has headroom at this height, the rock goes a little higher, up to the cap,
        # at the first slot that has it.
        while not any(self.clearance(c, self.top + rise) >= SIDE_STEP for c in wanted) and rise + 8 <= self.cap:
            rise += 8
            wanted = wanted + [s for s in self.away(self.x) if s not in wanted]
        x = self.pick(wanted, self.top + rise)
        self.rock(x, self.top + rise - ROCK, special)
        if coins:
            self.trail(before, (self.x, self.top))

    def boxes(self):
        out = [(r["x"], r["y"], r["w"], r["h"]) for r in self.rocks]
        out += self.grids
        out += [(x, y, 50, 50) for x, y in self.sparks]
        return out

    def free(self, box, margin=8):
        x, y, w, h = box
        if x < 0 or x + w > WIDTH or y < 0:
            return False
        for bx, by, bw, bh in self.boxes():
            if x < bx + bw + margin and bx < x + w + margin and y < by + bh + margin and by < y + h + margin:
                return False
        return True

    @property
    def done(self):
        return self.top >= self.goal

    def coins(self, cx, cy):
        """Asks for a coin grid near (cx, cy); grids are placed once every rock is there."""
        self.wanted.append((cx, cy))

    def place(self, cx, cy):
        """A coin grid centred near (cx, cy), nudged sideways until it is clear of everything."""
        g = self.grid
        if cy + g / 2 > self.height - 8:
            return False
        for dx in (0, 40, -40, 80, -80, 120, -120, 160, -160):
            box = (int(min(max(cx - g / 2 + dx, 0), WIDTH - g)), int(cy - g / 2), g, g)
            if self.free(box):
                self.grids.append(box)
                return True
        return False

    def trail(self, a, b):
        """Coins on the way from the rock a (slot x, top) to the rock b: they show the climb."""
        (ax, atop), (bx, btop) = a, b
        if ax is None:
            return
        acx, bcx = ax + SLOT / 2, bx + SLOT / 2
        if abs(acx - bcx) > WIDTH / 2:  # the short way is through the edge
            edge = WIDTH - self.grid / 2 if acx > bcx else self.grid / 2
            self.coins(edge, (atop + btop) / 2 + 20)
        else:
            self.coins((acx + bcx) / 2, (atop + btop) / 2 + 30)

    # -- figures ----------------------------------------------------------------------------------
    def zigzag(self, k):
        self.figures.append("zigzag")
        for _ in range(k):
            self.step(self.rise(), self.far(self.x))

    def stairs(self, k, direction):
        """Steps one way; past the edge they go on from the other side (the character wraps)."""
        self.figures.append("wrap staircase" if k > 3 else "staircase")
        for _ in range(k):
            x = self.x + direction * self.rng.choice([192, 208, 224])
            if x > RIGHT:
                x = max(x - 576, 0)
            elif x < LEFT:
                x = min(x + 576, RIGHT)
            self.step(self.rise(self.lo - 20, self.lo + 60), [x, x - 32, x + 32])

    def ladder(self, k):
        """Two columns of rocks at the screen edges, rungs taken turn about."""
        self.figures.append("ladder")
        for i in range(k):
            self.step(self.rise(150, 190), LEFT if self.x is None or self.x > 192 else RIGHT, coins=False)
            self.coins(WIDTH / 2, self.top + 20)

    def wrap(self, k):
        """Hops from one edge to the other through the edge, coins at the edge to show the way."""
        self.figures.append("wrap-around")
        for _ in range(k):
            self.step(self.rise(max(self.lo, 120), self.hi), LEFT if self.x is None or self.x > 192 else RIGHT)

    def lift(self):
        """A gap no bounce clears, bridged by a rock gliding up and down in it."""
        if self.done:
            return
        self.figures.append("lift")
        travel = self.rng.randrange(96, 141, 4)
        low = self.top + self.rng.randrange(96, BOUNCE - travel + 1, 4)
        x = self.pick(self.far(self.x), low)
        self.rock(x, low + travel - ROCK, rect=(1, SLOT, ROCK + travel))
        self.x, self.top = x, low
        before = (x, low)
        top = low + self.rng.randrange(travel + 40, BOUNCE + 1, 4)
        self.rock(self.pick(self.far(x), top), top - ROCK)
        self.trail(before, (self.x, self.top))

    def ferry(self):
        """A rock gliding across the whole screen between two far-apart rocks."""
        if self.done:
            return
        self.figures.append("ferry")
        before = (self.x, self.top)
        kind = self.rng.choice([1, 2])
        self.rock(0, self.top + self.rise(max(self.lo, 120)) - ROCK, rect=(kind, WIDTH, ROCK))
        self.x = LEFT if kind == 2 else RIGHT
        self.coins(WIDTH / 2, self.top + 70)
        self.step(self.rise(max(self.lo, 120)), self.far(self.x), coins=False)
        self.trail(before, (self.x, self.top))

    def glide(self):
        """A rock sliding down and sideways at once."""
        if self.done:
            return
        self.figures.append("diagonal glider")
        travel = self.rng.randrange(64, 121, 8)
        kind = self.rng.choice([1, 2])
        top = self.top + self.rise(max(self.lo, 120 + 0), BOUNCE)
        width = SLOT + self.rng.choice([128, 192])
        x = 0 if kind == 1 else WIDTH - width
        r = self.rock(x, top - ROCK, rect=(kind, width, ROCK + travel), chain=False)
        r["x"] = x
        self.x, self.top = (0 if kind == 1 else RIGHT), top - travel
        self.step(self.rise(travel + 40, BOUNCE), 192)

    def cluster(self):
        """Three rocks close together and coins between them: any of them leads on."""
        if self.done:
            return
        self.figures.append("cluster")
        base = self.top
        a = LEFT if self.x is None or self.x >= 192 else RIGHT
        side = base + self.rise(self.lo, 150)
        self.rock(self.pick(a, side), side - ROCK, chain=False)
        self.rock(RIGHT - a, side + self.rng.randrange(24, 72, 4) - ROCK, prob=self.rng.random() < 0.5, chain=False)
        self.coins(WIDTH / 2, side + 40)
        self.rock(192, side + self.rise(96, 150) - ROCK)
        self.coins(self.rng.choice([60, WIDTH - 60]), self.top + 60)

    def crumble(self, k):
        """Breaking rocks, one after another: no waiting on any of them."""
        self.figures.append("breaking run")
        for _ in range(k):
            self.step(self.rise(self.lo - 10, self.hi - 30), self.away(self.x), special=2)

    def quiet(self, k):
        """Easy, even climbing with a coin on every hop."""
        self.figures.append("quiet stretch")
        for _ in range(k):
            self.step(self.rise(100, 140), self.away(self.x))

    def leap(self):
        """One climb past a bounce's reach: the second jump makes it."""
        if self.done:
            return
        self.figures.append("second-jump leap")
        before = (self.x, self.top)
        top = self.top + self.rng.randrange(276, 317, 4)
        self.rock(self.pick(self.far(self.x), top), top - ROCK)
        self.trail(before, (self.x, self.top))

    def bonus(self):
        """A rock placed only by chance, halfway up the next climb: a shortcut, never needed."""
        if self.done:
            return
        top = self.top + self.rng.randrange(60, 100, 4)
        self.rock(self.pick(self.far(self.x), top), top - ROCK, prob=True, chain=False)

    def spark(self):
        """Where a chance rock is not placed an energy ball may float: off the way up."""
        self.wantedSparks.append((40 if self.x >= 192 else WIDTH - 90, self.top + 150))

    # -- the whole map ----------------------------------------------------------------------------
    def build(self, figures, rows):
        # The last figure may run on past the goal; the map ends a little above its last rock.
        self.goal = rows * TILE - 600
        # A low rock at an edge that the first chunk of a run drops, then one at the other edge within
        # the floor's gentle reach.
        edge = self.rng.choice([LEFT, RIGHT])
        self.rock(edge, self.rng.randrange(16, 41, 4))
        first = self.rng.randrange(96, FLOOR_REACH + 1, 4)
        self.step(first + ROCK - self.top, RIGHT - edge)
        while not self.done:
            for figure in figures:
                figure(self)
        # The end: a rock at an edge, then the top rock in the middle a long hop above it, so that
        # the next map's first rocks (at the edges) are well clear of both.
        self.goal = float("inf")
        self.step(self.rise(max(self.lo, 120)), self.rng.sample([LEFT, RIGHT], 2))
        self.figures.append("summit")
        self.step(self.cap if self.cap < BOUNCE else self.rise(180, BOUNCE), [MIDDLE])
        self.height = ((self.top + 24 + TILE - 1) // TILE) * TILE
        for x, y in self.wantedSparks:
            if y + 50 < self.height - 8 and self.free((x, y, 50, 50), 24):
                self.sparks.append((x, y))
        for cx, cy in self.wanted:
            self.place(cx, cy)
        self.fill()

    def fill(self):
        """More coin grids where there is room, up to the density wanted, beside the way up."""
        want = round(self.height / TILE * self.density)
        tries = 0
        while len(self.grids) < want and tries < 4000:
            tries += 1
            r = self.rng.choice(self.rocks)
            cy = r["y"] + r["h"] + self.rng.randrange(20, 200)
            cx = self.rng.randrange(self.grid // 2, WIDTH - self.grid // 2)
            if cy + self.grid / 2 < self.height - 8:
                box = (int(cx - self.grid / 2), int(cy - self.grid / 2), self.grid, self.grid)
                if self.free(box):
                    self.grids.append(box)

    # -- TMX --------------------------------------------------------------------------------------
    def tmx(self, external_tileset):
        rows = self.height // TILE
        flip = lambda y, h: self.height - y - h  # y-up lower-left to TMX y-down top-left
        tiles = [0] * (COLUMNS * rows)
        for r in self.rocks:
            row = int((flip(r["y"], r["h"])) // TILE)
            first, last = int(r["x"] // TILE), int((r["x"] + (r["rect"][1] if r["rect"] else r["w"]) - 1) // TILE)
            if r["rect"]:
                first, last = int(r["x"] // TILE), int((r["x"] + SLOT - 1) // TILE)
            for c in range(first, min(last, COLUMNS - 1) + 1):
                if 0 <= row < rows:
                    tiles[row * COLUMNS + c] = 1 + (c - first) % 6
        data = base64.b64encode(zlib.compress(struct.pack("<%dI" % len(tiles), *tiles), 9)).decode()
        out = ['<?xml version="1.0" encoding="UTF-8"?>']
        ids = iter(range(1, 10000))
        objects = []

        def obj(name, x, y, w, h, props):
            lines = [f'  <object id="{next(ids)}" name="{name}" x="{x}" y="{flip(y, h)}" width="{w}" height="{h}">',
                     "   <properties>"]
            for key, kind, value in props:
                lines.append(f'    <property name="{key}" type="{kind}" value="{value}"/>')
            lines += ["   </properties>", "  </object>"]
            return lines

        rocks = []
        for r in self.rocks:
            props = [("special", "int", r["special"])]
            if r["prob"]:
                props.append(("prob", "int", 1))
            name = "brittle" if r["special"] == 2 else "rock"
            if r["rect"]:
                props += [("rectType", "int", r["rect"][0]), ("rectWidth", "float", SLOT / TILE),
                          ("rectHeight", "float", ROCK / TILE)]
                name = "mover"
            elif r["prob"]:
                name = "chance rock"
            rocks += obj(name, r["x"], r["y"], r["w"], r["h"], props)
        coins = []
        for x, y, w, h in self.grids:
            coins += obj("coins", x, y, w, h, [("special", "int", 3)])
        hazards = []
        for x, y in self.sparks:
            hazards += obj("spark", x, y, 50, 50, [("special", "int", 0), ("prob", "int", 1)])
        count = len(self.rocks) + len(self.grids) + len(self.sparks)
        out.append(f'<map version="1.0" tiledversion="1.0.3" orientation="orthogonal" renderorder="right-down"'
                   f' width="{COLUMNS}" height="{rows}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0"'
                   f' nextlayerid="5" nextobjectid="{count + 1}">')
        out += [" <properties>", f'  <property name="title" value="{self.title}"/>',
                f'  <property name="difficulty" type="int" value="{self.number}"/>',
                f'  <property name="figures" value="{", ".join(dict.fromkeys(self.figures))}"/>', " </properties>"]
        if external_tileset:
            out.append(' <tileset firstgid="1" source="rocks.tsx"/>')
        else:
            out += [' <tileset firstgid="1" name="rocks" tilewidth="40" tileheight="40" tilecount="6" columns="6">',
                    '  <image source="../test/img_pan_rock_4.png" width="256" height="48"/>', " </tileset>"]
        out += [f' <layer id="1" name="sketch" width="{COLUMNS}" height="{rows}" opacity="0.6">',
                '  <data encoding="base64" compression="zlib">', f"   {data}", "  </data>", " </layer>"]
        for gid, name, lines in ((2, "platforms", rocks), (3, "coins", coins), (4, "hazards", hazards)):
            if lines:
                out += [f' <objectgroup id="{gid}" name="{name}">'] + lines + [" </objectgroup>"]
        out.append("</map>")
        return "\n".join(out) + "\n"


C = Chunk
# number: (title, rows, (lowest, highest rise), coin grid side, grids per row, figures)
DESIGNS = {
    1: ("First Steps", 28, (96, 140), 120, 0.22, [lambda c: c.quiet(3), lambda c: c.zigzag(2)]),
    2: ("Round the Edge", 26, (84, 132), 120, 0.22, [lambda c: c.stairs(5, 1), lambda c: c.quiet(2)]),
    3: ("Twin Towers", 28, (80, 150), 120, 0.22, [lambda c: c.ladder(6), lambda c: c.cluster()]),
    4: ("Little Ferry", 26, (96, 150), 120, 0.22, [lambda c: c.ferry(), lambda c: c.quiet(2), lambda c: c.cluster()]),
    5: ("Coin Walk", 30, (88, 150), 120, 0.24, [lambda c: c.cluster(), lambda c: c.stairs(4, -1), lambda c: c.ladder(3)]),
    6: ("Switchback", 30, (100, 180), 108, 0.2, [lambda c: c.zigzag(3), lambda c: c.crumble(2), lambda c: c.quiet(2)]),
    7: ("Lift", 32, (100, 176), 108, 0.2, [lambda c: c.lift(), lambda c: c.zigzag(2), lambda c: c.ladder(3)]),
    8: ("Spiral", 34, (96, 170), 108, 0.2, [lambda c: c.stairs(6, 1), lambda c: c.bonus(), lambda c: c.cluster()]),
    9: ("Chimney", 36, (90, 180), 108, 0.2, [lambda c: c.ladder(3), lambda c: c.wrap(2), lambda c: c.ladder(4)]),
    10: ("Crossing", 36, (110, 180), 108, 0.2, [lambda c: c.ferry(), lambda c: c.crumble(3), lambda c: c.quiet(2)]),
    11: ("Scree", 38, (110, 196), 108, 0.2, [lambda c: c.crumble(3), lambda c: c.cluster(), lambda c: c.zigzag(2)]),
    12: ("Corkscrew", 38, (100, 190), 108, 0.2, [lambda c: c.stairs(5, -1), lambda c: c.lift(), lambda c: c.bonus()]),
    13: ("Rest Stop", 40, (100, 200), 108, 0.2, [lambda c: c.quiet(4), lambda c: c.glide(), lambda c: c.cluster()]),
    14: ("Elevators", 40, (110, 200), 108, 0.2, [lambda c: c.lift(), lambda c: c.ladder(3), lambda c: c.lift(), lambda c: c.zigzag(1)]),
    15: ("Cross Winds", 42, (110, 200), 108, 0.2, [lambda c: c.wrap(3), lambda c: c.ferry(), lambda c: c.crumble(2)]),
    16: ("Rubble", 44, (120, 210), 96, 0.2, [lambda c: c.crumble(4), lambda c: c.spark(), lambda c: c.ladder(4), lambda c: c.cluster()]),
    17: ("Slide", 46, (110, 216), 96, 0.2, [lambda c: c.glide(), lambda c: c.stairs(4, 1), lambda c: c.spark(), lambda c: c.quiet(2)]),
    18: ("Long Way Up", 46, (120, 216), 96, 0.2, [lambda c: c.zigzag(3), lambda c: c.leap(), lambda c: c.ladder(3), lambda c: c.bonus()]),
    19: ("Ferries", 48, (120, 216), 96, 0.2, [lambda c: c.ferry(), lambda c: c.cluster(), lambda c: c.ferry(), lambda c: c.quiet(2)]),
    20: ("Through the Wall", 48, (120, 216), 96, 0.2, [lambda c: c.wrap(4), lambda c: c.spark(), lambda c: c.crumble(2), lambda c: c.cluster()]),
    21: ("Staircase", 50, (110, 220), 96, 0.2, [lambda c: c.stairs(7, -1), lambda c: c.lift(), lambda c: c.spark()]),
    22: ("Quarry", 50, (120, 220), 96, 0.2, [lambda c: c.cluster(), lambda c: c.crumble(3), lambda c: c.quiet(3), lambda c: c.spark()]),
    23: ("Towers and Bridges", 52, (120, 228), 96, 0.2, [lambda c: c.ladder(3), lambda c: c.ferry(), lambda c: c.ladder(4), lambda c: c.bonus()]),
    24: ("Crumbling Stair", 54, (130, 228), 96, 0.2, [lambda c: c.crumble(4), lambda c: c.stairs(4, 1), lambda c: c.leap(), lambda c: c.spark()]),
    25: ("Clockwork", 54, (120, 228), 96, 0.2, [lambda c: c.lift(), lambda c: c.glide(), lambda c: c.ferry(), lambda c: c.quiet(2)]),
    26: ("Open Sky", 56, (130, 236), 96, 0.2, [lambda c: c.zigzag(3), lambda c: c.spark(), lambda c: c.wrap(3), lambda c: c.cluster()]),
    27: ("Gauntlet", 58, (130, 236), 96, 0.2, [lambda c: c.crumble(3), lambda c: c.lift(), lambda c: c.spark(), lambda c: c.stairs(5, -1)]),
    28: ("Icefall", 58, (130, 236), 96, 0.2, [lambda c: c.glide(), lambda c: c.crumble(3), lambda c: c.leap(), lambda c: c.ladder(3)]),
    29: ("Windmill", 60, (130, 236), 96, 0.2, [lambda c: c.ferry(), lambda c: c.wrap(3), lambda c: c.lift(), lambda c: c.spark(), lambda c: c.quiet(2)]),
    30: ("Summit", 60, (140, 236), 96, 0.2, [lambda c: c.cluster(), lambda c: c.crumble(3), lambda c: c.glide(), lambda c: c.leap(), lambda c: c.ladder(4)]),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "assets/tiled"
    os.makedirs(folder, exist_ok=True)
    for number, (title, rows, rises, grid, density, figures) in DESIGNS.items():
        chunk = Chunk(number, title, rises, grid, density, seed=number * 7919)
        chunk.build(figures, rows)
        with open(os.path.join(folder, f"ih{number}.tmx"), "w") as f:
            f.write(chunk.tmx(external_tileset=number == 7))


if __name__ == "__main__":
    main()
