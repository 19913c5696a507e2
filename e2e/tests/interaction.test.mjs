// What the browser drives beyond taps, in Chromium against the real hvk program: scrolling long
// lists by wheel and touch, offsets kept under pushed screens, answers to every edit under load,
// pull to refresh, swiping sheets away, and focus moved by the app.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, GALLERY, PRESENTATIONS, hvkBinary } from "../lib/hvk.mjs";
import { eventually, setAppearance, settled, shootDevice, recordSent } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
let touch;
const pageErrors = [];
// Every message the page sent to the device, and those of one type since an index.
let sent;
let sentSince;

const byTestId = (id) => `#display [data-testid="${id}"]`;
const text = (id) => page.locator(byTestId(id)).first().textContent();
const input = (id) => page.locator(`#display input[data-testid="${id}"]`);

async function goHome() {
  for (let depth = 0; depth < 5; depth++) {
    const back = await page.$("#display .navigation-screen:not([hidden]) .navigation-back");
    if (!back) break;
    await back.click();
    await page.waitForFunction((el) => !el.isConnected, back);
  }
  await page.waitForSelector(byTestId("account-1"));
}

async function open(link, shows) {
  await goHome();
  await page.locator(byTestId(link)).scrollIntoViewIfNeeded();
  await page.click(byTestId(link));
  await page.waitForSelector(shows, { state: "attached" });
}

async function appearance(value) {
  await setAppearance(page, value);
  await settled(page);
}

async function shootNow(name) {
  await shootDevice(page, name);
}

async function shoot(name) {
  for (const value of ["light", "dark"]) {
    await appearance(value);
    await shootNow(`${name}-${value}`);
  }
  await appearance("light");
}

/** A touch drag by CDP, as a finger does it: down, moves in steps, up. */
async function touchDrag(x, y, dy, steps = 12) {
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
  for (let i = 1; i <= steps; i++) {
    await touch.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x, y: y + (dy * i) / steps }] });
    await page.evaluate(() => new Promise(requestAnimationFrame)); // one move a frame, as a finger's come
  }
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

async function mouseDrag(x, y, dy, { release = true } = {}) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= 10; i++) await page.mouse.move(x, y + (dy * i) / 10);
  if (release) await page.mouse.up();
}

const centre = async (selector) => {
  const box = await page.locator(selector).first().boundingBox();
  return { x: box.x + box.width / 2, y: box.y + Math.min(box.height / 2, 120), box };
};

before(async () => {
  hvk = await startHvk(hvkBinary(), GALLERY);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 900 }, hasTouch: true });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  ({ sent, since: sentSince } = recordSent(page));
  touch = await page.context().newCDPSession(page);
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("account-1"));
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
  assert.deepEqual(pageErrors, []);
});

test("a long list fills its screen and scrolls by wheel and by touch", async () => {
  await open("open_long_list", byTestId("row_2000"));
  const list = page.locator(byTestId("long_list"));
  const geometry = await list.evaluate((el) => {
    const screen = el.closest(".navigation-screen").getBoundingClientRect();
    const box = el.getBoundingClientRect();
    return { bottomGap: screen.bottom - box.bottom, clientHeight: el.clientHeight, scrollHeight: el.scrollHeight };
  });
  assert.ok(Math.abs(geometry.bottomGap) <= 1, `the list ends at the screen's bottom (gap ${geometry.bottomGap})`);
  assert.ok(geometry.clientHeight > 300, `the list has the screen's height (${geometry.clientHeight})`);
  assert.ok(geometry.scrollHeight > 40 * geometry.clientHeight, "the rows overflow it");

  const { x, y } = await centre(byTestId("long_list"));
  await page.mouse.move(x, y);
  await page.mouse.wheel(0, 3000);
  await page.waitForFunction((el) => el.scrollTop >= 2500, await list.elementHandle());
  const afterWheel = await list.evaluate((el) => el.scrollTop);

  await touchDrag(x, y + 150, -300);
  await page.waitForFunction((top) => document.querySelector('[data-testid="long_list"]').scrollTop > top + 100, afterWheel);
  assert.ok(await page.locator("#display .navigation-screen.scrolled").count(), "the bar takes its scrolled look");
  await shoot("long-list-scrolled");

  // The list runs under the home indicator, but its last row scrolls clear of it.
  await list.evaluate((el) => { el.scrollTop = el.scrollHeight; });
  await page.waitForFunction((el) => el.scrollTop + el.clientHeight >= el.scrollHeight - 1, await list.elementHandle());
  const end = await list.evaluate((el) => {
    const screen = el.closest(".navigation-screen");
    const inset = parseFloat(getComputedStyle(screen).getPropertyValue("--hvk-safe-bottom"));
    const rows = el.querySelectorAll('[data-testid^="row_"]');
    return { safeLine: screen.getBoundingClientRect().bottom - inset, lastRow: rows[rows.length - 1].getBoundingClientRect().bottom };
  });
  assert.ok(end.lastRow <= end.safeLine + 0.5, `the last row ends at ${end.lastRow}, above the indicator at ${end.safeLine}`);
});

