// Browsers time a page's largest paint (what "the page has shown its
// content" means to them) on images and text only, never on what a canvas
// draws: left alone, they would time the load screen's title. A copy of the
// game's first frame, laid under the canvas's drawing as its own background,
// in the world's box, makes that paint the game's first screen. The canvas
// covers it entirely, so it is never seen. (A window of the world's own
// proportions makes the copy as large as the window, which browsers take for
// a page's background and leave out of the timing.)
export function timeFirstScreen(canvas, { left, top, width, height }) {
  const world = document.createElement("canvas");
  world.width = Math.max(1, Math.round(width));
  world.height = Math.max(1, Math.round(height));
  world.getContext("2d").drawImage(canvas, left, top, width, height, 0, 0, world.width, world.height);
  world.toBlob((picture) => {
    if (!picture) return;
    const density = window.devicePixelRatio || 1;
    canvas.style.background = `url("${URL.createObjectURL(picture)}") no-repeat ` +
      `${left / density}px ${top / density}px / ${width / density}px ${height / density}px`;
  }, "image/webp", 0.9);
}
