// Zip files as content packs use them: written with each file deflated
// (CompressionStream) or stored, read back from the central directory, with
// every file's checksum verified. Dates are left at the zip epoch, so that
// the same files always give the same bytes.

const Signature = { local: 0x04034b50, central: 0x02014b50, end: 0x06054b50 };
const Method = { stored: 0, deflated: 8 };
const utf8Flag = 0x0800;
const dosEpoch = { time: 0, date: (0 << 9) | (1 << 5) | 1 }; // 1980-01-01 00:00

// A zip that cannot be read: `flaw` names what is wrong by the word the
// content module gives its French line for (src/packs/zip_flaws.hpp), so
// that it reads as the desktop says it; `path` the entry ("" for the whole
// zip), `number` the entry's place where the flaw names one.
export class ZipError extends Error {
  constructor(flaw, { path = "", number = 0 } = {}) {
    super(path ? `${path} : ${flaw}` : flaw);
    this.flaw = flaw;
    this.path = path;
    this.number = number;
  }
}

const crcTable = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

export function crc32(bytes) {
  let c = 0xffffffff;
  for (let i = 0; i < bytes.length; i++) c = crcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

async function through(bytes, stream) {
  return new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());
}

// files: [[path, Uint8Array | string], …] in the order they go in the zip.
export async function writeZip(files, { deflate = true } = {}) {
  const encoder = new TextEncoder();
  const parts = [];
  const central = [];
  let offset = 0;
  for (const [path, content] of files) {
    const name = encoder.encode(path);
    const data = typeof content === "string" ? encoder.encode(content) : content;
    const packed = deflate ? await through(data, new CompressionStream("deflate-raw")) : data;
    const method = deflate && packed.length < data.length ? Method.deflated : Method.stored;
    const body = method === Method.deflated ? packed : data;
    const crc = crc32(data);
    const local = new DataView(new ArrayBuffer(30));
    local.setUint32(0, Signature.local, true);
    local.setUint16(4, 20, true);
    local.setUint16(6, utf8Flag, true);
    local.setUint16(8, method, true);
    local.setUint16(10, dosEpoch.time, true);
    local.setUint16(12, dosEpoch.date, true);
    local.setUint32(14, crc, true);
    local.setUint32(18, body.length, true);
    local.setUint32(22, data.length, true);
    local.setUint16(26, name.length, true);
    local.setUint16(28, 0, true);
    const entry = new DataView(new ArrayBuffer(46));
    entry.setUint32(0, Signature.central, true);
    entry.setUint16(4, 20, true);
    entry.setUint16(6, 20, true);
    for (const [at, from] of [[8, 6], [10, 8], [12, 10], [14, 12]]) entry.setUint16(at, local.getUint16(from, true), true);
    entry.setUint32(16, crc, true);
    entry.setUint32(20, body.length, true);
    entry.setUint32(24, data.length, true);
    entry.setUint16(28, name.length, true);
    entry.setUint32(42, offset, true);
    parts.push(new Uint8Array(local.buffer), name, body);
    central.push(new Uint8Array(entry.buffer), name);
    offset += 30 + name.length + body.length;
  }
  const centralSize = central.reduce((n, part) => n + part.length, 0);
  const end = new DataView(new ArrayBuffer(22));
  end.setUint32(0, Signature.end, true);
  end.setUint16(8, files.length, true);
  end.setUint16(10, files.length, true);
  end.setUint32(12, centralSize, true);
  end.setUint32(16, offset, true);
  return new Uint8Array(await new Blob([...parts, ...central, new Uint8Array(end.buffer)]).arrayBuffer());
}

