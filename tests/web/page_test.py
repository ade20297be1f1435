#!/usr/bin/python3
"""The web page in headless Chromium, served on 127.0.0.1, against the
command-line programs of the same build.

Each case picks (or drops) a picture, chooses a screen and colours as a
user would, converts, and then holds what the page gives against the
native programs run with the same options in a folder of the same files:
- the commands the page shows are the ones a user would type, every
  program given the screen's --screen=N;
- the ZIP it offers for download (downloaded by the browser) holds the
  files graflip wrote, byte for byte, with HUEUP.COM and a README.TXT;
- the preview canvas's own pixels (its image data at its own size) are
  graflip-preview's PNG, and the canvas is shown at a 4:3 monitor's shape;
- the programs' notes are shown as notes, not as refusals.
Every screen is converted once from a PCX as it is (a PCX picked puts the
screen to one that takes its layout) and each colour choice once: reduced,
dithered both ways, the VGA's colours, a palette of an earlier run, and
the CGA's and the EGA's own; and twice into PUT arrays (graflip --put),
one of them a whole SCREEN 12 in three bands, whose ZIP goes without
HUEUP.COM. A refused picture, name or palette shows the
program's own text beside its control and offers no download. The sprites
panel's ZIP is held against graflip-sprites for a VGA, a CGA and an EGA
screen, and for an animation's frames, from an animated GIF that Pillow
makes here and from a strip of them: the canvas plays frame 1 then frame
2, each for its delay, and again, each pixel as drawn; a GIF given cells
is refused beside them. The page also works opened straight from the disk (file://),
every control has a name a screen reader says, and the browser's console
stays empty.

    page_test.py --page DIST/index.html --programs BUILD --fixtures tests/fixtures
                 --examples examples [--hueup BUILD/HUEUP.COM]

Skipped (status 77) without Chromium, its driver, Selenium or Pillow for
/usr/bin/python3 (Debian: chromium chromium-driver python3-selenium
python3-pil), unless GRAFLIP_REQUIRE_TOOLS is set.
"""
import argparse
import base64
import functools
import http.server
import io
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import zipfile

CHROMIUM = "/usr/bin/chromium"
DRIVER = "/usr/bin/chromedriver"


def missing(what):
    print(f"SKIP: {what} is not installed")
    sys.exit(1 if os.environ.get("GRAFLIP_REQUIRE_TOOLS") else 77)


try:
    from PIL import Image
except ImportError:
    missing("Pillow (python3-pil)")
try:
    from selenium import webdriver
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
except ImportError:
    missing("Selenium (python3-selenium)")
for tool, package in ((CHROMIUM, "chromium"), (DRIVER, "chromium-driver")):
    if not os.access(tool, os.X_OK):
        missing(f"{tool} ({package})")

passes = 0
failures = 0


def check(ok, what):
    global passes, failures
    if ok:
        passes += 1
    else:
        failures += 1
        print("FAIL: " + what)
    return ok


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(downloads):
    o = Options()
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + tempfile.mkdtemp(prefix="graflip-chromium-")):
        o.add_argument(flag)
    if os.geteuid() == 0:
        o.add_argument("--no-sandbox")
    o.binary_location = CHROMIUM
    o.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    d = webdriver.Chrome(service=Service(DRIVER), options=o)
    d.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return d


