// Tells the learner, on the page and to a screen reader, that the browser
// did not store the last change (its storage is full): the game plays on
// from memory, and the change is tried again every little while until it is
// stored, when the notice goes.

export const retryEvery = 20000; // ms
export const unsavedText =
  "Le navigateur n'a plus de place\u00a0: vos derniers scores ne sont pas enregistrés. " +
  "Le jeu continue et réessaie d'enregistrer.";

export class SaveNotice {
  // `element`: a live region on the page (none in tests without a page).
  constructor(element, timers = globalThis) {
    this.element = element;
    this.timers = timers;
    this.retry = null;
  }

  // The outcome of a save; `again` saves what waits once more.
  result(kept, again) {
    if (kept) {
      if (this.retry !== null) this.timers.clearTimeout(this.retry);
      this.retry = null;
      if (this.element) this.element.textContent = "";
      return;
    }
    if (this.element && this.element.textContent !== unsavedText) this.element.textContent = unsavedText;
    if (this.retry !== null) return;
    this.retry = this.timers.setTimeout(() => {
      this.retry = null;
      again();
    }, retryEvery);
  }
}
