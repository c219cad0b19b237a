// Serves the built page (build-web/www) on 127.0.0.1, gzip-compressed where the browser takes it.
// Node's built-ins only.
//   node web/serve.mjs [WWW] [PORT]      (PORT 0: any free port; the address is printed)
import {createServer} from "node:http";
import {readFile, stat} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";
import {gzipSync} from "node:zlib";
import {fileURLToPath} from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json", ".json": "application/json",
};
// Already compressed or not worth it.
const STORED = new Set([".png"]);

export function serve(root, port = 0) {
  root = resolve(root);
  const gzipped = new Map();  // path → {mtime, bytes}
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
      let file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error("outside"), {code: "ENOENT"});
      const info = await stat(file);
      const type = TYPES[extname(file)] || "application/octet-stream";
      const headers = {"Content-Type": type, "Cache-Control": "no-cache", "Vary": "Accept-Encoding"};
      let body = await readFile(file);
      if (!STORED.has(extname(file)) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
        let hit = gzipped.get(file);
        if (!hit || hit.mtime !== info.mtimeMs) {
          hit = {mtime: info.mtimeMs, bytes: gzipSync(body, {level: 6})};
          gzipped.set(file, hit);
        }
        body = hit.bytes;
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
    } catch (e) {
      res.writeHead(e.code === "ENOENT" || e.code === "EISDIR" ? 404 : 500, {"Content-Type": "text/plain"});
      res.end(e.code === "ENOENT" ? "not found\n" : "server error\n");
    }
  });
  return new Promise((done) => server.listen(port, "127.0.0.1", () => done(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || "build-web/www";
  const server = await serve(root, Number(process.argv[3] ?? 8080));
  console.log(`Sugar Spin is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
