// The screen shown while the game's files arrive.

const bar = document.getElementById("loading-bar");
const text = document.getElementById("loading-text");
const screen = document.getElementById("loading");

// Plain digits: a locale's formatter costs more to start than the whole count.
const kilobytes = (n) => String(Math.round(n / 1024));

export function showProgress({ loadedBytes, totalBytes, loadedFiles, totalFiles }) {
  bar.max = totalBytes || 1;
  bar.value = Math.min(loadedBytes, totalBytes);
  text.textContent = `Chargement… ${kilobytes(loadedBytes)} Ko sur ${kilobytes(totalBytes)} Ko ` +
    `(${loadedFiles} fichiers sur ${totalFiles})`;
}

export function showStep(message) {
  text.textContent = message;
}

export function showFailure(message) {
  bar.hidden = true;
  text.textContent = `Le jeu n'a pas pu démarrer : ${message}`;
}

export function hide() {
  screen.hidden = true;
}
