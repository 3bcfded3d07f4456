// Presses and keys made on the pre-drawn home screen, before the game runs:
// kept in order and handed to the game's frame once it starts, as if made
// then, so that none is lost. Meanwhile the canvas says it is busy
// (aria-busy, and a pointer that shows work under way).
import { gameKey, takesKey } from "./input.js";

const Pointer = { None: 0, Down: 1, Up: 2 };

export class EarlyPresses {
  constructor(canvas, sounds) {
    this.canvas = canvas;
    this.kept = [];
    const at = (event) => {
      const box = canvas.getBoundingClientRect();
      return { x: event.clientX - box.left, y: event.clientY - box.top };
    };
    this.handlers = {
      pointerdown: (event) => {
        sounds.resume();
        if (!event.isPrimary || event.button !== 0) return;
        event.preventDefault();
        this.kept.push({ pointer: Pointer.Down, ...at(event), held: true, key: "" });
      },
      pointerup: (event) => {
        sounds.resume();
        if (!event.isPrimary || event.button !== 0) return;
        this.kept.push({ pointer: Pointer.Up, ...at(event), held: false, key: "" });
      },
      keydown: (event) => {
        sounds.resume();
        // Tab keeps its page meaning until the game can say where its focus goes.
        if (event.key === "Tab" || !takesKey(event)) return;
        event.preventDefault();
        this.kept.push({ pointer: Pointer.None, x: 0, y: 0, held: false, key: gameKey(event) });
      },
    };
    for (const [type, handler] of Object.entries(this.handlers)) canvas.addEventListener(type, handler);
    canvas.setAttribute("aria-busy", "true");
    canvas.style.cursor = "progress";
  }

  // Stops keeping, and hands what was kept to `frame(pointer, at, key)`, in order.
  replay(frame) {
    for (const [type, handler] of Object.entries(this.handlers)) this.canvas.removeEventListener(type, handler);
    this.canvas.removeAttribute("aria-busy");
    this.canvas.style.cursor = "";
    for (const { pointer, x, y, held, key } of this.kept.splice(0)) frame(pointer, { x, y, held }, key);
  }
}
