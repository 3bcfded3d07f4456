// The offline worker (sw.js) and the versions that follow. The worker is
// registered once the first screen is drawn, so that its download of the
// whole game never competes with it. A new version found while the game is
// open is offered by a notice, "Nouvelle version disponible", shown only on
// the home screen: between two quizzes, where every score is already stored,
// so that reloading loses nothing.
//
// The worker says which files the server did not give when it cached the
// game, and answers a page that asks with the same list: `missingFiles`
// hears it.

const checkEvery = 30 * 60 * 1000; // ms: a page left open still hears of a new version
const homeScene = "Accueil";

export class Updates {
  constructor(notice, missingFiles = () => {}) {
    this.notice = notice;
    this.missingFiles = missingFiles;
    this.registration = null;
    this.ready = null;       // the installed worker of a new version, waiting
    this.onHome = false;
    this.reloading = false;
    notice.addEventListener("click", () => this.takeOver());
  }

  start() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.addEventListener("message", (event) => {
      const missing = event.data?.pediachirMissingFiles;
      if (Array.isArray(missing) && missing.length > 0) this.missingFiles(missing);
    });
    navigator.serviceWorker.startMessages();
    navigator.serviceWorker.controller?.postMessage("pediachir-missing-files");
    // The worker and the list it imports are always asked of the server, never of the HTTP cache.
    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).then((registration) => {
      if (!registration) return; // a browser that keeps workers off answers with nothing
      this.registration = registration;
      if (registration.waiting && navigator.serviceWorker.controller) this.found(registration.waiting);
      registration.addEventListener("updatefound", () => this.follow(registration.installing));
      setInterval(() => this.check(), checkEvery);
      document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "visible") this.check();
      });
    }, (error) => console.warn(`PédiaChir : mode hors ligne indisponible (${error.message})`));
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (this.reloading) location.reload();
    });
  }

  follow(worker) {
    if (!worker) return;
    worker.addEventListener("statechange", () => {
      // Without a controller this is the first version, not a new one.
      if (worker.state === "installed" && navigator.serviceWorker.controller) this.found(worker);
    });
  }

  found(worker) {
    this.ready = worker;
    this.show();
  }

  check() {
    this.registration?.update().catch(() => {});
  }

  // Every scene load: the notice stands on the home screen only, and a
  // return home is the moment to ask for a new version.
  sceneLoaded(name) {
    const wasHome = this.onHome;
    this.onHome = name === homeScene;
    if (this.onHome && !wasHome) this.check();
    this.show();
  }

  show() {
    this.notice.hidden = !(this.ready && this.onHome);
  }

  takeOver() {
    if (!this.ready || !this.onHome) return;
    this.reloading = true;
    this.notice.disabled = true;
    this.ready.postMessage("pediachir-take-over");
  }
}
