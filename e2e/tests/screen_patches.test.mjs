// The screen as patched equals the screen drawn whole: a seeded random walk of pushes, pops,
// typed search text, searches started and ended, rows removed, added and reversed on two gallery
// pages, sheets, alerts and covers over a 1,000-row list, and after every few steps (and after each search that starts or ends) the driven page's
// display compared with a page that has just loaded the same state (so got it as one whole
// render). The driven page never has to ask for the whole screen again.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, recordSent, settled, tapBack, visible } from "../lib/page.mjs";

const SEED = Number(process.env.HVK_WALK_SEED ?? 20261219);
const STEPS = 24;
const COMPARE_EVERY = 3;

let chromium;
before(async () => {
  chromium = await launchChromium();
});
after(async () => {
  await chromium?.close();
});

// mulberry32: the same walk for the same seed.
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The display's markup without what the page adds itself as it shows it (copies of elements
// leaving, the entering and scrolled-bar classes), attributes in name order: a morph adds new
// ones last, the parser in the order written. A generated style class stands for its rule's
// declarations: a page that got the screen whole may have its rules numbered apart.
function displayMarkup() {
  const rules = new Map();
  for (const sheet of document.adoptedStyleSheets)
    for (const rule of sheet.cssRules) {
      const name = /^\.(_[0-9a-z]+):is\(/.exec(rule.selectorText ?? "")?.[1];
      if (name) rules.set(name, `{${rule.style.cssText}}`);
    }
  const write = (node) => {
    if (node.nodeType === Node.TEXT_NODE) return node.textContent.replace(/&/g, "&amp;").replace(/</g, "&lt;");
    if (node.nodeType !== Node.ELEMENT_NODE || node.classList.contains("hvk-leaving") || node.localName === "hvk-leaving-copy") return "";
    // The display's marks of what an element holds (holderMarks.js) follow the markup's classes in
    // name order: the order they were put on in follows the page's history, not its state.
    const mark = (c) => /^(holds|heads|under)-/.test(c);
    const marks = [...node.classList].filter(mark).sort();
    const classes = [...node.classList]
      .filter((c) => c !== "hvk-entering" && c !== "scrolled" && !mark(c))
      .map((c) => (/^_[0-9a-z]+$/.test(c) ? rules.get(c) ?? `${c}(no rule)` : c))
      .concat(marks)
      .join(" ");
    const attributes = [...node.attributes]
      .filter((a) => a.name !== "class")
      .map((a) => ` ${a.name}="${a.value.replace(/&/g, "&amp;").replace(/"/g, "&quot;")}"`);
    if (classes) attributes.push(` class="${classes}"`);
    attributes.sort();
    return `<${node.localName}${attributes.join("")}>${[...node.childNodes].map(write).join("")}</${node.localName}>`;
  };
  return [...document.querySelector("#display").childNodes].map(write).join("");
}

/** Where the two markups part, for the failure message. */
function firstDifference(a, b) {
  let i = 0;
  while (i < a.length && a[i] === b[i]) i++;
  return `at ${i}:\n patched: ${a.slice(Math.max(0, i - 200), i + 300)}\n whole:   ${b.slice(Math.max(0, i - 200), i + 300)}`;
}

async function walk({ route, home, steps }) {
  const hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", route]);
  const driven = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  const fresh = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  const errors = [];
  for (const p of [driven, fresh]) p.on("pageerror", (error) => errors.push(String(error)));
  // The page reloaded for each comparison is the phone's second look at the same app, not the
  // app going to the background each time its old document goes.
  await fresh.addInitScript(() =>
    document.addEventListener("visibilitychange", (ev) => ev.stopImmediatePropagation(), true),
  );
  const { sent } = recordSent(driven);
  // What the driven page got, in short, for a failure's message.
  const received = [];
  const frames = [];
  driven.on("websocket", (socket) =>
    socket.on("framereceived", ({ payload }) => {
      try {
        const m = JSON.parse(String(payload));
        if (m.t === "render" || m.t === "patch") {
          frames.push({ t: m.t, rev: m.rev });
          received.push(`${m.t} ${m.rev}${m.ops ? ": " + m.ops.map((o) => `${o.op ?? "replace"} ${o.k}`).join(", ") : ""}`);
        }
      } catch {
        // not a message of the screen
      }
    }),
  );
  const done = [];
  try {
    await driven.goto(hvk.url);
    await visible(driven, byTestId(home)).first().waitFor({ timeout: HANG_GUARD_MS });
    const rand = random(SEED);
    const pick = (list) => list[Math.floor(rand() * list.length)];
    const depth = () => driven.locator("#display .navigation-back:not([data-hvk-closing] *)").count();

    const compare = async (when) => {
      await settled(driven);
      // A page loaded now gets the screen whole; read until both show the same revision.
      let patched = "";
      let whole = "";
      await eventually(async () => {
        await fresh.goto(hvk.url);
        await fresh.waitForFunction(() => document.querySelector("#display")?.children.length > 0);
        await settled(fresh);
        await settled(driven);
        patched = await driven.evaluate(displayMarkup);
        whole = await fresh.evaluate(displayMarkup);
        return patched === whole;
      }, true, `the patched screen is the whole one after ${when}`, 30000).catch(() => {
        const resyncs = sent.filter((m) => m.t === "resync").length;
        assert.fail(`after ${when} the patched screen differs ${firstDifference(patched, whole)}\n` +
          `${resyncs} resyncs; the last frames:\n ${received.slice(-8).join("\n ")}`);
      });
    };

    for (let step = 0; step < STEPS; step++) {
      const options = [];
      for (const s of steps) if (await s.possible(driven, await depth())) options.push(s);
      const chosen = pick(options);
      done.push(chosen.name);
      await chosen.run(driven, rand, {
        // Whole screens sent where the frame before was the page's: a patch would have done.
        // (A page that loads for a comparison may start the device's frames afresh, so the
        // driven page's next one skips a revision and is whole.)
        avoidableRenders: () => frames.filter((f, i) => f.t === "render" && i > 0 && frames[i - 1].rev === f.rev - 1).length,
        lately: () => `after ${done.join(", ")}; the last frames:\n ${received.slice(-6).join("\n ")}`,
      });
      if ((step + 1) % COMPARE_EVERY === 0 || chosen.compare) await compare(`steps ${done.join(", ")}`);
    }
    await compare("the whole walk");
    assert.deepEqual(sent.filter((m) => m.t === "resync"), [], "every patch applied on the driven page");
    assert.deepEqual(errors, []);
    return done;
  } finally {
    await driven.close();
    await fresh.close();
    const ended = await hvk.stop();
    assert.deepEqual(ended, { code: 0, signal: null }, `hvk did not end cleanly: ${hvk.stderr()}`);
  }
}

const back = {
  name: "pop",
  possible: async (_page, depth) => depth > 0,
  run: (page) => tapBack(page),
};

test("lists: pushes, pops, pills removed and reset, rows reversed and tapped", async (t) => {
  const atHome = async (_page, depth) => depth === 0;
  const steps = [
    back,
    {
      name: "push",
      possible: atHome,
      run: async (page, rand) => {
        if (rand() < 0.5) await page.locator("#display .navigation-link", { hasText: "Cards" }).first().click();
        else await page.locator(byTestId("push_from_code")).click();
        await eventually(() => page.locator("#display .navigation-back:not([data-hvk-closing] *)").count(), 1, "pushed", 10000);
      },
    },
    {
      name: "reverse",
      possible: atHome,
      run: async (page) => {
        const order = () => page.locator('#display [data-testid^="indexed_row_"]').evaluateAll((rows) => rows.map((r) => r.dataset.testid).join());
        const was = await order();
        await page.locator(byTestId("reverse_rows")).click();
        await eventually(order, (now) => now !== was, "the rows reversed");
      },
    },
    {
      name: "tap row",
      possible: atHome,
      run: async (page, rand) => {
        const rows = page.locator('#display [data-testid^="indexed_row_"]');
        const row = rows.nth(Math.floor(rand() * (await rows.count())));
        const was = await row.textContent();
        const id = await row.getAttribute("data-testid");
        await row.click();
        await eventually(() => page.locator(byTestId(id)).textContent(), (now) => now !== was, "the tap counted");
      },
    },
    {
      name: "remove pill",
      possible: async (page, depth) => depth === 0 && (await page.locator(`${byTestId("pills")} [data-testid="filter_pill_remove"]`).count()) > 0,
      run: async (page) => {
        const crosses = page.locator(`${byTestId("pills")} [data-testid="filter_pill_remove"]`);
        const count = await crosses.count();
        await crosses.first().click();
        await eventually(() => page.locator(`#display [data-testid="filter_pill_remove"]`).count(), count - 1, "a pill went");
      },
    },
    {
      name: "reset pills",
      possible: atHome,
      run: async (page) => {
        await page.locator(byTestId("reset_pills")).click();
        await eventually(() => page.locator(`${byTestId("pills")} [data-testid="filter_pill_remove"]`).count(), 3, "the pills are back");
      },
    },
  ];
  t.diagnostic(`seed ${SEED}: ${(await walk({ route: "//gallery/lists", home: "lists_gallery", steps })).join(", ")}`);
});

test("transactions: the list pushed and popped, search text typed and deleted, searches started and ended, details pushed", async (t) => {
  const search = (page) => visible(page, `${byTestId("search_bar")} input`).last();
  // Transaction rows; the filter entry is a link too (and waits for the search index).
  const ROW_LINKS = ["transactions_list", "transactions_search_list"].map((id) => `${byTestId(id)} .list-row .navigation-link`).join(", ");
  const rows = (page) =>
    visible(page, ROW_LINKS)
      .filter({ hasNot: page.locator('[data-testid="transactions_filter_entry"]') })
      .and(page.locator(':not([data-testid="transactions_filter_entry"])'));
  const steps = [
    back,
    {
      name: "open list",
      possible: async (_page, depth) => depth === 0,
      run: async (page) => {
        await page.locator(byTestId("transactions_gallery_many")).first().click();
        await search(page).waitFor({ timeout: HANG_GUARD_MS });
      },
    },
    {
      name: "type",
      possible: async (_page, depth) => depth === 1,
      run: async (page, rand) => {
        const field = search(page);
        const was = await field.inputValue();
        await field.click();
        await page.keyboard.insertText("aeirs"[Math.floor(rand() * 5)]);
        await eventually(() => field.inputValue(), (now) => now.length === was.length + 1, "the letter is in the field");
      },
    },
    {
      name: "delete",
      possible: async (page, depth) => depth === 1 && (await search(page).inputValue()).length > 0,
      run: async (page) => {
        const field = search(page);
        const was = await field.inputValue();
        await field.click();
        await page.keyboard.press("End");
        await page.keyboard.press("Backspace");
        await eventually(() => field.inputValue(), was.slice(0, -1), "the letter is gone");
      },
    },
    {
      // A search's hits over the months kept on the page behind them.
      name: "search",
      compare: true,
      possible: async (page, depth) => depth === 1 && (await search(page).inputValue()).length < 3,
      run: async (page, rand) => {
        const term = ["migros", "coop", "rent"][Math.floor(rand() * 3)];
        const field = search(page);
        await field.click();
        await page.keyboard.press("End");
        for (let n = (await field.inputValue()).length; n > 0; n--) await page.keyboard.press("Backspace");
        await page.keyboard.insertText(term);
        await eventually(() => field.inputValue(), term, "the term is in the field");
        await visible(page, byTestId("transactions_search_list")).first().waitFor({ timeout: HANG_GUARD_MS });
        await eventually(async () => {
          const texts = await rows(page).allTextContents();
          return texts.length > 0 && texts.every((text) => text.toLowerCase().includes(term));
        }, true, `the hits of ${term}`);
      },
    },
    {
      // The key that ends a search shows the months again: a patch, never the whole screen.
      name: "end search",
      compare: true,
      possible: async (page, depth) => depth === 1 && (await search(page).inputValue()).length >= 3,
      run: async (page, _rand, { avoidableRenders, lately }) => {
        const field = search(page);
        await field.click();
        await page.keyboard.press("End");
        for (let n = (await field.inputValue()).length; n > 3; n--) await page.keyboard.press("Backspace");
        await eventually(async () => (await field.inputValue()).length, 3, "three characters left");
        await visible(page, byTestId("transactions_search_list")).first().waitFor({ timeout: HANG_GUARD_MS });
        await settled(page);
        // A comparison's page that loaded just before may have started the device's frames afresh:
        // only a whole screen where a patch would have done counts.
        const before = avoidableRenders();
        await page.keyboard.press("Backspace");
        await visible(page, byTestId("transactions_list")).first().waitFor({ timeout: HANG_GUARD_MS });
        await settled(page);
        assert.equal(avoidableRenders(), before, `the months came back without the whole screen sent again, ${lately()}`);
      },
    },
    {
      name: "details",
      possible: async (page, depth) =>
        depth === 1 && (await rows(page).count()) > 0,
      run: async (page, rand) => {
        // A search answer can replace the rows at any moment after a key (it waits out the
        // search's debounce on the device): the row is chosen and tapped in one go, and a row the
        // answer took away before the device saw the tap opens nothing.
        const what = await page.evaluate(([selector, pick]) => {
          const shown = [...document.querySelectorAll(selector)].filter((el) =>
            el.getClientRects().length > 0 && !el.closest('[data-testid="transactions_filter_entry"]') &&
            !el.querySelector('[data-testid="transactions_filter_entry"]'));
          if (shown.length === 0) return null;
          const row = shown[Math.floor(pick * Math.min(shown.length, 6))];
          window.__walkTapped = row;
          row.click();
          return row.textContent;
        }, [ROW_LINKS, rand()]);
        if (what === null) return;
        await eventually(
          () => page.evaluate(() => document.querySelectorAll("#display .navigation-back:not([data-hvk-closing] *)").length === 2 ||
            !window.__walkTapped.isConnected),
          true, `details of ${what} pushed`, 10000);
      },
    },
  ];
  const done = await walk({ route: "//gallery/transactions-list", home: "transactions_list_gallery", steps });
  t.diagnostic(`seed ${SEED}: ${done.join(", ")}`);
});

test("layers and pops over a 1,000-row list: sheets, alerts and covers presented and dismissed, details pushed and popped, each a patch", async (t) => {
  const LIST_LINKS = `${byTestId("transactions_list")} .list-row .navigation-link`;
  // What lies over the list: the bench's sheet, alert or cover (the gallery itself is a cover).
  const LAYERS = {
    sheet: { open: "bench_show_sheet", shown: '#display .presentation.sheet [data-testid="bench_sheet"]', close: byTestId("bench_close_sheet"), gone: "#display .presentation.sheet" },
    alert: { open: "bench_show_alert", shown: "#display .alert-layer", close: "#display .alert-layer button", gone: "#display .alert-layer" },
    cover: { open: "bench_show_cover", shown: byTestId("bench_cover"), close: byTestId("bench_close_cover"), gone: '#display .presentation.fullScreenCover:has([data-testid="bench_cover"])' },
  };
  const over = async (page) => {
    for (const [name, layer] of Object.entries(LAYERS)) if ((await page.locator(layer.gone).count()) > 0) return name;
    return null;
  };
  // The step's frames all came as patches: the list is never sent again with it.
  const patchesOnly = async (page, { avoidableRenders, lately }, what, act) => {
    const before = avoidableRenders();
    await act();
    await settled(page);
    assert.equal(avoidableRenders(), before, `${what} without the whole screen sent again, ${lately()}`);
  };
  const steps = [
    {
      name: "pop",
      possible: async (page, depth) => depth > 0 && (await over(page)) === null,
      run: (page, _rand, context) => patchesOnly(page, context, "a pop", () => tapBack(page)),
    },
    {
      name: "open list",
      possible: async (_page, depth) => depth === 0,
      run: async (page) => {
        await page.locator(byTestId("open_bench_transactions")).click();
        await eventually(() => page.locator(LIST_LINKS).count(), (n) => n >= 1000, "the 1,000 rows shown");
        await page.locator(byTestId("transactions_loading_row")).waitFor({ state: "detached", timeout: HANG_GUARD_MS });
      },
    },
    {
      name: "details",
      possible: async (page, depth) => depth === 1 && (await over(page)) === null,
      run: async (page, rand, context) =>
        patchesOnly(page, context, "details pushed", async () => {
          const backs = page.locator("#display .navigation-back:not([data-hvk-closing] *)");
          const before = await backs.count();
          const row = page.locator(LIST_LINKS).filter({ hasNot: page.locator(byTestId("transactions_filter_entry")) }).nth(Math.floor(rand() * 20));
          await row.click();
          await eventually(() => backs.count(), before + 1, "the details pushed");
        }),
    },
    ...Object.entries(LAYERS).flatMap(([name, layer]) => [
      {
        name,
        possible: async (page, depth) => depth === 1 && (await over(page)) === null,
        run: (page, _rand, context) =>
          patchesOnly(page, context, `the ${name} presented`, async () => {
            await page.locator(byTestId(layer.open)).click();
            await page.locator(layer.shown).first().waitFor({ timeout: HANG_GUARD_MS });
          }),
      },
      {
        name: `close ${name}`,
        possible: async (page) => (await over(page)) === name,
        run: (page, _rand, context) =>
          patchesOnly(page, context, `the ${name} dismissed`, async () => {
            await page.locator(layer.close).last().click();
            await eventually(() => page.locator(layer.gone).count(), 0, `the ${name} gone`);
          }),
      },
    ]),
  ];
  const done = await walk({ route: "//gallery/transactions-bench?rows=1000", home: "open_bench_transactions", steps });
  t.diagnostic(`seed ${SEED}: ${done.join(", ")}`);
});
