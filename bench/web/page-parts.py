#!/usr/bin/env python3
"""Says what each part of the built page weighs, in bytes of the page:
the WebAssembly (as base64, and its own bytes), emscripten's script, the
page's own script, the styles and the markup.
  python3 bench/web/page-parts.py build-web/zarnok.html
"""
import base64
import re
import sys

page = open(sys.argv[1], encoding='utf-8').read()
styles = sum(len(m.group(0)) for m in re.finditer(r'<style>.*?</style>', page, re.S))
scripts = [m.group(0) for m in re.finditer(r'<script>.*?</script>', page, re.S)]
script = ''.join(scripts)
wasm = re.search(r'data:application/octet-stream;base64,([A-Za-z0-9+/=]+)', script).group(1)
# The page's own script, put in by --pre-js, runs from ZarnokPage up to
# emscripten's own moduleOverrides.
own = script[script.index('var ZarnokPage='):script.index('var moduleOverrides=')]
rows = [('WebAssembly, as base64', f'{len(wasm):,} ({len(base64.b64decode(wasm)):,} bytes)'),
        ("emscripten's script (with the <script> tags)", f'{len(script) - len(wasm) - len(own):,}'),
        ("the page's script", f'{len(own):,}'),
        ('styles', f'{styles:,}'),
        ('markup', f'{len(page) - styles - len(script):,}'),
        ('whole page', f'{len(page.encode("utf-8")):,}')]
for name, size in rows:
    print(f'| {name} | {size} |')
