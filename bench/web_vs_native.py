#!/usr/bin/python3
"""The web page against the native programs, side by side: a 1920 x 1080
photograph-like picture (ImageMagick's plasma fractal, seeded, as in
import_vs_netpbm.sh), as a JPEG and as a PNG, to its SCREEN 13 preview,
and, dithered, to SCREEN 9 in the EGA's colours and SCREEN 1 in the
CGA's (graflip-import's --palette=ega and --palette=cga, which try
several of the card's palettes).

On the page: from the click on Convert to the screen drawn on the canvas
(reading the file, graflip-import, graflip, graflip-preview and the ZIP in
the worker, and the drawing), in headless Chromium. Natively:
graflip-import alone, the goal being the page within twice its time, and
the whole way (graflip-import, graflip, graflip-preview). Each the best of
a few runs. Not a test: it prints figures and checks nothing.

    bench/web_vs_native.py [BUILD] [RUNS]

BUILD holds the programs and web/dist/index.html (default: build). Needs
ImageMagick, Chromium, its driver, and Selenium for /usr/bin/python3.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import page_test  # noqa: E402  (the test's browser and page helpers)

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
work = tempfile.mkdtemp(prefix="graflip-web-bench-")
photo_png = os.path.join(work, "photo.png")
photo_jpg = os.path.join(work, "photo.jpg")
subprocess.run(["/usr/bin/convert", "-seed", "1", "-size", "1920x1080", "plasma:fractal", "-blur", "0x1",
                "-depth", "8", photo_png], check=True)
subprocess.run(["/usr/bin/convert", photo_png, "-quality", "90", photo_jpg], check=True)


def best(command, folder):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        for step in command:
            subprocess.run(step, cwd=folder, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=True)
        times.append(time.perf_counter() - start)
    return min(times)


# The cases: the screen, the page's colour choice and graflip-import's
# option for it, dithered or not.
cases = [(13, "own", [], False), (13, "own", [], True),
         (9, "card", ["--palette=ega"], True), (1, "card", ["--palette=cga"], True)]


def native(photo, screen, palette, dither):
    folder = tempfile.mkdtemp(dir=work)
    option = f"--screen={screen}"
    options = palette + (["--dither"] if dither else [])
    # The commands the page runs, each given the screen.
    imported = [[os.path.join(build, "graflip-import"), option, *options, photo, "PHOTO.PCX"]]
    whole = imported + [[os.path.join(build, "graflip"), option, "PHOTO", "PHOTO"],
                        [os.path.join(build, "graflip-preview"), option, "PHOTO"]]
    return best(imported, folder), best(whole, folder)


def on_page(page, photo, screen, colours, dither):
    page.open()
    page.pick("picture", photo)
    page.wait(lambda: page.el("name").get_attribute("value") != "", "the name is suggested")
    page.choose("screen", str(screen))
    page.choose("colours", colours)
    page.d.execute_script("document.getElementById('dither').value = arguments[0];", "fs" if dither else "none")
    page.d.execute_script("document.getElementById('example').checked = false;")
    # The runs that the choices started by themselves end first.
    page.wait(lambda: page.text("convert-status").startswith("Done"), "the page settles")
    time.sleep(0.5)
    page.wait(lambda: page.text("convert-status").startswith("Done"), "the page settles")
    times = []
    for _ in range(runs):
        seconds = page.d.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const status = document.getElementById("convert-status");
            status.textContent = "";
            const observer = new MutationObserver(() => {
                if (status.textContent.startsWith("Done")) {
                    observer.disconnect();
                    // The canvas has its pixels once the status says so.
                    done((performance.now() - start) / 1000);
                } else if (status.textContent.endsWith("refused it.")) {
                    observer.disconnect();
                    done(-1);
                }
            });
            observer.observe(status, {childList: true, characterData: true, subtree: true});
            const start = performance.now();
            document.getElementById("convert-button").click();
        """)
        if seconds < 0:
            raise RuntimeError("the page refused the photo: " + page.text("convert-report"))
        times.append(seconds)
    return min(times)


downloads = tempfile.mkdtemp(dir=work)
driver = page_test.browser(downloads)
driver.set_script_timeout(300)
page = page_test.Page(driver, "file://" + os.path.join(build, "web", "dist", "index.html"), downloads)
try:
    print(f"1920 x 1080 photo to its preview, best of {runs} runs (seconds)")
    print(f"{'picture':<44} {'page':>7} {'import':>7} {'ratio':>6} {'native whole':>13} {'ratio':>6}")
    for screen, colours, palette, dither in cases:
        for photo in (photo_jpg, photo_png):
            web = on_page(page, photo, screen, colours, dither)
            imported, whole = native(photo, screen, palette, dither)
            label = " ".join([os.path.basename(photo), f"--screen={screen}", *palette] + (["--dither"] if dither else []))
            print(f"{label:<44} {web:7.3f} {imported:7.3f} {web / imported:6.2f} {whole:13.3f} {web / whole:6.2f}")
finally:
    driver.quit()
