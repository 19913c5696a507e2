// The drawing gallery in Chromium: shapes, effects, attributed text with links, truncation,
// redaction, transitions, animation and the panel's text size, in light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, GALLERY, PRESENTATIONS, hvkBinary } from "../lib/hvk.mjs";
import { declaredStyle, eventually, settled, shootDevice } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const text = (id) => page.locator(byTestId(id)).first().textContent();

/** Elements that get the class hvk-entering from now on, by test id or class. */
async function watchEntering() {
  await page.evaluate(() => {
    window.__entered = [];
    const observer = new MutationObserver((records) => {
      for (const r of records)
        if (r.target.classList?.contains("hvk-entering")) window.__entered.push(r.target.dataset.testid ?? r.target.className);
      for (const r of records)
        for (const n of r.addedNodes)
          if (n instanceof Element && n.classList.contains("hvk-entering")) window.__entered.push(n.dataset.testid ?? n.className);
    });
    observer.observe(document.getElementById("display"), { subtree: true, childList: true, attributes: true, attributeFilter: ["class"] });
  });
}
const entered = () => page.evaluate(() => window.__entered);

async function openGallery() {
  await page.click(byTestId("open_gallery"));
  await page.waitForSelector(byTestId("gallery_circle"));
}

async function shoot(name) {
  await settled(page);
  await shootDevice(page, name.replace(/\.png$/, ""));
}

before(async () => {
  hvk = await startHvk(hvkBinary(), GALLERY);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 950 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("open_gallery"));
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
});

test("sheets slide in and alerts fade in, and both still close with their effects", async () => {
  await watchEntering();
  await page.click(byTestId("show_sheet"));
  await page.waitForSelector(byTestId("close_first_sheet"));
  await page.click(byTestId("close_first_sheet"));
  await eventually(() => page.locator(PRESENTATIONS).count(), 0, "open sheets");
  await page.click(byTestId("show_alert"));
  const alert = page.locator("#display [role=alertdialog]");
  await alert.waitFor();
  await alert.locator("button", { hasText: "OK" }).click();
  await eventually(() => text("alert_log"), "Alert: confirmed", "the alert log");
  await eventually(() => page.locator("#display [role=alertdialog]").count(), 0, "open alerts");
  const seen = await entered();
  assert.ok(seen.some((c) => /presentation/.test(c)), `the sheet entered: ${seen}`);
  assert.ok(seen.some((c) => /alert-layer/.test(c)), `the alert entered: ${seen}`);
});

test("shapes fill their frames, clips cut and paths draw", async () => {
  await openGallery();
  const circle = await page.locator(byTestId("gallery_circle")).evaluate((el) => {
    const body = el.querySelector(".shape-body").getBoundingClientRect();
    return { width: Math.round(body.width), height: Math.round(body.height), radius: getComputedStyle(el.firstElementChild).borderRadius };
  });
  assert.deepEqual(circle, { width: 40, height: 40, radius: "50%" });
  const star = page.locator(`${byTestId("gallery_star")} svg path`);
  assert.match(await star.getAttribute("d"), /^M20 0 L25 14 .* Z$/);
  const box = await star.boundingBox();
  assert.ok(box.width > 35 && box.height > 35, `the star is drawn: ${JSON.stringify(box)}`);
  assert.match(await page.locator(byTestId("gallery_clip_circle")).evaluate((el) => getComputedStyle(el).clipPath), /^circle\((closest-side)?/);
  // The layers of an overlay stack have no content of their own: each still covers the stack.
  for (const id of ["gallery_layer_color", "gallery_layer_disc", "gallery_layer_ring"]) {
    const drawn = await page.locator(byTestId(id)).evaluate((el) => {
      const body = (el.querySelector(".shape-body") ?? el).getBoundingClientRect();
      return { width: Math.round(body.width), height: Math.round(body.height) };
    });
    assert.deepEqual(drawn, { width: 48, height: 48 }, `${id} covers its stack`);
  }
  const ring = await page.locator(`${byTestId("gallery_layer_ring")} .shape-body`).evaluate((el) => getComputedStyle(el).borderTopWidth);
  assert.equal(ring, "2px", "the ring keeps its line width");
});

test("a shape masked by a picture is drawn only where the picture is", async () => {
  const masked = page.locator(byTestId("gallery_mask_picture"));
  await masked.scrollIntoViewIfNeeded();
  await settled(page);
  const shot = await page.screenshot({ clip: await masked.boundingBox() });
  // The share of the box drawn red: all of it for a shape without its mask, none for a mask not drawn.
  const red = await page.evaluate(async (png) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let count = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] > 200 && data[i + 1] < 90 && data[i + 2] < 90) count += 1;
    return count / (data.length / 4);
  }, shot.toString("base64"));
  assert.ok(red > 0.02 && red < 0.6, `the phone's outline in red, the rest of the box left out: ${red}`);
});