// The entries of a zip, from its central directory: [{path, size, packedSize, method, flags, unixMode, crc, offset}]
// (unixMode 0 when not made on Unix). Nothing is inflated here, nor judged: the content module
// judges these claims with the desktop's rules (src/packs/pack_rules.hpp) before any file is read.
export function zipEntries(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let end = -1;
  for (let at = bytes.length - 22; at >= Math.max(0, bytes.length - 22 - 0xffff); at--) {
    if (view.getUint32(at, true) === Signature.end) { end = at; break; }
  }
  if (end < 0) throw new ZipError("not-a-zip");
  if (view.getUint16(end + 4, true) !== 0 || view.getUint16(end + 6, true) !== 0)
    throw new ZipError("split");
  const count = view.getUint16(end + 10, true);
  let at = view.getUint32(end + 16, true);
  if (count === 0xffff || at === 0xffffffff) throw new ZipError("zip64");
  const decoder = new TextDecoder();
  const entries = [];
  for (let i = 0; i < count; i++) {
    if (at + 46 > bytes.length || view.getUint32(at, true) !== Signature.central)
      throw new ZipError("directory-unreadable", { number: i + 1 });
    const nameLength = view.getUint16(at + 28, true);
    const extra = view.getUint16(at + 30, true);
    const comment = view.getUint16(at + 32, true);
    const madeOnUnix = view.getUint16(at + 4, true) >> 8 === 3;
    const entry = {
      path: decoder.decode(bytes.subarray(at + 46, at + 46 + nameLength)),
      flags: view.getUint16(at + 8, true),
      unixMode: madeOnUnix ? view.getUint32(at + 38, true) >>> 16 : 0,
      method: view.getUint16(at + 10, true),
      crc: view.getUint32(at + 16, true),
      packedSize: view.getUint32(at + 20, true),
      size: view.getUint32(at + 24, true),
      offset: view.getUint32(at + 42, true),
    };
    if (entry.size === 0xffffffff || entry.packedSize === 0xffffffff || entry.offset === 0xffffffff)
      throw new ZipError("zip64");
    entries.push(entry);
    at += 46 + nameLength + extra + comment;
  }
  return entries;
}

// Raw deflate, never past `size` bytes: a stream that gives more than its
// entry claims is stopped there, so that a lying header cannot fill the tab's memory.
async function inflateAtMost(body, size, path) {
  const reader = new Blob([body]).stream().pipeThrough(new DecompressionStream("deflate-raw")).getReader();
  const out = new Uint8Array(size);
  let filled = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) return out.subarray(0, filled);
      if (filled + value.length > size) {
        await reader.cancel().catch(() => {});
        throw new ZipError("bigger-than-claimed", { path });
      }
      out.set(value, filled);
      filled += value.length;
    }
  } catch (error) {
    if (error instanceof ZipError) throw error;
    throw new ZipError("unreadable-stream", { path });
  }
}

// One entry's bytes, inflated and checked against its size and checksum.
export async function zipRead(bytes, entry) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const at = entry.offset;
  if (at + 30 > bytes.length || view.getUint32(at, true) !== Signature.local)
    throw new ZipError("local-header-missing", { path: entry.path });
  const nameLength = view.getUint16(at + 26, true);
  const localName = new TextDecoder().decode(bytes.subarray(at + 30, at + 30 + nameLength));
  if (localName !== entry.path || view.getUint16(at + 8, true) !== entry.method)
    throw new ZipError("local-header-differs", { path: entry.path });
  const start = at + 30 + nameLength + view.getUint16(at + 28, true);
  if (start + entry.packedSize > bytes.length) throw new ZipError("data-cut", { path: entry.path });
  const body = bytes.subarray(start, start + entry.packedSize);
  // Stored or deflated: the content module refused any other method from the directory.
  if (entry.method === Method.stored && entry.packedSize !== entry.size) throw new ZipError("stored-size-differs", { path: entry.path });
  const data = entry.method === Method.stored ? body : await inflateAtMost(body, entry.size, entry.path);
  if (data.length !== entry.size) throw new ZipError("smaller-than-claimed", { path: entry.path });
  if (crc32(data) !== entry.crc) throw new ZipError("wrong-crc", { path: entry.path });
  return data;
}
