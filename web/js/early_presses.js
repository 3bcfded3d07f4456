// Presses and keys made on the home screen's first frame (first-screen.svg,
// shown by the page's head before the game runs): kept in order and handed
// to the game's frame once it starts, as if made then, so that none is lost.
// The page's head keeps those made before this script runs (index.html);
// this takes them over and keeps the next ones. Meanwhile the canvas says it
// is busy (aria-busy, and a pointer that shows work under way).
import { gameKey, takesKey } from "./input.js";

const Pointer = { None: 0, Down: 1, Up: 2 };

export class EarlyPresses {
  // `early`: the page head's record (self.PEDIACHIR_EARLY).
  constructor(canvas, sounds, early) {
    this.canvas = canvas;
    this.kept = [];
    this.handlers = {
      pointerdown: (event) => { sounds.resume(); this.keep(event, this.at(event), true); },
      pointerup: (event) => { sounds.resume(); this.keep(event, this.at(event)); },
      keydown: (event) => { sounds.resume(); this.keep(event, null, true); },
    };
    early.stopKeeping?.();
    for (const record of early.kept.splice(0)) this.keep(record, record);
    for (const [type, handler] of Object.entries(this.handlers)) canvas.addEventListener(type, handler);
    canvas.setAttribute("aria-busy", "true");
    canvas.style.cursor = "progress";
  }

  // An event of the canvas's, or one the page's head kept; `at`: where, from the canvas's corner.
  keep(event, at, preventDefault = false) {
    if (event.type === "keydown") {
      // Tab keeps its page meaning until the game can say where its focus goes.
      if (event.key === "Tab" || !takesKey(event)) return;
      if (preventDefault) event.preventDefault();
      this.kept.push({ pointer: Pointer.None, x: 0, y: 0, held: false, key: gameKey(event) });
      return;
    }
    if (!event.isPrimary || event.button !== 0) return;
    if (preventDefault) event.preventDefault();
    const { x, y } = at;
    const down = event.type === "pointerdown";
    this.kept.push({ pointer: down ? Pointer.Down : Pointer.Up, x, y, held: down, key: "" });
  }

  at(event) {
    const box = this.canvas.getBoundingClientRect();
    return { x: event.clientX - box.left, y: event.clientY - box.top };
  }

  // The game will not show the frame these were made on: they are dropped.
  drop() {
    this.stop();
    this.kept = [];
  }

  // Stops keeping, and hands what was kept to `frame(pointer, at, key)`, in order.
  replay(frame) {
    this.stop();
    for (const { pointer, x, y, held, key } of this.kept.splice(0)) frame(pointer, { x, y, held }, key);
  }

  stop() {
    for (const [type, handler] of Object.entries(this.handlers)) this.canvas.removeEventListener(type, handler);
    this.canvas.removeAttribute("aria-busy");
    this.canvas.style.cursor = "";
  }
}