// A label's resizable icon with a frame of its own keeps that frame, whatever its title's line
// height; framed on one axis, the square icon takes the other by its shape. The title keeps its line.
test("a label's framed icon keeps its frame beside its title", async () => {
  await page.locator(byTestId("gallery_label_large_icon")).scrollIntoViewIfNeeded();
  const framed = [["gallery_label_large_icon", 32], ["gallery_label_small_icon", 12], ["gallery_label_wide_icon", 32],
    ["gallery_label_tall_icon", 32]];
  for (const [id, side] of framed) {
    const drawn = await page.locator(byTestId(id)).evaluate((label) => {
      const icon = label.querySelector(".image").getBoundingClientRect();
      const title = label.querySelector(".text");
      return { icon: [Math.round(icon.width), Math.round(icon.height)], title: title.getBoundingClientRect().height,
        line: parseFloat(getComputedStyle(title).lineHeight) };
    });
    assert.deepEqual(drawn.icon, [side, side], `${id}: the icon keeps its ${side} points`);
    assert.ok(drawn.title <= drawn.line + 0.5, `${id}: the title stays on one line: ${JSON.stringify(drawn)}`);
  }
  for (const appearance of ["light", "dark"]) {
    await page.check(`input[name=appearance][value=${appearance}]`);
    await page.waitForFunction((a) => document.getElementById("device").dataset.appearance === a, appearance);
    await shoot(`gallery-masks-labels-${appearance}.png`);
  }
  await page.check("input[name=appearance][value=light]");
  await page.waitForFunction(() => document.getElementById("device").dataset.appearance === "light");
});

