// The page: its two forms, a conversion (into the screen's memory or PUT
// arrays) and a sprite set or an animation's frames, handed to the worker
// (worker.js, started from the script inlined in the page), and what comes
// back drawn, or played, and offered for download. Every refusal of a
// program is shown, as its own text, beside the control it concerns.
"use strict";

const $ = (id) => document.getElementById(id);

// --- the worker ------------------------------------------------------------

const waiting = new Map();  // job id -> { resolve, reject }
let nextJob = 1;
let worker = null;

function startWorker() {
  const source = $("worker-source").textContent;
  const url = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
  worker = new Worker(url);
  worker.onmessage = (event) => {
    const reply = event.data;
    const job = waiting.get(reply.id);
    if (!job) return;
    waiting.delete(reply.id);
    if (reply.ok) job.resolve(reply.result);
    else job.reject(new Error(reply.error));
  };
  worker.onerror = (event) => {
    event.preventDefault();
    for (const job of waiting.values()) job.reject(new Error(event.message || "the worker stopped"));
    waiting.clear();
  };
}

function ask(kind, data = {}) {
  return new Promise((resolve, reject) => {
    const id = nextJob++;
    waiting.set(id, { resolve, reject });
    worker.postMessage(Object.assign({ id, kind }, data));
  });
}

// --- small helpers ---------------------------------------------------------

function showError(id, text, control) {
  const p = $(id);
  p.textContent = text;
  p.hidden = false;
  if (control) control.setAttribute("aria-invalid", "true");
}

function clearErrors(form) {
  for (const p of form.querySelectorAll(".error")) {
    p.textContent = "";
    p.hidden = true;
  }
  for (const c of form.querySelectorAll("[aria-invalid]")) c.removeAttribute("aria-invalid");
}

async function fileBytes(input) {
  const file = input.files && input.files[0];
  if (!file) return null;
  return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
}

function sizeText(bytes) {
  return bytes < 10240 ? bytes + " bytes" : Math.round(bytes / 1024) + " KB";
}

function report(steps) {
  return steps.map((s) => "$ " + s.command + "\n" + s.out + s.err).join("\n");
}

const downloads = {};

function offer(linkId, contentsId, zip) {
  if (downloads[linkId]) URL.revokeObjectURL(downloads[linkId]);
  const url = URL.createObjectURL(new Blob([zip.bytes], { type: "application/zip" }));
  downloads[linkId] = url;
  const link = $(linkId);
  link.href = url;
  link.download = zip.name;
  link.textContent = `Download ${zip.name} (${sizeText(zip.bytes.length)})`;
  $(contentsId).textContent = "In it: " + zip.names.join(", ") + ".";
}

// The files a conversion for the screen writes: its screen images, or
// with put its PUT arrays (as many as a picture of the screen's size
// takes; a smaller one may take fewer).
function filesText(row, put) {
  if (!put) return row.files.map((f) => "NAME" + f).join(", ");
  const arrays = row.putBands === 1 ? "NAME.PU1" : `NAME.PU1 to NAME.PU${row.putBands}`;
  return arrays + ", NAME.plt";
}

// The files beside each screen, for the kind of files chosen.
function filesChanged() {
  const put = chosen("files") === "put";
  for (const hint of document.querySelectorAll("#screen-choices .hint"))
    hint.textContent = " (" + filesText(graflipScreen(Number(hint.dataset.screen)), put) + ")";
}

// A radio button for each screen; withFiles: the files a conversion for it
// writes, beside it.
function screenChoices(containerId, name, withFiles) {
  const box = $(containerId);
  for (const row of GRAFLIP_SCREENS) {
    const label = document.createElement("label");
    const input = document.createElement("input");
    input.type = "radio";
    input.name = name;
    input.value = String(row.screen);
    input.checked = row.screen === GRAFLIP_FIRST_SCREEN;
    label.append(input, ` ${row.name}: ${row.width} × ${row.height}, ${row.colours} colours (${row.adapter})`);
    if (withFiles) {
      const files = document.createElement("span");
      files.className = "hint";
      files.dataset.screen = String(row.screen);
      label.append(files);
    }
    box.append(label);
  }
}

function chosen(name) {
  const input = document.querySelector(`input[name="${name}"]:checked`);
  return input ? input.value : null;
}

