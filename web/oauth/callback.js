// Reports the callback's address to the device page that frames it, on this origin only.
if (window.parent !== window) window.parent.postMessage({ t: "hvk-webauth-callback", url: location.href }, location.origin);
