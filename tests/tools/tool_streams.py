#!/usr/bin/env python3
"""tolvek-data as a script meets it, in its own process: output to a full
device (/dev/full, and a 1 MB tmpfs, or a file size limit where no tmpfs can
be mounted) and to a reader that goes away; input from a pipe, /dev/stdin and
a process substitution; and a group exported, edited by Python's csv module
(a value changed, a row added) and brought back with --replace.
Usage: tool_streams.py [--wine WINE_TEST] TOLVEK_DATA: with --wine, the
Windows build through the tests' Wine session (/dev/stdin and process
substitutions are no paths a Windows program knows, and are left out).
Prints each check; exits 1 on any failure."""
import csv
import io
import os
import resource
import shlex
import signal
import subprocess
import sys
import tempfile

wine = sys.argv[1] == '--wine'
tool = ([os.path.abspath(sys.argv[2])] if wine else []) + [os.path.abspath(sys.argv[-1])]
shell_tool = ' '.join(shlex.quote(part) for part in tool)
failures = []


def check(what, ok, detail=''):
    print(('ok    ' if ok else 'FAIL  ') + what + ('' if ok else ': ' + detail))
    if not ok:
        failures.append(what)


def run(args, folder, **kwargs):
    return subprocess.run(tool + args, cwd=folder, capture_output=True, **kwargs)


def table_csv(rows):
    out = io.StringIO(newline='')
    csv.writer(out).writerows(rows)
    return out.getvalue().encode()


folder = tempfile.mkdtemp(prefix='tolvek-streams-')
# A group of some 1.6 MB as CSV, more than the tmpfs holds.
rows = [['Имя', 'Город', 'Заметка']] + [[f'Имя {r}', 'Москва', 'ж' * 150 + str(r)] for r in range(5000)]
with open(os.path.join(folder, 'big.csv'), 'wb') as f:
    f.write(table_csv(rows))
done = run(['import', 'big.csv', '--group', 'Big'], folder)
check('a large group imported', done.returncode == 0, done.stderr.decode())
whole = run(['export', 'Big'], folder).stdout
check('the export is larger than 1 MB', len(whole) > 1 << 20, str(len(whole)))

# A full device behind the standard output: every printing command.
for args in (['export', 'Big'], ['export', 'Big', '--format', 'html'], ['export', 'Big', '--format', 'json'],
             ['list'], ['check', '--json']):
    with open('/dev/full', 'wb') as full:
        done = subprocess.run(tool + args, cwd=folder, stdout=full, stderr=subprocess.PIPE)
    check(' '.join(args) + ' > /dev/full: exit 1 and the cause',
          done.returncode == 1 and done.stderr == b'tolvek-data: the standard output: no space left on the device\n',
          f'{done.returncode} {done.stderr!r}')

# A device of 1 MB: the standard output, and --out, which leaves nothing behind.
small = tempfile.mkdtemp(prefix='tolvek-small-')
mounted = subprocess.run(['mount', '-t', 'tmpfs', '-o', 'size=1m', 'tmpfs', small], capture_output=True).returncode == 0
limit = None if mounted else (lambda: (signal.signal(signal.SIGXFSZ, signal.SIG_IGN),
                                       resource.setrlimit(resource.RLIMIT_FSIZE, (1 << 20, 1 << 20))))
how = 'a 1 MB tmpfs' if mounted else 'a 1 MB file size limit'
try:
    with open(os.path.join(small, 'backup.csv'), 'wb') as out:
        done = subprocess.run(tool + ['export', 'Big'], cwd=folder, stdout=out, stderr=subprocess.PIPE,
                              preexec_fn=limit)
    cause = b'no space left on the device' if mounted else b'the file has grown past the size allowed'
    check(f'export > {how}: exit 1 and the cause',
          done.returncode == 1 and done.stderr == b'tolvek-data: the standard output: ' + cause + b'\n',
          f'{done.returncode} {done.stderr!r}')
    os.remove(os.path.join(small, 'backup.csv'))
    done = subprocess.run(tool + ['export', 'Big', '--out', os.path.join(small, 'out.csv')], cwd=folder,
                          capture_output=True, preexec_fn=limit)
    check(f'export --out on {how}: exit 1, a message, no file',
          done.returncode == 1 and done.stderr.startswith(b'tolvek-data: ') and done.stderr.count(b'\n') == 1 and
          done.stdout == b'' and os.listdir(small) == [], f'{done.returncode} {done.stderr!r} {os.listdir(small)}')
finally:
    if mounted:
        subprocess.run(['umount', small])
    os.rmdir(small)

# A read-only file system: the cause named (the Windows build under Wine is
# not told it, and says only that the export's file cannot be made).
if mounted:
    frozen = tempfile.mkdtemp(prefix='tolvek-frozen-')
    if subprocess.run(['mount', '-t', 'tmpfs', '-o', 'size=1m,ro', 'tmpfs', frozen]).returncode == 0:
        try:
            out = os.path.join(frozen, 'out.csv')
            done = run(['export', 'Big', '--out', out], folder)
            check('export --out on a read-only file system: exit 1 and the cause',
                  done.returncode == 1 and done.stdout == b'' and done.stderr.count(b'\n') == 1 and
                  (wine or done.stderr == f'tolvek-data: {out}: a read-only file system\n'.encode()),
                  f'{done.returncode} {done.stderr!r}')
        finally:
            subprocess.run(['umount', frozen])
    os.rmdir(frozen)

