// The location zone drawn on the figure: each press on the picture (or
// Entrée at the keyboard's aim, moved with the arrows) puts a corner of the
// zone being drawn; beside it, each zone's place is named (PlaceNames);
// « Essayer un appui » tells what a press there would answer, and in which
// place a blind learner would hear it.
import { inside, LocationZone } from "./location_zone.js";
import { PlaceNames } from "./place_names.js";

const svgNS = "http://www.w3.org/2000/svg";
const step = 5;      // scene units per arrow key
const bigStep = 20;  // with Maj

const svg = (tag, attributes = {}) => {
  const e = document.createElementNS(svgNS, tag);
  for (const [name, value] of Object.entries(attributes)) e.setAttribute(name, value);
  return e;
};
const pointsOf = (points) => points.map(([x, y]) => `${x},${-y}`).join(" ");

export class ZoneDrawing {
  // draft: the ConditionDraft; onChange(): after each change of the zones; id: unique in the page.
  constructor(draft, onChange, id) {
    this.zone = new LocationZone(draft);
    this.draft = draft;
    this.onChange = onChange;
    this.id = id;
    this.mode = "draw";
    this.aim = [0, 0];
  }

  // The zones the scene holds: those with three corners at least.
  drawnZones() {
    return this.zones.filter(({ points }) => points.length >= 3);
  }

  // The name of the place heard at a point, as the game says it: a named right
  // zone stands over the silhouette's places; nothing outside every place.
  placeAt(point) {
    const zone = this.drawnZones().findLast(({ place, points }) => place.trim() !== "" && inside(point, points));
    if (zone) return zone.place;
    const region = this.zone.places().find(({ outline }) => inside(point, outline));
    return region && this.draft.placeName(region.label);
  }

  // The places a learner hears on this picture: the right zones' first, then the silhouette's.
  heardPlaces() {
    return [...this.drawnZones().filter(({ place }) => place.trim() !== "").map(({ place }) => ({ text: place, right: true })),
      ...this.zone.places().map(({ label }) => ({ text: this.draft.placeName(label), right: false }))];
  }

  // Each zone's place renamed (names in the order of drawnZones()): written as the zones' labels.
  rename(names) {
    this.drawnZones().forEach((zone, i) => { zone.place = names[i]; });
    this.zone.setLabels(this.labelsOf());
    this.onChange();
  }

  labelsOf() {
    const drawn = this.drawnZones();
    const labels = this.draft.placeLabels(drawn.map(({ place }) => place));
    drawn.forEach((zone, i) => { zone.label = labels[i]; });
    return labels;
  }

  // lines: the list where the check's lines on the places go, shown under the names.
  element(lines) {
    const wrapper = document.createElement("div");
    wrapper.className = "zone";
    if (!this.zone.available) {
      wrapper.textContent = "Cette scène ne place pas sa question de localisation sur une silhouette : sa zone ne se dessine pas ici.";
      return wrapper;
    }
    this.zones = this.zone.zones().map((z) => ({ ...z, place: this.draft.placeName(z.label) }));
    this.names = new PlaceNames(this, lines, this.id);
    const [w, h] = this.zone.size();
    this.bounds = [w / 2, h / 2];
    const help = Object.assign(document.createElement("p"), {
      id: `${this.id}-aide`,
      textContent: "Dessinez la zone juste : appuyez sur la figure pour poser chaque coin, ou visez avec les flèches "
        + "(Maj : plus vite) et posez avec Entrée ; Retour arrière enlève le dernier coin.",
    });
    this.where = Object.assign(document.createElement("p"), { id: `${this.id}-ou`, className: "where" });
    this.where.setAttribute("aria-live", "polite");
    this.picture = svg("svg", { viewBox: `${-w / 2} ${-h / 2} ${w} ${h}`, tabindex: 0, role: "application",
      class: "figure", "aria-label": "Figure du patient : zone juste de la question « C'est où ? »",
      "aria-describedby": `${help.id} ${this.where.id}` });
    const figure = this.zone.figure();
    if (figure) {
      const href = this.pictureUrl(figure.image);
      if (href) {
        this.picture.append(svg("image", { href, x: figure.offset[0] - figure.width / 2, y: -figure.offset[1] - figure.height / 2,
          width: figure.width, height: figure.height }));
      }
    }
    const places = svg("g", { class: "places" });
    for (const { label, outline } of this.zone.places()) {
      const shape = svg("polygon", { points: pointsOf(outline) });
      shape.append(Object.assign(svg("title"), { textContent: this.draft.placeName(label) }));
      places.append(shape);
    }
    this.drawn = svg("g", { class: "zones" });
    this.cross = svg("g", { class: "aim" });
    this.cross.append(svg("circle", { r: 7 }), svg("line", { x1: -12, x2: 12 }), svg("line", { y1: -12, y2: 12 }));
    this.picture.append(places, this.drawn, this.cross);
    this.picture.addEventListener("pointerdown", (event) => this.pointer(event));
    this.picture.addEventListener("keydown", (event) => this.key(event));

    const modes = document.createElement("fieldset");
    modes.className = "modes";
    modes.append(Object.assign(document.createElement("legend"), { textContent: "Sur la figure" }));
    for (const [value, text] of [["draw", "Dessiner la zone"], ["try", "Essayer un appui"]]) {
      const label = document.createElement("label");
      const radio = Object.assign(document.createElement("input"),
        { type: "radio", id: `${this.id}-${value}`, name: `${this.id}-mode`, value, checked: value === this.mode });
      radio.addEventListener("change", () => { this.mode = value; });
      label.append(radio, ` ${text}`);
      modes.append(label);
    }
    const button = (text, act) => {
      const b = Object.assign(document.createElement("button"), { type: "button", textContent: text });
      b.addEventListener("click", act);
      return b;
    };
    const buttons = document.createElement("div");
    buttons.className = "row";
    buttons.append(
      button("Nouvelle zone", () => { this.zones.push({ points: [], place: "" }); this.say("Nouvelle zone : posez ses coins."); this.redraw(); }),
      button("Effacer les zones", () => { this.zones = []; this.changed(); this.say("Zones effacées."); }));
    wrapper.append(help, this.picture, modes, buttons, this.where, this.names.element());
    this.redraw();
    this.names.show();
    return wrapper;
  }

