// The guarded web view in Chromium: a page of a loopback site shown in the web view's frame,
// an allowed link followed (and back again), a foreign link refused in place, redirects to
// another host and redirect loops ended in the error layer, a phone link handed to the device,
// page scripts off, a PDF answer in the document sheet and a PDF link that opens a window in the
// PDF sheet; and the gallery's states of the web screen, in light and dark.
import assert from "node:assert/strict";
import http from "node:http";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, eventually, setAppearance, settled, shootDevice } from "../lib/page.mjs";

let site;
let port;
const requests = [];
let hvk;
let chromium;
let page;
const pageErrors = [];

const html = (title, body) =>
  `<!doctype html><html><head><meta charset="utf-8"><title>${title}</title>` +
  `<style>:root{color-scheme:light dark;font-family:sans-serif}body{margin:0;padding:16px;line-height:1.6}a{display:block;margin:10px 0}</style>` +
  `</head><body>${body}</body></html>`;

/** A small valid PDF of one page with a line of text, and a title. */
function statementPdf(title) {
  const content = "0.2 0.4 0.7 rg 36 36 523 200 re f BT /F1 28 Tf 0 0 0 rg 48 760 Td (Statement page 1) Tj ET";
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> /Contents 5 0 R >>",
    `<< /Length ${content.length} >>\nstream\n${content}\nendstream`,
    `<< /Title (${title}) >>`,
  ];
  let out = "%PDF-1.4\n";
  const offsets = objects.map((object, i) => {
    const at = out.length;
    out += `${i + 1} 0 obj\n${object}\nendobj\n`;
    return at;
  });
  const xref = out.length;
  out += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  for (const at of offsets) out += `${String(at).padStart(10, "0")} 00000 n \n`;
  out += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R /Info ${objects.length} 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return Buffer.from(out, "latin1");
}

function startSite() {
  return new Promise((resolve) => {
    site = http.createServer((req, res) => {
      const url = new URL(req.url, "http://x");
      requests.push(`${req.headers.host} ${url.pathname}`);
      const page = (status, body) => {
        res.writeHead(status, { "Content-Type": "text/html; charset=utf-8" });
        res.end(body);
      };
      const redirect = (location) => {
        res.writeHead(302, { Location: location });
        res.end();
      };
      const foreign = `http://localhost:${port}/foreign`;
      switch (url.pathname) {
        case "/start":
          return page(200, html("Start", `<h1 id="title">Start page</h1>
            <p id="script-state">Page scripts did not run.</p>
            <script>document.getElementById("script-state").textContent = "Page scripts ran.";</script>
            <a id="allowed" href="/second">Allowed link</a>
            <a id="foreign" href="${foreign}">Foreign link</a>
            <a id="redirect-away" href="/redirect-away">Redirect to another host</a>
            <a id="loop" href="/loop">Redirect loop</a>
            <a id="missing" href="/missing">Missing page</a>
            <a id="phone" href="tel:+41800000000">Call us</a>
            <a id="pdf" href="/statement.pdf">Statement (PDF)</a>
            <a id="pdf-window" href="/statement.pdf" target="_blank">Statement in a window (PDF)</a>
            <img id="pixel" src="/pixel.svg" alt="" width="8" height="8">`));
        case "/second":
          return page(200, html("Second", `<h1 id="title">Second page</h1><a href="/start">Start again</a>`));
        case "/pixel.svg":
          res.writeHead(200, { "Content-Type": "image/svg+xml" });
          return res.end('<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#1f6feb"/></svg>');
        case "/statement.pdf":
          res.writeHead(200, { "Content-Type": "application/pdf" });
          return res.end(statementPdf("Statement December"));
        case "/foreign":
          return page(200, html("Foreign", `<h1 id="title">Foreign page</h1>`));
        case "/redirect-away":
          return redirect(foreign);
        case "/loop":
          return redirect("/loop2");
        case "/loop2":
          return redirect("/loop");
        default:
          return page(404, html("Missing", "<h1>Not here</h1>"));
      }
    });
    site.listen(0, "127.0.0.1", () => {
      port = site.address().port;
      resolve();
    });
  });
}

const byTestId = (id) => `#display [data-testid="${id}"]`;
const frame = () => page.frameLocator("#display iframe.web-view-frame");
// A read the frame may not answer while it loads: null then, and read again (never read once).
const frameTitle = () => frame().locator("#title").textContent({ timeout: 5000 }).catch(() => null);
const banner = () => page.locator(byTestId("status_banner"));
const countOf = (what) => requests.filter((r) => r.endsWith(what)).length;

/** The pages of the shown document have loaded from the device. */
async function pagesShown() {
  await page.waitForFunction(() => {
    const images = [...document.querySelectorAll('#display [data-testid^="pdf_page_"] img')];
    return images.length > 0 && images.every((img) => img.complete && img.naturalWidth > 0);
  }, null);
}

async function waitForPage(title) {
  await eventually(frameTitle, title, `the frame's page`, 10000);
  await page.locator(byTestId("loading_view_solid")).waitFor({ state: "detached" });
}