test("a list keeps its offset under a pushed screen and back", async () => {
  await open("open_long_list", byTestId("row_2000"));
  const list = page.locator(byTestId("long_list"));
  // The page notes the offset when the scroll event comes.
  const offset = await list.evaluate((el) => new Promise((resolve) => {
    el.addEventListener("scroll", () => resolve(el.scrollTop), { once: true });
    el.scrollTop = 40000;
  }));
  assert.ok(offset > 30000, `scrolled far down (${offset})`);
  // A row in view, pushed and popped.
  const row = await page.evaluate(() => {
    const list = document.querySelector('[data-testid="long_list"]').getBoundingClientRect();
    const rows = [...document.querySelectorAll('[data-testid^="row_"]')];
    return rows.find((r) => r.getBoundingClientRect().top > list.top + 60).dataset.testid;
  });
  await page.click(byTestId(row));
  await page.waitForSelector(byTestId("row_detail"));
  assert.equal(await text("row_detail"), row.replace("row_", "Row "));
  await page.click("#display .navigation-screen:not([hidden]) .navigation-back");
  await page.waitForSelector(byTestId("row_detail"), { state: "detached" });
  await eventually(() => list.evaluate((el) => el.scrollTop), offset, "the list's offset after going back");
  assert.equal(await page.locator(byTestId(row)).isVisible(), true);
});

test("every edit gets an answer, also those dropped while the device is flooded", async () => {
  await open("open_form", byTestId("iban_field"));
  const id = await input("iban_field").getAttribute("data-hvk-id");
  // A second page on the same device sends edits faster than its main queue takes them.
  const result = await page.evaluate(
    ({ id, count }) =>
      new Promise((resolve, reject) => {
        const ws = new WebSocket(`ws://${location.host}/ws${location.search}`);
        const answered = new Map();
        ws.onerror = () => reject(new Error("no socket"));
        ws.onopen = () => {
          for (let seq = 1; seq <= count; seq++)
            ws.send(JSON.stringify({ t: "edit", id, seq, start: 0, end: 0, replacement: "1", pasted: false }));
        };
        ws.onmessage = (ev) => {
          const m = JSON.parse(ev.data);
          if (m.t !== "edit-result" || m.id !== id) return;
          answered.set(m.seq, (answered.get(m.seq) ?? 0) + 1);
          if (answered.size === count) finish();
        };
        const finish = () => {
          ws.close();
          resolve({ answered: answered.size, twice: [...answered.values()].filter((n) => n > 1).length });
        };
        // Waits for the answers however long a busy machine takes; a device that closes the socket
        // first ends the wait with what it answered.
        ws.onclose = finish;
      }),
    { id, count: 4000 },
  );
  assert.equal(result.twice, 0, "no edit is answered twice");
  assert.equal(result.answered, 4000, "every edit is answered");
  // The page's own field still takes keys afterwards.
  const field = input("iban_field");
  await field.click();
  await field.evaluate((el) => el.setSelectionRange(el.value.length, el.value.length));
  const before = await field.inputValue();
  await page.keyboard.press("Backspace");
  await page.waitForFunction(
    ({ sel, before }) => document.querySelector(sel).value !== before,
    { sel: '#display input[data-testid="iban_field"]', before },
  );
});

