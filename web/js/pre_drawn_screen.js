// The home screen's first frame, drawn before the game's module has arrived.
// The web build has the simulator write that frame's draw list for a first
// visit (first-screen.json: the encoding of src/frontends/web/draw_encoder.hpp
// with its strings), so the page can draw it with the game's own renderer as
// soon as the home screen's pictures and the fonts are in; the game then
// takes over with the same frame. The list is right only for what the build
// saw: the game's own files, nothing stored yet (no score, no volume), the
// usual first scene. Anywhere else the page waits for the game, so that a
// post-it or a button shown is never one the game would not show.
import { findScormApi } from "./scorm_api.js";

export const firstScreenFile = "first-screen.json";

// Whether the build's first frame is the one the game will show.
export function firstFrameKnown({ query, storage, packsLaid }) {
  return !query.has("apercu") && !query.has("scene") && storage.read() === null && !packsLaid && !findScormApi(window);
}

// Reads the list that the page's head asked for (index.html); null when it
// did not come, and the page then simply waits for the game.
export async function readFirstScreen(request) {
  try {
    const response = await request;
    if (!response?.ok) return null;
    const { strings, commands } = await response.json();
    return { strings, commands: Float32Array.from(commands) };
  } catch {
    return null;
  }
}

// Draws the list as the game would hand it: its pictures read, each drawn at
// its size in a task of its own (`pause`), then the frame.
export async function preDraw(renderer, assets, { strings, commands }, pause) {
  strings.forEach((text, id) => renderer.setString(id, text));
  renderer.submit(commands, true);
  await assets.loadSprites(renderer.spritePaths());
  await renderer.preparePictures(pause);
  renderer.holding = false;
  renderer.draw();
}
