// Full screen and windowed. Browsers grant full screen only while a gesture's
// handler runs, so a request made by the game waits for the pointer handler
// that caused it (see input.js) unless the browser already counts the
// current event as a gesture.

export class DisplayMode {
  constructor() {
    this.fullscreenWanted = false;
  }

  request(fullscreen) {
    this.fullscreenWanted = fullscreen;
    if (!fullscreen) {
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      return;
    }
    if (navigator.userActivation && navigator.userActivation.isActive) this.fulfil();
  }

  // Called at the end of every pointer-up handler.
  fulfil() {
    if (!this.fullscreenWanted) return;
    this.fullscreenWanted = false;
    const page = document.documentElement;
    if (document.fullscreenElement || !page.requestFullscreen) return;
    page.requestFullscreen({ navigationUI: "hide" }).then(
      () => lockLandscape(),
      (error) => console.warn(`PédiaChir : plein écran refusé par le navigateur (${error.message})`));
  }
}

// Most desktop browsers cannot lock the orientation: the full screen stands all the same.
function lockLandscape() {
  const orientation = screen.orientation;
  if (!orientation || !orientation.lock) return;
  orientation.lock("landscape").catch((error) =>
    console.info(`PédiaChir : orientation non verrouillée (${error.message})`));
}