test("pulling a list down from its top refreshes it, by mouse and by touch", async () => {
  await open("open_refresh_sheets", byTestId("refresh_count"));
  const list = byTestId("refresh_list");
  assert.equal(await page.locator(list).getAttribute("data-hvk-refreshable"), "");
  const { x, y } = await centre(list);
  let count = 0;
  for (const value of ["light", "dark"]) {
    await appearance(value);
    await mouseDrag(x, y, 220, { release: false });
    assert.equal(await page.locator(list).getAttribute("data-hvk-pull"), "armed", "the indicator shows");
    await shootNow(`pull-to-refresh-${value}`);
    await page.mouse.up();
    await eventually(() => text("refresh_count"), `Refreshed ${++count} times`, "the refresh count");
    await page.waitForFunction((sel) => !document.querySelector(sel).hasAttribute("data-hvk-pull"), list);
  }
  await appearance("light");

  // A short pull does nothing; a finger's full pull refreshes.
  await mouseDrag(x, y, 60);
  await touchDrag(x, y, 260);
  await eventually(() => text("refresh_count"), "Refreshed 3 times", "the refresh count");
  // Scrolled away from the top, a drag down scrolls instead.
  await page.locator(list).evaluate((el) => (el.scrollTop = 200));
  const refreshesBefore = sent.length;
  await touchDrag(x, y, 120);
  // Only a refresh message makes the app refresh: none went out, so the count cannot move.
  assert.deepEqual(await sentSince(refreshesBefore, "refresh"), [], "a drag in a scrolled list asks for no refresh");
  assert.equal(await text("refresh_count"), "Refreshed 3 times");
});

test("a sheet goes by a swipe down; a sheet that stays and a full-screen cover do not", async () => {
  await open("open_refresh_sheets", byTestId("swipe_sheet"));
  await page.click(byTestId("swipe_sheet"));
  await page.waitForSelector("#display .presentation.sheet[data-hvk-swipe-dismiss]:not([data-hvk-closing])");
  await shoot("swipeable-sheet");
  let { x, y } = await centre("#display .presentation.sheet");
  const dismissesBefore = sent.length;
  await mouseDrag(x, y, 80); // not far enough: it springs back
  // Only a dismiss message lets the app close it: none went out, so it stays.
  assert.deepEqual(await sentSince(dismissesBefore, "dismiss"), [], "a short drag asks for no dismissal");
  assert.equal(await page.locator(`${PRESENTATIONS}:not([data-hvk-closing])`).count(), 1);
  await settled(page); // sprung back
  await mouseDrag(x, y, 320);
  await eventually(() => text("sheets_closed"), "Sheets closed: 1", "the sheets closed");
  await eventually(() => page.locator(PRESENTATIONS).count(), 0, "open presentations");

  // Presented again, the sheet comes as a layer inserted into the page and slides up from the
  // bottom: a finger finds it once it stands where the first one stood.
  await page.click(byTestId("swipe_sheet"));
  await page.waitForSelector("#display .presentation.sheet[data-hvk-swipe-dismiss]:not([data-hvk-closing])");
  await settled(page);
  assert.equal((await centre("#display .presentation.sheet")).y, y, "the sheet stands where the first one stood");
  await touchDrag(x, y, 320);
  await eventually(() => text("sheets_closed"), "Sheets closed: 2", "the sheets closed");

  for (const [button, close] of [["locked_sheet", "close_locked_sheet"], ["show_cover", "close_cover"]]) {
    await page.waitForSelector(PRESENTATIONS, { state: "detached" });
    await page.click(byTestId(button));
    await page.waitForSelector(byTestId(close));
    assert.equal(await page.locator("#display [data-hvk-swipe-dismiss]").count(), 0, `${button} offers no swipe`);
    ({ x, y } = await centre(PRESENTATIONS));
    const dragsBefore = sent.length;
    await mouseDrag(x, y + 100, 400);
    await touchDrag(x, y + 100, 400);
    // Only a dismiss message lets the app close it: none went out, so it stays.
    assert.deepEqual(await sentSince(dragsBefore, "dismiss"), [], `${button} is not asked to close`);
    assert.equal(await page.locator(`${PRESENTATIONS}:not([data-hvk-closing])`).count(), 1, `${button} stays`);
    await page.click(byTestId(close));
  }
  await eventually(() => text("sheets_closed"), "Sheets closed: 3", "the sheets closed");
});

