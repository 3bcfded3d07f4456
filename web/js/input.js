// Pointer (mouse and touch alike) and keys. Each press, release and key runs
// the game's frame inside its own event handler, so that what the game asks
// for in that frame (full screen, sound) counts as part of the gesture.

const Pointer = { None: 0, Down: 1, Up: 2 };

export function listen(canvas, { frame, sounds, displayMode }) {
  const state = { x: 0, y: 0, held: false };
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
    state.held = true;
    frame(Pointer.Down, state, "");
  });
  canvas.addEventListener("pointerup", (event) => {
    sounds.resume();
    if (!event.isPrimary || event.button !== 0) return;
    place(event);
    state.held = false;
    frame(Pointer.Up, state, "");
    displayMode.fulfil();
  });
  canvas.addEventListener("pointercancel", () => { state.held = false; });
  canvas.addEventListener("pointermove", (event) => {
    if (event.isPrimary) place(event);
  });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  window.addEventListener("keydown", (event) => {
    sounds.resume();
    if (event.repeat || event.ctrlKey || event.metaKey || event.altKey) return;
    frame(Pointer.None, state, event.key.toLowerCase());
  });
  return state;
}
