// Browsers time a page's largest paint (what "the page has shown its
// content" means to them) on images and text only, never on what a canvas
// draws: left alone, they would time the load screen's title. A copy of the
// game's first frame, laid under the canvas's drawing as its own background,
// in the world's box, makes that paint the game's first screen. The canvas
// covers it entirely, so it is never seen. (A window of the world's own
// proportions makes the copy as large as the window, which browsers take for
// a page's background and leave out of the timing.)
// The copy is made at CSS pixels, not the screen's: no one sees it, and a
// phone's density would triple what there is to encode.
export function timeFirstScreen(canvas, { left, top, width, height }) {
  const density = window.devicePixelRatio || 1;
  const world = document.createElement("canvas");
  world.width = Math.max(1, Math.round(width / density));
  world.height = Math.max(1, Math.round(height / density));
  world.getContext("2d").drawImage(canvas, left, top, width, height, 0, 0, world.width, world.height);
  world.toBlob((picture) => {
    if (!picture) return;
    canvas.style.background = `url("${URL.createObjectURL(picture)}") no-repeat ` +
      `${left / density}px ${top / density}px / ${world.width}px ${world.height}px`;
  }, "image/webp", 0.9);
}
