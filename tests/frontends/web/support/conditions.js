// The conditions as their sheets give them: the score keys the game hands the
// page, in the order of the home screen, read from assets/pathologies/.
import { readdirSync, readFileSync } from "node:fs";

const folder = new URL("../../../../assets/pathologies/", import.meta.url);

export function sheetScoreKeys() {
  return readdirSync(folder)
    .filter((file) => file.endsWith(".json"))
    .map((file) => JSON.parse(readFileSync(new URL(file, folder), "utf8")))
    .filter((sheet) => sheet.accueil && !sheet.accueil["variante de"])
    .sort((a, b) => a.accueil.rang - b.accueil.rang)
    .map((sheet) => sheet["clé du score"] ?? `${sheet.Pathologie}Score`);
}

// Each home button's text, by the button's name: { Button1: "Appendicectomie", … }.
export function homeLabels() {
  return Object.fromEntries(readdirSync(folder)
    .filter((file) => file.endsWith(".json"))
    .map((file) => JSON.parse(readFileSync(new URL(file, folder), "utf8")).accueil)
    .filter(Boolean)
    .map((home) => [home.bouton, home["libellé"]]));
}

// The home button that opens the condition of that score key: "Button2"…
export function homeButtonOf(scoreKey) {
  const sheet = readdirSync(folder)
    .filter((file) => file.endsWith(".json"))
    .map((file) => JSON.parse(readFileSync(new URL(file, folder), "utf8")))
    .find((s) => s.accueil && !s.accueil["variante de"] && (s["clé du score"] ?? `${s.Pathologie}Score`) === scoreKey);
  return sheet.accueil.bouton;
}
