#!/usr/bin/env python3
"""Footprint of tray programs, every build and its references side by side in one run,
on a running X display with an XEmbed tray host and, for sounds, a PulseAudio server.

Usage: footprint.py --out DIR --mapwait PATH [--runs N] [--short]
                    --subject NAME 'COMMAND ARGS' [--subject ...] [--reference NAME ...]

Each subject is a command line (split like a shell would); its own processes are those
whose command line holds the base name of the command's last word (for `wine64
x/pauzaro.exe`: pauzaro.exe), everything else it starts (Wine's server and services)
is support. Every subject is compared with each --reference subject.

One run per subject and round, rounds interleaved: launch through mapwait (a child
subreaper that reports the first top-level window and the tray icon, in ms from exec)
while `pactl subscribe` reports the first sound stream, wait for it to settle (a
start-up sound has ended by then), then sum RSS/PSS/USS from /proc/PID/smaps_rollup,
count threads, CPU over a minute idle, context switches over the first 30 s of it, then
`strace -f -c` over 30 s; then end every process of the run by PID. One launch of each
subject warms the disk cache before the first round. --short divides every wait
by ten and skips that. The environment (WINEPREFIX, DISPLAY, LANG, the sound server...)
is the caller's.
"""
import argparse, json, os, shlex, shutil, signal, statistics, subprocess, threading, time

CLK = os.sysconf('SC_CLK_TCK')


