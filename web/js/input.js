// Pointer (mouse and touch alike) and keys, named as the page names them (the
// game turns "ArrowUp" or " " into its own names). Each press, release and key runs
// the game's frame inside its own event handler, so that what the game asks
// for in that frame (full screen, sound) counts as part of the gesture.

const Pointer = { None: 0, Down: 1, Up: 2 };
const shiftable = new Set(["Tab", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"]);
const playKeys = new Set([...shiftable, "Enter", " ", "Escape"]);

// `moved`: the pointer moved (a button under it lights up at the next frame).
// A finger put down where the press would answer a location question
// (`aims(x, y)`) is not pressed at once: the `magnifier` follows it, and its
// release presses where it is lifted, or nothing when that is off the picture.
export function listen(canvas, { frame, moved, aims, magnifier, sounds, displayMode }) {
  const state = { x: 0, y: 0, held: false };
  let aiming = false;
  const place = (event) => {
    const box = canvas.getBoundingClientRect();
    state.x = event.clientX - box.left;
    state.y = event.clientY - box.top;
  };

  canvas.addEventListener("pointerdown", (event) => {
    sounds.resume();
    if (!event.isPrimary || event.button !== 0) return;
    event.preventDefault();
    canvas.setPointerCapture?.(event.pointerId);
    place(event);
    if (event.pointerType === "touch" && aims(state.x, state.y)) {
      aiming = true;
      magnifier.show(state.x, state.y);
      return;
    }
    state.held = true;
    frame(Pointer.Down, state, "");
  });
  canvas.addEventListener("pointerup", (event) => {
    sounds.resume();
    if (!event.isPrimary || event.button !== 0) return;
    place(event);
    if (aiming) {
      aiming = false;
      magnifier.hide();
      if (!aims(state.x, state.y)) return;
      state.held = true;
      frame(Pointer.Down, state, "");
    }
    state.held = false;
    frame(Pointer.Up, state, "");
    displayMode.fulfil();
  });
  canvas.addEventListener("pointercancel", () => {
    state.held = false;
    aiming = false;
    magnifier.hide();
  });
  canvas.addEventListener("pointermove", (event) => {
    if (!event.isPrimary) return;
    place(event);
    if (aiming) magnifier.show(state.x, state.y);
    else moved();
  });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  window.addEventListener("keydown", (event) => {
    sounds.resume();
    if (event.repeat || event.ctrlKey || event.metaKey || event.altKey) return;
    // The keys of keyboard play stay in the game instead of moving the page's focus or scrolling it.
    if (playKeys.has(event.key)) event.preventDefault();
    const shifted = event.shiftKey && shiftable.has(event.key);
    frame(Pointer.None, state, shifted ? `shift+${event.key}` : event.key);
  });
  return state;
}
