// The form of one condition: a labelled field per text a teacher owns, a
// tick per box for the key, the order of the boxes; under each field a list
// where the content check's lines about it are shown (check_lines.js).
import { boxLimit, questions } from "./condition_draft.js";
import { ZoneDrawing } from "./zone_drawing.js";

let made = 0;
const element = (tag, attributes = {}, ...children) => {
  const e = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (name === "text") e.textContent = value;
    else e.setAttribute(name, value);
  }
  e.append(...children);
  return e;
};

// Field ids are made from the texts' keys; a page holds one form at a time.
const idOf = (raw) => `${raw.replace(/[^A-Za-z0-9-]/g, "_")}-${made}`;

export class ConditionForm {
  // onChange(): called after each change a teacher makes.
  constructor(container, onChange) {
    this.container = container;
    this.onChange = onChange;
    this.places = []; // {file, entry, list}: where the check's lines go
  }

  place(file, entry, list) {
    this.places.push({ file, entry, list });
  }

  // A list for the check's lines, tied to the control that it speaks of.
  linesFor(control, file, entry) {
    const list = element("ul", { class: "lines", id: `${control.id}-lignes` });
    control.setAttribute("aria-describedby", list.id);
    this.place(file, entry, list);
    return list;
  }

  textControl(field) {
    const control = element(field.multiline ? "textarea" : "input",
      field.multiline ? { id: idOf(field.id), rows: 3 } : { id: idOf(field.id), type: "text" });
    control.value = field.get();
    control.dataset.file = field.file;
    control.dataset.entry = field.entry;
    control.addEventListener("input", () => {
      field.set(control.value);
      this.onChange();
    });
    // The mending button writes into the field: it is read back from there.
    control.mend = (mend) => {
      const mended = mend(control.value);
      if (mended === control.value) return false;
      control.value = mended;
      field.set(mended);
      return true;
    };
    return control;
  }

  field(field) {
    const control = this.textControl(field);
    return element("div", { class: "field" }, element("label", { for: control.id, text: field.label }), control,
      this.linesFor(control, field.file, field.entry));
  }

  box(draft, step, box) {
    const text = this.textControl(draft.textField(`${step}.${box}`, `Case ${box}`));
    const tick = element("input", { type: "checkbox", id: idOf(`cle-${step}-${box}`) });
    tick.checked = draft.keyOf(step, box);
    tick.addEventListener("change", () => {
      draft.setKey(step, box, tick.checked);
      this.onChange();
    });
    const row = element("div", { class: "box" },
      element("label", { for: text.id, class: "box-label", text: `Case ${box}` }), text,
      element("span", { class: "tick" }, tick, element("label", { for: tick.id, text: "bonne réponse" })),
      this.linesFor(text, draft.textsPath, `clé « ${step}.${box} »`));
    tick.setAttribute("aria-label", `Case ${box} : bonne réponse`);
    return row;
  }

  // A box more or less, where the scene sets how many the question shows; the form is made again.
  boxCountButtons(draft, step, title) {
    const row = element("div", { class: "row" });
    if (!draft.canChangeBoxCount(step)) return row;
    const count = draft.boxCount(step);
    for (const [text, change, allowed] of [["Ajouter une case", 1, count < boxLimit], ["Enlever la dernière case", -1, count > 1]]) {
      const name = `${text} à « ${title} »`;
      const button = element("button", { type: "button", text, "aria-label": name });
      button.disabled = !allowed;
      button.addEventListener("click", () => {
        draft.setBoxCount(step, count + change);
        this.show(draft);
        this.onChange();
        // The focus stays on the button pressed, made again, or on its neighbour once it is disabled.
        const again = [...this.container.querySelectorAll("button[aria-label]")].filter((b) => b.getAttribute("aria-label").endsWith(`« ${title} »`));
        (again.find((b) => b.getAttribute("aria-label") === name && !b.disabled) ?? again.find((b) => !b.disabled))?.focus();
      });
      row.append(button);
    }
    return row;
  }

  order(draft, step) {
    const select = element("select", { id: idOf(`ordre-${step}`) },
      element("option", { value: "shuffled", text: "mélangées à chaque ouverture" }),
      element("option", { value: "fixed", text: "dans l'ordre écrit ici" }));
    select.value = draft.orderOf(step);
    select.addEventListener("change", () => {
      draft.setOrder(step, select.value);
      this.onChange();
    });
    const { file, entry } = draft.orderEntry(step);
    return element("div", { class: "field" }, element("label", { for: select.id, text: "Ordre des cases" }), select,
      this.linesFor(select, file, entry));
  }

