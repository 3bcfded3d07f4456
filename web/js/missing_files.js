// Tells the learner, on the page and to a screen reader, which files of the
// game the server did not give (a summary sheet its administrator did not
// upload): the game plays on without them, and the line says whom to tell.

export function missingText(paths) {
  const label = paths.length === 1 ? "Fichier absent du serveur" : "Fichiers absents du serveur";
  return `${label}\u00a0: ${paths.join(", ")} — à signaler à l'administrateur du site`;
}

export class MissingFiles {
  // `element`: a live region on the page.
  constructor(element) {
    this.element = element;
    this.paths = new Set();
  }

  // Paths already said are said once.
  add(paths) {
    const before = this.paths.size;
    for (const path of paths) this.paths.add(path);
    if (this.paths.size === before) return;
    this.element.textContent = missingText([...this.paths].sort());
  }
}