test("a picture draws its dot at its corner and its disc behind it, where the bare picture stands", async () => {
  const picturesRow = page.locator(byTestId("gallery_pictures"));
  await picturesRow.scrollIntoViewIfNeeded();
  await settled(page);
  const box = async (selector) => {
    assert.equal(await page.locator(selector).count(), 1, `${selector} is drawn`);
    const b = await page.locator(selector).boundingBox();
    return b && { x: Math.round(b.x), y: Math.round(b.y), width: Math.round(b.width), height: Math.round(b.height) };
  };
  const centreY = (b) => b.y + b.height / 2;
  const pairs = [["gallery_bare_bell", "gallery_badged_bell"], ["gallery_bare_tile", "gallery_backed_tile"]];
  for (const [bareId, decoratedId] of pairs) {
    const bare = await box(byTestId(bareId));
    const decorated = await box(byTestId(decoratedId));
    assert.deepEqual([decorated.width, decorated.height], [bare.width, bare.height], `${decoratedId} takes the bare picture's size`);
    assert.ok(Math.abs(centreY(decorated) - centreY(bare)) <= 1, `${decoratedId} keeps its place in the row`);
  }
  // The dot over the symbol stands in its top trailing corner; the symbol fills its frame.
  const bell = await box(byTestId("gallery_badged_bell"));
  const bellDot = await box(byTestId("gallery_bell_dot"));
  assert.deepEqual(bellDot, { x: bell.x + bell.width - 10, y: bell.y, width: 10, height: 10 }, "the dot at the bell's corner");
  assert.deepEqual(await box(`${byTestId("gallery_badged_bell")} > .symbol`), bell, "the bell fills its place");
  // The disc covers the padded tile, the picture sits in the padding, the dot at the bottom leading corner.
  const tile = await box(byTestId("gallery_backed_tile"));
  assert.deepEqual([tile.width, tile.height], [44, 44]);
  assert.deepEqual(await box(byTestId("gallery_tile_disc")), tile, "the disc covers the tile");
  const picture = await box(`${byTestId("gallery_backed_tile")} > img`);
  assert.deepEqual(picture, { x: tile.x + 8, y: tile.y + 8, width: 28, height: 28 }, "the picture inside the padding");
  assert.deepEqual(await box(byTestId("gallery_tile_dot")), { x: tile.x, y: tile.y + tile.height - 10, width: 10, height: 10 });
  // Drawn: the opaque picture in front of the disc, the disc where the picture leaves room.
  const shot = await page.screenshot({ clip: tile });
  const pixel = (x, y) =>
    page.evaluate(
      async ({ png, x, y }) => {
        const image = new Image();
        image.src = `data:image/png;base64,${png}`;
        await image.decode();
        const canvas = document.createElement("canvas");
        canvas.width = image.naturalWidth;
        canvas.height = image.naturalHeight;
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0);
        const scale = image.naturalWidth / 44;
        return [...context.getImageData(Math.floor(x * scale), Math.floor(y * scale), 1, 1).data].slice(0, 3);
      },
      { png: shot.toString("base64"), x, y },
    );
  const [r, g, b] = await pixel(22, 22);
  assert.ok(b > 180 && r < 80, `the picture in front of the disc: ${[r, g, b]}`);
  const [dr, dg, db] = await pixel(22, 3);
  assert.ok(dr > 200 && dg > 150 && db < 90, `the disc behind the padding: ${[dr, dg, db]}`);
  for (const appearance of ["light", "dark"]) {
    await page.check(`input[name=appearance][value=${appearance}]`);
    await page.waitForFunction((a) => document.getElementById("device").dataset.appearance === a, appearance);
    await shoot(`gallery-pictures-${appearance}.png`);
  }
  await page.check("input[name=appearance][value=light]");
  await page.waitForFunction(() => document.getElementById("device").dataset.appearance === "light");
});

test("a tapped link opens through the app's action", async () => {
  await page.locator(`${byTestId("gallery_rich")} a`, { hasText: "fee list" }).click();
  await eventually(() => text("gallery_link_log"), "Opened hvk://fees", "the link log");
  await page.locator(`${byTestId("gallery_rich")} a`, { hasText: "terms" }).click();
  await eventually(() => text("gallery_link_log"), "Opened hvk://terms", "the link log");
});

test("one-line texts are cut at their head, middle or tail, and a long one shrinks", async () => {
  for (const id of ["gallery_head", "gallery_middle", "gallery_tail"]) {
    const fits = await page.locator(byTestId(id)).evaluate((el) => ({ width: el.getBoundingClientRect().width, lines: el.getClientRects().length, height: el.getBoundingClientRect().height }));
    assert.ok(fits.width <= 221 && fits.height < 30, `${id} stays on one line in its frame: ${JSON.stringify(fits)}`);
  }
  // The middle keeps both ends of the text visible.
  const middle = await page.locator(byTestId("gallery_middle")).evaluate((el) => {
    const end = el.querySelector(".truncate-end > span").getBoundingClientRect();
    const box = el.getBoundingClientRect();
    return Math.round(end.right - box.right);
  });
  assert.ok(Math.abs(middle) <= 1, `the end of the middle-cut text is at the right edge (${middle})`);
  await page.waitForFunction((sel) => parseFloat(getComputedStyle(document.querySelector(sel)).fontSize) < 22, byTestId("gallery_shrink"));
  const shrunk = await page.locator(byTestId("gallery_shrink")).evaluate((el) => ({ size: parseFloat(getComputedStyle(el).fontSize), fits: el.scrollWidth <= el.clientWidth + 1 }));
  assert.ok(shrunk.size >= 11 && shrunk.fits, `shrunk to fit, not below half: ${JSON.stringify(shrunk)}`);
});