class Page:
    def __init__(self, driver, url, downloads):
        self.d = driver
        self.url = url
        self.downloads = downloads

    def open(self):
        self.d.get(self.url)
        self.wait(lambda: self.d.execute_script("return document.body.dataset.ready") == "true", "the programs load")

    def wait(self, ready, what, seconds=120):
        end = time.time() + seconds
        while time.time() < end:
            if ready():
                return True
            time.sleep(0.05)
        raise RuntimeError("timed out waiting until " + what)

    def el(self, id):
        return self.d.find_element(By.ID, id)

    def text(self, id):
        return self.el(id).get_attribute("textContent")

    def visible(self, id):
        return self.el(id).is_displayed()

    def pick(self, input_id, path):
        self.el(input_id).send_keys(path)

    def drop(self, zone_id, path, name):
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode()
        self.d.execute_script("""
            const [data, name, zone] = arguments;
            const raw = atob(data);
            const bytes = new Uint8Array(raw.length);
            for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
            const dt = new DataTransfer();
            dt.items.add(new File([bytes], name));
            const target = document.getElementById(zone);
            for (const type of ["dragover", "drop"])
                target.dispatchEvent(new DragEvent(type, {dataTransfer: dt, bubbles: true, cancelable: true}));
        """, data, name, zone_id)

    def choose(self, name, value):
        self.d.find_element(By.CSS_SELECTOR, f'input[name="{name}"][value="{value}"]').click()

    def type_name(self, id, name):
        box = self.el(id)
        box.clear()
        box.send_keys(name)

    def set_checked(self, id, on):
        box = self.el(id)
        if box.is_selected() != on:
            box.click()

    def run(self, button, status):
        self.el(button).click()
        self.wait(lambda: self.text(status).startswith("Done") or self.text(status).endswith("refused it."),
                  "the run ends")
        return self.text(status)

    def commands(self, report):
        return [line[2:] for line in self.text(report).splitlines() if line.startswith("$ ")]

    def download(self, link):
        name = self.el(link).get_attribute("download")
        path = os.path.join(self.downloads, name)
        if os.path.exists(path):
            os.remove(path)
        self.el(link).click()
        self.wait(lambda: os.path.exists(path) and not os.path.exists(path + ".crdownload"), "the ZIP downloads", 30)
        time.sleep(0.1)
        with open(path, "rb") as f:
            return name, f.read()

    def canvas(self, id):
        w, h, data = self.d.execute_script("""
            const c = document.getElementById(arguments[0]);
            const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
            let s = "";
            for (let i = 0; i < d.length; i += 32768) s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));
            return [c.width, c.height, btoa(s)];
        """, id)
        return w, h, base64.b64decode(data)


def native(programs, folder, program, args, answer=""):
    ran = subprocess.run([os.path.join(programs, program)] + args, cwd=folder, input=answer.encode(),
                         capture_output=True, timeout=120)
    return ran.returncode, ran.stdout.decode(errors="replace"), ran.stderr.decode(errors="replace")


def listing(folder):
    return {n: os.stat(os.path.join(folder, n)).st_ino for n in os.listdir(folder)
            if os.path.isfile(os.path.join(folder, n))}


def written_since(folder, before):
    return sorted(n for n, ino in listing(folder).items() if before.get(n) != ino)


def pixels_differing(canvas, png_path):
    w, h, rgba = canvas
    image = Image.open(png_path).convert("RGB")
    if image.size != (w, h):
        return None
    want = image.tobytes()
    return sum(1 for i in range(w * h) if rgba[4 * i:4 * i + 3] != want[3 * i:3 * i + 3] or rgba[4 * i + 3] != 255)


def check_zip(label, zip_bytes, folder, files, hueup):
    z = zipfile.ZipFile(io.BytesIO(zip_bytes))
    check(z.testzip() is None, f"{label}: the ZIP's CRCs")
    want = files + (["HUEUP.COM"] if hueup else []) + ["README.TXT"]
    check(z.namelist() == want, f"{label}: the ZIP holds {z.namelist()}, want {want}")
    for name in files:
        if name in z.namelist():
            with open(os.path.join(folder, name), "rb") as f:
                check(z.read(name) == f.read(), f"{label}: {name} differs from the program's")
    if hueup and "HUEUP.COM" in z.namelist():
        with open(hueup, "rb") as f:
            check(z.read("HUEUP.COM") == f.read(), f"{label}: HUEUP.COM differs from the build's")
    if "README.TXT" in z.namelist():
        readme = z.read("README.TXT").decode("ascii")
        check("dosbox" in readme and "\r\n" in readme, f"{label}: README.TXT says how to run it in DOSBox")
    return z


# Every program takes the screen as this option.
def screen_option(screen):
    return f"--screen={screen}"