// Drops on a zone go to its file input, as if picked there.
function dropZone(zoneId, input, picked) {
  const zone = $(zoneId);
  zone.addEventListener("dragover", (event) => {
    event.preventDefault();
    zone.classList.add("over");
  });
  zone.addEventListener("dragleave", () => zone.classList.remove("over"));
  zone.addEventListener("drop", (event) => {
    event.preventDefault();
    zone.classList.remove("over");
    if (event.dataTransfer && event.dataTransfer.files.length > 0) {
      input.files = event.dataTransfer.files;
      input.dispatchEvent(new Event("change", { bubbles: true }));
    }
  });
  input.addEventListener("change", picked);
}

// The output name as graflip checks it, while it is typed.
function watchName(input, errorId) {
  let asked = 0;
  input.addEventListener("input", async () => {
    const mine = ++asked;
    const name = input.value;
    let checked;
    try {
      checked = await ask("checkName", { name });
    } catch (e) {
      return;
    }
    if (mine !== asked) return;
    const p = $(errorId);
    input.removeAttribute("aria-invalid");
    p.hidden = true;
    if (name === "") return;
    if (checked.fault) showError(errorId, `graflip refuses this name: ${checked.fault}`, input);
    else if (checked.base !== name) showError(errorId, `graflip cuts it to ${checked.base}`, null);
  });
}

// The output name offered for a picture: the name graflip's own rules make
// of the file's, in capitals, and a word beside the box where they left
// something of it out.
async function offerName(input, cutId, fileName) {
  const offered = await ask("outputNameFor", { name: fileName });
  input.value = (offered.name || "PICTURE").toUpperCase();
  const note = $(cutId);
  note.textContent = offered.cut
    ? `${input.value}: made of ${fileName}, as DOS takes a name (at most 8 letters, digits or _ - ~ # @)`
    : "";
  note.hidden = !offered.cut;
  input.dispatchEvent(new Event("input"));
}

// --- where a refusal goes --------------------------------------------------

// Where a refusal goes, by what failed (the fault's subject): its error
// paragraph and its control; anything that is no control's, the run's.
const placeOf = {
  input: "picture",
  sheet: "picture",
  palette: "palette",
  output_name: "name",
  cell: "cell",
  key: "key",
};

function refusalPlace(step, places) {
  const place = step.fault && placeOf[step.fault.subject];
  return (place && places[place]) || places.run;
}

// The refusal's text: graflip's fixed message, where it has one, and the
// fault's line after the program's name.
function refusalText(step) {
  const fault = step.fault;
  if (!fault) return step.err.trim();
  return (fault.message ? fault.message + "\n" : "") + `${step.program}: ${fault.line}`;
}

// focus: the run was asked for, and the keyboard goes to what is to be
// changed (a run that started by itself leaves it where it is).
function showRefusal(step, places, focus) {
  const [errorId, control] = refusalPlace(step, places);
  showError(errorId, refusalText(step), control);
  if (focus && control && !control.disabled) control.focus();
}

// The notes of the runs, each after its program's name; the list is
// hidden when there are none.
function showNotes(listId, steps, leaveOut = () => false) {
  const list = $(listId);
  list.replaceChildren();
  for (const step of steps) {
    for (const note of step.notes) {
      if (leaveOut(note)) continue;
      const item = document.createElement("li");
      item.textContent = `${step.program}: ${note.text}`;
      list.append(item);
    }
  }
  list.hidden = list.children.length === 0;
}

// --- drawing ---------------------------------------------------------------

// How tall a pixel of the screen is against its width, on a 4:3 monitor.
function pixelShape(row) {
  return (row.width * 3) / (row.height * 4);
}

// A number for the captions: at most two decimals, none where it is whole.
function figure(n) {
  return String(Math.round(n * 100) / 100);
}

function shapeText(row) {
  const tall = pixelShape(row);
  return tall === 1 ? "as tall as wide" : `${figure(tall)} times as tall as wide`;
}

// The canvas holds the screen's own pixels; the page's style draws it at a
// 4:3 monitor's shape, 640 × 480 where there is room.
function drawScreen(shown) {
  const canvas = $("screen");
  canvas.width = shown.width;
  canvas.height = shown.height;
  const image = new ImageData(new Uint8ClampedArray(shown.rgba.buffer), shown.width, shown.height);
  canvas.getContext("2d").putImageData(image, 0, 0);
  const row = graflipScreen(shown.screen);
  $("screen-caption").textContent =
    `${row.name}: ${shown.width} × ${shown.height} pixels in ${row.colours} colours, shown as a 4:3 monitor ` +
    `shows them: each pixel ${shapeText(row)} (${figure(640 / shown.width)} × ${figure(480 / shown.height)} of ` +
    "a 640 × 480 view).";
}

