// Fetches the site's files, counting bytes as they arrive for the load screen.

const parallelFetches = 6;

export function urlOf(path) {
  return path.split("/").map(encodeURIComponent).join("/");
}

// Bytes and files of a set of downloads, reported as they arrive.
export class Progress {
  constructor(files, report = () => {}) {
    this.totalBytes = files.reduce((sum, [, size]) => sum + size, 0);
    this.totalFiles = files.length;
    this.loadedBytes = 0;
    this.loadedFiles = 0;
    this.report = report;
    this.notify();
  }

  bytes(n) {
    this.loadedBytes += n;
    this.notify();
  }

  fileDone() {
    this.loadedFiles += 1;
    this.notify();
  }

  notify() {
    const { loadedBytes, totalBytes, loadedFiles, totalFiles } = this;
    this.report({ loadedBytes, totalBytes, loadedFiles, totalFiles });
  }
}

// A file the server does not give as it is: what the site's administrator can mend.
export class HostingError extends Error {}

// A file the server answers with an HTTP error.
export class MissingFileError extends HostingError {
  constructor(path, status) {
    super(`fichier « ${path} » introuvable (HTTP ${status})`);
  }
}

// The response to a request for `path`, once it says the file is there.
async function checked(path, request) {
  let response;
  try {
    response = await request;
  } catch (error) {
    throw new HostingError(`fichier « ${path} » non reçu (${error.message})`);
  }
  if (!response.ok) throw new MissingFileError(path, response.status);
  return response;
}

const fetchOk = (path) => checked(path, fetch(urlOf(path)));

// The response's body with its bytes counted as they pass.
function counted(response, progress) {
  const counter = new TransformStream({
    transform(chunk, controller) {
      progress.bytes(chunk.byteLength);
      controller.enqueue(chunk);
    },
  });
  return new Response(response.body.pipeThrough(counter), { headers: response.headers });
}

export async function fetchBytes(path, progress) {
  const bytes = await counted(await fetchOk(path), progress).arrayBuffer();
  progress.fileDone();
  return bytes;
}

// The downloads that the page's head started (index.html, PEDIACHIR_EARLY),
// counted from now on in `progress` as they arrive.
export function followEarly(early, progress) {
  let seen = 0;
  early.counted = () => {
    progress.bytes(early.bytes - seen);
    seen = early.bytes;
  };
  early.counted();
}

// The bytes of a file whose download the page's head started.
export async function earlyBytes(path, request, progress) {
  const bytes = await (await checked(path, request)).arrayBuffer();
  progress.fileDone();
  return bytes;
}

// The game's module, whose download and compilation the page's head started
// (`started`: its response, and its compilation when the server said
// application/wasm). The browser compiles a stream only for that type; a
// server that says otherwise (application/octet-stream is common) gets the
// module compiled from its bytes, which works the same, and a line in the
// log for its administrator.
export async function compileModule(path, started, progress, log = () => {}) {
  let compiling = null;
  const response = await checked(path, started.then((answer) => {
    compiling = answer.compiling;
    return answer.response;
  }));
  if (!compiling) {
    const type = response.headers.get("Content-Type") ?? "";
    log(`« ${path} » est servi en « ${type || "sans type"} » au lieu d'application/wasm : compilé d'un bloc`);
  }
  let compiled;
  try {
    compiled = await (compiling ?? response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
  } catch (error) {
    throw new HostingError(`le module « ${path} » reçu ne se compile pas (${error.message})`);
  }
  progress.fileDone();
  return compiled;
}

// files: [[path, size in bytes], …]. Resolves to a Map of path → ArrayBuffer.
// With `skip`, a file that does not arrive is handed to it (path, error) and
// left out, and the others still come.
export async function fetchAll(files, progress = new Progress(files), skip = null) {
  const result = new Map();
  const queue = files.slice();
  async function worker() {
    while (queue.length > 0) {
      const [path] = queue.shift();
      try {
        result.set(path, await fetchBytes(path, progress));
      } catch (error) {
        if (!skip || !(error instanceof HostingError)) throw error;
        skip(path, error);
      }
    }
  }
  await Promise.all(Array.from({ length: Math.min(parallelFetches, files.length) }, worker));
  return result;
}

// Runs one of the site's classic scripts (the module's glue, pediachir.js);
// resolves once it has run.
export function runScript(path) {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = urlOf(path);
    script.onload = resolve;
    script.onerror = () => reject(new HostingError(`fichier « ${path} » non reçu`));
    document.head.append(script);
  });
}
