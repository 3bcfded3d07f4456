// The home screen's first frame, shown by the page's head on what looks like
// a first visit (index.html): first-screen.svg, which the web build writes
// from the draw list of the game's first frame on a first visit
// (tools/web/first_screen_svg.py). The picture lies under the game's canvas,
// which is clear until the game draws the same frame over it. It is right
// only for what the build saw: the game's own files, nothing stored yet (no
// score, no volume), the usual first scene. Once the page knows more (a pack
// laid over the game, a learning platform) it may drop it for the load
// screen, so that a post-it or a button shown is never one the game would
// not show.
import { findScormApi } from "./scorm_api.js";

const page = document.documentElement;

// Whether the page's head shows the first screen.
export const firstScreenShown = () => page.classList.contains("first-screen");

// Whether the build's first frame is the one the game will show.
export function firstFrameKnown({ query, storage, packsLaid }) {
  return !query.has("apercu") && !query.has("scene") && storage.read() === null && !packsLaid && !findScormApi(window);
}

// The picture goes: the game has drawn over it, or will show another screen.
export function dropFirstScreen() {
  page.classList.remove("first-screen");
}
