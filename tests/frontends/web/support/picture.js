// Compares what the game's canvas shows with an expected PNG, in the page.
import { promises as fs } from "node:fs";

// Share of pixels whose colour differs by more than `channelTolerance` (0–255)
// in some channel. With PEDIACHIR_UPDATE_EXPECTED=1 the picture is written instead.
export async function canvasDifference(page, expectedFile, channelTolerance = 40) {
  if (process.env.PEDIACHIR_UPDATE_EXPECTED === "1") {
    const data = await page.evaluate(() => document.getElementById("game").toDataURL("image/png"));
    await fs.writeFile(expectedFile, Buffer.from(data.split(",")[1], "base64"));
    return 0;
  }
  const expected = (await fs.readFile(expectedFile)).toString("base64");
  return page.evaluate(async ({ expected, channelTolerance }) => {
    const canvas = document.getElementById("game");
    const picture = new Image();
    picture.src = `data:image/png;base64,${expected}`;
    await picture.decode();
    if (picture.width !== canvas.width || picture.height !== canvas.height) {
      throw new Error(`taille ${canvas.width}×${canvas.height}, attendu ${picture.width}×${picture.height}`);
    }
    const reference = document.createElement("canvas");
    reference.width = picture.width;
    reference.height = picture.height;
    const r = reference.getContext("2d");
    r.drawImage(picture, 0, 0);
    const want = r.getImageData(0, 0, picture.width, picture.height).data;
    const got = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let differing = 0;
    for (let i = 0; i < got.length; i += 4) {
      if (Math.abs(got[i] - want[i]) > channelTolerance || Math.abs(got[i + 1] - want[i + 1]) > channelTolerance ||
          Math.abs(got[i + 2] - want[i + 2]) > channelTolerance) differing += 1;
    }
    return differing / (got.length / 4);
  }, { expected, channelTolerance });
}

// Share of pixels whose colour differs by more than `channelTolerance` (0–255)
// in some channel between two PNG pictures of the same size, compared in the page.
export function pngDifference(page, first, second, channelTolerance = 40) {
  return page.evaluate(async ({ pictures, channelTolerance }) => {
    const [a, b] = await Promise.all(pictures.map(async (data) => {
      const picture = new Image();
      picture.src = `data:image/png;base64,${data}`;
      await picture.decode();
      const canvas = document.createElement("canvas");
      canvas.width = picture.width;
      canvas.height = picture.height;
      const context = canvas.getContext("2d");
      context.drawImage(picture, 0, 0);
      return context.getImageData(0, 0, picture.width, picture.height);
    }));
    if (a.width !== b.width || a.height !== b.height) throw new Error(`tailles ${a.width}×${a.height} et ${b.width}×${b.height}`);
    let differing = 0;
    for (let i = 0; i < a.data.length; i += 4) {
      if ([0, 1, 2].some((k) => Math.abs(a.data[i + k] - b.data[i + k]) > channelTolerance)) differing += 1;
    }
    return differing / (a.data.length / 4);
  }, { pictures: [first, second].map((png) => png.toString("base64")), channelTolerance });
}
