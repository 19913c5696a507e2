// What the browser benchmarks share: the bare echo through the device's own server (the
// baseline of every round trip), and medians.
import { spawn } from "node:child_process";

export const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
export const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor((p / 100) * xs.length))];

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
 * really gets (sent as it is), or a number of bytes (a padded message of that size).
 */
export async function echoTimes(browser, url, count, warmUp, what) {
  const page = await browser.newPage();
  await page.goto(url);
  const times = await page.evaluate(
    async ([count, warmUp, what]) => {
      const token = new URLSearchParams(location.search).get("token");
      const socket = new WebSocket(`ws://${location.host}/ws?token=${token}`);
      await new Promise((resolve, reject) => {
        socket.onopen = resolve;
        socket.onerror = reject;
      });
      const payload = typeof what === "string" ? what : JSON.stringify({ t: "echo", pad: "x".repeat(Math.max(0, what - 22)) });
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
    [count, warmUp, what],
  );
  await page.close();
  return times;
}
