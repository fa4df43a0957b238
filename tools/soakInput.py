"""Writes random input for helixpane-run that wanders through the demo: keys held and pressed,
pointer moves and clicks anywhere, typed text, and now and then a way into another scene (the
end of the intro and the walk to the gallery at the start, the gallery's menu, G and R in the arena, Y late in the run,
since the yard is left only by a click on its landing). Every 100th frame expects a scene no
application has, so the log names the scene the run is in.

   python3 tools/soakInput.py SEED FRAMES > steps.txt
"""
import random
import sys

KEYS = ["Up", "Down", "Left", "Right", "W", "A", "S", "D", "Space", "Shift", "C", "V", "F", "R", "G",
        "1", "2", "3", "4", "Return", "Tab", "Control", "Alt", "Home", "End", "PageUp", "PageDown",
        "F1", "F5", "Plus", "Minus", "Backspace"]
# The gallery's menu buttons in the demo's 1024 x 640 window.
MENU = {"courtyard": 58, "yard": 90, "arena": 122}
WIDTH, HEIGHT = 1024, 640


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    chance = random.Random(int(sys.argv[1]))
    frames = int(sys.argv[2])
    # Space ends the demo's intro; the courtyard then faces the pedestal that leads to the gallery.
    steps = [(2, "key press Space"), (15, "key down Up"), (29, "key up Up"), (35, "mouse click left 512 320")]
    held = set()
    frame = 37
    while True:
        frame += chance.randint(1, 6)
        if frame >= frames - 25:
            break
        pick = chance.random()
        if pick < 0.05:
            for key in sorted(held):
                steps.append((frame, "key up " + key))
            held.clear()
            ways = ["gallery", "gallery", "courtyard", "arena", "arena", "G", "R"]
            if frame > frames * 2 // 3:
                ways += ["Y", "yard"]
            way = chance.choice(ways)
            if way == "gallery":
                steps += [(frame + 1, "key down Up"), (frame + 15, "key up Up"), (frame + 20, "mouse click left 512 320")]
                frame += 22
            elif way in MENU:
                steps.append((frame + 1, "mouse click left 90 %d" % MENU[way]))
                frame += 2
            else:
                steps.append((frame + 1, "key press " + way))
                frame += 2
        elif pick < 0.35:
            key = chance.choice(KEYS)
            steps.append((frame, ("key up " if key in held else "key down ") + key))
            held ^= {key}
        elif pick < 0.5:
            steps.append((frame, "key press " + chance.choice(KEYS)))
        elif pick < 0.75:
            steps.append((frame, "mouse move %d %d" % (chance.randrange(WIDTH), chance.randrange(HEIGHT))))
        elif pick < 0.95:
            button = chance.choice(["left", "left", "left", "right", "middle"])
            if chance.random() < 0.5:
                steps.append((frame, "mouse click %s %d %d" % (button, chance.randrange(WIDTH), chance.randrange(HEIGHT))))
            else:
                steps.append((frame, "mouse click %s 512 320" % button))
        else:
            text = "".join(chance.choice("abcxyzgfrvc 12") for _ in range(chance.randint(1, 5)))
            steps.append((frame, 'type "%s"' % text))
    steps += [(at, "expect scene Nowhere") for at in range(100, frames, 100)]
    steps.sort(key=lambda step: step[0])
    print("\n".join("%d %s" % step for step in steps))


main()
