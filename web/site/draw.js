// The playfield on the page's canvas: the model's frame as the desktop window paints it (the
// black field with its background picture at its own size, the bricks, the walls, the balls, the
// paddle stretched to its width, and the labels), scaled to fit the browser window with its
// proportions kept. The pictures come from the set that fits the device's pixel ratio; every
// sprite's edges fall on whole device pixels, so they stay sharp at any size.
"use strict";
var TarvolinDraw = (function () {
  const kTwipsPerPixel = 15;
  // The playfield with its status strip, in pixels at its own size.
  const kWidth = 744, kHeight = 632;
  // What a sprite is (web/page_frame.h), and its numbers per sprite.
  const kPaddle = 0, kBall = 1, kBrick = 10, kWall = 20, kBottomWall = 21, kNumbers = 6, kSprites = 103;
  // The labels, the faces and the walls' colours come from the game's tables (model/looks.h).
  let looks, faces;
  const kPictureNames = ["back1", "back2", "back3", "ball", "brick1", "brick2", "brick3", "brick4",
                         "brick5", "brick6", "paddle"];

  let canvas, ctx, pictures = {}, pictureSet = 0, scale = 1, dpr = 1, onReady;

  // The set of pictures for a device's pixel ratio: 1x up to 1, the double-size ones above.
  function setFor(ratio) { return ratio <= 1 ? 1 : 2; }

  function loadPictures() {
    const set = setFor(dpr);
    if (set === pictureSet) return;
    pictureSet = set;
    const loaded = {};
    let waiting = kPictureNames.length;
    for (const name of kPictureNames) {
      const img = new Image();
      img.onload = img.onerror = () => {
        if (--waiting === 0 && pictureSet === set) { pictures = loaded; if (onReady) onReady(); }
      };
      img.src = "pictures/" + set + "x/" + name + ".webp";
      loaded[name] = img;
    }
  }

  // Fits the canvas into its box, keeping the playfield's proportions.
  function fit() {
    const box = canvas.parentElement.getBoundingClientRect();
    scale = Math.max(0.1, Math.min(box.width / kWidth, box.height / kHeight));
    dpr = window.devicePixelRatio || 1;
    const w = Math.floor(kWidth * scale), h = Math.floor(kHeight * scale);
    canvas.style.width = w + "px";
    canvas.style.height = h + "px";
    canvas.width = Math.round(w * dpr);
    canvas.height = Math.round(h * dpr);
    loadPictures();
  }

  // A colour of the tables (0xRRGGBB) as the canvas takes it.
  function colour(rgb) { return "#" + rgb.toString(16).padStart(6, "0"); }

  // A place in twips as a rectangle in playfield pixels with its edges on device pixels.
  function snapped(left, top, width, height, device) {
    const snap = (v) => Math.round((v / kTwipsPerPixel) * device) / device;
    const l = snap(left), t = snap(top);
    return [l, t, snap(left + width) - l, snap(top + height) - t];
  }

  // Lines of a text as the window wraps it: at its own line breaks, then at word boundaries.
  function wrapped(text, width) {
    const lines = [];
    for (const paragraph of text.replace(/\r\n/g, "\n").split("\n")) {
      let line = "";
      for (const word of paragraph.split(" ")) {
        const tried = line ? line + " " + word : word;
        if (line && ctx.measureText(tried).width > width) { lines.push(line); line = word; }
        else line = tried;
      }
      lines.push(line);
    }
    return lines;
  }

  function drawLabel(look, text) {
    const size = Math.round((look.points * 4) / 3);
    ctx.font = (look.bold ? "bold " : "") + size + "px " + faces;
    ctx.fillStyle = colour(look.color);
    ctx.textBaseline = "top";
    ctx.textAlign = look.centred ? "center" : "left";
    const l = look.left / kTwipsPerPixel, t = look.top / kTwipsPerPixel;
    const w = look.width / kTwipsPerPixel, h = look.height / kTwipsPerPixel;
    ctx.save();
    ctx.beginPath();
    ctx.rect(l, t, w, h);
    ctx.clip();
    let y = t;
    for (const line of wrapped(text, w)) {
      ctx.fillText(line, look.centred ? l + w / 2 : l, y);
      y += Math.round(size * 1.15);
    }
    ctx.restore();
  }

  // Draws one frame: `sprites` the numbers of web/page_frame.h, `status` the rest.
  function draw(sprites, status) {
    const device = dpr * scale;
    ctx.setTransform(device, 0, 0, device, 0, 0);
    ctx.imageSmoothingEnabled = scale !== 1 || pictureSet !== dpr;
    ctx.fillStyle = "#000";
    ctx.fillRect(0, 0, kWidth, kHeight);
    const back = status.picture > 0 ? pictures["back" + status.picture] : null;
    if (back && back.complete && back.naturalWidth)
      ctx.drawImage(back, 0, 0, back.naturalWidth / pictureSet, back.naturalHeight / pictureSet);
    for (let i = 0; i < kSprites; ++i) {
      const at = i * kNumbers, kind = sprites[at];
      if (!sprites[at + 1]) continue;
      const r = snapped(sprites[at + 2], sprites[at + 3], sprites[at + 4], sprites[at + 5], device);
      if (kind === kWall || kind === kBottomWall) {
        ctx.fillStyle = colour(kind === kWall ? looks.wallRed : looks.wallGrey);
        ctx.fillRect(r[0], r[1], r[2], r[3]);
        continue;
      }
      const name = kind === kPaddle ? "paddle" : kind === kBall ? "ball" : "brick" + (kind - kBrick);
      const picture = pictures[name];
      if (picture && picture.complete && picture.naturalWidth) {
        ctx.drawImage(picture, r[0], r[1], r[2], r[3]);
      } else {
        ctx.fillStyle = kind === kPaddle ? "red" : kind === kBall ? "blue" : "darkgray";
        ctx.fillRect(r[0], r[1], r[2], r[3]);
      }
    }
    for (const look of looks.labels) {
      if (look.text !== undefined) { drawLabel(look, look.text); continue; }
      const label = status[look.model];
      if (label.visible) drawLabel(look, label.caption);
    }
    canvas.style.cursor = status.pointerHidden ? "none" : "default";
  }

  return {
    start(element, tableLooks, ready) {
      canvas = element;
      ctx = canvas.getContext("2d", { alpha: false });
      looks = tableLooks;
      faces = looks.faces.map((face) => '"' + face + '"').join(", ") + ", sans-serif";
      onReady = ready;
      fit();
    },
    fit,
    draw,
    kSprites,
    kNumbers,
  };
})();
