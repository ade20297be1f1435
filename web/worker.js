// The page's worker: graflip's programs, compiled to WebAssembly, run here
// one job at a time, on in-memory files, so that the page stays responsive.
// Each job starts in a fresh folder /run holding the user's files (a
// palette file in .palette/, and a picture that has the name of a file the
// run writes in .picture/: no output name holds a '.'), gives
// each program its argument vector as a user would type it, and answers
// what each said, the screen or the sprites to draw, and the ZIP of the
// files the run wrote. The page posts { id, kind, ... } and gets
// { id, ok, result } or { id, ok: false, error } back.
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
  const FS = programs.FS;
  const slash = path.lastIndexOf("/");
  if (slash > 0 && !FS.analyzePath(path.slice(0, slash)).exists) FS.mkdir(path.slice(0, slash));
  FS.writeFile(path, bytes);
}

// The files of the run's folder, by name, with their nodes: a file a run
// writes is a new node, also where it replaced one of the same name.
function snapshot() {
  const FS = programs.FS;
  const nodes = new Map();
  for (const name of FS.readdir(".")) {
    const st = FS.stat(name);
    if (!FS.isDir(st.mode)) nodes.set(name, st.ino);
  }
  return nodes;
}

// The files written since `before`, in name order, with their bytes.
function writtenSince(before) {
  const files = [];
  for (const [name, ino] of snapshot()) {
    if (before.get(name) !== ino) files.push({ name, bytes: programs.FS.readFile(name) });
  }
  return files.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
}

// --- the programs ----------------------------------------------------------

// One program's run: its command line as the user would type it, its
// status, and what it said.
function run(program, args, example) {
  let ran;
  if (program === "graflip") ran = programs.graflip(args, example);
  else if (program === "graflip-import") ran = programs.graflipImport(args);
  else if (program === "graflip-preview") ran = programs.graflipPreview(args);
  else ran = programs.graflipSprites(args);
  return Object.assign(ran, { program, args, command: commandLine(program, args), notes: notesOf(program, args, ran.out) });
}

// What a run said besides its report and its refusal: its notes, a line
// each. graflip-import and graflip-sprites print theirs on standard
// output before the report (graflip-import's is one line, "...; next:
// graflip ...", graflip-sprites' starts with the sheet's name and the
// number of sprites); graflip-preview prints notes alone. graflip's
// standard output is its report.
function notesOf(program, args, out) {
  if (program === "graflip") return [];
  const lines = out.split("\n").filter((line) => line.trim() !== "");
  let report = lines.length;
  if (program === "graflip-import") report = lines.findIndex((line) => /; next: graflip /.test(line));
  if (program === "graflip-sprites") {
    const sheet = args[args.length - 2];
    report = lines.findIndex((line) => line.startsWith(sheet + ": ") && /^\d+ sprites? of /.test(line.slice(sheet.length + 2)));
  }
  return lines.slice(0, report < 0 ? lines.length : report);
}