  pictureUrl(image) {
    const svgText = this.draft.start.get(`assets/sprites/${image}.svg`);
    if (typeof svgText === "string" && svgText.length > 0) return URL.createObjectURL(new Blob([svgText], { type: "image/svg+xml" }));
    const png = this.draft.start.get(`assets/sprites/${image}.png`);
    if (png instanceof Uint8Array) return URL.createObjectURL(new Blob([png], { type: "image/png" }));
    return `assets/sprites/${image.split("/").map(encodeURIComponent).join("/")}.png`;
  }

  say(text) {
    this.where.textContent = text;
  }

  redraw() {
    this.drawn.replaceChildren(...this.zones.map(({ points }) => (points.length >= 3
      ? svg("polygon", { points: pointsOf(points) })
      : svg("polyline", { points: pointsOf(points) }))));
    for (const zone of this.zones) for (const [x, y] of zone.points) this.drawn.append(svg("circle", { cx: x, cy: -y, r: 4, class: "corner" }));
    this.cross.setAttribute("transform", `translate(${this.aim[0]} ${-this.aim[1]})`);
  }

  changed() {
    this.labelsOf();
    this.zone.setZones(this.zones);
    this.redraw();
    this.names.show();
    this.onChange();
  }

  // At a point of the figure: a corner of the zone being drawn, or a press tried.
  act(point) {
    if (this.mode === "try") {
      const right = this.zones.some(({ points }) => points.length >= 3 && inside(point, points));
      const place = this.placeAt(point);
      this.say(`Appui ${place ? `« ${place} »` : "hors des lieux de la silhouette"} : ${right ? "bonne réponse" : "mauvaise réponse"}.`);
      return;
    }
    if (this.zones.length === 0) this.zones.push({ points: [], place: "" });
    const zone = this.zones.at(-1);
    zone.points.push(point.map(Math.round));
    this.say(`Coin ${zone.points.length} posé${zone.points.length < 3 ? " : encore au moins " + (3 - zone.points.length) : ""}.`);
    this.changed();
  }

  pointer(event) {
    if (!event.isPrimary || event.button !== 0) return;
    event.preventDefault();
    this.picture.focus();
    const at = new DOMPoint(event.clientX, event.clientY).matrixTransform(this.picture.getScreenCTM().inverse());
    this.aim = [Math.round(at.x), Math.round(-at.y)];
    this.act(this.aim);
  }

  key(event) {
    const d = event.shiftKey ? bigStep : step;
    const moves = { ArrowLeft: [-d, 0], ArrowRight: [d, 0], ArrowUp: [0, d], ArrowDown: [0, -d] };
    if (moves[event.key]) {
      const [dx, dy] = moves[event.key];
      this.aim = [Math.max(-this.bounds[0], Math.min(this.bounds[0], this.aim[0] + dx)),
        Math.max(-this.bounds[1], Math.min(this.bounds[1], this.aim[1] + dy))];
      const place = this.placeAt(this.aim);
      this.say(`Visée (${this.aim[0]}, ${this.aim[1]})${place ? ` : ${place}` : ""}.`);
      this.redraw();
    } else if (event.key === "Enter" || event.key === " ") {
      this.act(this.aim);
    } else if (event.key === "Backspace" && this.mode === "draw") {
      const zone = [...this.zones].reverse().find((z) => z.points.length > 0);
      if (!zone) return;
      zone.points.pop();
      this.say("Dernier coin enlevé.");
      this.changed();
    } else return;
    event.preventDefault();
  }
}
