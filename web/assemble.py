#!/usr/bin/env python3
"""Makes the web page: one self-contained HTML file that a browser opens
straight from the disk, file:// included, since nothing in it is fetched.

index.html is the frame; into it go page.css, the page's script
(screens.js, page.js), and, as a script the page starts its worker from,
the worker's (screens.js, zip.js, HUEUP.COM in base64 where it was built,
the Emscripten module with its WebAssembly inlined, worker.js). screens.js
is the one the build writes from the programs' table of screens.

    assemble.py --sources web/ --screens screens.js --module graflip_web.js \
                --hueup HUEUP.COM --version 2.2.0 --out dist/index.html
"""
import argparse
import base64
import os
import re
import sys


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def script_text(text, what):
    """Text as the content of a <script> element, which ends at the first
    "</script" whatever follows and is parsed oddly after "<!--"."""
    if "<!--" in text:
        sys.exit(f"assemble.py: {what} holds '<!--', which a script element cannot")
    # In JavaScript "<\/script" is "</script" wherever it can stand: in a
    # string, a template or a regular expression.
    return re.sub(r"</(script)", r"<\\/\1", text, flags=re.IGNORECASE)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sources", required=True)
    ap.add_argument("--screens", required=True)
    ap.add_argument("--module", required=True)
    ap.add_argument("--hueup", default="")
    ap.add_argument("--version", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    src = lambda name: read(os.path.join(a.sources, name))
    screens = read(a.screens)

    hueup = "null"
    if a.hueup:
        with open(a.hueup, "rb") as f:
            hueup = '"' + base64.b64encode(f.read()).decode("ascii") + '"'
    worker = "\n".join([
        screens,
        src("zip.js"),
        f"const GRAFLIP_HUEUP_COM = {hueup};",
        read(a.module),
        src("worker.js"),
    ])
    page = "\n".join([
        screens,
        f"const GRAFLIP_PAGE_HAS_HUEUP = {'true' if a.hueup else 'false'};",
        src("page.js"),
    ])
    html = src("index.html").replace("@VERSION@", a.version)
    parts = {
        "<!-- STYLE -->": "<style>\n" + src("page.css") + "</style>",
        "<!-- WORKER SCRIPT -->": '<script type="text/plain" id="worker-source">\n' +
                                  script_text(worker, "the worker's script") + "\n</script>",
        "<!-- PAGE SCRIPT -->": "<script>\n" + script_text(page, "the page's script") + "\n</script>",
    }
    for mark, text in parts.items():
        if html.count(mark) != 1:
            sys.exit(f"assemble.py: index.html must hold {mark} once")
        html = html.replace(mark, text)
    os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
    with open(a.out + ".tmp", "w", encoding="utf-8") as f:
        f.write(html)
    os.replace(a.out + ".tmp", a.out)


if __name__ == "__main__":
    main()
