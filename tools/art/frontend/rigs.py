"""Where the parts of the menu's two skeleton figures sit: (picture, centre in rig px, y up).

The lists are in drawing order, back to front. docs/art/frontend.md gives the same numbers."""

MASCOT = [
    ("Characters/mascot/arm_l.svg", (-168, -70)),
    ("Characters/mascot/arm_r.svg", (168, -70)),
    ("Characters/mascot/feet.svg", (0, -185)),
    ("Characters/mascot/body.svg", (0, 0)),
    ("Characters/mascot/face_idle.svg", (0, 0)),
]

BALLOON = [
    ("Characters/balloon/ropes.svg", (0, -290)),
    ("Characters/balloon/basket.svg", (0, -410)),
    ("Characters/balloon/envelope_stage01.svg", (0, 0)),
]
