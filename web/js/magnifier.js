// The magnifier of a location question on a touch screen. A finger hides the
// place it presses, and the place asked for is small: while a finger is down
// on a picture answered by a place, a round lens above it shows the picture
// around the finger twice as large, with a crosshair where the finger
// touches. Lifting the finger answers there; lifting it off the picture
// answers nothing (input.js holds the press back until then).

const diameter = 128; // CSS px
const zoom = 2;
const gap = 72; // CSS px from the touch point to the lens's centre edge: clear of the fingertip
const navy = "#264653";

export class Magnifier {
  constructor(gameCanvas) {
    this.source = gameCanvas;
    this.lens = document.createElement("canvas");
    this.lens.id = "magnifier";
    this.lens.hidden = true;
    this.lens.setAttribute("aria-hidden", "true");
    gameCanvas.after(this.lens);
    this.context = this.lens.getContext("2d");
  }

  get shown() {
    return !this.lens.hidden;
  }

  // Shows the picture around (x, y), in CSS px of the game canvas.
  show(x, y) {
    const box = this.source.getBoundingClientRect();
    const density = this.source.width / Math.max(1, box.width);
    const pixels = Math.round(diameter * density);
    if (this.lens.width !== pixels) this.lens.width = this.lens.height = pixels;
    // Above the finger; below it where the top of the screen leaves no room.
    const above = y - gap - diameter / 2;
    const centreY = above - diameter / 2 >= 0 ? above : y + gap + diameter / 2;
    const centreX = Math.min(Math.max(x, diameter / 2), box.width - diameter / 2);
    this.lens.style.left = `${box.left + centreX - diameter / 2}px`;
    this.lens.style.top = `${box.top + centreY - diameter / 2}px`;
    this.lens.hidden = false;

    const ctx = this.context;
    const seen = (diameter / zoom) * density; // canvas px of the game shown across the lens
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, pixels, pixels);
    ctx.save();
    ctx.beginPath();
    ctx.arc(pixels / 2, pixels / 2, pixels / 2, 0, 2 * Math.PI);
    ctx.clip();
    ctx.fillStyle = navy;
    ctx.fillRect(0, 0, pixels, pixels);
    ctx.drawImage(this.source, x * density - seen / 2, y * density - seen / 2, seen, seen, 0, 0, pixels, pixels);
    // The crosshair: a navy cross edged in white, open at its centre so the place stays visible.
    const c = pixels / 2, inner = 6 * density, outer = 22 * density;
    const cross = () => {
      ctx.beginPath();
      for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
        ctx.moveTo(c + dx * inner, c + dy * inner);
        ctx.lineTo(c + dx * outer, c + dy * outer);
      }
      ctx.stroke();
    };
    ctx.lineCap = "round";
    ctx.strokeStyle = "#fff";
    ctx.lineWidth = 5 * density;
    cross();
    ctx.strokeStyle = navy;
    ctx.lineWidth = 2.5 * density;
    cross();
    ctx.restore();
  }

  hide() {
    this.lens.hidden = true;
  }
}
