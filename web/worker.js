// The page's worker: graflip's programs, compiled to WebAssembly, run here
// one job at a time, on in-memory files, so that the page stays responsive.
// Each job starts in a fresh folder /run holding the user's files under
// their own names, gives each program its argument vector as a user would
// type it, and answers each run's result as the programs give it (status,
// fault, notes, files, the command line), the screen or the sprites to
// draw or the frames to play, and the ZIP of the files the run wrote. The
// page posts { id, kind, ... } and gets { id, ok, result } or { id, ok:
// false, error } back.
"use strict";

let programs = null;  // the module, once loaded
let loading = null;

function load() {
  if (!loading) {
    loading = GraflipModule().then((module) => {
      programs = module;
    });
  }
  return loading;
}

// --- files -----------------------------------------------------------------

function removeTree(path) {
  const FS = programs.FS;
  for (const entry of FS.readdir(path)) {
    if (entry === "." || entry === "..") continue;
    const child = path + "/" + entry;
    if (FS.isDir(FS.stat(child).mode)) removeTree(child);
    else FS.unlink(child);
  }
  FS.rmdir(path);
}

function freshFolder() {
  const FS = programs.FS;
  FS.chdir("/");
  if (FS.analyzePath("/run").exists) removeTree("/run");
  FS.mkdir("/run");
  FS.chdir("/run");
}

function put(path, bytes) {
  programs.FS.writeFile(path, bytes);
}

// The files a run put in place, as its result lists them, in name order,
// with their bytes.
function filesOf(ran) {
  return ran.files.map((f) => ({ name: f.path, role: f.role, bytes: programs.FS.readFile(f.path) }))
    .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
}

// --- the programs ----------------------------------------------------------

// One program's run: its result, with its command line as a shell takes it.
function run(program, args, example) {
  if (program === "graflip") return programs.graflip(args, example);
  if (program === "graflip-import") return programs.graflipImport(args);
  if (program === "graflip-preview") return programs.graflipPreview(args);
  return programs.graflipSprites(args);
}

// The names, after "--" where one begins with '-' (graflip itself takes
// no options but its help, and its names as they come).
function names(...list) {
  return list.some((n) => n.startsWith("-")) ? ["--", ...list] : list;
}

// --- what goes with the files ---------------------------------------------