def extensions(screen):
    return [".SV1", ".SV2", ".SV3", ".SV4"] if screen in (7, 8, 9, 12) else [".BSV"]


# One conversion on the page and the same with the programs:
#   picture  the file, and how it arrives: picked, or dropped
#   screen   the one to choose, or None for the one the page chose itself,
#            which must be `chosen`
#   colours, dither, palette (a file, for colours "file"), name, example
#   notes    a text the page must show among its notes
#   bands    PUT arrays (graflip --put), and how many the picture takes
def conversion(page, a, label, picture, screen, colours, dither="none", palette=None, name=None, example=True,
               drop=False, chosen=None, notes=None, bands=None):
    page.open()
    base_name = os.path.basename(picture)
    if drop:
        page.drop("picture-drop", picture, base_name)
    else:
        page.pick("picture", picture)
    page.wait(lambda: page.el("name").get_attribute("value") != "", "the name is suggested")
    # A name offered that leaves something of the file's name out says so.
    offered = page.el("name").get_attribute("value")
    cut = offered.upper() != base_name.split(".")[0].upper()
    check(page.visible("name-cut") == cut and (not cut or base_name in page.text("name-cut")),
          f"{label}: the name {offered!r} offered for {base_name}, and beside it {page.text('name-cut')!r}")
    if screen is None:
        page.wait(lambda: page.d.execute_script("return chosen('screen')") == str(chosen),
                  f"the page chooses SCREEN {chosen}", 10)
        screen = chosen
    else:
        page.choose("screen", str(screen))
    if bands:
        page.choose("files", "put")
    page.choose("colours", colours)
    if colours != "as-is":
        from selenium.webdriver.support.ui import Select
        Select(page.el("dither")).select_by_value(dither)
    if palette:
        page.pick("palette", palette)
    if name is not None:
        page.type_name("name", name)
    output = page.el("name").get_attribute("value")
    page.set_checked("example", example)
    status = page.run("convert-button", "convert-status")

    # The same with the programs, in a folder of the same files.
    folder = tempfile.mkdtemp(prefix="graflip-web-")
    option = screen_option(screen)
    put = ["--put"] if bands else []
    expected = []
    # The user's files under their own names, as on the command line.
    shutil.copy(picture, os.path.join(folder, base_name))
    if colours == "as-is":
        # graflip is given the PCX's name without its extension: it reads the
        # name cut at 8 characters or, where that finds nothing, whole.
        graflip_args = put + [option, base_name[:-4], output]
    else:
        args = [option] + {"none": [], "fs": ["--dither"], "ordered": ["--dither=ordered"]}[dither]
        if colours == "vga":
            args.append("--palette=vga")
        if colours == "card":
            args.append("--palette=" + ("cga" if screen == 1 else "ega"))
        if colours == "file":
            shutil.copy(palette, folder)
            args.append("--palette=" + os.path.basename(palette))
        args += [base_name, output + ".PCX"]
        expected.append("graflip-import " + " ".join(args))
        code, _, err = native(a.programs, folder, "graflip-import", args)
        if code != 0:
            check(page.commands("convert-report") == expected and status.endswith("refused it."),
                  f"{label}: graflip-import refused ({err.strip()}) but the page said {status}")
            return {"folder": folder, "status": status}
        graflip_args = put + [option, output, output]
    expected.append("graflip " + " ".join(graflip_args))
    before = listing(folder)
    code, out, err = native(a.programs, folder, "graflip", graflip_args, "y" if example else "n")
    result = {"folder": folder, "status": status, "graflip": (code, out, err)}
    if code != 0:
        check(page.commands("convert-report") == expected, f"{label}: commands {page.commands('convert-report')}")
        return result
    files = written_since(folder, before)
    expected.append(f"graflip-preview {option} {output}")
    # The PNG goes beside the folder: the picture there may have its name.
    png = folder + "-preview.png"
    check(native(a.programs, folder, "graflip-preview", [option, output, png])[0] == 0, f"{label}: graflip-preview ran")
    check(page.commands("convert-report") == expected,
          f"{label}: the page ran {page.commands('convert-report')}, want {expected}")
    if not check(status.startswith("Done"), f"{label}: the page said {status!r}: {page.text('convert-report')}"):
        return result
    zip_name, zip_bytes = page.download("convert-download")
    check(zip_name == output + ".zip", f"{label}: the ZIP is named {zip_name}")
    # PUT arrays need no HUEUP: their program sets the colours itself.
    z = check_zip(label, zip_bytes, folder, files, None if bands else a.hueup)
    readme = z.read("README.TXT").decode("ascii") if "README.TXT" in z.namelist() else ""
    if colours == "card" and example:
        check("GRAFLIP.BAS sets them itself" in readme, f"{label}: README.TXT says that HUEUP loads the card's own colours")
    check(("QBasic 1.1, QuickBASIC 4.5 and QB64 alike" in readme) == bool(bands),
          f"{label}: README.TXT says which BASIC loads the files: {readme!r}")
    images = [f".PU{i}" for i in range(1, bands + 1)] if bands else extensions(screen)
    check(files == sorted([output + e for e in [".plt"] + images] + (["GRAFLIP.BAS"] if example else [])),
          f"{label}: graflip wrote {files}")
    differing = pixels_differing(page.canvas("screen"), png)
    check(differing == 0, f"{label}: the canvas differs from graflip-preview's PNG in {differing} pixels")
    w, h = page.d.execute_script(
        "const r = document.getElementById('screen').getBoundingClientRect(); return [r.width, r.height];")
    check(h > 0 and abs(w / h - 4 / 3) < 0.01, f"{label}: the screen is shown {w} x {h}, not at 4:3")
    shown_notes = page.text("convert-notes") if page.visible("convert-notes") else ""
    if notes:
        check(notes in shown_notes, f"{label}: the notes {shown_notes!r}, want {notes!r}")
        check(all(notes not in page.text(e) for e in ("picture-error", "palette-error", "convert-error")),
              f"{label}: the note is shown as a refusal")
    result["files"] = files
    print(f"ok: {label}: {', '.join(expected)}")
    return result