async function retry() {
  await page.locator("#display button", { hasText: "Try again" }).click();
  await waitForPage("Start page");
  await banner().waitFor({ state: "detached" });
}

before(async () => {
  await startSite();
  const origin = `http://127.0.0.1:${port}`;
  const route = `//gallery/web?url=${encodeURIComponent(origin + "/start")}&allow=${encodeURIComponent(origin)}`;
  hvk = await startHvk(hvkBinary(), ["--open", route]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 950 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  await new Promise((resolve) => site?.close(resolve));
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
});

test("the guarded page loads in its frame, with page scripts off", async () => {
  await waitForPage("Start page");
  assert.equal(await frame().locator("#script-state").textContent(), "Page scripts did not run.");
  // A part of the page at its site's root comes through the web view too.
  await eventually(() => frame().locator("#pixel").evaluate((img) => img.complete && img.naturalWidth), 8, "the page's picture");
  assert.ok(requests.includes(`127.0.0.1:${port} /pixel.svg`), "the picture came from the page's own site");
  // The frame is not the device page's origin: it cannot reach it.
  const frameSrc = await page.locator("#display iframe.web-view-frame").getAttribute("src");
  assert.notEqual(new URL(frameSrc).origin, new URL(hvk.url).origin);
  await shootDevice(page, "webview-page-light");
  // The frame takes the device's scheme (what the browser lets a page pass on to a frame of
  // another origin: its canvas, not the page's media queries).
  const frameScheme = () => page.locator("#display iframe.web-view-frame").evaluate((f) => getComputedStyle(f).colorScheme);
  assert.equal(await frameScheme(), "light");
  await setAppearance(page, "dark");
  await eventually(frameScheme, "dark", "the frame in the dark scheme");
  await shootDevice(page, "webview-page-dark");
  await setAppearance(page, "light");
  await eventually(frameScheme, "light", "light again");
});

test("an allowed link is followed, and the back button goes back", async () => {
  await frame().locator("#allowed").click();
  await waitForPage("Second page");
  const back = page.locator(byTestId("web_back_button"));
  await back.waitFor();
  await shootDevice(page, "webview-second-light");
  await back.click();
  await waitForPage("Start page");
  await back.waitFor({ state: "detached" });
});

test("a foreign link is refused and the page stays", async () => {
  // The web view answers the frame's navigation once the app has decided: no content for a refusal.
  const decided = page.waitForResponse((r) => r.url().includes("/_/nav?") && r.url().includes(encodeURIComponent("/foreign")));
  await frame().locator("#foreign").click();
  assert.equal((await decided).status(), 204, "the navigation is refused in place");
  await eventually(frameTitle, "Start page", "the web view still shows its page");
  assert.equal(countOf("/foreign"), 0, "the foreign page was never loaded");
  assert.equal(await banner().count(), 0);
});

test("a redirect to another host ends in the error layer, and retry loads the page again", async () => {
  await frame().locator("#redirect-away").click();
  await banner().waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(countOf("/foreign"), 0, "the redirect's target was never loaded");
  const retryButton = page.locator("#display button", { hasText: "Try again" });
  await retryButton.waitFor();
  // The warning at the top of the screen, the retry button in the middle below it.
  const display = await page.locator("#display").boundingBox();
  const warning = await banner().boundingBox();
  const retryBox = await retryButton.boundingBox();
  assert.ok(warning.y - display.y < display.height * 0.2, `the warning is not at the top (${warning.y - display.y} of ${display.height})`);
  const middle = retryBox.y + retryBox.height / 2 - warning.y - warning.height;
  const below = display.y + display.height - warning.y - warning.height;
  assert.ok(Math.abs(middle - below / 2) < below * 0.15, `the retry button is not in the middle below the warning (${middle} of ${below})`);
  await shootDevice(page, "webview-redirect-refused-light");
  await setAppearance(page, "dark");
  await shootDevice(page, "webview-redirect-refused-dark");
  await setAppearance(page, "light");
  await retry();
});

test("a redirect loop ends in the error layer", async () => {
  await frame().locator("#loop").click();
  await banner().waitFor({ timeout: HANG_GUARD_MS });
  assert.ok(countOf("/loop") <= 2, `the loop was left at once (${countOf("/loop")} loads)`);
  assert.match(await banner().textContent(), /redirects too often or in a loop/);
  await retry();
});

test("an error answer shows the access-denied layer", async () => {
  await frame().locator("#missing").click();
  await banner().waitFor({ timeout: HANG_GUARD_MS });
  assert.match(await banner().textContent(), /Access denied/);
  await retry();
});

test("a phone link goes to the device", async () => {
  // The device opens the address in a new window, next to the notice; the browser may or may not
  // make a page of it. One that comes is closed, and none is waited for.
  const close = (popup) => popup.close();
  page.on("popup", close);
  await frame().locator("#phone").click();
  await page.locator("#notice", { hasText: "tel:+41800000000" }).waitFor();
  page.off("popup", close);
  await eventually(frameTitle, "Start page", "the web view still shows its page");
});

test("a PDF answer opens the document sheet, and done returns to the page", async () => {
  await frame().locator("#pdf").click();
  await page.locator(byTestId("document_viewer")).waitFor({ timeout: HANG_GUARD_MS });
  await pagesShown();
  await page.locator("#display", { hasText: "Statement December" }).waitFor();
  assert.equal(countOf("/statement.pdf"), 1, "the web view's answer is the document: not loaded again");
  await settled(page);
  await shootDevice(page, "webview-pdf-document-light");
  await setAppearance(page, "dark");
  await shootDevice(page, "webview-pdf-document-dark");
  await setAppearance(page, "light");
  await page.locator(byTestId("document_done")).click();
  await page.locator(byTestId("document_viewer")).waitFor({ state: "detached" });
  await eventually(frameTitle, "Start page", "the web view still shows its page");
  assert.equal(await banner().count(), 0, "a PDF on its way is no failure");
});

test("a PDF link that opens a window shows the PDF sheet, and done returns to the page", async () => {
  const before = countOf("/statement.pdf");
  await frame().locator("#pdf-window").click();
  await page.locator(byTestId("pdf_sheet_document")).waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(countOf("/statement.pdf"), before + 1, "the sheet loads the document once");
  await pagesShown();
  await settled(page);
  await shootDevice(page, "webview-pdf-sheet-light");
  await setAppearance(page, "dark");
  await shootDevice(page, "webview-pdf-sheet-dark");
  await setAppearance(page, "light");
  await page.locator(byTestId("pdf_sheet_done")).click();
  await page.locator(byTestId("pdf_sheet_document")).waitFor({ state: "detached" });
  await eventually(frameTitle, "Start page", "the web view still shows its page");
  assert.equal(await banner().count(), 0);
});

test("no errors on the device page", () => {
  assert.deepEqual(pageErrors, []);
});

test("the gallery shows the web screen in its states, light and dark", async () => {
  const gallery = await startHvk(hvkBinary(), ["--open", "//gallery/web"]);
  const view = await chromium.browser.newPage({ viewport: { width: 1100, height: 950 } });
  const errors = [];
  view.on("pageerror", (error) => errors.push(String(error)));
  try {
    await view.goto(gallery.url);
    const states = [
      ["gallery_web_page", "page", async () => {
        await eventually(() => view.frameLocator("#display iframe.web-view-frame").locator("h1").textContent({ timeout: 5000 }).catch(() => null), "Your e-bill", "the sample page");
        await view.locator(byTestId("loading_view_solid")).waitFor({ state: "detached" });
      }],
      ["gallery_web_loading", "loading", () => view.locator(byTestId("loading_view_solid")).waitFor()],
      ["gallery_web_failure", "failure", () => view.locator(byTestId("status_banner")).waitFor()],
      ["gallery_web_custom_error", "own-error", () => view.locator(byTestId("gallery_web_own_error")).waitFor()],
      ["gallery_web_messages", "messages", async () => {
        const message = view.locator(byTestId("gallery_web_message"));
        await eventually(() => message.textContent(), "No message yet", "before any message");
        await view.frameLocator("#display iframe.web-view-frame").locator("#post").click();
        await eventually(() => message.textContent(), '{"greeting":"Hello from the page","n":1}', "the page's message");
        await view.locator(byTestId("gallery_web_cancel")).click();
        await eventually(() => message.textContent(), '"The cancel script ran"', "the cancel script's message");
        // A script cannot take the page elsewhere: the frame stays on the app's own server.
        const frameElement = view.locator("#display iframe.web-view-frame");
        const pageFrame = view.frameLocator("#display iframe.web-view-frame");
        await pageFrame.locator("#open").click();
        await pageFrame.locator("#leave").click();
        await view.locator(byTestId("status_banner")).waitFor();
        const frameHandle = await (await frameElement.elementHandle()).contentFrame();
        assert.equal(new URL(frameHandle.url()).origin, new URL(await frameElement.getAttribute("src")).origin);
        assert.equal(await pageFrame.locator("#post").count(), 1, "the page is still there");
      }],
      ["gallery_web_refused", "refused", async () => {
        await view.locator(byTestId("status_banner")).waitFor();
        assert.match(await view.locator(byTestId("status_banner")).textContent(), /Access denied/);
      }],
    ];
    for (const [id, name, shown] of states) {
      await view.locator(byTestId(id)).click();
      await shown();
      await shootDevice(view, `webview-gallery-${name}-light`);
      await setAppearance(view, "dark");
      await shootDevice(view, `webview-gallery-${name}-dark`);
      await setAppearance(view, "light");
      await view.locator('#display button[aria-label="Back"]').last().click();
      await view.locator(byTestId("gallery_web_index")).waitFor();
    }
    assert.deepEqual(errors, []);
  } finally {
    await view.close();
    await gallery.stop();
  }
});