function drawSprites(shown) {
  const canvas = $("cells");
  const gap = 2;
  const columns = Math.max(1, Math.min(shown.count, Math.floor(512 / (shown.width + gap))));
  const rows = Math.ceil(shown.count / columns);
  canvas.width = columns * (shown.width + gap) - gap;
  canvas.height = rows * (shown.height + gap) - gap;
  const context = canvas.getContext("2d");
  const size = shown.width * shown.height * 4;
  for (let s = 0; s < shown.count; s++) {
    const pixels = new Uint8ClampedArray(shown.rgba.buffer, s * size, size);
    context.putImageData(new ImageData(pixels, shown.width, shown.height),
      (s % columns) * (shown.width + gap), Math.floor(s / columns) * (shown.height + gap));
  }
  const row = graflipScreen(shown.screen);
  const tall = pixelShape(row);
  const scale = Math.max(1, Math.min(8, Math.floor(512 / canvas.width)));
  canvas.style.width = canvas.width * scale + "px";
  canvas.style.height = canvas.height * scale * tall + "px";
  $("cells-caption").textContent =
    `${shown.count} ${shown.count === 1 ? "sprite" : "sprites"} of ${shown.width} × ${shown.height} pixels in ` +
    `their colours on ${row.name}, where a pixel is ${shapeText(row)}; shown so, ${scale} times as large, ` +
    "transparent pixels chequered.";
}

// The animation on its canvas, looping: each frame's box drawn at its
// offset on a cleared frame (transparent pixels chequered), for its delay.
// The canvas's data-frame is the number of the frame it shows.
const player = { shown: null, at: 0, timer: 0, paused: false };

function stopFrames() {
  clearTimeout(player.timer);
  player.shown = null;
}

function showFrame() {
  const shown = player.shown;
  const frame = shown.list[player.at];
  const canvas = $("frames");
  const context = canvas.getContext("2d");
  context.clearRect(0, 0, canvas.width, canvas.height);
  context.putImageData(new ImageData(new Uint8ClampedArray(frame.rgba.buffer), frame.width, frame.height),
    frame.x, frame.y);
  canvas.dataset.frame = String(player.at);
  if (player.paused) return;
  player.timer = setTimeout(() => {
    player.at = (player.at + 1) % shown.list.length;
    showFrame();
  }, frame.ms);
}

function playFrames(shown) {
  stopFrames();
  const canvas = $("frames");
  canvas.width = shown.width;
  canvas.height = shown.height;
  const row = graflipScreen(shown.screen);
  const scale = Math.max(1, Math.min(8, Math.floor(512 / shown.width)));
  canvas.style.width = shown.width * scale + "px";
  canvas.style.height = shown.height * scale * pixelShape(row) + "px";
  const count = shown.list.length;
  const all = shown.list.reduce((ms, f) => ms + f.ms, 0);
  $("frames-caption").textContent =
    `${count} ${count === 1 ? "frame" : "frames"} of ${shown.width} × ${shown.height} pixels in their colours on ` +
    `${row.name}, where a pixel is ${shapeText(row)}; shown so, ${scale} times as large, at their delays ` +
    `(${all} ms in all), over and over, transparent pixels chequered.`;
  player.shown = shown;
  player.at = 0;
  showFrame();
}

function pauseFrames() {
  player.paused = !player.paused;
  $("frames-pause").textContent = player.paused ? "Play" : "Pause";
  clearTimeout(player.timer);
  if (!player.paused && player.shown) showFrame();
}

// --- the conversion --------------------------------------------------------

const convertPlaces = {
  picture: ["picture-error", $("picture")],
  palette: ["palette-error", $("palette")],
  name: ["name-error", $("name")],
  run: ["convert-error", null],
};

function coloursChanged() {
  const colours = chosen("colours");
  $("palette").disabled = colours !== "file";
  $("dither").disabled = colours === "as-is";
  layoutNote();
}