def refusal(page, label, picture, colours, error_id, control_id, want_text, name=None, as_name=None, screen=None,
            palette=None):
    page.open()
    if as_name:
        page.drop("picture-drop", picture, as_name)
    else:
        page.pick("picture", picture)
    page.wait(lambda: page.el("name").get_attribute("value") != "", "the name is suggested")
    if screen is not None:
        page.choose("screen", str(screen))
    page.choose("colours", colours)
    if palette:
        page.pick("palette", palette)
    if name is not None:
        page.type_name("name", name)
    status = page.run("convert-button", "convert-status")
    check(status.endswith("refused it."), f"{label}: the page said {status!r}")
    shown = page.text(error_id)
    check(page.visible(error_id) and want_text in shown, f"{label}: beside its control: {shown!r}, want {want_text!r}")
    check(".palette/" not in shown and ".picture/" not in shown, f"{label}: the worker's folders shown: {shown!r}")
    check(page.el(control_id).get_attribute("aria-invalid") == "true", f"{label}: the control is marked invalid")
    check(not page.visible("convert-result") and not page.visible("convert-download"),
          f"{label}: a download is offered")
    print(f"ok: {label}: {shown.splitlines()[-1]}")


def frames_refusal(page, label, gif):
    page.open()
    page.pick("sheet", gif)
    page.wait(lambda: page.d.execute_script("return chosen('holds')") == "frames", "the page finds the GIF's frames", 10)
    page.el("cell-width").send_keys("4")
    page.el("cell-height").send_keys("4")
    status = page.run("sprites-button", "sprites-status")
    shown = page.text("cell-error")
    check(status.endswith("refused it.") and page.visible("cell-error") and "not cells of a sheet" in shown,
          f"{label}: the page said {status!r}, beside the cells {shown!r}")
    check(page.el("cell-width").get_attribute("aria-invalid") == "true", f"{label}: the control is marked invalid")
    check(not page.visible("sprites-result"), f"{label}: a download is offered")
    print(f"ok: {label}: {shown.splitlines()[-1]}")


