#!/usr/bin/env python3
"""Makes the page's own window with no game in it from the built page: its
markup and styles as built, its own script as the build minified it, and
window-only.js in place of the game (emscripten's script and the
WebAssembly). first-frame.mjs times it beside the game's page.
  python3 bench/web/make-window-page.py build-web/zarnok.html page.js window-only.js out.html
"""
import re
import sys

page, script, stub, out = sys.argv[1:]
html = open(page, encoding='utf-8').read()
own = open(script, encoding='utf-8').read() + '\n' + open(stub, encoding='utf-8').read()
game = re.search(r'<script>.*?</script>', html, re.S)
if not game or 'var ZarnokPage=' not in game.group(0):
    sys.exit(f'{page}: no script of the game to take out')
with open(out, 'w', encoding='utf-8') as f:
    f.write(html[:game.start()] + '<script>\n' + own + '</script>' + html[game.end():])