// Layers that come in over a screen. Each is shown by `show` on the screen it covers; `behind` is
// another button of the screen it covers, `stillComing` tells that the layer has not arrived yet at
// the point of that button, and `reached` waits for what a tap on `behind` does (and undoes it).
const alertShown = "#display .alert-layer:not([data-hvk-closing])";
const closeAlert = async () => {
  await page.click(`${alertShown} button:text-is("OK")`);
  await page.waitForSelector("#display .alert-layer", { state: "detached" });
};
const closeSheet = async (button) => {
  await page.click(byTestId(button));
  await page.waitForSelector(byTestId(button), { state: "detached" });
};
const entrances = [
  {
    name: "a sheet",
    setUp: () => open("open_refresh_sheets", byTestId("locked_sheet")),
    show: "swipe_sheet",
    layer: `${PRESENTATIONS}.sheet:not([data-hvk-closing])`,
    stillComing: (el, y) => el.getBoundingClientRect().top > y,
    close: () => closeSheet("close_swipe_sheet"),
    behind: "locked_sheet",
    reached: async () => {
      await page.waitForSelector(byTestId("close_locked_sheet"));
      await closeSheet("close_locked_sheet");
    },
  },
  {
    name: "a full-screen cover",
    setUp: () => open("open_refresh_sheets", byTestId("locked_sheet")),
    show: "show_cover",
    layer: `${PRESENTATIONS}.fullScreenCover:not([data-hvk-closing])`,
    stillComing: (el, y) => el.getBoundingClientRect().top > y,
    close: () => closeSheet("close_cover"),
    behind: "locked_sheet",
    reached: async () => {
      await page.waitForSelector(byTestId("close_locked_sheet"));
      await closeSheet("close_locked_sheet");
    },
  },
  {
    name: "a sheet over a sheet",
    setUp: async () => {
      await goHome();
      await page.click(byTestId("show_sheet"));
      await page.waitForSelector(byTestId("open_second_sheet"));
    },
    show: "open_second_sheet",
    layer: `${PRESENTATIONS}.sheet:not([data-hvk-closing]):has([data-testid="close_second_sheet"])`,
    stillComing: (el, y) => el.getBoundingClientRect().top > y,
    close: () => closeSheet("close_second_sheet"),
    behind: "close_first_sheet",
    reached: () => page.waitForSelector(byTestId("close_first_sheet"), { state: "detached" }),
  },
  {
    name: "an alert",
    setUp: goHome,
    show: "show_alert",
    layer: alertShown,
    // Still faded out, and the point off its dialog.
    stillComing: (el, y) => {
      const dialog = el.querySelector(".alert").getBoundingClientRect();
      return Number(getComputedStyle(el).opacity) < 1 && (y < dialog.top || y > dialog.bottom);
    },
    close: closeAlert,
    // The first row, far above the dialog in the middle: the tap meets the backdrop, not a button.
    behind: "account-1",
    reached: async () => {
      await page.waitForSelector(byTestId("detail_name"));
      await page.click("#display .navigation-screen:not([hidden]) .navigation-back");
      await page.waitForSelector(byTestId("detail_name"), { state: "detached" });
    },
  },
];