# The sprites panel against graflip-sprites; key None: no key colour.
# key_note: the key colour is in no pixel, and the page says so as a note.
def sprites(page, a, label, sheet, screen, cell, key, name, key_note=False):
    page.open()
    page.pick("sheet", sheet)
    page.wait(lambda: page.el("sprite-name").get_attribute("value") != "", "the name is suggested")
    page.choose("sprite-screen", str(screen))
    page.el("cell-width").send_keys(str(cell[0]))
    page.el("cell-height").send_keys(str(cell[1]))
    page.set_checked("use-key", True)
    page.d.execute_script("const k = document.getElementById('key'); k.value = arguments[0];", "#" + key.lower())
    page.type_name("sprite-name", name)
    status = page.run("sprites-button", "sprites-status")

    folder = tempfile.mkdtemp(prefix="graflip-web-")
    shutil.copy(sheet, folder)
    args = [screen_option(screen), f"--cell={cell[0]}x{cell[1]}", "--key=" + key, os.path.basename(sheet), name]
    before = listing(folder)
    code, out, err = native(a.programs, folder, "graflip-sprites", args)
    check(code == 0, f"{label}: graflip-sprites {args}: {err}")
    check(page.commands("sprites-report") == ["graflip-sprites " + " ".join(args)],
          f"{label}: the page ran {page.commands('sprites-report')}")
    if not check(status.startswith("Done"), f"{label}: the page said {status!r}: {page.text('sprites-report')}"):
        return
    files = written_since(folder, before)
    _, zip_bytes = page.download("sprites-download")
    check_zip(label, zip_bytes, folder, files, a.hueup)
    count = [line for line in out.splitlines() if line.startswith(os.path.basename(sheet) + ": ")][0]
    count = count.split(": ", 1)[1].split(" ")[0]
    caption = page.text("cells-caption")
    check(caption.startswith(count + " sprites of") and f"on SCREEN {screen}," in caption,
          f"{label}: the cells' caption {caption!r}, want {count} sprites on SCREEN {screen}")
    w, h, _ = page.canvas("cells")
    check(w > 0 and h > 0, f"{label}: the cells are drawn")
    said = page.text("key-note") if page.visible("key-note") else ""
    check(("has the colour of --key" in said) == key_note and not page.visible("key-error"),
          f"{label}: beside the key colour: note {said!r}, error {page.text('key-error')!r}")
    print(f"ok: {label}: {count} sprites, {', '.join(files)}")


# An animation's two frames on a transparent canvas of 20 x 10, in colours
# that the VGA's 6-bit levels hold exactly, so that the canvas shows them as
# drawn here: each frame's pixels, row by row, as RGBA (transparent: 0).
ANIMATION = (20, 10, [[(2, 2, 4, 3, (255, 0, 0)), (3, 5, 1, 1, (255, 255, 0))], [(12, 5, 6, 4, (0, 0, 255))]])


def animation_frames():
    w, h, frames = ANIMATION
    images = []
    for boxes in frames:
        im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        for x, y, bw, bh, colour in boxes:
            im.paste(colour + (255,), (x, y, x + bw, y + bh))
        images.append(im)
    return images


# The animation as a GIF of delays `delays` (ms), each frame cleared after
# it shows, or as a strip of its frames side by side.
def write_animation(folder, delays):
    images = animation_frames()
    w, h = images[0].size
    palette = [(0, 0, 0), (255, 0, 0), (255, 255, 0), (0, 0, 255)]
    indexed = []
    for im in images:
        p = Image.new("P", (w, h), 0)
        p.putpalette([c for rgb in palette for c in rgb])
        p.putdata([palette.index(px[:3]) if px[3] else 0 for px in im.getdata()])
        indexed.append(p)
    gif = os.path.join(folder, "anim.gif")
    indexed[0].save(gif, save_all=True, append_images=indexed[1:], duration=delays, loop=0, disposal=2,
                    transparency=0)
    strip = Image.new("RGBA", (w * len(images), h), (0, 0, 0, 0))
    for i, im in enumerate(images):
        strip.paste(im, (i * w, 0))
    png = os.path.join(folder, "walk.png")
    strip.save(png)
    return gif, png


