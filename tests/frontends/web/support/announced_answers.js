// What an anatomy student brings to a condition, read from the game's data as
// the game reads it: the names of the places that answer the location
// question (the labels of the scene's right zones, in its texts' words) and,
// for each check-box question, the texts of the boxes its sheet's key ticks.
import { readdirSync, readFileSync } from "node:fs";

const assets = new URL("../../../../assets/", import.meta.url);
const readJson = (relative) => JSON.parse(readFileSync(new URL(relative, assets), "utf8"));

// Every sheet of assets/pathologies/, the diagram variant included.
export function allSheets() {
  return readdirSync(new URL("pathologies/", assets))
    .filter((file) => file.endsWith(".json"))
    .map((file) => readJson(`pathologies/${file}`));
}

// The scene's texts, merged in the order its file lists them.
function sceneTexts(scene) {
  return Object.assign({}, ...(scene.texts ?? []).map((file) => readJson(file)));
}

// A "@key" label takes the text of that key.
const resolve = (texts, label) => (label.startsWith("@") ? texts[label.slice(1)] : label);

// Every object of a scene file with that tag, wherever it stands (objects,
// templates, children, the children an include's override adds).
function taggedLabels(node, tag, found = []) {
  if (Array.isArray(node)) node.forEach((n) => taggedLabels(n, tag, found));
  else if (node && typeof node === "object") {
    if (node.tag === tag && typeof node.label === "string") found.push(node.label);
    Object.values(node).forEach((n) => taggedLabels(n, tag, found));
  }
  return found;
}

export const checkBoxQuestions = ["CestQuoi", "QuelsSignes", "QuelleSurveillance"];

export function answersOf(sheet) {
  const scene = readJson(`scenes/${sheet["scène"]}.json`);
  const texts = sceneTexts(scene);
  const diagram = sheet["localisation sur un schéma"];
  const rightTag = diagram ? diagram["étiquette de la bonne zone"] : "CestOuClickOk";
  const places = taggedLabels(scene, rightTag).map((label) => resolve(texts, label));
  const boxes = Object.fromEntries(checkBoxQuestions.map((question) => [question,
    sheet[`clé ${question}`].flatMap((state, i) => (state === "coché" ? [texts[`${question}.${i + 1}`]] : []))]));
  return { places, boxes, texts };
}

export const scoreKeyOf = (sheet) => sheet["clé du score"] ?? `${sheet.Pathologie}Score`;
