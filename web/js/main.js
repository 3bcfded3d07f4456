// Starts the web game: takes over the module and the first files that the
// page's head asked for (index.html), with the presses made on the home
// screen's first frame that the head shows on a first visit (first_screen.js),
// reads the home screen's pictures while the module arrives, starts the first
// scene and shows it, then fetches the other scenes' pictures, the sounds and
// the summary sheets and starts the offline worker while the learner plays. One frame runs per animation frame,
// and one inside each press, release and key event.
import { Assets } from "./assets.js";
import { SoundBoard } from "./audio.js";
import { EarlyPresses } from "./early_presses.js";
import { timeFirstScreen } from "./first_screen_timing.js";
import { listen } from "./input.js";
import { compileModule, earlyBytes, followEarly, HostingError, MissingFileError, Progress, runScript } from "./loader.js";
import * as loadScreen from "./load_screen.js";
import { MissingFiles } from "./missing_files.js";
import { nextTask } from "./next_task.js";
import { dropFirstScreen, firstFrameKnown, firstScreenShown } from "./first_screen.js";
import { Renderer } from "./renderer.js";
import { SaveNotice } from "./save_notice.js";
import { askPersistentStorage, localSettingsStorage } from "./settings_storage.js";
import { acceptDroppedPacks, overlaid, packsOfPage, pressFirstStep } from "./packs/page_packs.js";

const canvas = document.getElementById("game");
const message = document.getElementById("message");
const query = new URLSearchParams(location.search);
// The editor's preview: index.html?apercu&scene=… inside the editor, with the edited files laid over.
const preview = query.has("apercu");
const longestFrame = 0.25; // seconds: a hidden tab's pause does not rush the game
// The learner's wish for less motion, read by the game whenever something would blink.
const reducedMotion = window.matchMedia("(prefers-reduced-motion: reduce)");
// The fonts are asked for beside the module (index.html); past this wait the first screen
// is drawn in a fallback font and again when they arrive.
const longestFontWait = 3000; // ms
const Pointer = { None: 0 };
const log = (line) => console.info(`PédiaChir : ${line}`);

// What tests and the hosting page can watch.
// `ready`: the first screen is drawn; `complete`: every picture and sound the server gives is in.
// The page's head made it, so that a page watching it finds it from the start (index.html).
const status = Object.assign(window.pediachir ?? (window.pediachir = {}), {
  ready: false, complete: false, sceneName: "", scenes: [], sounds: [], heard: [], announced: [], quit: false, error: "",
});
const missingFiles = new MissingFiles(document.getElementById("missing-files"));

// Scene files, texts and the data they name, and the summary sheets' drawings
// whose texts the game reads out: the module reads them from its file system.
const gameFile = /^assets\/(.+\.json|readings\/.+\.svg)$/;

function writeGameFiles(module, gameFiles) {
  for (const [path, text] of Object.entries(gameFiles)) {
    if (!gameFile.test(path)) continue;
    module.FS.mkdirTree("/" + path.slice(0, path.lastIndexOf("/")));
    module.FS.writeFile("/" + path, text);
  }
}

function reportFailure(error) {
  status.error = error.message;
  dropFirstScreen();
  loadScreen.showFailure(error.message, { hosting: error instanceof HostingError });
  console.warn(`PédiaChir : ${error.message}`);
}

function showQuitMessage(advice) {
  message.textContent = advice ?? "Vous pouvez fermer cet onglet.";
  message.hidden = false;
}

