// The OpenID provider of the two-app login on loopback, for the two-app program's demonstration and
// its tests: the npm package "oidc-provider" with one public client (PKCE, no secret) whose
// redirect is a loopback address, and its development login pages (any user name, any password).
//
//   node oidc-provider.mjs serve [--port N] [--client-id ID] [--redirect URI]...
//     prints one JSON line {"issuer": ...} once it listens; stops on SIGTERM or when stdin closes.
//   node oidc-provider.mjs login AUTHORIZATION_URL REDIRECT_PREFIX [USER]
//     walks the provider's login and consent pages as a browser would (cookies, forms, redirects)
//     and prints the address the provider finally sends the browser to (the app's callback).
import { createRequire } from "node:module";
import { generateKeyPairSync, randomBytes } from "node:crypto";
import { demoProviderPages } from "./demo-provider-pages.mjs";

const require = createRequire(new URL("../package.json", import.meta.url));

function options(args) {
  const found = { port: 0, clientId: "hvk-two-app", redirects: [] };
  for (let i = 0; i < args.length; i += 2) {
    if (args[i] === "--port") found.port = Number(args[i + 1]);
    else if (args[i] === "--client-id") found.clientId = args[i + 1];
    else if (args[i] === "--redirect") found.redirects.push(args[i + 1]);
  }
  if (found.redirects.length === 0) found.redirects.push("http://127.0.0.1/oauth/callback");
  return found;
}

async function serve(args) {
  // The package's start-up notes on its development defaults (memory storage, built-in pages) are
  // what this loopback demonstration wants; real errors still reach the error output.
  const warn = console.warn;
  console.warn = (...parts) => { if (!String(parts[0]).startsWith("oidc-provider WARNING")) warn(...parts); };
  const { default: Provider } = await import(require.resolve("oidc-provider"));
  const settings = options(args);
  const signing = generateKeyPairSync("rsa", { modulusLength: 2048 }).privateKey.export({ format: "jwk" });
  const http = await import("node:http");
  const server = http.createServer();
  await new Promise((resolve) => server.listen(settings.port, "127.0.0.1", resolve));
  const issuer = `http://127.0.0.1:${server.address().port}`;
  const provider = new Provider(issuer, {
    clients: [{
      client_id: settings.clientId,
      application_type: "native",
      token_endpoint_auth_method: "none",
      grant_types: ["authorization_code"],
      response_types: ["code"],
      redirect_uris: settings.redirects,
    }],
    pkce: { required: () => true, methods: ["S256"] },
    jwks: { keys: [{ ...signing, kid: "hvk-demo-signing", use: "sig", alg: "RS256" }] },
    cookies: { keys: [randomBytes(32).toString("hex")] },
    features: { devInteractions: { enabled: true } },
    async findAccount(ctx, sub) {
      return { accountId: sub, async claims() { return { sub }; } };
    },
  });
  provider.use(demoProviderPages());
  provider.on("server_error", (ctx, error) => process.stderr.write(`oidc-provider: ${error.message}\n`));
  server.on("request", provider.callback());
  process.stdout.write(JSON.stringify({ issuer, clientId: settings.clientId }) + "\n");
  const stop = () => server.close(() => process.exit(0));
  process.on("SIGTERM", stop);
  process.stdin.on("end", stop);
  process.stdin.resume();
}

/** A browser's way through the pages: cookies kept per host, forms posted, redirects followed. */
async function login(authorizationUrl, redirectPrefix, user = "anna") {
  const jar = new Map();
  const cookieHeader = () => [...jar].map(([k, v]) => `${k}=${v}`).join("; ");
  const keep = (response) => {
    for (const line of response.headers.getSetCookie?.() ?? []) {
      const [pair] = line.split(";");
      const at = pair.indexOf("=");
      jar.set(pair.slice(0, at).trim(), pair.slice(at + 1).trim());
    }
  };
  let url = authorizationUrl;
  let method = "GET";
  let body;
  for (let step = 0; step < 20; step += 1) {
    if (url.startsWith(redirectPrefix)) return url;
    const response = await fetch(url, {
      method, body, redirect: "manual",
      headers: { cookie: cookieHeader(), ...(body ? { "content-type": "application/x-www-form-urlencoded" } : {}) },
    });
    keep(response);
    const location = response.headers.get("location");
    if (location) {
      url = new URL(location, url).toString();
      method = "GET";
      body = undefined;
      continue;
    }
    const html = await response.text();
    const form = /<form[^>]*action="([^"]+)"[^>]*method="post"/i.exec(html) ?? /<form[^>]*method="post"[^>]*action="([^"]+)"/i.exec(html);
    if (!form) throw new Error(`no form and no redirect at ${url} (status ${response.status})`);
    const fields = new URLSearchParams();
    for (const input of html.matchAll(/<input[^>]*>/gi)) {
      const name = /name="([^"]+)"/.exec(input[0])?.[1];
      if (!name) continue;
      const value = /value="([^"]*)"/.exec(input[0])?.[1] ?? "";
      fields.set(name, name === "login" ? user : name === "password" ? "demo-password" : value);
    }
    url = new URL(form[1], url).toString();
    method = "POST";
    body = fields.toString();
  }
  throw new Error("the login pages did not end at the callback");
}

const [command, ...rest] = process.argv.slice(2);
if (command === "serve") {
  await serve(rest);
} else if (command === "login") {
  try {
    process.stdout.write(await login(rest[0], rest[1], rest[2]) + "\n");
  } catch (error) {
    process.stderr.write(`${error.message}\n`);
    process.exit(1);
  }
} else {
  process.stderr.write("usage: oidc-provider.mjs serve|login ...\n");
  process.exit(2);
}
