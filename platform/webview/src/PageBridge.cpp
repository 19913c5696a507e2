/*
 * Builds the script that ties a shown page to the app, puts it into the page's HTML and writes the
 * content security policy the page runs under. injectBridge wraps the output of bridgeScript in a
 * script element that carries the nonce, and contentSecurityPolicy must be given the same nonce,
 * or the bridge is blocked where page scripts are off. Values from the app enter the script
 * through scriptString, so they cannot close the element or break the literal they stand in.
 */
#include "PageBridge.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace hvk::webview_detail {

namespace {

std::string lowered(std::string_view text) {
    // Changes bytes one for one, so the length stays the same and a position found in the lowered
    // copy is valid in the original; injectBridge depends on that.
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

/// Just after the end of the first tag named `name` (case-insensitive), or npos.
std::size_t afterTag(const std::string& lower, std::string_view name) {
    std::string open = "<" + std::string(name);
    std::size_t at = 0;
    while ((at = lower.find(open, at)) != std::string::npos) {
        std::size_t next = at + open.size();
        // The name must end here: a search for "head" passes over "<header>", because "e" follows
        // the match, but takes "<head>" and "<head lang=...>".
        if (next < lower.size() && (lower[next] == '>' || std::isspace(static_cast<unsigned char>(lower[next])))) {
            auto close = lower.find('>', next);
            return close == std::string::npos ? std::string::npos : close + 1;
        }
        at = next;
    }
    return std::string::npos;
}

// The page side of the bridge. Addresses: a frame path maps back to its page address; an
// address at the proxy's root is the page's own origin's; any other is taken as it stands.
constexpr const char* bridgeBody = R"JS(
const O=location.origin;
const real=(u)=>{try{const x=new URL(u,location.href);if(x.protocol==="javascript:")return null;
if(x.origin!==O)return x.href;
if(x.pathname.startsWith(P)){const m=/^(https?)\/([^\/?#]+)(\/[^?#]*)?$/.exec(x.pathname.slice(P.length));
return m?m[1]+"://"+m[2]+(m[3]||"/")+x.search+x.hash:null;}
return R?new URL(R).origin+x.pathname+x.search+x.hash:null;}catch(e){return null;}};
const own=(u)=>{try{const x=new URL(u,location.href);return x.origin===O&&x.pathname.startsWith(P+"_/");}catch(e){return false;}};
const sub=window.parent!==window.top;
const go=(u,kind,blank,form)=>{const t=P+"_/nav?u="+encodeURIComponent(u)+"&kind="+kind+"&blank="+(blank?1:0)+(sub?"&sub=1":"");
if(form){const f=document.createElement("form");f.method="post";f.action=t+"&m=POST";f.style.display="none";
for(const[k,v]of form){if(typeof v==="string"){const i=document.createElement("input");i.type="hidden";i.name=k;i.value=v;f.appendChild(i);}}
(document.body||document.documentElement).appendChild(f);HTMLFormElement.prototype.submit.call(f);return;}
location.href=t;};
const opensWindow=(t)=>{t=(t||"").toLowerCase();return t!==""&&t!=="_self"&&t!=="_parent"&&t!=="_top";};
addEventListener("click",(e)=>{if(e.defaultPrevented||e.button!==0||e.metaKey||e.ctrlKey||e.shiftKey||e.altKey)return;
const a=e.target&&e.target.closest?e.target.closest("a[href],area[href]"):null;if(!a)return;
const base=document.querySelector("base[target]");const blank=opensWindow(a.getAttribute("target")||(base?base.getAttribute("target"):""));
let x;try{x=new URL(a.href);}catch(err){return;}
if(x.protocol==="javascript:")return;
if(!blank&&x.hash&&x.origin===location.origin&&x.pathname===location.pathname&&x.search===location.search)return;
e.preventDefault();const u=real(a.href);if(u)go(u,"link",blank);});
if(window.navigation)navigation.addEventListener("navigate",(e)=>{
if(!e.cancelable||e.hashChange||(e.destination&&e.destination.sameDocument))return;
const d=e.destination.url;if(own(d))return;
e.preventDefault();const u=real(d);if(!u)return;
const kind=e.navigationType==="reload"?"reload":e.navigationType==="traverse"?"back":e.formData?"form":e.userInitiated?"link":"other";
go(u,kind,false,e.formData&&e.navigationType!=="reload"?e.formData:null);});
window.open=function(u){const x=real(new URL(u===undefined||u===null||u===""?"about:blank":String(u),location.href).href);
if(!x||x==="about:blank")return null;
if(!W&&!(navigator.userActivation&&navigator.userActivation.isActive))return null;
go(x,"other",true);return null;};
if(!sub)addEventListener("load",()=>{fetch(P+"_/event",{method:"POST",headers:{"Content-Type":"application/x-www-form-urlencoded"},
body:"t=load&href="+encodeURIComponent(location.pathname+location.search),keepalive:true}).catch(()=>{});});
if(H.length){const m={};for(const n of H)m[n]=Object.freeze({postMessage:(b)=>{let j;try{j=JSON.stringify(b===undefined?null:b);}catch(err){return;}
fetch(P+"_/message",{method:"POST",headers:{"Content-Type":"application/x-www-form-urlencoded"},
body:"name="+encodeURIComponent(n)+"&body="+encodeURIComponent(j)+(sub?"&sub=1":""),keepalive:true}).catch(()=>{});}});
try{Object.defineProperty(window,"webkit",{value:Object.freeze({messageHandlers:Object.freeze(m)}),configurable:false});}catch(err){}}
if(!sub)addEventListener("message",(e)=>{if(e.source!==window.parent||!e.data||e.data.hvk!=="evaluate"||typeof e.data.script!=="string")return;
const s=document.createElement("script");s.nonce=N;s.textContent=e.data.script;(document.head||document.documentElement).appendChild(s);s.remove();});
)JS";

} // namespace

std::string scriptString(std::string_view text) {
    std::string out = "\"";
    // Unsigned bytes keep the parts of UTF-8 sequences at 0x80 and above out of the
    // control-character case below, so they are copied as they are.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        // Never a literal "<" in a script element: "</script>" or "<!--" would end or bend it.
        case '<': out += "\\u003c"; break;
        case '>': out += "\\u003e"; break;
        case '&': out += "\\u0026"; break;
        default:
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    // U+2028 and U+2029 end a line in older script parsers.
    std::string safe;
    // A second pass, since each of these characters is three bytes in UTF-8. The index moves two
    // further here and one in the loop header, which skips the whole sequence.
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out.compare(i, 3, "\xE2\x80\xA8") == 0) {
            safe += "\\u2028";
            i += 2;
        } else if (out.compare(i, 3, "\xE2\x80\xA9") == 0) {
            safe += "\\u2029";
            i += 2;
        } else {
            safe += out[i];
        }
    }
    return safe + "\"";
}