  question(draft, { step, title }) {
    const keyLines = element("ul", { class: "lines", id: idOf(`cle-${step}-lignes`) });
    const { file, entry } = draft.keyEntry(step);
    this.place(file, entry, keyLines);
    // Lines about the whole question (the advice on its wording) go with its key's.
    this.place(draft.textsPath, `question « ${step} »`, keyLines);
    this.place(draft.textsPath, `« ${step}.`, keyLines);
    const boxes = element("div", { class: "boxes", role: "group", "aria-label": `Cases de « ${title} »`,
      "aria-describedby": keyLines.id });
    for (let box = 1; box <= draft.boxCount(step); box++) boxes.append(this.box(draft, step, box));
    return element("fieldset", { class: "question" }, element("legend", { text: title }),
      this.field(draft.textField(`${step}.Titre`, "Intitulé de la question")),
      boxes, this.boxCountButtons(draft, step, title), keyLines,
      this.field(draft.textField(`${step}.Reponse`, "Explication après la réponse", { multiline: true })),
      this.order(draft, step));
  }

  // The zone drawn on the figure and the names of its places; the check's
  // lines on the scene and on the places' names go beside them: the names
  // this condition writes, and the texts files that hold the places' words.
  zone(draft) {
    const drawing = new ZoneDrawing(draft, () => this.onChange(), idOf("zone"));
    const lines = element("ul", { class: "lines", id: idOf("zone-lignes") });
    this.place(draft.scenePath, "", lines);
    const { file, entry } = draft.placeEntry();
    this.place(file, entry, lines);
    const words = new Set(drawing.zone.available ? drawing.zone.places().map(({ label }) => label) : []);
    for (const { label } of drawing.zone.available ? drawing.zone.zones() : []) words.add(label);
    for (const label of words) {
      const holder = typeof label === "string" && label.startsWith("@") && draft.textsFileOf(label.slice(1));
      if (holder && !this.places.some((p) => p.file === holder && p.entry === "")) this.place(holder, "", lines);
    }
    const part = element("div", { class: "field" }, element("h3", { text: "Zone juste sur la figure" }), drawing.element(lines));
    if (!drawing.zone.available) part.append(lines);
    return part;
  }

  // The summary sheet's texts, line by line as drawn; the check names them by their line in the file.
  summary(draft) {
    const lines = draft.summaryLines();
    const part = element("fieldset", { class: "question" }, element("legend", { text: "Fiche résumé" }));
    if (lines.length === 0) {
      part.append(element("p", { text: "Cette pathologie n'a pas de fiche résumé dessinée à modifier ici." }));
      return part;
    }
    const checkedAs = `assets/summaries/${draft.summaryPath.split("/").at(-1)}`;
    lines.forEach(({ line, text }, n) => {
      part.append(this.field({
        id: `resume-${n}`, label: `Ligne ${n + 1}`, file: checkedAs, entry: `ligne ${line}`,
        get: () => text, set: (value) => draft.setSummaryLine(n, value),
      }));
    });
    return part;
  }

  show(draft) {
    made += 1;
    this.places = [];
    const identity = element("fieldset", { class: "question" }, element("legend", { text: "La pathologie" }),
      this.field(draft.textField("Titre", "Titre")),
      this.field(draft.homeLabelField()));
    const location = element("fieldset", { class: "question" }, element("legend", { text: "C'est où ?" }),
      this.field(draft.sheetField("consigne de localisation", "Consigne")),
      this.field(draft.sheetField("explication de localisation, bonne réponse", "Explication, bonne réponse", { multiline: true })),
      this.field(draft.sheetField("explication de localisation, mauvaise réponse", "Explication, mauvaise réponse", { multiline: true })),
      this.field(draft.textField("CestOu.Reponse", "Carte de la réponse", { multiline: true })),
      this.zone(draft));
    this.container.replaceChildren(identity, location, ...questions.map((q) => this.question(draft, q)), this.summary(draft));
  }

  // Every text control, for the mending button.
  textControls() {
    return [...this.container.querySelectorAll("input[type=text], textarea")];
  }
}