// The card's own colours are offered where the screen's card has them
// (graflip-import's --palette=cga or --palette=ega).
function screenChanged() {
  const row = graflipScreen(Number(chosen("screen")));
  const card = document.querySelector('input[name="colours"][value="card"]');
  card.disabled = !row.cardColours;
  $("card-choice").hidden = !row.cardColours;
  $("card-label").textContent = row.cardColours ? row.cardColours.label : "";
  if (card.checked && card.disabled) document.querySelector('input[name="colours"][value="own"]').checked = true;
  coloursChanged();
}

// The screens that graflip converts the picked PCX for as it is, once its
// header is read; null for a picture that is no PCX.
let pcxLayout = null;

// Says, for a PCX taken as it is, which screens show it.
function layoutNote() {
  const note = $("screen-note");
  if (!pcxLayout || chosen("colours") !== "as-is") {
    note.hidden = true;
    return;
  }
  const names = pcxLayout.screens.map((n) => graflipScreen(n).name);
  const list = names.length < 2 ? names.join("") : names.slice(0, -1).join(", ") + " or " + names[names.length - 1];
  note.textContent = names.length === 0
    ? "graflip converts this PCX as it is for no screen: choose other colours."
    : `graflip converts this PCX as it is for ${list}; for the others, choose other colours.`;
  note.hidden = false;
}

// A picture's choices settle (a PCX's header read) before a run reads them.
let pictureSettled = Promise.resolve();

function pictureChosen() {
  pictureSettled = settlePicture();
}

async function settlePicture() {
  const file = $("picture").files[0];
  if (!file) return;
  clearErrors($("convert-form"));
  await offerName($("name"), "name-cut", file.name);
  // graflip alone reads only PCX files.
  const pcx = /\.pcx$/i.test(file.name);
  document.querySelector('input[name="colours"][value="as-is"]').disabled = !pcx;
  document.querySelector(`input[name="colours"][value="${pcx ? "as-is" : "own"}"]`).checked = true;
  pcxLayout = null;
  if (pcx) {
    try {
      pcxLayout = await ask("pcxScreens", { header: new Uint8Array(await file.slice(0, 128).arrayBuffer()) });
    } catch (e) {
      pcxLayout = null;
    }
    // A screen that cannot show the PCX as it is gives way to one that can.
    const screens = pcxLayout ? pcxLayout.screens : [];
    if (screens.length > 0 && !screens.includes(Number(chosen("screen")))) {
      const screen = screens.includes(pcxLayout.taken) ? pcxLayout.taken : screens[0];
      document.querySelector(`input[name="screen"][value="${screen}"]`).checked = true;
    }
  }
  screenChanged();
}

// The latest run of each form: only its answer is shown, and a run starts
// by itself a moment after a choice changes, so that the screen is there
// at once.
const latest = { convert: 0, sprites: 0 };
const timers = {};

function soon(kind, run, delay) {
  clearTimeout(timers[kind]);
  timers[kind] = setTimeout(() => run(null), delay);
}

// A run of the form's choices. Asked for (event: the form's submit), it
// says what is missing; started by itself, it waits for it quietly.
async function convert(event) {
  if (event) event.preventDefault();
  clearTimeout(timers.convert);
  const mine = ++latest.convert;
  const status = $("convert-status");
  status.textContent = "Converting…";
  const form = $("convert-form");
  await pictureSettled;
  if (mine !== latest.convert) return;
  clearErrors(form);
  const incomplete = (id, text, control) => {
    status.textContent = "";
    $("convert-notes").hidden = true;
    if (event) showError(id, text, control);
  };
  const picture = await fileBytes($("picture"));
  if (!picture) return incomplete("picture-error", "Choose a picture first.", $("picture"));
  const colours = chosen("colours");
  const palette = colours === "file" ? await fileBytes($("palette")) : null;
  if (colours === "file" && !palette) return incomplete("palette-error", "Choose the palette file.", $("palette"));
  // The two go side by side into one folder, as on the command line.
  if (palette && palette.name === picture.name)
    return incomplete("palette-error", "The palette file has the picture's name: rename one of them.", $("palette"));
  const output = $("name").value;
  if (output === "") return incomplete("name-error", "Give the output a name.", $("name"));
  const screen = Number(chosen("screen"));

  const shown = $("convert-result");
  shown.setAttribute("aria-busy", "true");
  let result;
  try {
    result = await ask("convert", {
      picture, screen, colours, palette, output,
      dither: $("dither").value,
      put: chosen("files") === "put",
      example: $("example").checked,
    });
  } catch (e) {
    if (mine !== latest.convert) return;
    shown.removeAttribute("aria-busy");
    shown.hidden = true;
    showError("convert-error", "The conversion stopped: " + e.message);
    status.textContent = "";
    return;
  }
  if (mine !== latest.convert) return;
  shown.removeAttribute("aria-busy");
  $("convert-report").textContent = report(result.steps);
  showNotes("convert-notes", result.steps);
  const failed = result.steps.find((s) => s.status !== 0);
  if (failed) {
    shown.hidden = true;
    status.textContent = `${failed.program} refused it.`;
    showRefusal(failed, convertPlaces, Boolean(event));
    return;
  }
  drawScreen(result.screen);
  offer("convert-download", "convert-contents", result.zip);
  status.textContent = `Done in ${(result.milliseconds / 1000).toFixed(1)} s.`;
  shown.hidden = false;
}

