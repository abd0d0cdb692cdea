// The installable site (build-web/site/) served from 127.0.0.1 by a small
// static server of the test's own: it plays there in every engine, its worker
// keeps it, Chromium finds it installable and plays it again with the
// network off.

import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { Sleep, WaitFor } from "./game.mjs";

const Types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".png": "image/png",
                ".webmanifest": "application/manifest+json" };

let Server = null;
// The site's address, its server started on first use; the folder beside the page.
async function SiteUrl() {
  if (Server)
    return Server.Url;
  const Folder = path.join(path.dirname(path.resolve(process.argv[2] || "build-web/zarnok.html")), "site");
  assert.ok(fs.existsSync(path.join(Folder, "index.html")), "no site in " + Folder);
  const Listener = http.createServer((Request, Response) => {
    let Name = decodeURIComponent(new URL(Request.url, "http://x").pathname);
    if (Name.endsWith("/"))
      Name += "index.html";
    const File = path.join(Folder, path.normalize(Name));
    if (!File.startsWith(Folder) || !fs.existsSync(File) || !fs.statSync(File).isFile()) {
      Response.writeHead(404).end();
      return;
    }
    Response.writeHead(200, { "Content-Type": Types[path.extname(File)] || "application/octet-stream",
                              "Cache-Control": "no-cache" });
    fs.createReadStream(File).pipe(Response);
  });
  await new Promise(Resolve => Listener.listen(0, "127.0.0.1", Resolve));
  Listener.unref();
  Server = { Listener, Url: `http://127.0.0.1:${Listener.address().port}/` };
  return Server.Url;
}

// True once the page's worker is active (it keeps the files as it installs).
function WorkerTakesThePage(Game) {
  return Game.Script(`return !!navigator.serviceWorker && Promise.race([
    navigator.serviceWorker.ready.then(R => !!R.active), new Promise(Done => setTimeout(() => Done(false), 10000))])`);
}

export const SiteCases = [
  { Name: "the site served: the page plays, its manifest and its worker are there", Url: SiteUrl, async Run(Game) {
    const Links = await Game.Script(`return ["manifest", "apple-touch-icon"].map(R => {
      const L = document.querySelector("link[rel=" + R + "]"); return L && L.href; })`);
    const Manifest = await (await fetch(Links[0])).json();
    assert.equal(Manifest.name, "Zarnok");
    assert.ok(["fullscreen", "standalone"].includes(Manifest.display));
    assert.equal(Manifest.orientation, "any");
    assert.deepEqual(Manifest.icons.map(I => [I.sizes, I.purpose || "any"]),
                     [["192x192", "any"], ["512x512", "any"], ["512x512", "maskable"]]);
    for (const Icon of [...Manifest.icons.map(I => new URL(I.src, Links[0]).href), Links[1]]) {
      const Reply = await fetch(Icon);
      assert.equal(Reply.status, 200, Icon);
    }
    assert.ok(await WorkerTakesThePage(Game), "no active worker");
    await Game.Key("Right");
    await Sleep(300);
    assert.ok(await Game.Player());
  } },

  { Name: "the site is installable in Chromium and plays again with the network off", Url: SiteUrl, Needs: ["cdp"], Own: true,
    async Run(Game) {
      assert.ok(await WorkerTakesThePage(Game), "no active worker");
      const Errors = (await Game.Page.Cdp("Page.getInstallabilityErrors")).installabilityErrors;
      Game.Log(`    installability errors: ${JSON.stringify(Errors)}`);
      assert.deepEqual(Errors, []);
      await Game.Page.Page.setOfflineMode(true);
      await Game.Page.Reload();
      await WaitFor(async () => (await Game.Page.Title()).startsWith("Score: "), 10, "the game's window offline");
      const Before = (await Game.Alien()).box;
      await Sleep(300);
      const After = (await Game.Alien()).box;
      Game.Log(`    offline reload: "${await Game.Page.Title()}", the alien from ${Before.left} to ${After.left} in 0.3 s`);
      assert.ok(After.left > Before.left, "the alien stands offline");
      await Game.Page.Page.setOfflineMode(false);
    } },
];
