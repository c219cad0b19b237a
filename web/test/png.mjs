// Reads 8-bit PNGs (grey, RGB, RGBA; not interlaced) into RGBA pixels, and compares two pictures.
// Node's built-ins only.
import {readFileSync} from "node:fs";
import {inflateSync} from "node:zlib";

export function readPng(bytesOrPath) {
  const bytes = typeof bytesOrPath === "string" ? readFileSync(bytesOrPath) : bytesOrPath;
  let pos = 8, width = 0, height = 0, type = 0, depth = 0, interlace = 0;
  const data = [];
  while (pos < bytes.length) {
    const length = bytes.readUInt32BE(pos);
    const kind = bytes.toString("ascii", pos + 4, pos + 8);
    const body = bytes.subarray(pos + 8, pos + 8 + length);
    if (kind === "IHDR") {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      depth = body[8]; type = body[9]; interlace = body[12];
    } else if (kind === "IDAT") {
      data.push(body);
    } else if (kind === "IEND") {
      break;
    }
    pos += 12 + length;
  }
  const channels = {0: 1, 2: 3, 4: 2, 6: 4}[type];
  if (depth !== 8 || !channels || interlace) throw new Error(`unsupported PNG (depth ${depth}, type ${type})`);
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = v & 255;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    const s = i * channels;
    const grey = channels <= 2;
    rgba[i * 4] = rows[s];
    rgba[i * 4 + 1] = grey ? rows[s] : rows[s + 1];
    rgba[i * 4 + 2] = grey ? rows[s] : rows[s + 2];
    rgba[i * 4 + 3] = channels === 4 ? rows[s + 3] : channels === 2 ? rows[s + 1] : 255;
  }
  return {width, height, rgba};
}

// The share of pixels whose colour differs by more than `fuzz` (0–1 of full scale) in any channel,
// over the whole picture or a region {x, y, w, h} of it (pixels).
export function differingShare(a, b, fuzz = 0.05, region) {
  if (a.width !== b.width || a.height !== b.height) return 1;
  const limit = Math.round(fuzz * 255);
  const x0 = Math.max(0, Math.floor(region ? region.x : 0)), y0 = Math.max(0, Math.floor(region ? region.y : 0));
  const x1 = Math.min(a.width, Math.ceil(region ? region.x + region.w : a.width));
  const y1 = Math.min(a.height, Math.ceil(region ? region.y + region.h : a.height));
  let differing = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const i = y * a.width + x;
      for (let c = 0; c < 3; c++) {
        if (Math.abs(a.rgba[i * 4 + c] - b.rgba[i * 4 + c]) > limit) { differing++; break; }
      }
    }
  }
  return differing / Math.max(1, (x1 - x0) * (y1 - y0));
}