// --- the sprites -----------------------------------------------------------

const spritePlaces = {
  picture: ["sheet-error", $("sheet")],
  palette: ["sprite-palette-error", $("sprite-palette")],
  name: ["sprite-name-error", $("sprite-name")],
  cell: ["cell-error", $("cell-width")],
  key: ["key-error", $("key")],
  run: ["sprites-error", null],
};

// The delay is the frames', and the button says what it makes.
function holdsChanged() {
  const frames = chosen("holds") === "frames";
  $("delay").disabled = !frames;
  $("sprites-button").textContent = frames ? "Make the frames" : "Make the sprites";
}

// A sheet's choices settle (an animated GIF found) before a run reads them.
let sheetSettled = Promise.resolve();

function sheetChosen() {
  sheetSettled = settleSheet();
}

// An animated GIF holds frames: the choice says so.
async function settleSheet() {
  const file = $("sheet").files[0];
  if (!file) return;
  clearErrors($("sprites-form"));
  await offerName($("sprite-name"), "sprite-name-cut", file.name);
  if (!/\.gif$/i.test(file.name)) return;
  let frames = 0;
  try {
    frames = (await ask("gifFrames", { bytes: new Uint8Array(await file.arrayBuffer()) })).count;
  } catch (e) {
    frames = 0;
  }
  if (frames > 1) {
    document.querySelector('input[name="holds"][value="frames"]').checked = true;
    holdsChanged();
  }
}

async function makeSprites(event) {
  if (event) event.preventDefault();
  clearTimeout(timers.sprites);
  const mine = ++latest.sprites;
  const status = $("sprites-status");
  status.textContent = "Cutting the sheet…";
  const form = $("sprites-form");
  await sheetSettled;
  if (mine !== latest.sprites) return;
  clearErrors(form);
  const incomplete = (id, text, control) => {
    status.textContent = "";
    $("sprites-notes").hidden = true;
    $("key-note").hidden = true;
    if (event) showError(id, text, control);
  };
  const sheet = await fileBytes($("sheet"));
  if (!sheet) return incomplete("sheet-error", "Choose a sprite sheet first.", $("sheet"));
  const spritePalette = await fileBytes($("sprite-palette"));
  if (spritePalette && spritePalette.name === sheet.name)
    return incomplete("sprite-palette-error", "The palette file has the sheet's name: rename one of them.",
      $("sprite-palette"));
  const width = $("cell-width").value;
  const height = $("cell-height").value;
  if ((width === "") !== (height === ""))
    return incomplete("cell-error", "Give the cells both a width and a height, or neither.", $("cell-width"));
  const output = $("sprite-name").value;
  if (output === "") return incomplete("sprite-name-error", "Give the output a name.", $("sprite-name"));
  const frames = chosen("holds") === "frames";
  const delay = frames ? $("delay").value : "";

  const shown = $("sprites-result");
  shown.setAttribute("aria-busy", "true");
  let result;
  try {
    result = await ask("sprites", {
      sheet,
      screen: Number(chosen("sprite-screen")),
      frames,
      cell: width === "" ? null : { width: Number(width), height: Number(height) },
      gap: Number($("cell-gap").value || 0),
      delay: delay === "" ? null : delay,
      key: $("use-key").checked ? $("key").value.slice(1).toUpperCase() : null,
      palette: spritePalette,
      output,
    });
  } catch (e) {
    if (mine !== latest.sprites) return;
    shown.removeAttribute("aria-busy");
    shown.hidden = true;
    stopFrames();
    showError("sprites-error", "The run stopped: " + e.message);
    status.textContent = "";
    return;
  }
  if (mine !== latest.sprites) return;
  shown.removeAttribute("aria-busy");
  $("sprites-report").textContent = report(result.steps);
  const step = result.steps[0];
  // A note on the key colour goes beside it.
  const keyNote = step.notes.find((n) => n.about === "key");
  const note = $("key-note");
  note.textContent = keyNote ? `${step.program}: ${keyNote.text}` : "";
  note.hidden = !keyNote;
  showNotes("sprites-notes", result.steps, (n) => n === keyNote);
  if (step.status !== 0) {
    shown.hidden = true;
    stopFrames();
    status.textContent = "graflip-sprites refused it.";
    showRefusal(step, spritePlaces, Boolean(event));
    return;
  }
  // An animation is played, sprites are shown side by side.
  $("frames-view").hidden = !result.frames;
  $("cells-view").hidden = Boolean(result.frames);
  if (result.frames) playFrames(result.frames);
  else {
    stopFrames();
    drawSprites(result.sprites);
  }
  offer("sprites-download", "sprites-contents", result.zip);
  status.textContent = `Done in ${(result.milliseconds / 1000).toFixed(1)} s.`;
  shown.hidden = false;
}