test("a banner enters with its transition and leaves with a copy; a moved dot animates", async () => {
  await watchEntering();
  await page.click(byTestId("gallery_toggle_banner"));
  await page.waitForSelector(byTestId("gallery_banner"));
  await page.waitForFunction(() => window.__entered.includes("gallery_banner"));
  await eventually(() => page.locator(byTestId("gallery_banner")).evaluate((el) => getComputedStyle(el).opacity), "1", "the banner's opacity");
  await page.click(byTestId("gallery_toggle_banner"));
  await page.waitForSelector(`#display .hvk-leaving`);
  await page.waitForSelector(`#display .hvk-leaving`, { state: "detached" });

  // The page starts a transition of the dot's own element when the offset changes: a replaced
  // element or a jump would start none. (Sampling the offset midway depends on the machine's pace.)
  const dot = page.locator(byTestId("gallery_dot"));
  await dot.evaluate((el) => {
    window.__dotTransitions = [];
    el.addEventListener("transitionrun", (ev) => window.__dotTransitions.push(ev.propertyName));
  });
  await page.click(byTestId("gallery_move"));
  await eventually(async () => /translate:\s*200px/.test(await declaredStyle(dot)), true, "the dot's offset given", 10000);
  await eventually(() => page.evaluate(() => window.__dotTransitions.includes("translate")), true, "the dot's move runs as a transition");
  assert.equal(await dot.evaluate((el) => getComputedStyle(el).transitionDuration.split(",").includes("0.4s")), true, "over the animation's 0.4 s");
  await eventually(() => dot.evaluate((el) => getComputedStyle(el).translate), "200px", "the dot's offset");
  await page.click(byTestId("gallery_move"));
});

test("a loading card is a shimmering placeholder until it loads", async () => {
  const card = page.locator(byTestId("gallery_card"));
  const redacted = () => card.locator(".text.redacted").count();
  assert.equal(await redacted(), 2);
  assert.equal(await card.locator(".text.redacted").first().evaluate((el) => getComputedStyle(el).animationName), "hvk-shimmer");
  await shoot("gallery-light.png");
  await page.click(byTestId("gallery_loading"));
  await eventually(redacted, 0, "redacted texts");
});

test("the panel's text size scales the fonts of text styles, up to the cap of the screen that pushed the gallery", async () => {
  const size = () => page.locator(byTestId("gallery_text_size")).evaluate((el) => getComputedStyle(el).fontSize);
  assert.equal(await size(), "17px");
  await page.selectOption("#content-size", "xxLarge");
  await eventually(() => text("gallery_text_size"), "Text size: xxLarge", "the text size");
  assert.equal(await size(), "21px");
  // The gallery is pushed from a routed screen, whose sizes stop at xxxLarge: so do the gallery's.
  await page.selectOption("#content-size", "accessibility3");
  await eventually(() => text("gallery_text_size"), "Text size: xxxLarge", "the capped text size");
  assert.equal(await size(), "23px");
  await shoot("gallery-large-text.png");
  await page.selectOption("#content-size", "large");
  await eventually(size, "17px", "the body size");
});

test("the gallery in dark appearance, for the record; no script error on the page", async () => {
  await page.click(byTestId("gallery_loading")); // the placeholder again
  await eventually(() => page.locator(`${byTestId("gallery_card")} .text.redacted`).count(), 2, "the placeholder again");
  await page.check("input[name=appearance][value=dark]");
  await page.waitForFunction(() => document.getElementById("device").dataset.appearance === "dark");
  await shoot("gallery-dark.png");
  await page.check("input[name=appearance][value=light]");
  assert.deepEqual(pageErrors, []);
});
