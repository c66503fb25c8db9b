#!/usr/bin/python3
"""What KWin (Plasma 5.27 on Wayland) itself says and shows, over the session bus.

  kde-wayland-kwin.py windows KWIN_LOG        one line per window, bottom of the stack first:
                                               stacking, internal id, X11 id (empty for a native
                                               Wayland window), active, keep-above, popup,
                                               x, y, width, height, class, caption (tab-separated)
  kde-wayland-kwin.py script KWIN_LOG JS      runs JS as a KWin script; prints what it print()s
                                               with the line's mark (the variable `mark`) removed
  kde-wayland-kwin.py screenshot PNG          the whole screen as KWin composes it
  kde-wayland-kwin.py notifications BUS_LOG   one line per notification sent to the desktop's
                                               notification server (dbus-monitor's log of it)

KWin prints a script's print() into its own log ("js: ..."): each run marks its lines with a
mark of its own and waits, bounded, for its last line there.
"""
import os
import re
import sys
import tempfile
import time
import uuid
import zlib
import struct

import dbus

WINDOW_LIST = r"""
const list = workspace.clientList().slice().sort((a, b) => a.stackingOrder - b.stackingOrder);
for (const w of list) {
    const g = w.frameGeometry;
    print(mark + [w.stackingOrder, w.internalId, w.windowId || "", w.active ? 1 : 0, w.keepAbove ? 1 : 0,
                  w.popupWindow ? 1 : 0, Math.round(g.x), Math.round(g.y), Math.round(g.width),
                  Math.round(g.height), w.resourceClass, w.caption].join("\t"));
}
"""


def kwin(path, interface):
    return dbus.Interface(dbus.SessionBus().get_object("org.kde.KWin", path), interface)


def run_script(log_path, body, timeout=10):
    mark = "e2e-" + uuid.uuid4().hex[:12]
    source = 'const mark = "%s ";\ntry {\n%s\n} catch (e) { print(mark + "error " + e); }\nprint(mark + "end");\n' % (
        mark, body)
    with tempfile.NamedTemporaryFile("w", suffix=".js", delete=False) as f:
        f.write(source)
    scripting = kwin("/Scripting", "org.kde.kwin.Scripting")
    try:
        number = scripting.loadScript(f.name, mark, signature="ss")
        kwin("/%d" % number, "org.kde.kwin.Script").run()
        prefix = "js: " + mark + " "
        end = time.monotonic() + timeout
        while True:
            with open(log_path, errors="replace") as log:
                lines = [line[len(prefix):].rstrip("\n") for line in log if line.startswith(prefix)]
            if "end" in lines:
                break
            if time.monotonic() > end:
                sys.exit("kwin did not run the script within %ds (no '%s' in %s)" % (timeout, mark, log_path))
            time.sleep(0.05)
    finally:
        scripting.unloadScript(mark, signature="s")
        os.unlink(f.name)
    lines = lines[:lines.index("end")]
    errors = [line for line in lines if line.startswith("error ")]
    if errors:
        sys.exit("kwin script: " + errors[0])
    return lines


def png(path, width, height, stride, data):
    """A PNG of raw 32-bit pixels in memory order B, G, R, A (QImage's ARGB32 on a little-endian machine)."""
    rows = bytearray()
    for y in range(height):
        row = data[y * stride:y * stride + width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
        rows += b"\0" + rgb

    def chunk(kind, payload):
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))

    with open(path + ".part", "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(bytes(rows), 1)) + chunk(b"IEND", b""))
    os.replace(path + ".part", path)


def screenshot(path):
    reading, writing = os.pipe()
    try:
        shot = kwin("/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2")
        result = shot.CaptureWorkspace({"include-cursor": False, "native-resolution": True},
                                       dbus.types.UnixFd(writing))
        os.close(writing)
        writing = None
        data = bytearray()
        while True:
            part = os.read(reading, 1 << 20)
            if not part:
                break
            data += part
    finally:
        os.close(reading)
        if writing is not None:
            os.close(writing)
    width, height, stride = int(result["width"]), int(result["height"]), int(result["stride"])
    if result.get("type", "raw") != "raw" or len(data) < stride * height:
        sys.exit("kwin's screenshot is not what it said: %s, %d bytes" % (dict(result), len(data)))
    png(path, width, height, stride, data)


def notifications(bus_log):
    """Each Notify call in dbus-monitor's log: application, summary and body on one line."""
    with open(bus_log, errors="replace") as log:
        text = log.read()
    for call in re.split(r"\n(?=method call|signal|method return|error)", text):
        if not call.startswith("method call") or "member=Notify" not in call.split("\n", 1)[0]:
            continue
        strings = re.findall(r'^   string "(.*)"$', call, re.M)
        if len(strings) >= 4:
            app, _icon, summary, body = strings[:4]
            print("%s: %s%s" % (app, summary, (" — " + body) if body else ""))


def main(argv):
    if len(argv) == 3 and argv[1] == "windows":
        for line in run_script(argv[2], WINDOW_LIST):
            print(line)
    elif len(argv) == 4 and argv[1] == "script":
        for line in run_script(argv[2], argv[3]):
            print(line)
    elif len(argv) == 3 and argv[1] == "screenshot":
        screenshot(argv[2])
    elif len(argv) == 3 and argv[1] == "notifications":
        notifications(argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
