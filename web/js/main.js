// Starts the web game: takes over the module and the first files that the
// page's head asked for (index.html), reads the home screen's pictures while
// the module arrives, starts the first scene and shows it, then fetches the
// other scenes' pictures, the sounds and the summary sheets and starts the
// offline worker while the learner plays. One frame runs per animation frame,
// and one inside each press, release and key event.
import { ScreenMirror } from "./accessibility.js";
import { Assets } from "./assets.js";
import { SoundBoard } from "./audio.js";
import { DisplayMode } from "./display_mode.js";
import { timeFirstScreen } from "./first_screen_timing.js";
import { listen } from "./input.js";
import { connectToPlatform } from "./learning_platform.js";
import { compileModule, earlyBytes, followEarly, HostingError, MissingFileError, Progress } from "./loader.js";
import * as loadScreen from "./load_screen.js";
import { MissingFiles } from "./missing_files.js";
import { nextTask } from "./next_task.js";
import { Renderer } from "./renderer.js";
import { SaveNotice } from "./save_notice.js";
import { askPersistentStorage } from "./settings_storage.js";
import { Updates } from "./updates.js";
import { quitAdvice, whereTheGameRuns, withQuitAdvice } from "./quit_message.js";
import { openWebLink } from "./web_link.js";

const canvas = document.getElementById("game");
const message = document.getElementById("message");
const longestFrame = 0.25; // seconds: a hidden tab's pause does not rush the game
// The fonts are preloaded beside the module; past this wait the first screen
// is drawn in a fallback font and again when they arrive.
const longestFontWait = 3000; // ms
const Pointer = { None: 0 };
const log = (line) => console.info(`PédiaChir : ${line}`);

// What tests and the hosting page can watch.
// `ready`: the first screen is drawn; `complete`: every picture and sound the server gives is in.
const status = (window.pediachir = {
  ready: false, complete: false, sceneName: "", scenes: [], sounds: [], heard: [], announced: [], quit: false, error: "",
});
const missingFiles = new MissingFiles(document.getElementById("missing-files"));
const updates = new Updates(document.getElementById("update"), (paths) => missingFiles.add(paths));

// Scene files, texts and the data they name: the module reads them from its file system.
const gameFile = /^assets\/.+\.json$/;

function writeGameFiles(module, gameFiles) {
  for (const [path, text] of Object.entries(gameFiles)) {
    if (!gameFile.test(path)) continue;
    module.FS.mkdirTree("/" + path.slice(0, path.lastIndexOf("/")));
    module.FS.writeFile("/" + path, text);
  }
}

function reportFailure(error) {
  status.error = error.message;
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
  const gameFilesArrived = earlyBytes("game-files.json", early.files, progress)
    .then((bytes) => JSON.parse(new TextDecoder().decode(bytes)));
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
  const [wasm, gameFiles, assets] = await Promise.all([
    compileModule("pediachir.wasm", early.module, progress, log), gameFilesArrived, assetsArrived]);
  assets.stopReadingAhead();

  const renderer = new Renderer(canvas, assets);
  renderer.holding = true;
  assets.onArrival = () => { renderer.dirty = true; };
  const displayMode = new DisplayMode();
  const learning = connectToPlatform({ log, notice: new SaveNotice(document.getElementById("save-notice")) });
  const advice = quitAdvice(whereTheGameRuns(window, learning.onPlatform));
  let stopped = false;
  let pointer = null;
  const mirror = new ScreenMirror(canvas, {
    activate: (object) => {
      if (pointer && module.ccall("pediachir_focus", "number", ["number"], [object])) frame(Pointer.None, pointer, "Enter");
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
  writeGameFiles(module, withQuitAdvice(gameFiles, advice));
  learning.storage.follow(window, () => module.ccall("pediachir_settings_changed", null, [], []));
  performance.mark("pediachir-module-ready");

  let last = performance.now();
  const frame = (pointer, at, key) => {
    if (stopped) return;
    const now = performance.now();
    const dt = Math.min((now - last) / 1000, longestFrame);
    last = now;
    module.ccall("pediachir_frame", null, ["number", "number", "number", "number", "number", "string"],
      [dt, pointer, at.x, at.y, at.held ? 1 : 0, key]);
    if (stopped) {
      status.quit = true;
      showQuitMessage(advice);
    }
  };

  // The module's start, the first scene's load and its first frame each in a
  // task of their own: one long task would hold the page that long.
  await nextTask();
  const box = renderer.fit();
  const firstScene = new URLSearchParams(location.search).get("scene") ?? "";
  const error = module.ccall("pediachir_start", "string", ["string", "number", "number"],
    [firstScene, box.width, box.height]);
  if (error) throw new Error(error);
  performance.mark("pediachir-scene-started");
  await nextTask();
  // The scene's first frame, before it is shown.
  frame(Pointer.None, { x: 0, y: 0, held: false }, "");

  loadScreen.showStep("Préparation des images…");
  await Promise.all([assets.loadSprites(renderer.spritePaths()), fontsOrTimeout]);
  // Each picture drawn at its size in a task of its own, then the frame only copies them.
  await renderer.preparePictures(nextTask);
  renderer.holding = false;
  renderer.draw();
  loadScreen.hide();
  performance.mark("pediachir-first-frame");
  timeFirstScreen(canvas, renderer.worldBox());
  fonts.then(() => renderer.fontsChanged(), () => {});
  assets.loadRest()
    .then(() => { status.complete = true; })
    .catch((failure) => console.warn(`PédiaChir : ${failure.message}`));
  updates.start();

  const resize = () => {
    const size = renderer.fit();
    module.ccall("pediachir_resize", null, ["number", "number"], [size.width, size.height]);
  };
  new ResizeObserver(resize).observe(canvas);
  pointer = listen(canvas, { frame, sounds, displayMode });
  // Without scrolling: the page has nothing to scroll, and a scroll, even of
  // nothing, ends the browser's timing of the first screen (first_screen_timing.js).
  canvas.focus({ preventScroll: true });
  const tick = () => {
    frame(Pointer.None, pointer, "");
    if (!stopped) requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  status.drawnSprites = () => renderer.spritePaths();
  // The sprites shown whose picture has not arrived (or never will).
  status.missingSprites = () => renderer.spritePaths().filter((p) => !assets.image(p));
  // Every sprite shown, back to front, with its box in CSS pixels.
  status.drawnSpriteBoxes = () => renderer.sprites().map(({ path, box }) => {
    const d = window.devicePixelRatio || 1;
    return { path, box: { x: box.x / d, y: box.y / d, width: box.width / d, height: box.height / d } };
  });
  // Every text shown, with the size it is drawn at in CSS pixels.
  status.drawnTexts = () => renderer.texts().map(({ text, size, bold, box }) =>
    ({ text, bold, box, px: (size * renderer.scale) / (window.devicePixelRatio || 1) }));
  status.objectAt = (x, y) => module.ccall("pediachir_object_at", "string", ["number", "number"], [x, y]);
  status.pressPoint = (name) => {
    const at = module.ccall("pediachir_press_point", "string", ["string"], [name]);
    if (!at) return null;
    const [x, y] = at.split(" ").map(Number);
    return { x, y };
  };
  status.focusedName = () => module.ccall("pediachir_focused_name", "string", [], []);
  status.crosshair = () => {
    const at = module.ccall("pediachir_crosshair", "string", [], []);
    if (!at) return null;
    const [x, y] = at.split(" ").map(Number);
    return { x, y };
  };
  status.ready = true;
}

start().catch(reportFailure);
