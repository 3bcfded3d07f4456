// The location question's right zones, read from and written into the
// condition's scene: the answer zones are the children tagged
// "CestOuClickOk" that the scene adds, by override, to the location question
// of its body's silhouette part; a zone is a polygon (or the circle an older
// scene gives) around the silhouette's centre, in scene units, y up.

const silhouettePart = /^common\/Silhouette-.+\.json$/;
const figurePart = /^common\/Figure(-.+)?\.json$/;
export const rightTag = "CestOuClickOk";

const circlePoints = (cx, cy, r, n = 16) =>
  Array.from({ length: n }, (_, i) => [cx + r * Math.cos((2 * Math.PI * i) / n), cy + r * Math.sin((2 * Math.PI * i) / n)]);

export class LocationZone {
  // draft: the ConditionDraft whose scene holds the zones.
  constructor(draft) {
    this.draft = draft;
    this.include = (draft.scene.objects ?? []).find((o) => typeof o.include === "string" && silhouettePart.test(o.include));
    this.part = this.include && this.readPart(this.include.include);
  }

  readPart(name) {
    const text = this.draft.start.get(`assets/scenes/${name}`);
    return text ? JSON.parse(text) : null;
  }

  get available() {
    return Boolean(this.include && this.part);
  }

  // The silhouette's own size, from its body zone: the drawing's frame.
  size() {
    const question = this.part.objects.find((o) => o.name === "CestOuQuestion");
    const body = question?.children?.find((c) => c.name === "ZoneCorps");
    return body?.size ?? [400, 600];
  }

  // The places a blind learner hears, as the silhouette names them: [{label (a text key or a text), outline}].
  places() {
    const question = this.part.objects.find((o) => o.name === "CestOuQuestion");
    return (question?.aim?.regions ?? []).map(({ label, outline }) => ({ label, outline }));
  }

  // The figure drawn under the silhouette: {image (a sprite path), width, height, offset} or nothing.
  figure() {
    const at = this.include.position ?? [0, 0];
    for (const o of this.draft.scene.objects ?? []) {
      if (typeof o.include !== "string" || !figurePart.test(o.include)) continue;
      const from = o.position ?? [0, 0];
      const offset = [from[0] - at[0], from[1] - at[1]];
      if (o.with?.image) return { image: o.with.image, width: o.with.largeur, height: o.with.hauteur, offset };
      const drawn = this.readPart(o.include)?.objects?.find((p) => typeof p.sprite === "string" && p.size);
      if (drawn) return { image: drawn.sprite, width: drawn.size[0], height: drawn.size[1], offset };
    }
    return null;
  }

  answerChildren() {
    return this.include.override?.CestOuQuestion?.children ?? [];
  }

  // Each right zone as a polygon, with the name of its place when it has one
  // (a text key "@Lieux.X" or a text): [{name, label, points: [[x, y], …]}].
  zones() {
    return this.answerChildren().filter((c) => c.tag === rightTag).map((c) => {
      const [px, py] = c.position ?? [0, 0];
      const collider = c.collider ?? {};
      const offset = collider.offset ?? [0, 0];
      const cx = px + offset[0];
      const cy = py + offset[1];
      const zone = { name: c.name, label: c.label ?? "" };
      if (collider.polygon) return { ...zone, points: collider.polygon.map(([x, y]) => [x + cx, y + cy]) };
      if (collider.circle) return { ...zone, points: circlePoints(cx, cy, collider.circle) };
      const [w, h] = collider.rect ?? c.size ?? [0, 0];
      return { ...zone, points: [[cx - w / 2, cy - h / 2], [cx + w / 2, cy - h / 2], [cx + w / 2, cy + h / 2], [cx - w / 2, cy + h / 2]] };
    });
  }

  // The object names the zones will take, in order: those already there, then new ones.
  namesFor(count) {
    const names = this.answerChildren().filter((c) => c.tag === rightTag).map((c) => c.name);
    return Array.from({ length: count }, (_, i) => names[i] ?? `ZoneReponse${i + 1}`);
  }

  // Writes the zones back: each a polygon child of the location question,
  // named by its place's label when it has one, the names kept where a zone
  // was already there, the scene's other children kept.
  setZones(zones) {
    const others = this.answerChildren().filter((c) => c.tag !== rightTag);
    const drawn = zones.filter((z) => z.points.length >= 3);
    const names = this.namesFor(drawn.length);
    const children = drawn.map((z, i) => ({
      name: names[i],
      tag: rightTag,
      ...(z.label ? { label: z.label } : {}),
      position: [0, 0],
      collider: { polygon: z.points.map(([x, y]) => [Math.round(x), Math.round(y)]) },
    }));
    this.include.override ??= {};
    this.include.override.CestOuQuestion ??= {};
    this.include.override.CestOuQuestion.children = [...others, ...children];
  }

  // Writes only the labels of the right zones, in order (null takes it away):
  // a place renamed leaves its zone's outline as the scene draws it.
  setLabels(labels) {
    this.answerChildren().filter((c) => c.tag === rightTag).forEach((child, i) => {
      if (labels[i]) child.label = labels[i];
      else delete child.label;
    });
  }
}

// Whether a point lies inside a polygon (even-odd rule), as the game's point pick takes a polygon collider.
export function inside([x, y], points) {
  let within = false;
  for (let i = 0, j = points.length - 1; i < points.length; j = i++) {
    const [xi, yi] = points[i];
    const [xj, yj] = points[j];
    if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) within = !within;
  }
  return within;
}
