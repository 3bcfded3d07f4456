// What the game says once the learner has quit, for where it runs. In a page
// of its own the game's words stand (« Vous pouvez fermer cet onglet. »); in
// a course's frame the learner goes back to the course, a window that the
// platform opened they close, in another site's frame they go back to that
// page. The quit panel's text comes from the game's texts file, which
// the page adapts before the game reads it.
const quitTextsFile = "assets/texts/Accueil.json";
const quitTextKey = "QuitterMessage";

// A window's own parent and opener can always be read, whatever their origin.
export function whereTheGameRuns(win, onPlatform) {
  return { onPlatform, inFrame: win.parent !== win, opened: Boolean(win.opener) };
}

// The sentence after quitting; null where the game's own words fit.
export function quitAdvice({ onPlatform, inFrame, opened }) {
  if (onPlatform && inFrame) return "Vous pouvez revenir au cours.";
  if (onPlatform && opened) return "Vous pouvez fermer cette fenêtre.";
  if (inFrame) return "Vous pouvez revenir à la page.";
  return null;
}

// The bundle of game files with the quit panel saying `advice`.
export function withQuitAdvice(gameFiles, advice) {
  if (!advice || !(quitTextsFile in gameFiles)) return gameFiles;
  const texts = JSON.parse(gameFiles[quitTextsFile]);
  texts[quitTextKey] = `Au revoir\u202f! ${advice}`;
  return { ...gameFiles, [quitTextsFile]: JSON.stringify(texts) };
}
