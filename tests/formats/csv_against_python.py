#!/usr/bin/env python3
"""The tool's CSV reader and writer against Python's csv module, an
independent implementation: a table of tricky cases, then random texts read
by both, random rows written by ours and read by Python, and rows written by
Python and read by ours. Usage: csv_against_python.py CSV_PROBE [RANDOM_RUNS]

Then files as spreadsheets write them (semicolon or tab, a byte order mark,
CR LF, code page 1251, UTF-16 with and without a byte order mark, every
field quoted, a first line "sep=X" quoted or not, a trailing Ctrl-Z),
imported by ours with no options, against the table Python wrote. A file
that no reader can tell (a header alone that holds two delimiters alike, a
file without quotes that another delimiter splits as evenly) is counted apart
when ours reads it the other way.

Python reads with strict=True (a closing quote must be followed by the
delimiter or a line end); a blank line is a row without fields for both. Texts
hold no zero byte, which no value of the program can hold (ours refuses it).
Prints the counts and every finding; exits 1 on any finding."""
import csv
import io
import json
import random
import re
import subprocess
import sys

probe = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20000


def python_read(text, delimiter):
    try:
        reader = csv.reader(io.StringIO(text.decode('latin-1'), newline=''), delimiter=delimiter, strict=True)
        return [[field.encode('latin-1') for field in row] for row in reader]
    except csv.Error:
        return None


def python_write(rows, delimiter, terminator, quoting):
    out = io.StringIO(newline='')
    csv.writer(out, delimiter=delimiter, lineterminator=terminator, quoting=quoting).writerows(
        [[field.decode('latin-1') for field in row] for row in rows])
    return out.getvalue().encode('latin-1')


def ask(requests):
    lines = ''.join(json.dumps(request) + '\n' for request in requests)
    done = subprocess.run([probe], input=lines.encode(), capture_output=True, check=True)
    return [json.loads(line) for line in done.stdout.decode().splitlines()]


def ours_read(answers):
    return [None if 'error' in a else [[bytes.fromhex(f) for f in row] for row in a['rows']] for a in answers]


# text, delimiter: both readers must agree (rows, or both refuse).
TRICKY = [
    (b'a,b\r\nc,d\r\n', ','), (b'a,b\nc,d', ','), (b'a\rb\r', ','), (b'"a,b",c\r\n', ','),
    (b'"say ""hi""",""""\r\n', ','), (b'"1\r\n2","3\n4","5\r6"\r\nx,y\r\n', ','), (b',,\r\n"",\r\n', ','),
    (b'a,b,\r\n', ','), (b'a,b,', ','), (b'   , a ," "\r\n', ','), (b'\r\na\n\nb\r\n', ','), (b'\n\n', ','),
    (b'a"b,c"\r\n', ','), (b' "a",b\n', ','), (b'a,b;c\r\n"x;y";z\r\n', ';'), (b'a\tb c\t\r\n"\t"\tz\n', '\t'),
    (b'\xef\xbb\xbfa,b\r\n', ','), (b'\xc8\xec\xff,\xc0\r\n', ','), (b'', ','), (b'""', ','), (b'"', ','),
    (b'"a', ','), (b'"a"b', ','), (b'"a" ,b', ','), (b'"a""', ','), (b'a,"b\r\nc', ','), (b'"a"\r', ','),
    (b'"a"\r\r\n', ','), (b'a\r\r\nb', ','), (b';;\n', ';'), (b'"a;b";"c"";"\r\n', ';'), (b'\t\t', '\t'),
    (b'x,"y"\n"z"', ','), (b'"a\nb', ','), (b',"",\r\n', ','), (b'"""",""""""\n', ','),
]

findings = []
# TRICKY cases
answers = ours_read(ask([{'read': text.hex(), 'delimiter': d} for text, d in TRICKY]))
for (text, d), ours in zip(TRICKY, answers):
    if ours != python_read(text, d):
        findings.append(('tricky', text, d, ours, python_read(text, d)))
tricky_refused = sum(1 for text, d in TRICKY if python_read(text, d) is None)

rng = random.Random(20240601)
alphabet = [b'a', b'b', b' ', b',', b';', b'\t', b'"', b'""', b'\r', b'\n', b'\r\n', b'\xc0', b'\xff', b'\x98']

# Random texts, read by both.
texts = [(b''.join(rng.choice(alphabet) for _ in range(rng.randrange(0, 30))), rng.choice(',;\t'))
         for _ in range(runs)]
answers = ours_read(ask([{'read': text.hex(), 'delimiter': d} for text, d in texts]))
refused = 0
for (text, d), ours in zip(texts, answers):
    python = python_read(text, d)
    refused += python is None
    if ours != python:
        findings.append(('random text', text, d, ours, python))

# Random rows: written by ours, read by Python; written by Python, read by ours.
def random_rows():
    return [[b''.join(rng.choice(alphabet) for _ in range(rng.randrange(0, 6))) for _ in range(width)]
            for width in [rng.randrange(1, 5)] for _ in range(rng.randrange(1, 5))]

