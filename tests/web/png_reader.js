// Reads a PNG file into RGB pixels: indexed colour of 1, 2, 4 or 8 bits,
// or 8-bit RGB / RGBA, not interlaced (the kinds our goldens are).
'use strict';
const fs = require('node:fs');
const zlib = require('node:zlib');

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// { width, height, rgb: Uint32Array of 0xRRGGBB }
function readPng(path) {
  const file = fs.readFileSync(path);
  if (file.readUInt32BE(0) !== 0x89504e47) throw new Error(path + ' is not a PNG file');
  let at = 8, width = 0, height = 0, depth = 0, type = 0, palette = [];
  const data = [];
  while (at < file.length) {
    const length = file.readUInt32BE(at);
    const kind = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      type = body[9];
      if (body[12] !== 0) throw new Error(path + ': interlaced files are not read');
    } else if (kind === 'PLTE') {
      for (let i = 0; i + 2 < body.length; i += 3) palette.push(body[i] << 16 | body[i + 1] << 8 | body[i + 2]);
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = type === 3 ? 1 : type === 2 ? 3 : type === 6 ? 4 : 0;
  if (channels === 0 || (channels > 1 && depth !== 8)) throw new Error(path + ': colour type ' + type + ' is not read');
  const bitsPerPixel = channels * depth;
  const stride = Math.ceil(width * bitsPerPixel / 8);
  const step = Math.max(1, bitsPerPixel / 8);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const left = i >= step ? rows[y * stride + i - step] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const corner = y > 0 && i >= step ? rows[(y - 1) * stride + i - step] : 0;
      const predictors = [0, left, up, (left + up) >> 1, paeth(left, up, corner)];
      rows[y * stride + i] = (line[i] + predictors[filter]) & 0xff;
    }
  }
  const rgb = new Uint32Array(width * height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      if (type === 3) {
        const bit = x * depth;
        const byte = rows[y * stride + (bit >> 3)];
        const index = (byte >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        rgb[y * width + x] = palette[index];
      } else {
        const p = y * stride + x * channels;
        rgb[y * width + x] = rows[p] << 16 | rows[p + 1] << 8 | rows[p + 2];
      }
    }
  }
  return { width, height, rgb };
}

module.exports = { readPng };
