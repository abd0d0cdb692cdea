#!/usr/bin/env python3
"""Lists the game's functions that a sleep can unwind through, for Asyncify.

Reads the text (wasm-dis) of the game linked without Asyncify and with its
function names, and writes one name a line: every function from which a
call can reach a sleeping import (emscripten_sleep). A call is followed as
the WebAssembly makes it:
  - a direct call, to the function it names;
  - a call through emscripten's invoke_X (a call that may throw), to the
    function at the table index it passes, or, when the index is read at
    run time, to every function of the invoke's signature whose index is in
    a vtable; the page's invoke_X calls through the WebAssembly's
    dynCall_X, listed too;
  - a call_indirect (a virtual call, a std::function), to every function
    of its type whose index is in a vtable (wasm-ld's map says where each
    vtable is). A function pointer kept elsewhere is not followed:
    zarnok-checked.html catches a sleep behind one.
Only the listed functions are instrumented (-sASYNCIFY_ONLY): a function
left off that a sleep unwinds through stops the game at its next wake, so
the list is made from the code each build, never written by hand.

usage: sleeping_calls.py game.wat game.map sleeping-imports,... out.txt
"""
import re
import sys

FUNC = re.compile(r'^ \(func \$(\S+)(.*)$')
IMPORT = re.compile(r'^ \(import "[^"]*" "[^"]*" \(func \$(\S+)(.*)\)\)$')
TYPE = re.compile(r'^ \(type \$(\S+) \(func(.*)\)\)$')
ELEM = re.compile(r'^ \(elem \(i32\.const (\d+)\) (.*)\)$')
CALL = re.compile(r'\(call \$([^\s)]+)')
CALL_INDIRECT = re.compile(r'\(call_indirect (?:\$\S+ )?\(type \$(\S+)\)')
CONST = re.compile(r'^\s*\(i32\.const (\d+)\)$')
VTABLE = re.compile(r'^\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)\s+(?:construction )?vtable for ')
DATA = re.compile(r'^ \(data (?:\$\S+ )?\(i32\.const (\d+)\) "(.*)"\)$')
ESCAPED = {'t': 9, 'n': 10, 'r': 13, '"': 34, "'": 39, '\\': 92}
INVOKE_TYPES = {'v': (), 'i': ('i32',), 'j': ('i64',), 'f': ('f32',), 'd': ('f64',)}


def signature(text):
    """(params, results) of a function's header or a type's text."""
    params = tuple(t for group in re.findall(r'\(param((?: \$\S+)? [^)]*)\)', text)
                   for t in group.split() if not t.startswith('$'))
    results = tuple(t for group in re.findall(r'\(result ([^)]*)\)', text) for t in group.split())
    return params, results


def invoke_signature(name):
    """What invoke_vii and the like call: void (i32, i32)."""
    letters = name[len('invoke_'):]
    return tuple(INVOKE_TYPES[c][0] for c in letters[1:]), INVOKE_TYPES[letters[0]]


def readable(name):
    """The name as the name section has it: wasm-dis writes \\28 for '('."""
    return re.sub(r'\\([0-9a-f]{2})', lambda m: chr(int(m.group(1), 16)), name)


def data_bytes(text):
    """A data segment's bytes from wasm-dis's string."""
    data = bytearray()
    for m in re.finditer(r'\\([0-9a-fA-F]{2}|.)|[^\\]+', text):
        if m.group(1) is None:
            data.extend(m.group(0).encode('utf-8'))
        elif len(m.group(1)) == 2:
            data.append(int(m.group(1), 16))
        else:
            data.append(ESCAPED[m.group(1)])
    return data


def vtable_words(map_path, segments):
    """The function indices in the program's vtables (wasm-ld's --print-map
    says where each is): what a virtual call or a std::function can reach."""
    words = set()
    for line in open(map_path, encoding='utf-8'):
        m = VTABLE.match(line)
        if not m:
            continue
        at, size = int(m.group(1), 16), int(m.group(2), 16)
        for start, data in segments:
            if start <= at < start + len(data):
                words |= {int.from_bytes(data[k:k + 4], 'little') for k in range(at - start, at - start + size, 4)}
    return words


def read(path):
    """The functions' signatures, the table, each function's calls, the
    functions defined and the data segments."""
    types, sigs, table, calls, defined, segments = {}, {}, {}, {}, set(), []
    current, lines = None, open(path, encoding='utf-8').read().split('\n')
    for i, line in enumerate(lines):
        m = DATA.match(line)
        if m:
            segments.append((int(m.group(1)), data_bytes(m.group(2))))
            continue
        m = TYPE.match(line)
        if m:
            types[m.group(1)] = signature(m.group(2))
            continue
        m = IMPORT.match(line)
        if m:
            sigs[m.group(1)] = signature(m.group(2))
            continue
        m = ELEM.match(line)
        if m:
            for k, name in enumerate(m.group(2).split()):
                table[int(m.group(1)) + k] = name[1:]
            continue
        m = FUNC.match(line)
        if m:
            current = m.group(1)
            defined.add(current)
            sigs[current] = signature(m.group(2))
            calls[current] = []
            continue
        if current is None:
            continue
        m = CALL.search(line)
        if m:
            callee = m.group(1)
            index = CONST.match(lines[i + 1])
            if callee.startswith('invoke_'):
                calls[current].append(('index', int(index.group(1)), callee) if index
                                      else ('signature', invoke_signature(callee), callee))
            else:
                calls[current].append(('name', callee, None))
        m = CALL_INDIRECT.search(line)
        if m:
            calls[current].append(('signature', types[m.group(1)], None))
    return sigs, table, calls, defined, segments


def callees(call, sigs, table, taken):
    """The functions a call can reach: one, or every one of its signature
    whose table index the program holds as a value."""
    kind, what, _ = call
    if kind == 'name':
        return [what]
    if kind == 'index':
        return [table[what]] if what in table else []
    return [name for index, name in table.items() if index in taken and sigs.get(name) == what]


def main():
    wat, link_map, sleeping, out = sys.argv[1:]
    sigs, table, calls, defined, segments = read(wat)
    taken = vtable_words(link_map, segments)
    sleepers = set(sleeping.split(','))
    missing = sleepers - set(sigs)
    if missing:
        sys.exit(f'{wat}: no import {", ".join(sorted(missing))}: the game no longer sleeps there')
    callers = {}
    for caller, made in calls.items():
        for call in made:
            for callee in callees(call, sigs, table, taken):
                callers.setdefault(callee, set()).add(caller)
    found, todo = set(), list(sleepers)
    while todo:
        for caller in callers.get(todo.pop(), ()):
            if caller not in found:
                found.add(caller)
                todo.append(caller)
    # The page's invoke_X makes its call through the WebAssembly's
    # dynCall_X: on the way too where a call through it is.
    through = {'dynCall_' + invoke[len('invoke_'):]
               for caller in found for call in calls.get(caller, ()) for invoke in [call[2]]
               if invoke and any(c in found or c in sleepers for c in callees(call, sigs, table, taken))}
    with open(out, 'w', encoding='utf-8') as f:
        f.write(''.join(readable(name) + '\n' for name in sorted((found & defined) | through)))


if __name__ == '__main__':
    main()
