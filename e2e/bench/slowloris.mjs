// Slow clients against every listener of a running hvk (offline): with HELD connections held open
// against one listener by clients that never finish a request (a header line every 5 s; each
// round opens again the connections the server closed), the time of a normal request to it, each on a
// connection of its own; first without the slow clients, as the baseline. The listeners: the
// device's shell, the web views' proxy, the demonstration back-end, and with HVK_TOLVO_BIN the Tolvo two-app
// demonstration back-end (mutual TLS: the slow clients shake hands with the start's own
// certificate, then drip their heads too).
//   HVK_BIN=... [HVK_TOLVO_BIN=...] node bench/slowloris.mjs [held] [requests]
import { spawn } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import http from "node:http";
import https from "node:https";
import net from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { performance } from "node:perf_hooks";
import tls from "node:tls";
import { median, percentile } from "./echo.mjs";

const HELD = Number(process.argv[2] ?? 200);
const REQUESTS = Number(process.argv[3] ?? 20);
const DRIP_MS = 5000;
// Bounds against a hang only.
const REQUEST_GUARD_MS = 30000;
const START_GUARD_MS = 120000;

/** Starts `binary` offline on a data folder of its own; resolves with the lines it printed. */
function startHvk(binary) {
  const dataDir = mkdtempSync(path.join(tmpdir(), "hvk-slowloris-"));
  const child = spawn(binary, ["--port", "0", "--data-dir", path.join(dataDir, "data")], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  let stderr = "";
  child.stderr.on("data", (chunk) => (stderr += chunk));
  const stop = async () => {
    if (child.exitCode === null && child.signalCode === null) {
      const ended = new Promise((resolve) => child.once("exit", resolve));
      child.kill("SIGTERM");
      await ended;
    }
    rmSync(dataDir, { recursive: true, force: true });
  };
  return new Promise((resolve, reject) => {
    let stdout = "";
    const timer = setTimeout(() => reject(new Error(`hvk printed no address in time; stderr: ${stderr}`)), START_GUARD_MS);
    child.stdout.on("data", (chunk) => {
      stdout += chunk;
      const shell = /^HVK is running: open (http:\/\/127\.0\.0\.1:(\d+)\/\?token=([0-9a-f]+)) in a browser$/m.exec(stdout);
      if (!shell) return;
      clearTimeout(timer);
      const backend = /^The demonstration back-end answers at (https:\/\/\S+)$/m.exec(stdout);
      const tolvo = /^The Tolvo two-app demonstration back-end answers at (https:\/\/\S+)$/m.exec(stdout);
      resolve({ shellPort: Number(shell[2]), token: shell[3], backend: backend?.[1], tolvo: tolvo?.[1], dataDir, stop });
    });
    child.on("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`hvk ended with ${code} before printing its address; stderr: ${stderr}`));
    });
  });
}

/** The start's static client certificate of the Tolvo demonstration (a PKCS #12 file and its password). */
function tolvoClientCertificate(dataDir) {
  const folder = path.join(dataDir, "data", "tolvo-two-app", "static-certificate");
  const files = readdirSync(folder).map((name) => readFileSync(path.join(folder, name)));
  for (const pfx of files)
    for (const password of files) {
      if (pfx === password) continue;
      try {
        tls.createSecureContext({ pfx, passphrase: password.toString() });
        return { pfx, passphrase: password.toString() };
      } catch {
        // not this pair
      }
    }
  throw new Error(`no usable client certificate in ${folder}`);
}

/** `count` connections to `target` that send half a request head and then a header line every
 * DRIP_MS; each round opens again those the server closed. Resolves once all are connected. */
function holdSlowClients(target, count) {
  const sockets = new Set();
  let stopped = false;
  let reopened = 0;
  let connectedOnce = 0;
  let allConnected;
  const connected = new Promise((resolve) => (allConnected = resolve));
  const open = () => {
    if (stopped) return;
    const options = { host: "127.0.0.1", port: target.port, rejectUnauthorized: false, servername: "localhost", ...target.tls };
    const socket = target.tls ? tls.connect(options) : net.connect(options);
    sockets.add(socket);
    let drip;
    socket.once(target.tls ? "secureConnect" : "connect", () => {
      socket.write(`GET ${target.path} HTTP/1.1\r\nHost: ${target.host}\r\n`);
      drip = setInterval(() => socket.write(`X-Slow-${Date.now()}: 1\r\n`), DRIP_MS);
      if (++connectedOnce === count) allConnected();
    });
    socket.on("data", () => {});
    socket.on("error", () => {});
    socket.once("close", () => {
      clearInterval(drip);
      sockets.delete(socket);
      if (!stopped) closed += 1;
    });
  };
  let closed = 0;
  const round = setInterval(() => {
    for (; closed > 0 && !stopped; closed -= 1, reopened += 1) open();
  }, DRIP_MS);
  for (let i = 0; i < count; i += 1) open();
  return connected.then(() => ({
    reopened: () => reopened,
    open: () => sockets.size,
    stop: () => {
      stopped = true;
      clearInterval(round);
      for (const socket of sockets) socket.destroy();
    },
  }));
}

