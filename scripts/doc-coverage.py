#!/usr/bin/env python3
"""Share of public header declarations that carry a /// comment.

usage: doc-coverage.py [--lines] [--old] DIR...

A declaration counts as documented when the non-blank line above it (above its template<>
line, if it has one) starts with ///, or when it carries ///<. Counted: declarations at
namespace scope and in the public part of classes (struct: public until told otherwise).
Not counted: forward declarations, lines inside function bodies, enumerator lists and
initialisers, continuation lines of a declaration, out-of-line definitions (X::y), and
namespace detail (implementation by convention). --old gives the first, line-by-line
heuristic (which counts template bodies, forward declarations and private nested structs).
--lines prints, per header, the line numbers still undocumented.
"""
import glob
import re
import sys

DECL = re.compile(r'^\s*(static |virtual |explicit |constexpr |inline |friend |template\b|class |'
                  r'struct |enum |using |[A-Za-z_:<>,\*& ]+[ \*&]+[A-Za-z_~][A-Za-z_0-9]*\s*'
                  r'(\(|=|;|\{|\[))')
# The same with digits allowed in type names (Vec2, uint64_t), which the first count missed, and
# destructors (which it counted only when indented).
DECL_DIGITS = re.compile(r'^\s*(static |virtual |explicit |constexpr |inline |friend |template\b|'
                         r'class |struct |enum |using |~\w+\s*\(|[A-Za-z_][A-Za-z_0-9:<>,\*& ]*[ \*&]+'
                         r'[A-Za-z_~][A-Za-z_0-9]*\s*(\(|=|;|\{|\[))')
SKIP = re.compile(r'^\s*(public:|private:|protected:|#|//|}|namespace|return|\)|\{)')


def old_count(path):
    tot = doc = 0
    missing = []
    prev = ''
    private = False
    for n, line in enumerate(open(path), 1):
        s = line.strip()
        if s in ('private:', 'protected:'):
            private = True
        if s == 'public:':
            private = False
        if re.match(r'^(class|struct) \w+.*\{', s):
            private = False
        if not SKIP.match(line) and DECL.match(line) and not private and not s.startswith('///'):
            tot += 1
            if prev.startswith('///') or '///<' in line:
                doc += 1
            else:
                missing.append(n)
        if s:
            prev = s
    return doc, tot, missing


def code_of(line, in_block):
    """The line without comments, strings and character literals; and the block state."""
    out = []
    i = 0
    while i < len(line):
        if in_block:
            j = line.find('*/', i)
            if j < 0:
                return ''.join(out), True
            i = j + 2
            in_block = False
            continue
        c = line[i]
        if line.startswith('//', i):
            break
        if line.startswith('/*', i):
            in_block = True
            i += 2
            continue
        if c in '"\'':
            j = i + 1
            while j < len(line) and line[j] != c:
                j += 2 if line[j] == '\\' else 1
            out.append(c + c)
            i = j + 1
            continue
        out.append(c)
        i += 1
    return ''.join(out), in_block


def strip_template(s):
    """The statement without a leading template <...> header."""
    m = re.match(r'\s*template\s*<', s)
    if not m:
        return s
    depth = 1
    i = m.end()
    while i < len(s) and depth:
        depth += {'<': 1, '>': -1}.get(s[i], 0)
        i += 1
    return strip_template(s[i:])


def scope_of(head):
    """What a '{' opens, from the statement text before it."""
    h = strip_template(head).strip()
    if re.match(r'^(inline\s+)?namespace\b', h):
        name = re.match(r'^(?:inline\s+)?namespace\s*([\w:]*)', h).group(1)
        return ('detail' if name.split('::')[-1] == 'detail' else 'namespace'), None
    if re.match(r'^(extern\s+"")', h):
        return 'namespace', None
    if re.match(r'^enum\b', h):
        return 'enum', None
    m = re.match(r'^(?:\[\[[^\]]*\]\]\s*)?(class|struct|union)\b[^(]*$', h)
    if m:
        return 'class', ('private' if m.group(1) == 'class' else 'public')
    return 'body', None


def new_count(path):
    tot = doc = 0
    missing = []
    # (kind, access, visible) of each open brace; visible: the scope is public API
    stack = [('namespace', None, True)]
    head = ''  # statement text since the last ; { or }
    prev = ''  # the last non-blank line, stripped
    doc_above = ''  # the line above the current statement's first line
    template_line = None  # a template header alone on its line: (line number, doc above it)
    in_block = False
    in_macro = False
    for n, line in enumerate(open(path), 1):
        s = line.strip()
        code, in_block = code_of(line, in_block)
        if in_macro or s.startswith('#'):
            in_macro = line.rstrip().endswith('\\')
            if s:
                prev = s
            continue
        kind, access, visible = stack[-1]
        acc = re.match(r'^\s*(public|private|protected)\s*:(?!:)', code)
        if acc and kind == 'class':
            access = acc.group(1)
            stack[-1] = (kind, access, visible)
            code = code[acc.end():]
        countable = visible and (kind == 'namespace' or (kind == 'class' and access == 'public'))
        starts = head.strip() == '' and code.strip() != ''
        if starts:
            doc_above = prev
        first, above = n, doc_above
        if template_line and not starts:
            # The declaration after a template header alone on its line.
            first, above = template_line
            starts = True
        template_line = None
        if (starts and countable and not s.startswith('///') and not SKIP.match(code)
                and (DECL_DIGITS.match(code) or first != n)):
            stmt = strip_template(code).strip()
            forward = re.match(r'^(class|struct|union)\s+\w+\s*;', stmt)
            outside = kind == 'namespace' and re.match(r'^[\w:<>,\*&\s]*\b\w+::~?\w+\s*\(', stmt)
            if stmt == '':
                template_line = (first, above)
            elif not forward and not outside:
                tot += 1
                if above.startswith('///') or '///<' in line:
                    doc += 1
                else:
                    missing.append(first)
        for c in code:
            if c == '{':
                k, a = scope_of(head)
                stack.append((k, a, countable and k != 'detail'))
                head = ''
            elif c == '}':
                if len(stack) > 1:
                    stack.pop()
                head = ''
            elif c == ';':
                head = ''
            else:
                head += c
        if s:
            prev = s
    return doc, tot, missing


def main():
    args = sys.argv[1:]
    count = new_count
    lines = False
    while args and args[0].startswith('--'):
        opt = args.pop(0)
        if opt == '--old':
            count = old_count
        elif opt == '--lines':
            lines = True
        else:
            sys.exit(__doc__)
    if not args:
        sys.exit(__doc__)
    for d in args:
        tot = doc = 0
        for f in sorted(glob.glob(d + '/**/*.h', recursive=True)):
            fd, ft, missing = count(f)
            doc += fd
            tot += ft
            if lines and missing:
                print(f'  {f}: {fd}/{ft}, undocumented at {", ".join(map(str, missing))}')
        print(f'{d}: {doc}/{tot} = {100 * doc / max(tot, 1):.0f}%')


if __name__ == '__main__':
    main()
