// What the two demonstration sign-in servers change in the package's development pages, as a
// middleware of the provider (a Koa application):
// - a new authorization always asks for the user again: the app asks for a session that keeps no
//   cookies, and the device's browser would otherwise sign the last user in without a form, so
//   after a refused sign-in no other user could sign in;
// - the pages load nothing from hosts off this machine (the package imports a web font) and show
//   no debug block with the session and the request's parameters.
const DEBUG_BLOCK = /<div class="grant-debug">[\s\S]*?<\/details>\s*<\/div>/g;
const WEB_FONT = /@import url\(https?:\/\/[^)]*\);?/g;

export function withoutSessionCookies(header) {
  return header
    .split(/;\s*/)
    .filter((pair) => pair !== "" && !/^_session(\.|=)/.test(pair))
    .join("; ");
}

export function cleanedPage(html) {
  return html.replace(DEBUG_BLOCK, "").replace(WEB_FONT, "");
}

export function demoProviderPages(authorizationPath = "/auth") {
  return async (ctx, next) => {
    if (ctx.path === authorizationPath && ctx.request.headers.cookie)
      ctx.request.headers.cookie = withoutSessionCookies(ctx.request.headers.cookie);
    await next();
    if (typeof ctx.body === "string" && /html/.test(ctx.type)) ctx.body = cleanedPage(ctx.body);
  };
}
