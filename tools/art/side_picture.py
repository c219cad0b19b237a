# What the wide-screen side pictures (booth_sides, menu_sides, title_sides) share: the parts of
# the picture they continue, and the opening of a side, 1120 design px wide beside the 1280 px
# column, in the continued picture's coordinates.
import re

def parts(path):
    """The picture's text, its <defs> block, and what it draws after the defs."""
    src = open(path).read()
    defs = re.search(r'<defs>.*?</defs>', src, re.S).group(0)
    body = src[src.index('</defs>') + 7: src.rindex('</svg>')]
    return src, defs, body

def mood(src):
    """The stand's mood named in the picture's first comment ("<!-- stand 2, seaside, ...")."""
    return re.search(r'<!-- stand \d+, ([^,]+),', src).group(1)

def side_open(x0):
    """The <svg> element of a side that starts at x0 (-1120 on the left, 1280 on the right)."""
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="1120" height="2800" viewBox="{x0} 0 1120 2800">\n'