# The frames panel against graflip-sprites: an animated GIF (the page
# finds that it holds frames) or a strip with a cell size and a delay; the
# canvas plays frame 1, then 2, then 1 again, each for its delay.
def frames(page, a, label, sheet, name, delays, cell=None, delay=None):
    page.open()
    page.pick("sheet", sheet)
    page.wait(lambda: page.el("sprite-name").get_attribute("value") != "", "the name is suggested")
    if cell:
        page.choose("holds", "frames")
        page.el("cell-width").send_keys(str(cell[0]))
        page.el("cell-height").send_keys(str(cell[1]))
        page.el("delay").send_keys(str(delay))
    else:
        page.wait(lambda: page.d.execute_script("return chosen('holds')") == "frames",
                  "the page finds the GIF's frames", 10)
    page.choose("sprite-screen", "13")
    page.type_name("sprite-name", name)
    # Each frame the canvas shows, when, and its pixels (read through a
    # copy made for reading, as the browser asks).
    page.d.execute_script("""
        window.shownFrames = [];
        const c = document.getElementById("frames");
        const copy = document.createElement("canvas").getContext("2d", {willReadFrequently: true});
        new MutationObserver(() => {
            copy.canvas.width = c.width;
            copy.canvas.height = c.height;
            copy.drawImage(c, 0, 0);
            const d = copy.getImageData(0, 0, c.width, c.height).data;
            window.shownFrames.push([Number(c.dataset.frame), performance.now(), Array.from(d)]);
        }).observe(c, {attributes: true, attributeFilter: ["data-frame"]});
    """)
    status = page.run("sprites-button", "sprites-status")

    folder = tempfile.mkdtemp(prefix="graflip-web-")
    shutil.copy(sheet, folder)
    args = ["--screen=13", "--frames"] + ([f"--cell={cell[0]}x{cell[1]}", f"--delay={delay}"] if cell else [])
    args += [os.path.basename(sheet), name]
    before = listing(folder)
    code, _, err = native(a.programs, folder, "graflip-sprites", args)
    check(code == 0, f"{label}: graflip-sprites {args}: {err}")
    check(page.commands("sprites-report") == ["graflip-sprites " + " ".join(args)],
          f"{label}: the page ran {page.commands('sprites-report')}")
    if not check(status.startswith("Done"), f"{label}: the page said {status!r}: {page.text('sprites-report')}"):
        return
    files = written_since(folder, before)
    _, zip_bytes = page.download("sprites-download")
    # The program sets the colours itself: no HUEUP.
    z = check_zip(label, zip_bytes, folder, files, None)
    readme = z.read("README.TXT").decode("ascii") if "README.TXT" in z.namelist() else ""
    check(f"qb64pe -x {name}.BAS" in readme, f"{label}: README.TXT says how QB64 runs it: {readme!r}")
    check(not page.visible("cells-view") and page.text("frames-caption").startswith("2 frames of 20 × 10"),
          f"{label}: the frames' caption {page.text('frames-caption')!r}")
    w, h = page.d.execute_script(
        "const r = document.getElementById('frames').getBoundingClientRect(); return [r.width, r.height];")
    check(abs(h / w - 1.2 * 10 / 20) < 0.01, f"{label}: the frames are shown {w} x {h}, not at SCREEN 13's shape")

    # From the run on: a frame, the next, and the first again.
    page.d.execute_script("window.shownFrames = [];")
    page.wait(lambda: page.d.execute_script("return window.shownFrames.length") >= 4, "the frames play", 10)
    shown = page.d.execute_script("return window.shownFrames")
    want = [im.tobytes() for im in animation_frames()]
    i = [f for f, _, _ in shown].index(0)
    (f0, t0, p0), (f1, t1, p1), (f2, t2, _) = shown[i:i + 3]
    check([f0, f1, f2] == [0, 1, 0], f"{label}: the frames shown in turn: {[f for f, _, _ in shown]}")
    check(bytes(p0) == want[0] and bytes(p1) == want[1], f"{label}: the canvas differs from the frames drawn")
    for what, took, ms in (("frame 1", t1 - t0, delays[0]), ("frame 2", t2 - t1, delays[1])):
        check(ms - 5 <= took <= ms + 80, f"{label}: {what} was shown {took:.0f} ms, want {ms}")
    print(f"ok: {label}: {', '.join(files)}, frames shown for {t1 - t0:.0f} and {t2 - t1:.0f} ms")


