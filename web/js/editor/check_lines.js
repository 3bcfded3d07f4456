// The content check's lines, each beside the field it concerns: a line goes
// to the field of its file whose entry it names (a sheet's entry, a texts
// file's key), else to the place kept for the whole file (the scene's lines
// go under the zone), and any other to the list of the whole condition. A problem
// reads « À corriger », a piece of advice « Conseil ».

const kinds = [["problems", "problem", "À corriger"], ["advice", "advice", "Conseil"]];

export function showLines(result, places, others) {
  const section = others.closest("section");
  for (const { list } of places) list.replaceChildren();
  others.replaceChildren();
  let count = 0;
  for (const [group, kind, said] of kinds) {
    for (const line of result[group]) {
      // The field whose entry is named exactly, else the first that the line's entry starts with.
      const place = places.find((p) => p.file === line.file && p.entry === line.entry)
        ?? places.find((p) => p.file === line.file && line.entry.includes(p.entry) && p.entry.length > 0)
        ?? places.find((p) => p.file === line.file && p.entry === "");
      const item = document.createElement("li");
      item.className = kind;
      // The check's advice says « conseil : » itself.
      const text = place ? line.message : line.line;
      const message = kind === "advice" ? text.replace(/^(.*?)conseil : /, "$1") : text;
      item.textContent = `${said} : ${message}`;
      (place ? place.list : others).append(item);
      if (kind === "problem") count += 1;
    }
  }
  // The list of lines on the whole condition shows only when it has some.
  if (section) section.hidden = others.children.length === 0;
  return count;
}
