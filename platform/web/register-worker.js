// On the installable site the worker keeps the page for playing with no
// network; from disk, or as the single file, there is none to ask for.
if (document.querySelector("link[rel=manifest]") && "serviceWorker" in navigator &&
    /^https?:$/.test(location.protocol))
  navigator.serviceWorker.register("sw.js").catch(function () { /* the game plays on without it */ });