def labelled(page):
    """Every control has a name a screen reader says: a label, or aria-label."""
    unnamed = page.d.execute_script("""
        return [...document.querySelectorAll("input, select, button, canvas")].filter((e) =>
            !((e.labels && e.labels.length) || e.getAttribute("aria-label") || e.getAttribute("aria-labelledby") ||
              (e.tagName === "BUTTON" && e.textContent.trim()))).map((e) => e.id || e.outerHTML);
    """)
    check(unnamed == [], f"controls without a name: {unnamed}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--page", required=True)
    ap.add_argument("--programs", required=True)
    ap.add_argument("--fixtures", required=True)
    ap.add_argument("--examples", required=True)
    ap.add_argument("--hueup", default="")
    a = ap.parse_args()
    a.hueup = os.path.abspath(a.hueup) if a.hueup else None
    a.fixtures, a.examples, a.programs = (os.path.abspath(p) for p in (a.fixtures, a.examples, a.programs))
    for program in ("graflip", "graflip-import", "graflip-preview", "graflip-sprites"):
        if not os.access(os.path.join(a.programs, program), os.X_OK):
            missing(f"{a.programs}/{program} (the build leaves it out without libstb-dev)")

    page_dir = os.path.dirname(os.path.abspath(a.page))
    server = serve(page_dir)
    downloads = tempfile.mkdtemp(prefix="graflip-downloads-")
    driver = browser(downloads)
    url = f"http://127.0.0.1:{server.server_address[1]}/{os.path.basename(a.page)}"
    page = Page(driver, url, downloads)
    sunset_pcx = os.path.join(a.examples, "SUNSET.PCX")
    sunset_png = os.path.join(a.examples, "SUNSET.png")
    plasma = os.path.join(a.examples, "PLASMA.PCX")
    try:
        started = time.time()
        page.open()
        labelled(page)
        # PCX files as they are, every screen once: the samples, and files
        # other encoders wrote (one dropped); the page puts the screen to
        # one that takes a PCX picked, where the screen chosen does not.
        first = conversion(page, a, "the sample PCX as it is", sunset_pcx, 12, "as-is")
        conversion(page, a, "an outside 256-colour PCX, dropped, no GRAFLIP.BAS",
                   os.path.join(a.fixtures, "c256-320x200-im.pcx"), 13, "as-is", example=False, drop=True)
        for fixture, chosen in (("c4-320x200.pcx", 1), ("c2-640x200.pcx", 2), ("c2-640x480.pcx", 11)):
            conversion(page, a, f"{fixture} as it is, the page choosing SCREEN {chosen}",
                       os.path.join(a.fixtures, fixture), None, "as-is", chosen=chosen)
        conversion(page, a, "a 320 x 200 16-colour PCX on SCREEN 7", os.path.join(a.fixtures, "c16-320x200.pcx"),
                   7, "as-is")
        conversion(page, a, "a 640 x 200 16-colour PCX on SCREEN 8", os.path.join(a.fixtures, "c16-640x200.pcx"),
                   8, "as-is")
        conversion(page, a, "the sample PCX on SCREEN 9", sunset_pcx, 9, "as-is", name="SUNSET9")
        # PUT arrays: a whole SCREEN 12 in three bands, and one band of
        # SCREEN 13 through the colour step, without GRAFLIP.BAS.
        conversion(page, a, "a 640 x 480 PCX as PUT arrays", os.path.join(a.fixtures, "c16-640x480.pcx"), 12,
                   "as-is", bands=3)
        conversion(page, a, "SUNSET.png on SCREEN 13 as PUT arrays, no GRAFLIP.BAS", sunset_png, 13, "own",
                   example=False, bands=1, name="SUNPUT")
        # Through the colour step: each colour choice once.
        conversion(page, a, "SUNSET.png on SCREEN 12, its own palette", sunset_png, 12, "own")
        conversion(page, a, "SUNSET.png on SCREEN 13, dithered", sunset_png, 13, "own", dither="fs")
        conversion(page, a, "SUNSET.png on SCREEN 11, ordered dither", sunset_png, 11, "own", dither="ordered")
        conversion(page, a, "PLASMA.PCX on SCREEN 2, the VGA's colours, dithered", plasma, 2, "vga", dither="fs",
                   name="PLASMA2")
        conversion(page, a, "SUNSET.png on SCREEN 1, the CGA's colours", sunset_png, 1, "card")
        conversion(page, a, "PLASMA.PCX on SCREEN 9, the EGA's colours, ordered dither", plasma, 9, "card",
                   dither="ordered", name="PLASMA9")
        if "files" in first:
            conversion(page, a, "PLASMA.PCX on SCREEN 12, the palette of the first run", plasma, 12, "file",
                       palette=os.path.join(first["folder"], "SUNSET.plt"), name="PLASMA",
                       notes="graflip-import: the border (entry 0) is the palette's")
        # Refusals, beside their controls, and no download.
        refusal(page, "a 4-bit PCX, refused by graflip", os.path.join(a.fixtures, "refused", "packed-4bit-1plane-netpbm.pcx"),
                "as-is", "picture-error", "picture", "graflip: ")
        refusal(page, "a name with a blank, refused by graflip", sunset_pcx, "as-is", "name-error", "name",
                "Invalid character in file name", name="SUN SET")
        refusal(page, "a file that is no picture, refused by graflip-import", os.path.join(a.fixtures, "README.md"),
                "own", "picture-error", "picture", "graflip-import: ", as_name="notes.png")
        refusal(page, "the sample PCX on SCREEN 8, too tall, refused by graflip", sunset_pcx, "as-is",
                "picture-error", "picture", "SCREEN 8 shows at most 640 x 200", screen=8)
        if "files" in first:
            refusal(page, "a palette of 16 colours for SCREEN 1, refused by graflip-import", sunset_png, "file",
                    "palette-error", "palette", "SUNSET.plt has 16 colours", screen=1, palette=os.path.join(first["folder"], "SUNSET.plt"))
        # The sprites panel, on a VGA, a CGA and an EGA screen.
        key = "%02X%02X%02X" % Image.open(sunset_png).convert("RGB").getpixel((0, 0))
        sprites(page, a, "SUNSET.png cut into sprites", sunset_png, 12, (160, 120), key, "SUNSPR")
        sprites(page, a, "SUNSET.png cut into sprites for SCREEN 1", sunset_png, 1, (160, 120), key, "SPRCGA")
        sprites(page, a, "SUNSET.png cut into sprites for SCREEN 7, a key colour it has not", sunset_png, 7, (64, 48),
                "FE01FE", "SPREGA", key_note=True)
        # The frames of an animation, from a GIF and from a strip, and a GIF
        # given cells, refused beside them.
        scratch = tempfile.mkdtemp(prefix="graflip-web-frames-")
        gif, strip = write_animation(scratch, [200, 450])
        frames(page, a, "an animated GIF's frames", gif, "ANIM", [200, 450])
        frames(page, a, "a strip's cells as frames", strip, "WALK", [300, 300], cell=(20, 10), delay=300)
        frames_refusal(page, "an animated GIF given cells, refused by graflip-sprites", gif)
        # Straight from the disk: nothing is fetched.
        page.url = "file://" + os.path.abspath(a.page)
        conversion(page, a, "the sample PCX, the page opened from file://", sunset_pcx, 12, "as-is")
        print(f"web page: the cases took {time.time() - started:.1f} s")

        logged = [e for e in driver.get_log("browser")]
        check(logged == [], f"the browser's console: {logged}")
    finally:
        driver.quit()
        server.shutdown()
    print(f"web page: {passes} passed, {failures} failed")
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
