// A vector picture drawn once at each pixel size it is shown at, then
// copied: drawing every shape of an SVG again at each frame costs a slow
// phone tens of milliseconds a picture.

// A picture shown at more sizes than this (one that grows and shrinks) is
// drawn from its shapes at the others, until the window's size changes.
const sizesKept = 4;

export class VectorPicture {
  constructor(image) {
    this.image = image;
    this.rasters = new Map(); // "width×height" → canvas
  }

  rasterAt(width, height) {
    const key = `${width}×${height}`;
    let raster = this.rasters.get(key);
    if (raster) return raster;
    if (this.rasters.size >= sizesKept) return this.image;
    raster = document.createElement("canvas");
    raster.width = width;
    raster.height = height;
    raster.getContext("2d").drawImage(this.image, 0, 0, width, height);
    this.rasters.set(key, raster);
    return raster;
  }

  // The window has another size: the sizes kept so far are shown no more.
  forget() {
    this.rasters.clear();
  }
}
