// The game for assistive technology. The canvas is one focusable application
// region; beside it, out of sight, the page mirrors what the game offers (the
// question in view, every text of the screen with its headings and lists, the
// objects a press can use now with their names and states) and a live region
// says what the game announces. A click on a mirrored object, as a screen
// reader's browse mode makes, focuses it in the game and presses it.

const visuallyHidden = "visually-hidden";

export class ScreenMirror {
  constructor(canvas, { activate }) {
    this.canvas = canvas;
    this.activate = activate;
    this.root = document.createElement("div");
    this.root.className = visuallyHidden;
    this.question = document.createElement("p");
    this.question.id = "pediachir-question";
    // Every text the screen shows, with its headings and lists.
    this.document = document.createElement("div");
    this.document.id = "pediachir-ecran";
    this.controls = document.createElement("ul");
    this.controls.setAttribute("aria-label", "Ce que l'écran propose");
    this.live = document.createElement("div");
    this.live.id = "pediachir-annonces";
    this.live.setAttribute("role", "status");
    this.live.setAttribute("aria-live", "polite");
    this.root.append(this.question, this.document, this.controls, this.live);
    canvas.after(this.root);
    canvas.setAttribute("aria-describedby", this.question.id);
    this.controls.addEventListener("click", (event) => {
      const item = event.target.closest("[data-object]");
      if (item) this.activate(Number(item.dataset.object));
    });
  }

  // Says a text now; the same text twice in a row changes the region too, so it is said again.
  announce(text) {
    this.live.textContent = text === this.live.textContent ? `${text}\u00a0` : text;
  }

  describe(json) {
    const screen = JSON.parse(json);
    this.question.textContent = screen.question;
    this.document.replaceChildren(...screen.document.map(block));
    const items = screen.controls.map((control) => {
      const li = document.createElement("li");
      const item = document.createElement("span");
      item.dataset.object = String(control.id);
      // A switch says its state after its name: "Couper ou remettre le son, son activé".
      item.textContent = control.state ? `${control.name}, ${control.state}` : control.name;
      if (control.role === "checkbox") {
        item.setAttribute("role", "checkbox");
        item.setAttribute("aria-checked", control.checked ? "true" : "false");
      } else {
        item.setAttribute("role", "button");
        // What a picture answered by a place is, in the scene's words.
        if (control.role_description) item.setAttribute("aria-roledescription", control.role_description);
      }
      // After a wrong answer, what each box should have been ("à cocher").
      if (control.notes) item.setAttribute("aria-description", control.notes);
      if (control.focused) item.setAttribute("aria-current", "true");
      li.append(item);
      return li;
    });
    this.controls.replaceChildren(...items);
  }
}

// One block of the screen's texts: a heading, a paragraph or a named list.
function block(b) {
  if (b.heading) {
    const h = document.createElement(`h${Math.min(Math.max(b.heading, 1), 6)}`);
    h.textContent = b.text;
    return h;
  }
  if (b.items) {
    const list = document.createElement("ul");
    if (b.list) list.setAttribute("aria-label", b.list);
    list.replaceChildren(...b.items.map((text) => {
      const li = document.createElement("li");
      li.textContent = text;
      return li;
    }));
    return list;
  }
  const p = document.createElement("p");
  p.textContent = b.text;
  return p;
}
