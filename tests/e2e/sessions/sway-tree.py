#!/usr/bin/env python3
"""Answers questions about sway's tree of windows (`swaymsg -t get_tree` on stdin), or about a
D-Bus menu's layout (`gdbus call ... GetLayout` on stdin, for `menu-items`).

A window is named by sway's container id or by its X11 window id (an XWayland window's).
  in-front WIN OTHER  WIN is stacked above OTHER on their workspace (floating windows above
                      tiled ones, the later in the floating list above the earlier)
  focused WIN         WIN has the keyboard
  shown WIN           WIN is in the tree and visible
  listed WIN          WIN is in the tree
  criteria WIN        prints the criteria that select WIN in a sway command
  app-id NAME         prints the container id of the native window with that app id
  window-of APP TITLE prints the id and the shell of the shown native Wayland window with
                      that app id and title
  shell WIN           prints WIN's shell (xwayland, xdg_shell)
  describe            prints one line per window: id, X11 id, shell, focus, title
  menu-items          prints the ids of the menu's visible items that have a label
Exits 1 when the answer is no."""
import json
import re
import sys


def windows(node, workspace=None, rank=0):
    """Yields (window, workspace name, stacking rank) for every window under node."""
    if node.get("type") == "workspace":
        workspace = node.get("name")
    children = node.get("nodes", []) + node.get("floating_nodes", [])
    if node.get("type") in ("con", "floating_con") and not children:
        yield node, workspace, rank
    for child in node.get("nodes", []):
        yield from windows(child, workspace, rank)
    for index, child in enumerate(node.get("floating_nodes", [])):
        yield from windows(child, workspace, rank if rank else index + 1)


def find(tree, name):
    number = int(name, 0)
    for window, workspace, rank in windows(tree):
        if window.get("window") == number or window.get("id") == number:
            return window, workspace, rank
    return None


def menu_items(text):
    ids = []
    for match in re.finditer(r"\((\d+), \{([^}]*)\}", text):
        item, properties = int(match.group(1)), match.group(2)
        if item == 0 or "'label'" not in properties or "'visible': <false>" in properties:
            continue
        if "'type': <'separator'>" in properties:
            continue
        ids.append(str(item))
    return ids


def main(argv):
    query, args = argv[1], argv[2:]
    if query == "menu-items":
        print(" ".join(menu_items(sys.stdin.read())))
        return 0
    tree = json.load(sys.stdin)
    if query == "describe":
        for window, workspace, rank in windows(tree):
            print(window["id"], window.get("window"), window.get("shell"), window.get("app_id"),
                  "focused" if window.get("focused") else "-", f"ws={workspace}", f"rank={rank}",
                  window.get("name"))
        return 0
    if query == "app-id":
        for window, _, _ in windows(tree):
            if window.get("app_id") == args[0]:
                print(window["id"])
                return 0
        return 1
    if query == "window-of":
        for window, _, _ in windows(tree):
            if window.get("app_id") == args[0] and window.get("name") == args[1] and window.get("visible"):
                print(window["id"], window.get("shell"))
                return 0
        return 1
    found = find(tree, args[0])
    if query == "listed":
        return 0 if found else 1
    if not found:
        return 1
    window, workspace, rank = found
    if query == "shell":
        print(window.get("shell"))
        return 0
    if query == "focused":
        return 0 if window.get("focused") else 1
    if query == "shown":
        return 0 if window.get("visible") else 1
    if query == "criteria":
        print(f"id={window['window']}" if window.get("window") == int(args[0], 0) else f"con_id={window['id']}")
        return 0
    if query == "in-front":
        other = find(tree, args[1])
        return 0 if other and other[1] == workspace and rank > other[2] else 1
    raise SystemExit(f"unknown query {query}")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