// --- start -----------------------------------------------------------------

// A fault nothing here expects is said on the page, not thrown to the
// browser's console.
function sayFault(text) {
  const p = $("loading");
  p.textContent = "Something went wrong on this page: " + text;
  p.hidden = false;
}

window.addEventListener("error", (event) => {
  event.preventDefault();
  sayFault(event.message);
});
window.addEventListener("unhandledrejection", (event) => {
  event.preventDefault();
  sayFault(String((event.reason && event.reason.message) || event.reason));
});

function start() {
  screenChoices("screen-choices", "screen", true);
  screenChoices("sprite-screen-choices", "sprite-screen", false);
  for (const input of document.querySelectorAll('input[name="colours"]')) input.addEventListener("change", coloursChanged);
  for (const input of document.querySelectorAll('input[name="screen"]')) input.addEventListener("change", screenChanged);
  for (const input of document.querySelectorAll('input[name="files"]')) input.addEventListener("change", filesChanged);
  screenChanged();
  filesChanged();
  dropZone("picture-drop", $("picture"), pictureChosen);
  dropZone("sheet-drop", $("sheet"), sheetChosen);
  watchName($("name"), "name-error");
  watchName($("sprite-name"), "sprite-name-error");
  // A name the user types is theirs: the word on the name offered goes.
  for (const [box, cut] of [["name", "name-cut"], ["sprite-name", "sprite-name-cut"]])
    $(box).addEventListener("input", (event) => {
      if (event.isTrusted) $(cut).hidden = true;
    });
  for (const input of document.querySelectorAll('input[name="holds"]')) input.addEventListener("change", holdsChanged);
  $("frames-pause").addEventListener("click", pauseFrames);
  // Where motion is not wanted, the animation waits for its button.
  if (window.matchMedia("(prefers-reduced-motion: reduce)").matches) pauseFrames();
  $("use-key").addEventListener("change", () => {
    $("key").disabled = !$("use-key").checked;
  });
  $("convert-form").addEventListener("submit", convert);
  $("sprites-form").addEventListener("submit", makeSprites);
  // Each choice runs the conversion again by itself; typing, once it rests.
  const again = (form, kind, run) => {
    form.addEventListener("change", () => soon(kind, run, 50));
    form.addEventListener("input", (event) => {
      if (event.target.type === "text" || event.target.type === "number") soon(kind, run, 600);
    });
  };
  again($("convert-form"), "convert", convert);
  again($("sprites-form"), "sprites", makeSprites);
  if (!GRAFLIP_PAGE_HAS_HUEUP)
    $("hueup-note").textContent = "HUEUP.COM was not built with this page (nasm was missing): the ZIP files go without it.";

  startWorker();
  // The programs load with the first job.
  ask("checkName", { name: "" }).then(
    () => {
      $("loading").textContent = "";
      $("loading").hidden = true;
      document.body.dataset.ready = "true";
    },
    (e) => {
      $("loading").textContent = "The programs could not be loaded in this browser: " + e.message;
    });
}

start();