// The screen behind a layer takes no taps from the moment the layer is inserted: a tap while it
// still comes in, where the screen behind shows a button, reaches nothing. The page's transitions
// stand still meanwhile, so the tap lands during the entrance. Once the layer has gone, the button
// behind takes taps again.
for (const c of entrances) {
  test(`a tap during the entrance of ${c.name} does not reach the screen behind it, and does once it has gone`, async () => {
    await c.setUp();
    await settled(page);
    // The point of the button behind, and what stands there: the test id of the element there,
    // else its classes.
    // In the middle of its list, clear of the bars that lie over a list's ends.
    const pointOfButton = async () => {
      await page.locator(byTestId(c.behind)).first().evaluate((el) => el.scrollIntoView({ block: "center" }));
      await settled(page);
      return centre(byTestId(c.behind));
    };
    const atPoint = ({ x, y }) =>
      page.evaluate(({ x, y }) => {
        const el = document.elementFromPoint(x, y);
        return el?.closest("[data-testid]")?.dataset.testid ?? `${el?.localName}.${el?.className}`;
      }, { x, y });
    const { x, y } = await pointOfButton();
    assert.equal(await atPoint({ x, y }), c.behind, "the point is the button's before the layer comes");
    await touch.send("Animation.enable");
    await touch.send("Animation.setPlaybackRate", { playbackRate: 0 });
    try {
      await page.click(byTestId(c.show));
      const layer = page.locator(c.layer);
      await layer.waitFor({ state: "attached" });
      // The layer itself, taken before the tap: one the tap closed no longer matches the selector,
      // and a read through it would wait out the hang guard.
      const coming = await layer.elementHandle();
      const tapsBefore = sent.length;
      await page.mouse.click(x, y);
      assert.equal(await coming.evaluate(c.stillComing, y), true, `${c.name} had not yet come in when the point was tapped`);
      await coming.dispose();
      // The layer coming in may take the tap itself (an alert's backdrop does): only the layer
      // behind and what it holds must not.
      const behindIds = await page.locator(byTestId(c.behind)).evaluate((el) => {
        const layer = el.closest("#display .window > *");
        return [layer, ...layer.querySelectorAll("[data-hvk-id]")].map((e) => e.dataset.hvkId).filter(Boolean);
      });
      const reachedBehind = (await sentSince(tapsBefore, "tap")).filter((m) => behindIds.includes(m.id));
      assert.deepEqual(reachedBehind, [], `no tap reached the screen behind ${c.name}`);
    } finally {
      await touch.send("Animation.setPlaybackRate", { playbackRate: 1 });
    }
    await settled(page);
    assert.equal(await page.locator(c.layer).count(), 1, `${c.name} is shown`);
    await c.close();
    await settled(page);
    // The focus that comes back once an alert has gone may have scrolled the screen.
    const again = await pointOfButton();
    assert.equal(await atPoint(again), c.behind, "the point is the button's again");
    const button = await page.locator(byTestId(c.behind)).evaluate((el) => el.closest("[data-hvk-id]").dataset.hvkId);
    const tapsBefore = sent.length;
    await page.mouse.click(again.x, again.y);
    assert.deepEqual((await sentSince(tapsBefore, "tap")).map((m) => m.id), [button], "the tap reached the screen behind once the layer had gone");
    await c.reached();
  });
}

// Taps inside the layer on top still reach it: a sheet's button, that of a sheet over it, that of
// the sheet under it once the one over it has gone, and an alert's button.
test("a tap inside the layer on top reaches it", async () => {
  const tapInside = async (selector, what) => {
    await settled(page);
    const { x, y } = await centre(selector);
    // Read before the tap: the tap may close the layer, and a closing alert no longer matches.
    const id = await page.locator(selector).first().evaluate((el) => el.closest("[data-hvk-id]").dataset.hvkId);
    const tapsBefore = sent.length;
    await page.mouse.click(x, y);
    assert.deepEqual((await sentSince(tapsBefore, "tap")).map((m) => m.id), [id], `the tap reached ${what}`);
  };
  await goHome();
  await page.click(byTestId("show_sheet"));
  await page.waitForSelector(byTestId("open_second_sheet"));
  await tapInside(byTestId("open_second_sheet"), "the sheet's button");
  await page.waitForSelector(byTestId("close_second_sheet"));
  await tapInside(byTestId("close_second_sheet"), "the button of the sheet over the first");
  await page.waitForSelector(byTestId("close_second_sheet"), { state: "detached" });
  await tapInside(byTestId("close_first_sheet"), "the first sheet's button once the second had gone");
  await page.waitForSelector(PRESENTATIONS, { state: "detached" });

  await page.click(byTestId("show_alert"));
  await page.waitForSelector(alertShown);
  await tapInside(`${alertShown} button:text-is("Undo")`, "the alert's button");
  await eventually(() => text("alert_log"), "Alert: undone", "the alert log");
  await page.waitForSelector("#display .alert-layer", { state: "detached" });
});