# --out naming the standard output under a name of the test's own (a link to
# /proc/self/fd/1; the machine's /dev/stdout is never named, so that no fault
# could replace it), with the standard output a file and a pipe: the CSV goes
# to the standard output and the link stays a link. A link to /dev/full is
# written as the device it is, and fails as it does.
small_csv = run(['export', 'Big', '--out', '-'], folder).stdout
# A link of the file system to a file elsewhere: its target written, the link
# still a link (the Windows build too, under Wine, which shows it as the file).
elsewhere = tempfile.mkdtemp(prefix='tolvek-elsewhere-')
with open(os.path.join(elsewhere, 'target.csv'), 'wb') as f:
    f.write(b'old')
os.symlink(os.path.join(elsewhere, 'target.csv'), os.path.join(folder, 'to-target'))
done = run(['export', 'Big', '--out', 'to-target'], folder)
with open(os.path.join(elsewhere, 'target.csv'), 'rb') as f:
    got = f.read()
check('export --out a link: its target written, the link a link',
      done.returncode == 0 and got == small_csv and os.path.islink(os.path.join(folder, 'to-target')),
      f'{done.returncode} {done.stderr!r} {len(got)}')
subprocess.run(['rm', '-rf', elsewhere])
if not wine:
    link = os.path.join(folder, 'mystdout')
    os.symlink('/proc/self/fd/1', link)
    with open(os.path.join(folder, 'captured.txt'), 'wb') as captured:
        done = subprocess.run(tool + ['export', 'Big', '--out', 'mystdout'], cwd=folder, stdout=captured,
                              stderr=subprocess.PIPE)
    with open(os.path.join(folder, 'captured.txt'), 'rb') as captured:
        got = captured.read()
    check('export --out a link to /proc/self/fd/1, the standard output a file: the CSV there, the link a link',
          done.returncode == 0 and got == small_csv and os.path.islink(link), f'{done.returncode} {done.stderr!r} {len(got)}')
    done = run(['export', 'Big', '--out', 'mystdout'], folder)
    check('export --out a link to /proc/self/fd/1, the standard output a pipe: the CSV there, the link a link',
          done.returncode == 0 and done.stdout == small_csv and os.path.islink(link), f'{done.returncode} {done.stderr!r}')
    os.symlink('/dev/full', os.path.join(folder, 'full-link'))
    done = run(['export', 'Big', '--out', 'full-link'], folder)
    check('export --out a link to /dev/full: exit 1, the cause, the link a link',
          done.returncode == 1 and done.stderr == b'tolvek-data: full-link: no space left on the device\n' and
          os.path.islink(os.path.join(folder, 'full-link')), f'{done.returncode} {done.stderr!r}')

# A reader that goes away: no message, a status that is not 0.
done = subprocess.run(f'{shell_tool} export Big | head -c 100 >/dev/null; exit ${{PIPESTATUS[0]}}', shell=True,
                      executable='/bin/bash', cwd=folder, capture_output=True)
check('export | head: status 1, no message', done.returncode == 1 and done.stderr == b'',
      f'{done.returncode} {done.stderr!r}')

# Input from streams without a size, and output to -.
small_table = table_csv([['Имя', 'Город'], ['Анна', 'Тверь']])
with open(os.path.join(folder, 'small.csv'), 'wb') as f:
    f.write(small_table)
streams = [('FromPipe', 'cat small.csv | {tool} import - --group FromPipe')]
if not wine:
    streams += [('FromStdin', '{tool} import /dev/stdin --group FromStdin < small.csv'),
                ('FromSubstitution', '{tool} import <(cat small.csv) --group FromSubstitution')]
for group, command in streams:
    done = subprocess.run(command.format(tool=shell_tool), shell=True, executable='/bin/bash', cwd=folder,
                          capture_output=True)
    back = run(['export', group, '--out', '-'], folder).stdout
    check(f'import from {command.split(" import ")[1].split(" --")[0]}',
          done.returncode == 0 and back == small_table.replace(b'\n', b'\r\n').replace(b'\r\r', b'\r'),
          f'{done.returncode} {done.stderr!r} {back!r}')

# Export, edit in Python's csv module, bring back with --replace: the group
# holds exactly the edited table.
exported = run(['export', 'Big', '--delimiter', ';'], folder).stdout.decode()
table = list(csv.reader(io.StringIO(exported, newline=''), delimiter=';'))
table[7][1] = 'Санкт-Петербург, "Невский"'
table.append(['Новая', 'строка;с разделителем', 'и\r\nперевод строки'])
table = table[:1] + table[1:4000] + table[-1:]
edited = io.StringIO(newline='')
csv.writer(edited, delimiter=';', quoting=csv.QUOTE_ALL).writerows(table)
with open(os.path.join(folder, 'edited.csv'), 'wb') as f:
    f.write(b'\xef\xbb\xbf' + edited.getvalue().encode())
done = run(['import', 'edited.csv', '--group', 'Big', '--replace'], folder)
check('the edited table imported with --replace', done.returncode == 0 and
      done.stdout == b'replaced "Big": 3 properties, 4000 records\n', f'{done.returncode} {done.stderr!r}')
again = run(['export', 'Big'], folder).stdout.decode()
check('the group holds exactly the edited table',
      list(csv.reader(io.StringIO(again, newline=''))) == table)

subprocess.run(['rm', '-rf', folder])
print(f'{len(failures)} failed')
sys.exit(1 if failures else 0)