def rd(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return None


def descendants(pid):
    out = []
    for t in os.listdir(f'/proc/{pid}/task') if os.path.isdir(f'/proc/{pid}/task') else []:
        for k in (rd(f'/proc/{pid}/task/{t}/children') or '').split():
            out.append(int(k))
            out.extend(descendants(int(k)))
    return out


def cmdline(pid):
    return (rd(f'/proc/{pid}/cmdline') or '').replace('\0', ' ').strip()


def stat(pid):
    """CPU ticks of the process (exited threads and reaped children included) and,
    per live thread, context switches."""
    s = rd(f'/proc/{pid}/stat')
    if s is None:
        return None
    f = s[s.rindex(')') + 2:].split()
    ticks = sum(int(x) for x in f[11:15])
    ctx = {}
    for t in os.listdir(f'/proc/{pid}/task') if os.path.isdir(f'/proc/{pid}/task') else []:
        st = rd(f'/proc/{pid}/task/{t}/status') or ''
        ctx[t] = sum(int(line.split()[1]) for line in st.splitlines()
                     if line.startswith(('voluntary_ctxt_switches', 'nonvoluntary_ctxt_switches')))
    return dict(ticks=ticks, ctx=ctx)


def mem(pid):
    r = rd(f'/proc/{pid}/smaps_rollup')
    if r is None:
        return None
    d = {}
    for line in r.splitlines()[1:]:
        k, v = line.split(':', 1)
        d[k] = int(v.split()[0])
    return dict(rss=d.get('Rss', 0), pss=d.get('Pss', 0),
                uss=d.get('Private_Clean', 0) + d.get('Private_Dirty', 0))


def wait_for_hit(path, timeout):
    end = time.time() + timeout
    while time.time() < end:
        txt = rd(path) or ''
        if any(line.split(' ', 1)[0] in ('HIT', 'TIMEOUT', 'EXITED') for line in txt.splitlines()):
            return txt
        time.sleep(0.05)
    return rd(path) or ''


def first_times(txt):
    res = {}
    for line in txt.splitlines():
        p = line.split()
        if p and p[0] in ('TOP', 'TRAY') and p[0].lower() + '_ms' not in res:
            res[p[0].lower() + '_ms'] = float(p[1])
    return res


def strace_calls(path):
    total = 0
    for line in (rd(path) or '').splitlines():
        p = line.split()
        if len(p) >= 5 and p[0].replace('.', '').isdigit() and p[-1] != 'total':
            try:
                total += int(p[3])
            except ValueError:
                pass
    return total


def end_all(mw):
    for sig, patience in ((signal.SIGTERM, 3), (signal.SIGKILL, 1)):
        pids = descendants(mw.pid)
        for p in pids:
            try:
                os.kill(p, sig)
            except ProcessLookupError:
                pass
        end = time.time() + patience
        while descendants(mw.pid) and time.time() < end:
            time.sleep(0.05)
    try:
        mw.wait(timeout=15)
    except subprocess.TimeoutExpired:
        mw.kill()
        mw.wait()


def warm_up(args, command, run_dir):
    """One launch whose figures are dropped, so that the first subject measured does
    not pay alone for reading Wine from disk."""
    os.makedirs(run_dir, exist_ok=True)
    maps = os.path.join(run_dir, 'maps.log')
    mw = subprocess.Popen([args.mapwait, '-B', '-t', '120', '--', *shlex.split(command)],
                          stdout=open(maps, 'w'), stderr=subprocess.DEVNULL, cwd=run_dir)
    wait_for_hit(maps, 125)
    end_all(mw)


class FirstSound:
    """The milliseconds from its start to the first sound stream the server is asked
    for, read from `pactl subscribe`; None when there is no server or no sound."""

    def __init__(self):
        self.ms = None
        self.watch = None
        if shutil.which('pactl') and subprocess.run(['pactl', 'info'], capture_output=True).returncode == 0:
            self.watch = subprocess.Popen(['pactl', 'subscribe'], stdout=subprocess.PIPE,
                                          stderr=subprocess.DEVNULL, text=True, env=dict(os.environ, LC_ALL='C'))
            self.start = time.monotonic()
            threading.Thread(target=self._read, daemon=True).start()

    def restart_clock(self):
        self.start = time.monotonic()

    def _read(self):
        for line in self.watch.stdout:
            if self.ms is None and "'new' on sink-input" in line:
                self.ms = (time.monotonic() - self.start) * 1000

    def stop(self):
        if self.watch:
            self.watch.terminate()
            self.watch.wait()


def one_run(args, name, command, run_dir, f):
    os.makedirs(run_dir, exist_ok=True)
    argv = shlex.split(command)
    match = os.path.basename(argv[-1])
    maps = os.path.join(run_dir, 'maps.log')
    sound = FirstSound()
    time.sleep(0.2)  # the subscription is in place before the start
    sound.restart_clock()
    mw = subprocess.Popen([args.mapwait, '-f', '-B', '-t', '120', '--', *argv],
                          stdout=open(maps, 'w'), stderr=open(os.path.join(run_dir, 'stderr.log'), 'w'),
                          cwd=run_dir)
    try:
        res = dict(subject=name, **first_times(wait_for_hit(maps, 125)))
        time.sleep(20 * f)
        res['sound_ms'] = sound.ms
        procs = {}
        for p in descendants(mw.pid):
            m = mem(p)
            if m is not None:
                procs[p] = dict(args=cmdline(p)[:120], app=match in cmdline(p), **m)
        app = [p for p in procs if procs[p]['app']]
        for p in app:  # kept for a closer look at where the memory goes
            with open(os.path.join(run_dir, f'smaps-{p}.txt'), 'w') as out:
                out.write(rd(f'/proc/{p}/smaps') or '')
        for key in ('rss', 'pss', 'uss'):
            res[key] = sum(procs[p][key] for p in app) / 1024
            res['support_' + key] = sum(procs[p][key] for p in procs if not procs[p]['app']) / 1024
        res['threads'] = sum(len(os.listdir(f'/proc/{p}/task')) for p in app if os.path.isdir(f'/proc/{p}/task'))
        s1 = {p: stat(p) for p in app}
        time.sleep(30 * f)
        s_mid = {p: stat(p) for p in app}
        time.sleep(30 * f)
        s2 = {p: stat(p) for p in app}
        live = [p for p in app if s1[p] and s_mid[p] and s2[p]]
        res['cpu_ms'] = sum(s2[p]['ticks'] - s1[p]['ticks'] for p in live) * 1000 / CLK
        res['ctx'] = sum(n - s1[p]['ctx'].get(t, 0) for p in live for t, n in s_mid[p]['ctx'].items())
        out = os.path.join(run_dir, 'strace.txt')
        st = subprocess.Popen(['strace', '-f', '-c', '-qq', '-o', out] + [a for p in live for a in ('-p', str(p))],
                              stderr=subprocess.DEVNULL)
        time.sleep(30 * f)
        st.send_signal(signal.SIGINT)
        try:
            st.wait(timeout=20)
        except subprocess.TimeoutExpired:
            st.kill()
            st.wait()
        res['syscalls'] = strace_calls(out)
        res['processes'] = procs
        return res
    finally:
        sound.stop()
        end_all(mw)


ROWS = [('top_ms', 'first window, ms', 0), ('tray_ms', 'tray icon, ms', 0),
        ('sound_ms', 'start-up sound, ms', 0),
        ('pss', 'PSS, MiB', 1), ('uss', 'USS, MiB', 1), ('rss', 'RSS, MiB', 1), ('threads', 'threads', 0),
        ('cpu_ms', 'CPU over 60 s idle, ms', 0), ('ctx', 'context switches, 30 s', 0),
        ('syscalls', 'syscalls, 30 s', 0), ('support_pss', "support processes' PSS, MiB", 1)]


def median(results, name, key):
    vals = [r[key] for r in results if r['subject'] == name and r.get(key) is not None]
    return (statistics.median(vals), min(vals), max(vals)) if vals else None


def table(results, names, refs, runs, window):
    print(f'Footprint, own processes only (median of {runs} run(s), min-max; idle windows {window})')
    head = '| measure | ' + ' | '.join(names) + ' |'
    print(head)
    print('|' + '---|' * (len(names) + 1))
    for key, label, nd in ROWS:
        cells = []
        for n in names:
            m = median(results, n, key)
            cells.append('n/a' if m is None else f'{m[0]:.{nd}f}' + (f' ({m[1]:.{nd}f}-{m[2]:.{nd}f})' if runs > 1 else ''))
        print(f'| {label} | ' + ' | '.join(cells) + ' |')
    for key in ('pss', 'uss', 'rss'):
        for ref in refs:
            base = median(results, ref, key)
            cells = []
            for n in names:
                m = median(results, n, key)
                cells.append(f'{m[0] / base[0]:.2f}x' if m and base and base[0] else 'n/a')
            print(f'| {key.upper()} / {ref} | ' + ' | '.join(cells) + ' |')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', required=True)
    ap.add_argument('--mapwait', required=True)
    ap.add_argument('--runs', type=int, default=3)
    ap.add_argument('--short', action='store_true')
    ap.add_argument('--subject', nargs=2, action='append', metavar=('NAME', 'COMMAND'), required=True)
    ap.add_argument('--reference', action='append', default=[], metavar='NAME')
    args = ap.parse_args()
    f = 0.1 if args.short else 1.0
    names = [n for n, _ in args.subject]
    unknown = [r for r in args.reference if r not in names]
    if unknown:
        ap.error(f'no subject named {unknown[0]}')
    results = []
    if not args.short:
        for name, command in args.subject:
            warm_up(args, command, os.path.join(args.out, f'warm-up-{name}'))
    for i in range(1, args.runs + 1):
        for name, command in args.subject:
            r = one_run(args, name, command, os.path.join(args.out, f'{name}-{i}'), f)
            results.append(r)
            with open(os.path.join(args.out, f'{name}-{i}.json'), 'w') as out:
                json.dump(r, out, indent=1)
            print(f'# run {i} {name}: ' + ', '.join(f'{k} {r[k]:.1f}' for k, _, _ in ROWS if r.get(k) is not None),
                  flush=True)
            time.sleep(2 * f)
    window = '6 s / 3 s / 3 s (short)' if args.short else 'CPU 60 s, switches 30 s, syscalls 30 s'
    table(results, names, args.reference, args.runs, window)


if __name__ == '__main__':
    main()