function decodeBase64(text) {
  const raw = atob(text);
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

const hueup = typeof GRAFLIP_HUEUP_COM === "string" ? decodeBase64(GRAFLIP_HUEUP_COM) : null;

function dosText(lines) {
  return new TextEncoder().encode(lines.join("\r\n") + "\r\n");
}

function fileList(files) {
  const width = Math.max(...files.map((f) => f.name.length));
  return files.map((f) => "  " + f.name.padEnd(width) + "  " + f.what);
}

// How to run it in DOSBox: the example program, where there is one.
// hueupNeeded: HUEUP.COM loads the colours, and the lines say where it
// comes from when the page's build had none.
function dosboxLines(program, hueupNeeded = true) {
  const lines = ["In DOSBox: put these files and QBASIC.EXE (from your own DOS) in one", "folder, say ~/dos, and run"];
  if (program) {
    lines.push(`  dosbox -c "mount c ~/dos" -c "c:" -c "qbasic /run ${program.toLowerCase()}"`);
    lines.push(`On a DOS machine, copy them to its disk and run QBASIC /RUN ${program}.`);
  } else {
    lines.push(`  dosbox -c "mount c ~/dos" -c "c:" -c "qbasic"`);
    lines.push("and BLOAD them from your own program; GRAFLIP.BAS, which the page writes");
    lines.push("when asked, shows how.");
  }
  if (hueupNeeded && !hueup) {
    lines.push("HUEUP.COM, which loads the colours, was not in this page's build: it");
    lines.push("comes with graflip (/usr/share/graflip/dos/HUEUP.COM).");
  }
  return lines;
}

// README.TXT of a conversion into the screen's memory; converted:
// graflip's result.
function conversionReadme(base, row, written, converted) {
  const example = written.find((f) => f.role === "program");
  // GRAFLIP.BAS sets colours that are all the card's own with COLOR or
  // PALETTE, and runs HUEUP for any others.
  const ownColours = example && !converted.needsPaletteLoader;
  const described = written.map((f) => ({
    name: f.name,
    what: f.role === "program" ? "an example program that shows the picture"
      : f.role === "palette" ? (ownColours ? "the colours (GRAFLIP.BAS sets them itself, no HUEUP needed)"
                                           : "the colours, which HUEUP.COM loads")
      : "the picture, for BLOAD",
  }));
  if (hueup) described.push({ name: "HUEUP.COM", what: "the palette loader" });
  const lines = [`These files put ${base} on QBasic's ${row.name} (${row.width} x ${row.height}, ${row.colours} colours):`,
    ...fileList(described),
    "QBasic and QuickBASIC load them, under DOS or in DOSBox. QB64 shows no BLOAD",
    "into the screen's memory but SCREEN 13's, and runs no HUEUP: for QB64 convert",
    "to PUT arrays instead (graflip --put)."];
  lines.push(...dosboxLines(example ? "GRAFLIP.BAS" : null));
  return dosText(lines);
}

// README.TXT of a conversion into PUT arrays (graflip --put): HUEUP.COM
// goes with them only where the run says the colours need it.
function putReadme(base, row, written, converted) {
  const example = written.find((f) => f.role === "program");
  const described = written.map((f) => ({
    name: f.name,
    what: f.role === "program" ? "an example program that PUTs the bands and sets the colours"
      : f.role === "palette" ? (converted.needsPaletteLoader ? "the colours, which HUEUP.COM loads"
                                                             : "the colours (GRAFLIP.BAS sets them itself, no HUEUP needed)")
      : "a band of the picture's rows, as a PUT array",
  }));
  if (converted.needsPaletteLoader && hueup) described.push({ name: "HUEUP.COM", what: "the palette loader" });
  const lines = [`These files put ${base} on QBasic's ${row.name} (${row.width} x ${row.height}, ${row.colours} colours)`,
    "as PUT arrays:", ...fileList(described),
    "QBasic 1.1, QuickBASIC 4.5 and QB64 alike load them, each into an INTEGER",
    "array, and PUT it where its BSAVE header says."];
  if (example) {
    lines.push("In QB64, in the files' folder (keep their names as they are: QB64 on Linux",
      "tells their case apart):",
      "  qb64pe -x GRAFLIP.BAS -o graflip && ./graflip");
  } else {
    lines.push(`Your program sets the colours from ${base}.plt; GRAFLIP.BAS, which the page`,
      "writes when asked, shows how.");
  }
  lines.push(...dosboxLines(example ? "GRAFLIP.BAS" : null, converted.needsPaletteLoader));
  return dosText(lines);
}

// README.TXT of an animation's frames; count: how many.
function framesReadme(sheet, row, written, count, made) {
  const program = written.find((f) => f.role === "program");
  const described = written.map((f) => ({
    name: f.name,
    what: f.role === "program" ? "a program that plays the frames at their delays"
      : f.role === "palette" ? (made.needsPaletteLoader ? "the colours, which HUEUP.COM loads"
                                                        : "the colours (the program sets them itself, no HUEUP needed)")
      : "the frames' GET/PUT arrays, each cropped to its box, for BLOAD",
  }));
  if (made.needsPaletteLoader && hueup) described.push({ name: "HUEUP.COM", what: "the palette loader" });
  const lines = [`These files hold the ${count} frames of ${sheet} for QBasic's ${row.name}:`, ...fileList(described)];
  if (program) {
    const name = program.name.replace(/\.BAS$/i, "").toLowerCase();
    lines.push("QBasic 1.1, QuickBASIC 4.5 and QB64 alike run the program. In QB64, in the", "files' folder:",
      `  qb64pe -x ${program.name} -o ${name} && ./${name}`);
  }
  lines.push(...dosboxLines(program ? program.name : null, made.needsPaletteLoader));
  return dosText(lines);
}

// README.TXT of a sprite set.
function spritesReadme(sheet, row, written) {
  const described = written.map((f) => ({
    name: f.name,
    what: f.role === "program" ? "an example program that shows every sprite"
      : f.role === "palette" ? "the colours (the example program sets them itself, no HUEUP needed)"
      : "the GET/PUT arrays, for BLOAD",
  }));
  if (hueup) described.push({ name: "HUEUP.COM", what: "the palette loader" });
  const program = written.find((f) => f.role === "program");
  return dosText([`These files hold the sprites of ${sheet} for QBasic's ${row.name}:`, ...fileList(described),
    ...dosboxLines(program ? program.name : null)]);
}

// withHueup: HUEUP.COM goes in, where the page's build has it.
function zipOf(base, written, readme, withHueup = true) {
  const files = [...written];
  if (withHueup && hueup) files.push({ name: "HUEUP.COM", bytes: hueup });
  files.push({ name: "README.TXT", bytes: readme });
  return { name: base + ".zip", bytes: makeZip(files), names: files.map((f) => f.name) };
}

// --- the jobs --------------------------------------------------------------

// { name } -> { base, fault }: the output name as graflip cuts and checks it.
function checkName(job) {
  return programs.checkOutputName(job.name);
}

// The name graflip is given for a PCX of this name: the name without its
// extension, which graflip reads whatever the case, cut or (on a disk with
// long names, as here) whole; ./NAME for one that begins with '-', which
// graflip would take for its -h, or look like it.
function pcxArgument(name) {
  const stem = name.slice(0, name.length - 4);
  return stem.startsWith("-") ? "./" + stem : stem;
}

// { name } -> { name, cut }: the output name offered for a picture's file.
function outputNameFor(job) {
  return programs.outputNameFor(job.name);
}

// A picture into the files for a screen:
//   { picture: { name, bytes }, screen,
//     colours: "as-is" | "own" | "vga" | "file" | "card",
//     dither: "none" | "fs" | "ordered", palette: { name, bytes } (for "file"),
//     output, put, example }
// "as-is" is graflip on the PCX itself; the others go through
// graflip-import ("card": the colours of the screen's card, its
// cardColours). Every program is given the screen's option; put: graflip
// writes PUT arrays (--put) in place of the screen's memory.
function convert(job) {
  freshFolder();
  const row = graflipScreen(job.screen);
  const steps = [];
  const output = job.output;
  const base = programs.checkOutputName(output).base;
  const answer = { steps };

  put(job.picture.name, job.picture.bytes);
  let graflipArgs;
  if (job.colours === "as-is") {
    graflipArgs = [pcxArgument(job.picture.name), output];
  } else {
    const options = [row.option];
    if (job.dither === "fs") options.push("--dither");
    if (job.dither === "ordered") options.push("--dither=ordered");
    if (job.colours === "vga") options.push("--palette=vga");
    if (job.colours === "card" && row.cardColours) options.push("--palette=" + row.cardColours.palette);
    if (job.colours === "file") {
      put(job.palette.name, job.palette.bytes);
      options.push("--palette=" + job.palette.name);
    }
    const imported = run("graflip-import", [...options, ...names(job.picture.name, output + ".PCX")]);
    steps.push(imported);
    if (imported.status !== 0) return answer;
    graflipArgs = [output, output];
  }

  const converted = run("graflip", [...(job.put ? ["--put"] : []), row.option, ...graflipArgs], job.example);
  steps.push(converted);
  if (converted.status !== 0) return answer;
  const written = filesOf(converted);

  const shown = run("graflip-preview", [row.option, ...names(output)]);
  steps.push(shown);
  if (shown.status !== 0) return answer;
  answer.screen = shown.screen;
  answer.zip = job.put
    ? zipOf(base, written, putReadme(base, row, written, converted), converted.needsPaletteLoader)
    : zipOf(base, written, conversionReadme(base, row, written, converted));
  return answer;
}

// { header: the first 128 bytes of a PCX } -> { screens, taken }: the
// screens graflip converts it for as it is, and the one without --screen.
function pcxScreens(job) {
  return programs.pcxScreens(job.header);
}

// A sprite sheet into GET/PUT arrays, or an animation into its frames':
//   { sheet: { name, bytes }, screen, frames, cell: { width, height } | null,
//     gap, delay: ms | null, key: "RRGGBB" | null, palette: { name, bytes } | null,
//     output }
// frames: the sheet's cells are an animation's frames (--frames, with
// --delay); an animated GIF's frames are that without it.
function sprites(job) {
  freshFolder();
  const row = graflipScreen(job.screen);
  put(job.sheet.name, job.sheet.bytes);
  const options = [row.option];
  if (job.frames) options.push("--frames");
  if (job.cell) options.push(`--cell=${job.cell.width}x${job.cell.height}`);
  if (job.cell && job.gap) options.push(`--gap=${job.gap}`);
  if (job.frames && job.delay) options.push(`--delay=${job.delay}`);
  if (job.key) options.push("--key=" + job.key);
  if (job.palette) {
    put(job.palette.name, job.palette.bytes);
    options.push("--palette=" + job.palette.name);
  }
  const made = run("graflip-sprites", [...options, ...names(job.sheet.name, job.output)]);
  const answer = { steps: [made] };
  if (made.status !== 0) return answer;
  const written = filesOf(made);
  const base = programs.checkOutputName(job.output).base;
  answer.sprites = made.sprites;
  answer.frames = made.frames;
  answer.zip = made.frames
    ? zipOf(base, written, framesReadme(job.sheet.name, row, written, made.frames.list.length, made),
      made.needsPaletteLoader)
    : zipOf(base, written, spritesReadme(job.sheet.name, row, written));
  return answer;
}

// { bytes } -> { count }: the frames of a GIF file, 0 for bytes that are
// no GIF.
function gifFrames(job) {
  return { count: programs.gifFrameCount(job.bytes) };
}

const jobs = { checkName, outputNameFor, convert, sprites, pcxScreens, gifFrames };

// The big buffers go to the page without a copy.
function transferables(reply) {
  const list = [];
  const r = reply.result;
  if (r && r.zip) list.push(r.zip.bytes.buffer);
  if (r && r.screen && r.screen.rgba) list.push(r.screen.rgba.buffer);
  if (r && r.sprites && r.sprites.rgba) list.push(r.sprites.rgba.buffer);
  if (r && r.frames) for (const frame of r.frames.list) list.push(frame.rgba.buffer);
  return list;
}

self.onmessage = async (event) => {
  const job = event.data;
  let reply;
  try {
    await load();
    const started = performance.now();
    const result = jobs[job.kind](job);
    result.milliseconds = performance.now() - started;
    reply = { id: job.id, ok: true, result };
  } catch (e) {
    reply = { id: job.id, ok: false, error: String((e && e.message) || e) };
    // A module that stopped half-way is not used again.
    programs = null;
    loading = null;
  }
  self.postMessage(reply, transferables(reply));
};