async function start() {
  askPersistentStorage();
  const fonts = Promise.all([document.fonts.load("24px Andika"), document.fonts.load("bold 24px Andika")]);
  const fontsOrTimeout = Promise.race([fonts, new Promise((resolve) => setTimeout(resolve, longestFontWait))]);
  // The page's head asked for these two (index.html).
  const early = self.PEDIACHIR_EARLY;
  const firstFiles = self.SITE_FILES.filter(([path]) => path === "pediachir.wasm" || path === "game-files.json");
  const progress = new Progress(firstFiles, loadScreen.showProgress);
  followEarly(early, progress);
  const clipNames = self.SITE_FILES.map(([path]) => /^assets\/sounds\/(.+)\.mp3$/.exec(path)?.[1]).filter(Boolean);
  const sounds = new SoundBoard(clipNames);
  status.heard = sounds.heard;
  // On a first visit the home screen is up already: what is pressed on it is kept for the game.
  let earlyPresses = firstScreenShown() ? new EarlyPresses(canvas, sounds, early) : null;
  const siteFilesArrived = earlyBytes("game-files.json", early.files, progress)
    .then((bytes) => JSON.parse(new TextDecoder().decode(bytes)));
  // The one table of the game's files: the site's, with the packs taken in laid over.
  let packsLaid = false;
  const gameFilesArrived = siteFilesArrived.then(async (siteGameFiles) => {
    const overlay = await packsOfPage({ preview, siteFiles: self.SITE_FILES, gameFiles: siteGameFiles, log });
    packsLaid = overlay.size > 0;
    return overlaid(siteGameFiles, overlay);
  });
  // The home screen's pictures are read while the module is still on its way.
  const assetsArrived = gameFilesArrived.then((files) => {
    const assets = new Assets(self.SITE_FILES, files, sounds);
    assets.onFailure = (file, error) => {
      console.warn(`PédiaChir : ${error.message}`);
      if (error instanceof MissingFileError) missingFiles.add([file]);
    };
    assets.readAhead();
    return assets;
  });
  const rendererArrived = assetsArrived.then((assets) => new Renderer(canvas, assets));
  // Whether the first screen shown stands: once the packs are known, the
  // page may know that the game will show another one.
  const preDrawn = gameFilesArrived.then(() => {
    const stands = firstScreenShown() &&
      firstFrameKnown({ query, storage: localSettingsStorage("pediachir.settings"), packsLaid });
    if (!stands) {
      dropFirstScreen();
      earlyPresses?.drop();
      earlyPresses = null;
    }
    return stands;
  }, () => false);
  preDrawn.then((drawn) => { status.preDrawn = drawn; });
  const glueRan = runScript("pediachir.js");
  const partsArrived = Promise.all([import("./accessibility.js"), import("./display_mode.js"),
    import("./learning_platform.js"), import("./magnifier.js"), import("./updates.js"), import("./quit_message.js"),
    import("./web_link.js")]);
  const [wasm, gameFiles, assets, renderer] = await Promise.all([
    compileModule("pediachir.wasm", early.module, progress, log), gameFilesArrived, assetsArrived, rendererArrived]);
  const [{ ScreenMirror }, { DisplayMode }, { connectToPlatform, previewPage }, { Magnifier }, { Updates },
    { quitAdvice, whereTheGameRuns, withQuitAdvice }, { openWebLink }] = await partsArrived;
  await glueRan;
  const updates = new Updates(document.getElementById("update"), (paths) => missingFiles.add(paths));
  assets.stopReadingAhead();
  const shownBefore = await preDrawn;
  renderer.holding = !shownBefore;
  const displayMode = new DisplayMode();
  const saveNotice = new SaveNotice(document.getElementById("save-notice"));
  const learning = preview ? previewPage({ log, notice: saveNotice }) : connectToPlatform({ log, notice: saveNotice });
  const advice = quitAdvice(whereTheGameRuns(window, learning.onPlatform));
  let stopped = false;
  let pointer = null;
  const mirror = new ScreenMirror(canvas, {
    activate: (object) => {
      if (!pointer || !module.ccall("pediachir_focus", "number", ["number"], [object])) return;
      frame(Pointer.None, pointer, "Enter");
      wake();
    },
  });

  const host = {
    playSound: (clip, volume) => {
      status.sounds.push({ clip, volume });
      sounds.play(clip, volume);
    },
    requestDisplayMode: (fullscreen) => displayMode.request(fullscreen),
    quit: () => {
      stopped = true;
      learning.finish();
    },
    evaluateScript: openWebLink,
    sceneLoaded: (name) => {
      status.sceneName = name;
      status.scenes.push(name);
      sounds.sceneChanged();
      updates.sceneLoaded(name);
    },
    log,
    // The lines that follow the play: the console's verbose level, hidden unless asked for.
    debug: (line) => console.debug(`PédiaChir : ${line}`),
    announce: (text) => { status.announced.push(text); mirror.announce(text); },
    describeScreen: (json) => mirror.describe(json),
    reducedMotion: () => reducedMotion.matches,
    newString: (id, text) => renderer.setString(id, text),
    draw: (commands, changed) => renderer.submit(commands, changed),
    storage: learning.storage,
    questionAnswered: (answer) => learning.questionAnswered(answer),
    conditionsFound: (conditions) => {
      status.conditions = conditions;
      learning.conditionsFound(conditions.map(({ key }) => key));
    },
  };
  const module = await createPediachir({
    host,
    print: (line) => console.info(line),
    printErr: (line) => console.warn(line),
    instantiateWasm(imports, done) {
      WebAssembly.instantiate(wasm, imports).then((instance) => done(instance), reportFailure);
      return {};
    },
  });
  // The game's files, the game made, its first scene and that scene's first
  // frame each in a task of their own: one long task would hold the page that long.
  await nextTask();
  writeGameFiles(module, withQuitAdvice(gameFiles, advice));
  learning.storage.follow(window, () => module.ccall("pediachir_settings_changed", null, [], []));
  performance.mark("pediachir-module-ready");

  // The game's clock. A frame's step is the time since the last one, capped
  // (a hidden tab or a stall does not rush the game), except for the rest
  // the loop chose, which the game's timers were waiting out.
  let last = performance.now();
  const rest = { since: last, seconds: 0 };
  const frame = (pointer, at, key) => {
    if (stopped) return 0;
    const now = performance.now();
    const elapsed = (now - last) / 1000;
    const rested = Math.min(rest.seconds, elapsed);
    const dt = Math.min(elapsed - rested, longestFrame) + rested;
    last = now;
    rest.seconds = 0;
    const wait = module.ccall("pediachir_frame", "number", ["number", "number", "number", "number", "number", "string"],
      [dt, pointer, at.x, at.y, at.held ? 1 : 0, key]);
    if (stopped) {
      status.quit = true;
      showQuitMessage(advice);
    }
    return wait;
  };

  await nextTask();
  module.ccall("pediachir_prepare", null, [], []);
  await nextTask();
  const box = renderer.fit();
  const firstScene = query.get("scene") ?? "";
  const error = module.ccall("pediachir_start", "string", ["string", "number", "number"],
    [firstScene, box.width, box.height]);
  if (error) throw new Error(error);
  performance.mark("pediachir-scene-started");
  await nextTask();
  // The scene's first frame, before it is shown.
  frame(Pointer.None, { x: 0, y: 0, held: false }, "");

  if (!shownBefore) loadScreen.showStep("Préparation des images…");
  await Promise.all([assets.loadSprites(renderer.spritePaths()), fontsOrTimeout]);
  // Each picture drawn at its size in a task of its own, then the frame only copies them.
  await renderer.preparePictures(nextTask);
  renderer.holding = false;
  renderer.draw();
  performance.mark("pediachir-game-frame");
  loadScreen.hide();
  // The first screen's picture has been drawn over: it goes.
  dropFirstScreen();
  if (!shownBefore) {
    performance.mark("pediachir-first-frame");
    timeFirstScreen(canvas, renderer.worldBox());
  }
  fonts.then(() => renderer.fontsChanged(), () => {});
  assets.loadRest(() => renderer.spritePaths())
    .then(() => { status.complete = true; })
    .catch((failure) => console.warn(`PédiaChir : ${failure.message}`));
  updates.start();

  const resize = () => {
    const size = renderer.fit();
    module.ccall("pediachir_resize", null, ["number", "number"], [size.width, size.height]);
  };
  // The frame loop runs a frame per animation frame only while the game
  // says something moves; otherwise it rests until the game's next timer or
  // until the learner, the page or the network brings something new. A
  // hidden tab or a phone held upright (« Tournez votre téléphone » covers the
  // game) runs no frame and draws nothing; the game's clock waits meanwhile.
  const upright = window.matchMedia("(orientation: portrait) and (max-width: 1024px)");
  const inView = () => !document.hidden && !upright.matches;
  let next = null; // the animation frame or the timer that brings the next frame
  const cancelNext = () => {
    if (next?.frame) cancelAnimationFrame(next.frame);
    if (next?.timer) clearTimeout(next.timer);
    next = null;
  };
  const wake = () => {
    if (stopped || next?.frame) return;
    cancelNext();
    next = { frame: requestAnimationFrame(tick) };
  };
  // What the game said after its frame: 0, the next animation frame; a number
  // of seconds; -1, nothing until the learner does something.
  const followFrame = (wait) => {
    if (stopped || next?.frame) return;
    if (wait === 0 || !inView()) { wake(); return; }
    cancelNext();
    rest.since = performance.now();
    rest.seconds = wait < 0 ? Infinity : wait;
    if (wait > 0) next = { timer: setTimeout(wake, wait * 1000) };
  };
  // Out of view, the time that passes is not a rest the game chose.
  const leaveView = () => {
    rest.seconds = Math.min(rest.seconds, (performance.now() - rest.since) / 1000);
  };
  function tick() {
    next = null;
    if (!inView()) { leaveView(); return; }
    followFrame(frame(Pointer.None, pointer, ""));
  }
  const viewChanged = () => {
    if (inView()) wake();
    else leaveView();
  };
  document.addEventListener("visibilitychange", viewChanged);
  upright.addEventListener("change", viewChanged);
  assets.onArrival = () => { renderer.dirty = true; wake(); };
  new ResizeObserver(() => { resize(); wake(); }).observe(canvas);
  pointer = listen(canvas, {
    // A frame inside each press, release and key; the loop takes over after it.
    frame: (...event) => { frame(...event); wake(); },
    moved: wake,
    aims: (x, y) => module.ccall("pediachir_aims_at", "number", ["number", "number"], [x, y]) === 1,
    magnifier: new Magnifier(canvas),
    sounds,
    displayMode,
    tabLeaves: (forward) => module.ccall("pediachir_tab_leaves", "number", ["number"], [forward ? 1 : 0]) === 1,
    tabAlwaysLeaves: preview,
  });
  // What was pressed on the first screen reaches the game now, through the same frames.
  earlyPresses?.replay((...event) => { frame(...event); wake(); });
  learning.storage.follow(window, () => wake());
  // The preview plays beside the editor's form: it takes the keys only when the teacher moves to it.
  // Without scrolling: the page has nothing to scroll, and a scroll, even of
  // nothing, ends the browser's timing of the first screen (first_screen_timing.js).
  if (!preview) canvas.focus({ preventScroll: true });
  wake();
  status.drawnSprites = () => renderer.spritePaths();
  status.drawnCommands = () => renderer.drawnCommands();
  // The sprites shown whose picture has not arrived (or never will).
  status.missingSprites = () => renderer.spritePaths().filter((p) => !assets.image(p));
  // Every sprite shown, back to front, with its box in CSS pixels.
  status.drawnSpriteBoxes = () => renderer.sprites().map(({ path, box }) => {
    const d = renderer.density;
    return { path, box: { x: box.x / d, y: box.y / d, width: box.width / d, height: box.height / d } };
  });
  // Every text shown, with the size it is drawn at in CSS pixels.
  status.drawnTexts = () => renderer.texts().map(({ text, size, bold, box }) =>
    ({ text, bold, box, px: (size * renderer.scale) / renderer.density }));
  status.objectAt = (x, y) => module.ccall("pediachir_object_at", "string", ["number", "number"], [x, y]);
  status.pressPoint = (name) => {
    const at = module.ccall("pediachir_press_point", "string", ["string"], [name]);
    if (!at) return null;
    const [x, y] = at.split(" ").map(Number);
    return { x, y };
  };
  status.pressTargets = () => JSON.parse(module.ccall("pediachir_press_targets", "string", [], []));
  status.focusedName = () => module.ccall("pediachir_focused_name", "string", [], []);
  status.crosshair = () => {
    const at = module.ccall("pediachir_crosshair", "string", [], []);
    if (!at) return null;
    const [x, y] = at.split(" ").map(Number);
    return { x, y };
  };
  if (preview) pressFirstStep(status, canvas, frame);
  else acceptDroppedPacks(document.body, { siteFiles: self.SITE_FILES, gameFiles: await siteFilesArrived, log });
  status.ready = true;
}

start().catch(reportFailure);
