import { test } from "node:test";
import assert from "node:assert/strict";
import { base64Url, codeChallenge, isTwintAddress, readTwintAnswer, scopeText, twintRequestURL } from "../partnerApps.js";

test("the S256 challenge is the one of RFC 7636, appendix B", async () => {
  assert.equal(await codeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
  assert.equal(base64Url(new Uint8Array([251, 255])), "-_8");
});

test("the request encodes every value and never writes a space as +", () => {
  const url = twintRequestURL({
    client_id: "twint-app",
    response_type: "code",
    redirect_uri: "twint-issuer1://answer?x=1",
    state: "a b&c=d+e#f",
    scope: scopeText("registration"),
    code_challenge: null,
    code_challenge_method: "S256",
  });
  assert.equal(
    url,
    "hvkdemo://twint?client_id=twint-app&response_type=code&redirect_uri=twint-issuer1%3A%2F%2Fanswer%3Fx%3D1" +
      "&state=a%20b%26c%3Dd%2Be%23f&scope=openid%20https%3A%2F%2Fscopes.twint.demo.invalid%2Fscopes%2Fregistration" +
      "&code_challenge_method=S256",
  );
  assert.equal(scopeText("generic"), "openid");
});

test("an answer is read as the app writes it", () => {
  assert.deepEqual(readTwintAnswer("twint-issuer1://answer?code=C%2B1&state=a%20b", "a b"), {
    url: "twint-issuer1://answer?code=C%2B1&state=a%20b",
    state: "a b",
    stateMatches: true,
    kind: "code",
    code: "C+1",
  });
  const refused = readTwintAnswer("twint-issuer1://answer?error=access_denied&error_description=user%20declined%20consent&state=s", "t");
  assert.equal(refused.kind, "error");
  assert.equal(refused.description, "user declined consent");
  assert.equal(refused.stateMatches, false);
  assert.equal(readTwintAnswer("no url").kind, "unreadable");
  assert.ok(isTwintAddress("twint-extended://x"));
  assert.ok(!isTwintAddress("https://twint.example/"));
});
