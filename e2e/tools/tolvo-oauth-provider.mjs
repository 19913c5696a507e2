// The OAuth authorization server of the Tolvo two-app login on loopback, for that program's
// demonstration and its tests: the npm package "oidc-provider" with one public client (PKCE, no
// secret) whose access tokens are signed JSON Web Tokens (RS256, keys at /jwks) carrying the
// second-factor app's push confirmation in "amr" — unless the user name starts with "nopush", which
// logs in without it. Its development login pages take any user name and password.
//
//   node tolvo-oauth-provider.mjs serve [--port N] [--client-id ID] [--redirect URI]...
//     prints one JSON line {"issuer": ...} once it listens; stops on SIGTERM or when stdin closes.
//   The pages are walked as a browser would with `node oidc-provider.mjs login ...`.
import { createRequire } from "node:module";
import { generateKeyPairSync, randomBytes } from "node:crypto";
import { demoProviderPages } from "./demo-provider-pages.mjs";

const require = createRequire(new URL("../package.json", import.meta.url));

const PUSH = "urn:qerz:amr:swk?type=css&interaction=push";
const RESOURCE = "https://tolvo.demo.invalid/";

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
  const info = console.info;
  console.info = (...parts) => { if (!String(parts[0]).includes("oidc-provider NOTICE")) info(...parts); };
  // The program that started the server reads only the first line and may close the pipe.
  process.stdout.on("error", () => {});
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
    jwks: { keys: [{ ...signing, kid: "hvk-tolvo-signing", use: "sig", alg: "RS256" }] },
    cookies: { keys: [randomBytes(32).toString("hex")] },
    ttl: { Interaction: 600, Session: 3600, AccessToken: 3600, AuthorizationCode: 60, IdToken: 3600, Grant: 3600 },
    features: {
      devInteractions: { enabled: true },
      // Every access token is for the Tolvo back-end, in the signed JWT form.
      resourceIndicators: {
        enabled: true,
        defaultResource: () => RESOURCE,
        useGrantedResource: () => true,
        getResourceServerInfo: () => ({ scope: "openid", audience: RESOURCE, accessTokenFormat: "jwt",
                                        jwt: { sign: { alg: "RS256" } } }),
      },
    },
    async extraTokenClaims(ctx, token) {
      const account = token.accountId ?? "";
      return { amr: account.startsWith("nopush") ? ["pwd"] : ["pwd", PUSH] };
    },
    async findAccount(ctx, sub) {
      return { accountId: sub, async claims() { return { sub }; } };
    },
  });
  provider.use(demoProviderPages());
  provider.on("server_error", (ctx, error) => process.stderr.write(`tolvo-oauth-provider: ${error.message}\n`));
  server.on("request", provider.callback());
  process.stdout.write(JSON.stringify({ issuer, clientId: settings.clientId }) + "\n");
  const stop = () => server.close(() => process.exit(0));
  process.on("SIGTERM", stop);
  process.stdin.on("end", stop);
  process.stdin.resume();
}

const [command, ...rest] = process.argv.slice(2);
if (command === "serve") {
  await serve(rest);
} else {
  process.stderr.write("usage: tolvo-oauth-provider.mjs serve ...\n");
  process.exit(2);
}
