#!/usr/bin/env python3
"""Every relative link of the project's Markdown documents resolves: the
file it names exists, and its #anchor is a heading of that file (as GitHub
makes anchors of headings). Usage: links_test.py SOURCE_DIR"""
import os
import re
import subprocess
import sys

LINK = re.compile(r'!?\[([^\]]*)\]\(([^)\s]+)\)')
HEADING = re.compile(r'^(#{1,6})\s+(.*?)\s*#*\s*$')


def without_code(text):
    """The text with fenced code blocks and inline code spans blanked."""
    out, fenced = [], False
    for line in text.split('\n'):
        if line.lstrip().startswith('```'):
            fenced = not fenced
            out.append('')
            continue
        out.append('' if fenced else re.sub(r'`[^`]*`', '``', line))
    return '\n'.join(out)


def anchors(path):
    """The anchors GitHub gives a file's headings."""
    seen, found = {}, set()
    fenced = False
    for line in open(path, encoding='utf-8').read().split('\n'):
        if line.lstrip().startswith('```'):
            fenced = not fenced
            continue
        m = None if fenced else HEADING.match(line)
        if not m:
            continue
        text = m.group(2).lower()
        slug = ''.join(c for c in text if c.isalnum() or c in ' -_')
        slug = slug.replace(' ', '-')
        n = seen.get(slug, 0)
        seen[slug] = n + 1
        found.add(slug if n == 0 else '%s-%d' % (slug, n))
    return found


def main():
    src = os.path.abspath(sys.argv[1])
    files = subprocess.run(['git', '-C', src, 'ls-files', '*.md'],
                           capture_output=True, text=True).stdout.split()
    if not files:  # not a git checkout: every document in the tree
        for top, dirs, names in os.walk(src):
            dirs[:] = [d for d in dirs
                       if not d.startswith(('.', 'build')) and d != 'third_party']
            files += [os.path.relpath(os.path.join(top, n), src)
                      for n in names if n.endswith('.md')]
    files = [f for f in files if not f.startswith('third_party/')]
    broken = 0
    for name in sorted(files):
        path = os.path.join(src, name)
        text = without_code(open(path, encoding='utf-8').read())
        for m in LINK.finditer(text):
            target = m.group(2)
            if re.match(r'^[a-z]+:', target):
                continue  # a web address
            file_part, _, anchor = target.partition('#')
            where = os.path.normpath(os.path.join(os.path.dirname(path), file_part)) \
                if file_part else path
            line = text.count('\n', 0, m.start()) + 1
            if not os.path.exists(where):
                print('FAIL: %s:%d: %s names no file' % (name, line, target))
                broken += 1
            elif anchor and (not where.endswith('.md') or anchor not in anchors(where)):
                print('FAIL: %s:%d: %s: no heading makes #%s' % (name, line, target, anchor))
                broken += 1
    if broken:
        return 1
    print('every link of %d documents resolves' % len(files))
    return 0


if __name__ == '__main__':
    sys.exit(main())