tables = [(random_rows(), rng.choice(',;\t')) for _ in range(runs // 4)]
written = ask([{'write': [[f.hex() for f in row] for row in rows], 'delimiter': d} for rows, d in tables])
for (rows, d), answer in zip(tables, written):
    text = bytes.fromhex(answer['text'])
    if python_read(text, d) != rows:
        findings.append(('ours written', rows, d, text, python_read(text, d)))

styles = [('\r\n', csv.QUOTE_MINIMAL), ('\n', csv.QUOTE_MINIMAL), ('\r\n', csv.QUOTE_ALL), ('\n', csv.QUOTE_ALL)]
python_texts = [(python_write(rows, d, *rng.choice(styles)), d, rows) for rows, d in tables]
answers = ours_read(ask([{'read': text.hex(), 'delimiter': d} for text, d, _ in python_texts]))
self_read = 0  # Python's writer leaves a lone CR unquoted under an LF terminator: then it reads other rows itself
for (text, d, rows), ours in zip(python_texts, answers):
    python = python_read(text, d)
    self_read += python == rows
    if ours != python:
        findings.append(('python written', rows, d, text, ours, python))

# Files as spreadsheets write them, imported by ours with no options: the
# delimiter, the encoding, the byte order mark and a trailing Ctrl-Z are for
# the tool to find. Tables of two columns or more under a header of names,
# values that the code page holds; each file is read back by Python, which
# knows how it was written, and ours must give the same table.
words = ['Анна', 'Москва', 'ул. Тверская, 1', 'Ёлка; ель', 'ёж', '№ 5', '«кавычки»', 'a "quoted" word', '',
         ' space ', 'tab\there', 'line\r\nbreak', 'lf\nonly', '€100', '§ 3 ±', '+7 495 123-45-67', 'x,y;z',
         'ЯЩИК', 'щука', 'plain']
encodings = [('utf-8', b''), ('utf-8', b'\xef\xbb\xbf'), ('cp1251', b''), ('utf-16-le', b'\xff\xfe'),
             ('utf-16-be', b'\xfe\xff'), ('utf-16-le', b''), ('utf-16-be', b'')]
# The first line some spreadsheets write to name the delimiter: none, plain, or quoted.
sep_lines = [None, 'sep={}', '"sep={}"']
sheet_files = []
for _ in range(max(runs // 10, 200)):
    width = rng.randrange(2, 7)
    header = [rng.choice(['Имя', 'Город', 'Телефон', 'Заметка', 'Name', 'E-mail', 'Фамилия, имя', 'Дом; кв.'])
              + str(i) for i in range(width)]
    table = [header] + [[rng.choice(words) for _ in range(width)] for _ in range(rng.randrange(0, 12))]
    delimiter = rng.choice(',;\t')
    encoding, bom = rng.choice(encodings)
    terminator = rng.choice(['\r\n', '\n'])
    sep = rng.choice(sep_lines)
    out = io.StringIO(newline='')
    csv.writer(out, delimiter=delimiter, lineterminator=terminator,
               quoting=rng.choice([csv.QUOTE_MINIMAL, csv.QUOTE_ALL])).writerows(table)
    text = (sep.format(delimiter) + terminator if sep else '') + out.getvalue()
    data = bom + (text + ('\x1a' if rng.random() < 0.1 else '')).encode(encoding)
    style = (encoding + (' BOM' if bom else ''), repr(delimiter), sep.format('X') if sep else 'no sep line')
    sheet_files.append((data, table, style, delimiter, out.getvalue()))
answers = ask([{'import': data.hex()} for data, _, _, _, _ in sheet_files])
by_style = {}
ambiguous = 0  # a header without rows that holds another delimiter as often as its own: no reader can tell
alike = 0  # no quote anywhere, and another delimiter splits every row into as many fields: no reader can tell


def header_only_and_ambiguous(table, delimiter):
    if len(table) > 1:
        return False
    line = io.StringIO(newline='')
    csv.writer(line, delimiter=delimiter).writerow(table[0])
    outside = re.sub('"[^"]*"', '', line.getvalue())
    return any(d != delimiter and outside.count(d) >= outside.count(delimiter) for d in ',;\t')


def read_alike_otherwise(text, ours, delimiter):
    if '"' in text or ours is None:
        return False
    for other in ',;\t'.replace(delimiter, ''):
        rows = [row for row in csv.reader(io.StringIO(text, newline=''), delimiter=other) if row]
        if rows == ours and len(rows[0]) > 1 and all(len(row) == len(rows[0]) for row in rows):
            return True
    return False


for (data, table, style, delimiter, text), answer in zip(sheet_files, answers):
    ours = None if 'error' in answer else [[bytes.fromhex(f).decode('cp1251') for f in row] for row in answer['rows']]
    by_style[style] = by_style.get(style, 0) + 1
    if ours != table and header_only_and_ambiguous(table, delimiter):
        ambiguous += 1
    elif ours != table and read_alike_otherwise(text, ours, delimiter):
        alike += 1
    elif ours != table:
        findings.append(('spreadsheet file', style, data[:80], answer.get('error') or answer.get('delimiter'), ours, table))

with_sep = sum(1 for _, _, style, _, _ in sheet_files if style[2] != 'no sep line')
utf16_bare = sum(1 for _, _, style, _, _ in sheet_files if style[0] in ('utf-16-le', 'utf-16-be'))
for finding in findings[:20]:
    print('finding:', finding)
print(f'tricky cases: {len(TRICKY)} ({tricky_refused} refused by both); random texts: {len(texts)} '
      f'({refused} refused by both); rows written by ours: {len(tables)}; rows written by Python: '
      f'{len(python_texts)} ({self_read} read back by Python as written); spreadsheet files imported with no '
      f'options: {len(sheet_files)} in {len(by_style)} styles (encoding, delimiter, sep line; {ambiguous} of them a '
      f'header alone, of two delimiters alike, read otherwise; {alike} without quotes that another delimiter splits '
      f'as evenly, read so; {with_sep} with a sep line, {utf16_bare} UTF-16 without a byte order mark, all read as '
      f'written); findings: {len(findings)}')
sys.exit(1 if findings else 0)
