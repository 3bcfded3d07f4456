// Pointer (mouse and touch alike) and keys, named as the page names them (the
// game turns "ArrowUp" or " " into its own names). Each press, release and key runs
// the game's frame inside its own event handler, so that what the game asks
// for in that frame (full screen, sound) counts as part of the gesture.

const Pointer = { None: 0, Down: 1, Up: 2 };
const shiftable = new Set(["Tab", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"]);
const playKeys = new Set([...shiftable, "Enter", " ", "Escape", "PageDown", "PageUp"]);
// A held arrow walks the crosshair on; any other key acts once per press.
const repeatable = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"]);

// Whether a key press is one for the game (a held key repeats only the arrows;
// the browser's shortcuts stay the browser's).
export function takesKey(event) {
  return !(event.repeat && !repeatable.has(event.key)) && !event.ctrlKey && !event.metaKey && !event.altKey;
}

// The key's name for the game, Shift held with it where that counts.
export function gameKey(event) {
  return event.shiftKey && shiftable.has(event.key) ? `shift+${event.key}` : event.key;
}

// Set in another page (a course's), the game lets Tab past its last object,
// or Shift+Tab before its first, take the focus on to that page: no keyboard trap.
const embedded = window.parent !== window;

// `moved`: the pointer moved (a button under it lights up at the next frame).
// A finger put down where the press would answer a location question
// (`aims(x, y)`) is not pressed at once: the `magnifier` follows it, and its
// release presses where it is lifted, or nothing when that is off the picture.
// `tabAlwaysLeaves`: Tab and Shift+Tab always move the page's focus, as in the
// editor's preview, which sits among the editor's fields; the arrows still move
// the game's focus, so the game plays by keys there too.
export function listen(canvas, { frame, moved, aims, magnifier, sounds, displayMode, tabLeaves, tabAlwaysLeaves = false }) {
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
  // Keys reach the game only while it has the focus: a key typed elsewhere in
  // the page (the key "i" among them, which asks to erase the scores) is not the game's.
  canvas.addEventListener("keydown", (event) => {
    sounds.resume();
    if (!takesKey(event)) return;
    if (event.key === "Tab" && (tabAlwaysLeaves || (embedded && tabLeaves(!event.shiftKey)))) return;
    // The keys of keyboard play stay in the game instead of moving the page's focus or scrolling it.
    if (playKeys.has(event.key)) event.preventDefault();
    frame(Pointer.None, state, gameKey(event));
  });
  return state;
}
