// The screen shown while the game's files arrive.

const bar = document.getElementById("loading-bar");
const text = document.getElementById("loading-text");
const screen = document.getElementById("loading");

// Plain digits: a locale's formatter costs more to start than the whole count.
const kilobytes = (n) => String(Math.round(n / 1024));

// "1 fichier sur 2", "2 fichiers sur 2": French puts 0 and 1 in the singular.
export const filesText = (loaded, total) => `${loaded} ${loaded < 2 ? "fichier" : "fichiers"} sur ${total}`;

// Once a start has failed, its message stays: downloads still under way
// report their progress no more.
let failed = false;

export function showProgress({ loadedBytes, totalBytes, loadedFiles, totalFiles }) {
  if (failed) return;
  bar.max = totalBytes || 1;
  bar.value = Math.min(loadedBytes, totalBytes);
  text.textContent = `Chargement… ${kilobytes(loadedBytes)} Ko sur ${kilobytes(totalBytes)} Ko ` +
    `(${filesText(loadedFiles, totalFiles)})`;
}

export function showStep(message) {
  if (!failed) text.textContent = message;
}

// What went wrong, and what the learner can pass on to whoever hosts the
// game; a file that the server did not give as it is says what to mend.
export function showFailure(message, { hosting = false } = {}) {
  failed = true;
  bar.hidden = true;
  text.textContent = `Le jeu n'a pas pu démarrer : ${message.replace(/\.$/, "")}. `
    + "À transmettre à l'administrateur du site : ce message"
    + (hosting ? " ; le serveur doit donner chaque fichier du dossier du jeu tel quel." : ".");
}

export function hide() {
  if (!failed) screen.hidden = true;
}