// The endless animations of what a full-screen cover stands over stand still (the splash's
// spinner under the gallery's cover kept the page drawing frames nobody saw), while the page under
// it stays drawn; they run again the moment the cover starts to leave.
test("animations under a full-screen cover stand still and run again as it leaves", async () => {
  const underCovers = () =>
    page.evaluate(() => {
      const covered = (el) => {
        const layer = el.closest("#display .window > *");
        const layers = layer ? [...layer.parentElement.children] : [];
        return layers.slice(layers.indexOf(layer) + 1).some((later) => later.matches(".presentation.fullScreenCover:not([data-hvk-closing])"));
      };
      return document.getAnimations()
        .filter((a) => a.effect?.target instanceof Element && covered(a.effect.target))
        .map((a) => ({ testid: a.effect.target.closest("[data-testid]")?.dataset.testid ?? null, state: a.playState }));
    });
  await goHome();
  await settled(page);
  const splash = (await underCovers()).filter((a) => a.testid === "splash_progress");
  assert.ok(splash.length > 0, "the splash's spinner is under the gallery's cover");
  assert.deepEqual(splash.filter((a) => a.state !== "paused"), [], "the splash's spinner stands still under the cover");
  assert.ok(
    await page.locator(byTestId("splash_progress")).first().evaluate((el) => el.checkVisibility({ visibilityProperty: true })),
    "what the cover stands over stays drawn",
  );

  // A spinner of the gallery's own screen, under a cover it presents, and once that starts to leave.
  await open("open_refresh_sheets", byTestId("show_cover"));
  await page.locator(byTestId("show_cover")).evaluate((el) => el.insertAdjacentHTML("afterend", '<div class="progress" id="probe-spinner"></div>'));
  const probe = () => page.locator("#probe-spinner").evaluate((el) => el.getAnimations()[0]?.playState ?? "none");
  assert.equal(await probe(), "running", "a spinner on the top screen runs");
  const cover = `${PRESENTATIONS}.fullScreenCover`;
  await page.click(byTestId("show_cover"));
  await page.locator(`${cover}:not(.hvk-entering, [data-hvk-closing])`).waitFor({ state: "attached" });
  await eventually(probe, "paused", "the spinner under the cover in place");
  await touch.send("Animation.enable");
  await touch.send("Animation.setPlaybackRate", { playbackRate: 0 });
  try {
    await page.click(byTestId("close_cover"));
    await page.locator(`${cover}[data-hvk-closing]`).waitFor({ state: "attached" });
    assert.equal(await probe(), "running", "the spinner runs as soon as the cover leaves");
  } finally {
    await touch.send("Animation.setPlaybackRate", { playbackRate: 1 });
  }
  await page.locator(cover).waitFor({ state: "detached" });
});

test("the view model moves the focus to the next field, and Done gives it up", async () => {
  await open("open_focus_form", byTestId("focus_name"));
  const focusedId = () => page.evaluate(() => document.activeElement?.dataset?.testid ?? null);
  await input("focus_name").click();
  await eventually(() => text("focus_state"), "Focus: name", "the view model's focus");
  await page.keyboard.type("Anna");
  await page.keyboard.press("Enter");
  await eventually(focusedId, "focus_city", "the focused field");
  await eventually(() => text("focus_state"), "Focus: city", "the view model's focus");
  assert.equal(await page.locator(byTestId("keyboard_done")).isVisible(), true, "the keyboard's toolbar shows");
  await shoot("focus-form");
  // The panel's appearance switch took the focus: back into the field, as a user would.
  await input("focus_city").click();
  await eventually(() => text("focus_state"), "Focus: city", "the view model's focus");
  await page.keyboard.type("Bern");
  await page.keyboard.press("Enter"); // "done"
  await eventually(() => text("focus_submitted"), "Submitted Anna, Bern", "the submit");
  await eventually(focusedId, null, "the focused field");
  await eventually(() => text("focus_state"), "Focus: none", "the view model's focus");
  assert.equal(await page.locator(byTestId("keyboard_done")).isVisible(), false, "the keyboard's toolbar goes");

  // Set by the app alone, and given up by the toolbar's Done.
  await page.click(byTestId("focus_city_button"));
  await eventually(focusedId, "focus_city", "the focused field");
  await page.click(byTestId("keyboard_done"));
  await eventually(focusedId, null, "the focused field");
  await eventually(() => text("focus_state"), "Focus: none", "the view model's focus");
});
