// What the browser benchmarks share: the bare echo through the device's own server (the
// baseline of every round trip), medians, the probe of the next painted frame and the table of
// figures that scripts/bench.sh prints at the end.
import { spawn } from "node:child_process";
import { appendFileSync } from "node:fs";
import { loadavg } from "node:os";

export const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
export const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor((p / 100) * xs.length))];

/**
 * Runs in the page (as an init script, or evaluated once it is loaded): `window.__nextPaint()`
 * resolves with the time at which the next frame has been painted. A task posted from that
 * frame's animation callback runs once the frame's style, layout and paint are done, so the
 * figure holds the page's own work on what it was sent, and the probe forces no layout itself.
 */
export function installPaintProbe() {
  window.__nextPaint = () =>
    new Promise((resolve) =>
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve(performance.now());
        channel.port2.postMessage(null);
      }),
    );
  // `window.__sightPainted()`: frames are painted until one changes the state of no element that
  // is laid out only in sight (content-visibility: auto, a list's months). After a scroll the
  // browser lays out what came into sight in the frame after the one that found it there: a tap
  // timed after the scroll's frame alone took that work into its clock (up to 12 ms at 5,000 rows).
  window.__sightPainted = async () => {
    let changed = true;
    const note = () => (changed = true);
    document.addEventListener("contentvisibilityautostatechange", note, true);
    try {
      for (let frames = 0; changed; frames++) {
        if (frames === 100) throw new Error("what is in sight still changes after 100 frames");
        changed = false;
        await window.__nextPaint();
      }
    } finally {
      document.removeEventListener("contentvisibilityautostatechange", note, true);
    }
  };
}

/**
 * An init script: `window.__nextChange(read)` resolves once `read()`, a reading of the display,
 * no longer gives what it gave at the call (start it before the input that should change it).
 */
export function installChangeProbe() {
  window.__nextChange = (read) => {
    const display = document.getElementById("display");
    const before = read();
    return new Promise((resolve) => {
      const observer = new MutationObserver(() => {
        if (read() !== before) {
          observer.disconnect();
          resolve();
        }
      });
      observer.observe(display, { subtree: true, childList: true, characterData: true });
    });
  };
}

/**
 * Notes a figure for the table that scripts/bench.sh prints at the end (BENCH_TABLE names the file
 * of its rows; without it nothing is noted): `bench` the benchmark, `what` the step, `ms` its
 * median to the DOM and `painted` to the painted frame (null where there is none), `bytes` what
 * moved for it; the machine's load (one minute's) is noted beside it.
 */
export function tableRow(bench, what, { dom = null, painted = null, bytes = null, note = "" } = {}) {
  if (!process.env.BENCH_TABLE) return;
  appendFileSync(process.env.BENCH_TABLE, JSON.stringify({ bench, what, dom, painted, bytes, note, load: loadavg()[0] }) + "\n");
}

/** Starts ECHO_BIN, which answers every WebSocket message with itself. */
export function startEcho() {
  const child = spawn(process.env.ECHO_BIN, ["--serve", "--web-root", process.env.WEB_ROOT], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((resolve, reject) => {
    let out = "";
    child.stdout.on("data", (chunk) => {
      out += chunk;
      const match = /^Echo server: open (\S+) in a browser$/m.exec(out);
      if (match) resolve({ url: match[1], stop: () => child.kill("SIGTERM") });
    });
    child.on("exit", (code) => reject(new Error(`the echo server ended with ${code}`)));
  });
}

/**
 * Round trips through the echo server, timed in a page of `browser`: of `what`, a message the app
 * really gets (sent as it is), or a number of bytes (a padded message of that size). With `reply`
 * (bytes), the message sent has the size of `what` and asks for an answer of `reply` bytes, so
 * the echo moves what a tap moves both ways.
 */
export async function echoTimes(browser, url, count, warmUp, what, reply = null) {
  const page = await browser.newPage();
  await page.goto(url);
  const times = await page.evaluate(
    async ([count, warmUp, what, reply]) => {
      const token = new URLSearchParams(location.search).get("token");
      const socket = new WebSocket(`ws://${location.host}/ws?token=${token}`);
      await new Promise((resolve, reject) => {
        socket.onopen = resolve;
        socket.onerror = reject;
      });
      const size = typeof what === "string" ? new TextEncoder().encode(what).length : what;
      // The echo server answers `{"reply":N,...}` with N bytes; the padding keeps the size sent.
      const asking = reply === null ? null : `{"reply":${reply},"pad":"`;
      const payload =
        asking !== null
          ? asking + "x".repeat(Math.max(0, size - asking.length - 2)) + '"}'
          : typeof what === "string"
            ? what
            : JSON.stringify({ t: "echo", pad: "x".repeat(Math.max(0, what - 22)) });
      const times = [];
      for (let i = 0; i < count + warmUp; i++) {
        const start = performance.now();
        await new Promise((resolve) => {
          socket.onmessage = resolve;
          socket.send(payload);
        });
        if (i >= warmUp) times.push(performance.now() - start);
      }
      socket.close();
      return times;
    },
    [count, warmUp, what, reply],
  );
  await page.close();
  return times;
}
