// The two-app login's OpenID provider (tools/oidc-provider.mjs, the npm package "oidc-provider") on
// loopback for a test: started with the app's loopback callback as its client's redirect, stopped
// by closing its input.
import { spawn } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";

const script = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "tools", "oidc-provider.mjs");

/** Resolves with { issuer, stop } once the provider listens. */
export function startOidcProvider(redirect = "http://127.0.0.1/oauth/callback.html") {
  const child = spawn(process.execPath, [script, "serve", "--redirect", redirect], { stdio: ["pipe", "pipe", "pipe"] });
  let errors = "";
  child.stderr.on("data", (chunk) => { errors += chunk; });
  return new Promise((resolve, reject) => {
    let out = "";
    child.stdout.on("data", (chunk) => {
      out += chunk;
      const line = out.split("\n")[0];
      if (!out.includes("\n")) return;
      const { issuer } = JSON.parse(line);
      const ended = new Promise((done) => child.once("exit", done));
      resolve({ issuer, stop: async () => { child.stdin.end(); await ended; } });
    });
    child.once("exit", (code) => reject(new Error(`the OpenID provider ended (${code}): ${errors}`)));
  });
}