std::string bridgeScript(const BridgeSettings& settings) {
    std::string names = "[";
    for (const auto& name : settings.handlerNames) {
        // The text starts as "[", so a length above one means that a name is already in it and a
        // comma is due.
        if (names.size() > 1)
            names += ',';
        names += scriptString(name);
    }
    names += ']';
    // The one-letter constants are the ones bridgeBody reads, so a change of name here must be
    // made there too. They live inside the arrow function and do not become globals of the page.
    // Without a page address R is null, and the script then has no page address for a
    // root-relative link.
    std::string script = "(()=>{\"use strict\";const P=" + scriptString(settings.prefix) +
                         ",R=" + (settings.pageURL ? scriptString(*settings.pageURL) : std::string("null")) +
                         ",H=" + names + ",W=" + (settings.canOpenWindowsAutomatically ? "true" : "false") +
                         ",N=" + scriptString(settings.nonce) + ";";
    script += bridgeBody;
    script += "})();";
    return script;
}

std::string injectBridge(std::string_view html, const BridgeSettings& settings) {
    // The nonce goes into the attribute without escaping, so it must hold no quotes or markup.
    const std::string tag = "<script nonce=\"" + settings.nonce + "\">" + bridgeScript(settings) + "</script>";
    std::string text(html);
    const std::string lower = lowered(text);
    // The place is sought in the order head, html, doctype, start of text. For
    // "<html><head><title>" it is 12, just after "<head>", so the bridge's listeners are in place
    // before the head's own scripts run.
    std::size_t at = afterTag(lower, "head");
    if (at == std::string::npos)
        at = afterTag(lower, "html");
    if (at == std::string::npos) {
        // Keep a doctype first, or the page falls into quirks mode.
        std::size_t start = 0;
        while (start < lower.size() && std::isspace(static_cast<unsigned char>(lower[start])))
            ++start;
        // For "<!DOCTYPE html><p>" the bridge goes in at 15, after the doctype. A doctype that is
        // never closed puts it at the end of the text.
        if (lower.compare(start, 9, "<!doctype") == 0) {
            auto close = lower.find('>', start);
            at = close == std::string::npos ? lower.size() : close + 1;
        } else {
            at = 0;
        }
    }
    text.insert(at, tag);
    return text;
}

std::string contentSecurityPolicy(bool allowsPageScripts, std::string_view nonce) {
    // The two lists are kept apart on purpose: a nonce in a source list makes browsers ignore
    // 'unsafe-inline', which would turn off the page's inline scripts. With page scripts off, an
    // inline script needs the nonce to run.
    std::string scripts = allowsPageScripts ? "script-src 'self' 'unsafe-inline' 'unsafe-eval'"
                                            : "script-src 'nonce-" + std::string(nonce) + "'";
    // 'self' is the proxy's origin here. The bridge relies on it for its own traffic: connect-src
    // lets it post events and messages, and form-action lets it send a page's form to the
    // navigation endpoint.
    return "default-src 'self' data: blob:; " + scripts +
           "; style-src 'self' 'unsafe-inline' data:; img-src 'self' data: blob:; font-src 'self' data:; "
           "connect-src 'self'; media-src 'self' data: blob:; frame-src 'self'; object-src 'none'; "
           "base-uri 'self'; form-action 'self'";
}

bool isHTMLMimeType(std::string_view mimeType) {
    // Expects the bare type: "Text/HTML" matches, but a value with parameters such as "text/html;
    // charset=utf-8" does not.
    auto lower = lowered(mimeType);
    return lower == "text/html" || lower == "application/xhtml+xml";
}

} // namespace hvk::webview_detail