// A name as a POSIX shell takes it.
function shellWord(word) {
  return /^[A-Za-z0-9_@%+=:,./~#-]+$/.test(word) ? word : "'" + word.replace(/'/g, "'\\''") + "'";
}

function commandLine(program, args) {
  return [program, ...args].map(shellWord).join(" ");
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
function dosboxLines(program) {
  const lines = ["In DOSBox: put these files and QBASIC.EXE (from your own DOS) in one", "folder, say ~/dos, and run"];
  if (program) {
    lines.push(`  dosbox -c "mount c ~/dos" -c "c:" -c "qbasic /run ${program.toLowerCase()}"`);
    lines.push(`On a DOS machine, copy them to its disk and run QBASIC /RUN ${program}.`);
  } else {
    lines.push(`  dosbox -c "mount c ~/dos" -c "c:" -c "qbasic"`);
    lines.push("and BLOAD them from your own program; GRAFLIP.BAS, which the page writes");
    lines.push("when asked, shows how.");
  }
  if (!hueup) {
    lines.push("HUEUP.COM, which loads the colours, was not in this page's build: it");
    lines.push("comes with graflip (/usr/share/graflip/dos/HUEUP.COM).");
  }
  return lines;
}

// README.TXT of a conversion.
function conversionReadme(base, row, written) {
  const example = written.find((f) => f.name === "GRAFLIP.BAS");
  // GRAFLIP.BAS sets colours that are all the card's own with COLOR or
  // PALETTE, and runs HUEUP for any others.
  const ownColours = example && !/SHELL\s+"hueup/i.test(new TextDecoder().decode(example.bytes));
  const described = written.map((f) => ({
    name: f.name,
    what: f.name === "GRAFLIP.BAS" ? "an example program that shows the picture"
      : /\.plt$/i.test(f.name) ? (ownColours ? "the colours (GRAFLIP.BAS sets them itself, no HUEUP needed)"
                                             : "the colours, which HUEUP.COM loads")
      : "the picture, for BLOAD",
  }));
  if (hueup) described.push({ name: "HUEUP.COM", what: "the palette loader" });
  const lines = [`These files put ${base} on QBasic's ${row.name} (${row.width} x ${row.height}, ${row.colours} colours):`,
    ...fileList(described)];
  lines.push(...dosboxLines(example ? "GRAFLIP.BAS" : null));
  return dosText(lines);
}

// README.TXT of a sprite set.
function spritesReadme(sheet, row, written) {
  const described = written.map((f) => ({
    name: f.name,
    what: /\.BAS$/i.test(f.name) ? "an example program that shows every sprite"
      : /\.plt$/i.test(f.name) ? "the colours, which HUEUP.COM loads"
      : "the GET/PUT arrays, for BLOAD",
  }));
  if (hueup) described.push({ name: "HUEUP.COM", what: "the palette loader" });
  const program = written.find((f) => /\.BAS$/i.test(f.name));
  return dosText([`These files hold the sprites of ${sheet} for QBasic's ${row.name}:`, ...fileList(described),
    ...dosboxLines(program ? program.name : null)]);
}

function zipOf(base, written, readme) {
  const files = [...written];
  if (hueup) files.push({ name: "HUEUP.COM", bytes: hueup });
  files.push({ name: "README.TXT", bytes: readme });
  return { name: base + ".zip", bytes: makeZip(files), names: files.map((f) => f.name) };
}

// --- the jobs --------------------------------------------------------------

// { name } -> { base, fault }: the output name as graflip cuts and checks it.
function checkName(job) {
  return programs.checkOutputName(job.name);
}

// The picture as graflip reads a PCX named on its command line: NAME.PCX
// of the name cut at 8 characters, whatever the case. A picture whose own
// name does not come through that cut is put under the cut one.
function pcxFor(name) {
  const base = programs.cutName(name);
  // A name that begins with '-' would be graflip's -h, or look like it.
  const usable = base !== "" && !base.startsWith("-");
  if (usable && (base + ".PCX").toUpperCase() === name.toUpperCase()) return { file: name, arg: base };
  const short = usable ? base : "PICTURE";
  return { file: short + ".PCX", arg: short };
}

// A picture into the files for a screen:
//   { picture: { name, bytes }, screen,
//     colours: "as-is" | "own" | "vga" | "file" | "card",
//     dither: "none" | "fs" | "ordered", palette: { name, bytes } (for "file"),
//     output, example }
// "as-is" is graflip on the PCX itself; the others go through
// graflip-import ("card": the colours of the screen's card, its
// cardColours). Every program is given the screen's option.
function convert(job) {
  freshFolder();
  const row = graflipScreen(job.screen);
  const steps = [];
  const output = job.output;
  const base = programs.checkOutputName(output).base;
  const answer = { steps };

  let graflipArgs;
  if (job.colours === "as-is") {
    const pcx = pcxFor(job.picture.name);
    put(pcx.file, job.picture.bytes);
    graflipArgs = [row.option, pcx.arg, output];
  } else {
    const pcx = output + ".PCX";
    // The picture stays out of the way of the files the run writes: where
    // it has the name of one, it goes into a folder of its own.
    const taken = [".PCX", ".png", ...row.files].map((e) => (base + e).toUpperCase()).concat(["GRAFLIP.BAS"]);
    const picture = (taken.includes(job.picture.name.toUpperCase()) ? ".picture/" : "") + job.picture.name;
    put(picture, job.picture.bytes);
    const options = [row.option];
    if (job.dither === "fs") options.push("--dither");
    if (job.dither === "ordered") options.push("--dither=ordered");
    if (job.colours === "vga") options.push("--palette=vga");
    if (job.colours === "card" && row.cardColours) options.push("--palette=" + row.cardColours.palette);
    if (job.colours === "file") {
      const palette = ".palette/" + job.palette.name;
      put(palette, job.palette.bytes);
      options.push("--palette=" + palette);
    }
    const imported = run("graflip-import", [...options, ...names(picture, pcx)]);
    steps.push(imported);
    if (imported.status !== 0) return answer;
    graflipArgs = [row.option, output, output];
  }

  const before = snapshot();
  const converted = run("graflip", graflipArgs, job.example);
  steps.push(converted);
  if (converted.status !== 0) return answer;
  const written = writtenSince(before);

  const shown = run("graflip-preview", [row.option, ...names(output)]);
  steps.push(shown);
  if (shown.status !== 0) return answer;
  answer.screen = shown.screen;
  answer.zip = zipOf(base, written, conversionReadme(base, row, written));
  return answer;
}

// { header: the first 128 bytes of a PCX } -> { screens, taken }: the
// screens graflip converts it for as it is, and the one without --screen.
function pcxScreens(job) {
  return programs.pcxScreens(job.header);
}

// The programs' own table of screens, for the page's test.
function screenTable() {
  return programs.screenTable();
}

// A sprite sheet into GET/PUT arrays:
//   { sheet: { name, bytes }, screen, cell: { width, height } | null, gap,
//     key: "RRGGBB" | null, palette: { name, bytes } | null, output }
function sprites(job) {
  freshFolder();
  const row = graflipScreen(job.screen);
  put(job.sheet.name, job.sheet.bytes);
  const options = [row.option];
  if (job.cell) options.push(`--cell=${job.cell.width}x${job.cell.height}`);
  if (job.cell && job.gap) options.push(`--gap=${job.gap}`);
  if (job.key) options.push("--key=" + job.key);
  if (job.palette) {
    const palette = ".palette/" + job.palette.name;
    put(palette, job.palette.bytes);
    options.push("--palette=" + palette);
  }
  const before = snapshot();
  const made = run("graflip-sprites", [...options, ...names(job.sheet.name, job.output)]);
  const answer = { steps: [made] };
  if (made.status !== 0) return answer;
  const written = writtenSince(before);
  const base = programs.checkOutputName(job.output).base;
  answer.sprites = made.sprites;
  answer.zip = zipOf(base, written, spritesReadme(job.sheet.name, row, written));
  return answer;
}

const jobs = { checkName, convert, sprites, pcxScreens, screenTable };

// The big buffers go to the page without a copy.
function transferables(reply) {
  const list = [];
  const r = reply.result;
  if (r && r.zip) list.push(r.zip.bytes.buffer);
  if (r && r.screen && r.screen.rgba) list.push(r.screen.rgba.buffer);
  if (r && r.sprites && r.sprites.rgba) list.push(r.sprites.rgba.buffer);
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
