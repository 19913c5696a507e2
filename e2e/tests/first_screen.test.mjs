// The page's first screen comes with its document: shown before the socket is up, then kept
// current over the socket without being sent again.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, GALLERY, hvkBinary } from "../lib/hvk.mjs";
import { eventually } from "../lib/page.mjs";

let hvk;
let chromium;
const pageErrors = [];
const byTestId = (id) => `[data-testid="${id}"]`;

// The page's sockets never open: what it shows then came with its document.
const withoutSocket = () => {
  window.WebSocket = class {
    constructor() {
      window.socketsTried = (window.socketsTried ?? 0) + 1;
    }
    addEventListener() {}
  };
};
// The page's sockets, for the test to close one.
const keepingSockets = () => {
  const Native = window.WebSocket;
  window.sockets = [];
  window.WebSocket = class extends Native {
    constructor(...args) {
      super(...args);
      window.sockets.push(this);
    }
  };
};

async function newPage(init) {
  const page = await chromium.browser.newPage({ viewport: { width: 1100, height: 900 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.addInitScript(init);
  return page;
}

// What the display shows: its texts, and whether every generated class it names has its rule.
const shown = (page) =>
  page.evaluate(() => {
    const display = document.getElementById("display");
    const sheet = document.adoptedStyleSheets.at(-1);
    const named = new Set();
    for (const el of display.querySelectorAll("[class]"))
      for (const name of el.classList) if (/^_[0-9a-z]+$/.test(name)) named.add(parseInt(name.slice(1), 36));
    return {
      text: display.innerText,
      styled: named.size > 0 && [...named].every((index) => index < (sheet?.cssRules.length ?? 0)),
      leftInDocument: ["first-screen", "first-screen-styles"].filter((id) => document.getElementById(id)),
    };
  });

// Each socket's messages in order, as the page sent ("out") and received ("in") them.
function recordFrames(page) {
  const sockets = [];
  page.on("websocket", (socket) => {
    const frames = [];
    sockets.push(frames);
    const add = (d) => ({ payload }) => frames.push({ d, m: JSON.parse(String(payload)) });
    socket.on("framesent", add("out"));
    socket.on("framereceived", add("in"));
  });
  return sockets;
}

before(async () => {
  hvk = await startHvk(hvkBinary(), GALLERY);
  chromium = await launchChromium();
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
});

test("the page shows the app's screen, styled, before its socket is up", async () => {
  const page = await newPage(withoutSocket);
  await page.goto(hvk.url);
  assert.equal(await page.evaluate(() => window.socketsTried), 1);
  const screen = await shown(page);
  assert.match(screen.text, /Private account/);
  assert.equal(screen.styled, true, "a class of the screen has no rule");
  assert.deepEqual(screen.leftInDocument, [], "the page took the screen over from the document");
  await page.close();

  // The token still guards it.
  const refused = await fetch(`${new URL(hvk.url).origin}/`, { headers: { "Accept-Language": "en-US" } });
  assert.equal(refused.status, 403);
  assert.doesNotMatch(await refused.text(), /first-screen|Private account/);
});

test("the first hello names the document's screen, which the app does not send again; a reconnect gets the whole screen", async () => {
  const page = await newPage(keepingSockets);
  const sockets = recordFrames(page);
  await page.goto(hvk.url);
  await page.waitForFunction(() => document.getElementById("connection-state").textContent === "Connected.");
  await page.click(byTestId("account-2"));
  await page.waitForSelector(byTestId("detail_name"));

  const first = sockets[0];
  const hello = first.find((f) => f.d === "out" && f.m.t === "hello").m;
  assert.equal(typeof hello.shows, "number", "the hello names the screen the page shows");
  const screens = first.filter((f) => f.d === "in" && (f.m.t === "render" || f.m.t === "patch")).map((f) => f.m);
  // The screen it showed is not sent again: what comes is the tap's, on from that screen.
  assert.ok(screens.length > 0);
  assert.ok(screens[0].rev > hello.shows, `the screen the page showed came again: ${JSON.stringify(screens[0]).slice(0, 200)}`);
  if (screens[0].t === "patch") assert.equal(screens[0].base, hello.shows);

  // Once the page has lost its socket it gets the whole screen, as it is now.
  await page.evaluate(() => window.sockets[0].close());
  await page.waitForFunction(() => window.sockets.length === 2 && window.sockets[1].readyState === WebSocket.OPEN);
  // The page keeps the screen it showed over the reconnect and says "Connected." as the socket
  // opens, before the app has answered its hello: the whole screen is awaited as it comes.
  await eventually(() => sockets.length, 2, "the page's second socket");
  const second = sockets[1];
  await eventually(() => second.some((f) => f.d === "in" && f.m.t === "render"), true,
    "a whole screen after the reconnect");
  const again = second.find((f) => f.d === "out" && f.m.t === "hello").m;
  assert.equal(again.shows, undefined);
  assert.equal(await page.locator(byTestId("detail_name")).textContent(), "Savings account");

  // A page opened now shows that screen from its document, not the one the app started with.
  const later = await newPage(withoutSocket);
  await later.goto(hvk.url);
  assert.match((await shown(later)).text, /Savings account/);
  await later.close();

  await page.click("#display .navigation-back");
  await page.waitForSelector(byTestId("detail_name"), { state: "detached" });
  await page.close();
});

test("no page errors", () => {
  assert.deepEqual(pageErrors, []);
});