/** One normal GET on a connection of its own; resolves with { ms, status }. */
function timedRequest(target) {
  return new Promise((resolve, reject) => {
    const start = performance.now();
    const module = target.tls ? https : http;
    const request = module.request(
      {
        host: "127.0.0.1",
        port: target.port,
        path: target.path,
        headers: { Host: target.host, Connection: "close" },
        agent: false,
        rejectUnauthorized: false,
        servername: "localhost",
        timeout: REQUEST_GUARD_MS,
        ...target.tls,
      },
      (response) => {
        response.resume();
        response.on("end", () => resolve({ ms: performance.now() - start, status: response.statusCode }));
      },
    );
    request.on("timeout", () => request.destroy(new Error("no answer")));
    request.on("error", reject);
    request.end();
  });
}

/** REQUESTS requests one after the other, `gapMs` apart (so they meet the slow clients' rounds). */
async function timedRequests(target, gapMs = 0) {
  const times = [];
  const statuses = new Set();
  let failed = 0;
  for (let i = 0; i < REQUESTS; i += 1) {
    if (gapMs) await new Promise((r) => setTimeout(r, gapMs));
    try {
      const { ms, status } = await timedRequest(target);
      times.push(ms);
      statuses.add(status);
    } catch {
      failed += 1;
    }
  }
  return { times, statuses: [...statuses], failed };
}

const format = (xs) =>
  xs.length ? `median ${median(xs).toFixed(1)} ms, p90 ${percentile(xs, 90).toFixed(1)} ms, max ${Math.max(...xs).toFixed(1)} ms` : "none answered";

async function measure(name, target) {
  const baseline = await timedRequests(target);
  const slow = await holdSlowClients(target, HELD);
  const held = await timedRequests(target, 3 * DRIP_MS / REQUESTS + 37);
  const heldOpen = slow.open();
  const reopened = slow.reopened();
  slow.stop();
  console.log(`${name}: baseline ${format(baseline.times)}`);
  console.log(
    `${name}: with ${HELD} slow clients (${heldOpen} open at the end, ${reopened} reopened): ${format(held.times)}; ` +
      `statuses ${held.statuses.join(",")}, ${held.failed} of ${REQUESTS} unanswered`,
  );
  return held;
}

/** The web views' proxy's port, from the frame sources of the device page's policy. */
async function webViewProxyPort(hvk) {
  const response = await fetch(`http://127.0.0.1:${hvk.shellPort}/?token=${hvk.token}`);
  await response.arrayBuffer();
  const policy = response.headers.get("content-security-policy") ?? "";
  const match = /frame-src 'self' http:\/\/127\.0\.0\.1:(\d+)/.exec(policy);
  if (!match) throw new Error(`the device page frames no web view proxy: ${policy}`);
  return Number(match[1]);
}

async function run(binary, variant) {
  const hvk = await startHvk(binary);
  try {
    const targets = [];
    if (variant === "default") {
      targets.push(["shell", { port: hvk.shellPort, host: `127.0.0.1:${hvk.shellPort}`, path: `/?token=${hvk.token}` }]);
      // The web views' proxy: the first origin the device page may frame. Its normal request is
      // one for no frame (404), answered at once.
      const proxyPort = await webViewProxyPort(hvk);
      targets.push(["web view proxy", { port: proxyPort, host: `127.0.0.1:${proxyPort}`, path: "/w/none/none/" }]);
      if (!hvk.backend) throw new Error("hvk named no demonstration back-end");
      const url = new URL(hvk.backend);
      targets.push(["demonstration back-end", { port: Number(url.port), host: url.host, path: "/", tls: {} }]);
    } else {
      if (!hvk.tolvo) throw new Error("hvk named no Tolvo two-app demonstration back-end");
      const url = new URL(hvk.tolvo);
      const certificate = tolvoClientCertificate(hvk.dataDir);
      targets.push([
        "Tolvo two-app demonstration back-end",
        { port: Number(url.port), host: url.host, path: "/authen/api/status/v1/messages", tls: certificate },
      ]);
    }
    let unanswered = 0;
    for (const [name, target] of targets) unanswered += (await measure(name, target)).failed;
    return unanswered;
  } finally {
    await hvk.stop();
  }
}

let unanswered = await run(process.env.HVK_BIN, "default");
if (process.env.HVK_TOLVO_BIN) unanswered += await run(process.env.HVK_TOLVO_BIN, "tolvo");
process.exitCode = unanswered ? 1 : 0;
