// Beside the zone drawing: the name of each right zone's place, as a blind
// learner hears it when the keyboard's aim enters the zone and when a lost
// question names the right place; then the places that learner hears on the
// picture, this one among them; then the check's lines on the places. A zone
// without a name cuts the silhouette's places, and the check says so there.

const element = (tag, attributes = {}) => Object.assign(document.createElement(tag), attributes);

export class PlaceNames {
  // drawing: the ZoneDrawing whose zones are named; lines: the list of the check's lines on them.
  constructor(drawing, lines, id) {
    this.drawing = drawing;
    this.lines = lines;
    this.id = id;
  }

  element() {
    const help = element("p", {
      id: `${this.id}-nom-aide`,
      textContent: "Le nom que l'élève aveugle entend quand sa visée entre dans la zone juste, "
        + "et qui lui est dit quand la question est perdue (par exemple « la fosse iliaque droite de l'enfant »).",
    });
    this.fields = element("div", { className: "place-names" });
    this.heard = element("ul", { className: "heard", id: `${this.id}-entendus` });
    const heardTitle = element("h4", { id: `${this.id}-entendus-titre`, textContent: "Lieux que l'élève entend sur cette image" });
    this.heard.setAttribute("aria-labelledby", heardTitle.id);
    this.help = help;
    const part = element("div", { className: "places-heard" });
    part.append(help, this.fields, this.lines, heardTitle, this.heard);
    return part;
  }

  // The fields again, one per zone drawn (after a zone is drawn or taken away).
  show() {
    const zones = this.drawing.drawnZones();
    this.inputs = [];
    const fields = zones.map((zone, i) => {
      const input = element("input", { type: "text", id: `${this.id}-nom-${i + 1}`, value: zone.place });
      input.setAttribute("aria-describedby", `${this.help.id} ${this.lines.id}`);
      input.addEventListener("input", () => {
        this.drawing.rename(this.inputs.map((field) => field.value));
        this.showHeard();
      });
      // The mending button writes into the field: the names are read back from the fields.
      input.mend = (mend) => {
        const mended = mend(input.value);
        if (mended === input.value) return false;
        input.value = mended;
        this.drawing.rename(this.inputs.map((field) => field.value));
        return true;
      };
      this.inputs.push(input);
      const label = element("label", { htmlFor: input.id,
        textContent: zones.length > 1 ? `Nom du lieu juste (zone ${i + 1})` : "Nom du lieu juste" });
      const field = element("div", { className: "field" });
      field.append(label, input);
      return field;
    });
    this.fields.replaceChildren(...fields);
    if (zones.length === 0) this.fields.append(element("p", { textContent: "Aucune zone juste dessinée : son nom se donne ici une fois ses trois coins posés." }));
    this.showHeard();
  }

  showHeard() {
    this.heard.replaceChildren(...this.drawing.heardPlaces().map(({ text, right }) =>
      element("li", { textContent: right ? `${text} (lieu juste)` : text, className: right ? "right" : "" })));
  }
}
