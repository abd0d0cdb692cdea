// The installable site (build-web/site/) served from 127.0.0.1 by a small
// static server of the test's own: it plays there in every engine, its worker
// keeps it, Chromium finds it installable and plays it again with the
// network off.

import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { Sleep, WaitFor } from "./game.mjs";
import { assert, Cannot, PagePath, Play } from "./play.mjs";

const Types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".png": "image/png",
                ".webmanifest": "application/manifest+json" };

// The game's folder on the site, and a neighbour's: another app on the same
// origin, as many hosts serve several.
const GameFolder = "/zarnok/", NeighbourFolder = "/other-app/";
const NeighbourPage = `<!DOCTYPE html><link rel="icon" href="data:,"><title>Other app</title><p>Another app on the game's origin.`;

// A server of the site: the game's folder from a build's site (Use changes
// the build, as a host does on an update), a neighbour's page beside it.
async function StartSite(Folder) {
  assert.ok(fs.existsSync(path.join(Folder, "index.html")), "no site in " + Folder);
  const Site = { Folder };
  const Listener = http.createServer((Request, Response) => {
    let Name = decodeURIComponent(new URL(Request.url, "http://x").pathname);
    if (Name === NeighbourFolder) {
      Response.writeHead(200, { "Content-Type": Types[".html"], "Cache-Control": "no-cache" }).end(NeighbourPage);
      return;
    }
    if (!Name.startsWith(GameFolder)) {
      Response.writeHead(404).end();
      return;
    }
    Name = Name.slice(GameFolder.length - 1);
    if (Name.endsWith("/"))
      Name += "index.html";
    const File = path.join(Site.Folder, path.normalize(Name));
    if (!File.startsWith(Site.Folder) || !fs.existsSync(File) || !fs.statSync(File).isFile()) {
      Response.writeHead(404).end();
      return;
    }
    Response.writeHead(200, { "Content-Type": Types[path.extname(File)] || "application/octet-stream",
                              "Cache-Control": "no-cache" });
    fs.createReadStream(File).pipe(Response);
  });
  await new Promise(Resolve => Listener.listen(0, "127.0.0.1", Resolve));
  Listener.unref();
  const Origin = `http://127.0.0.1:${Listener.address().port}`;
  Object.assign(Site, { Listener, Game: Origin + GameFolder, Neighbour: Origin + NeighbourFolder,
                        Use(Other) { Site.Folder = Other; } });
  return Site;
}

// The build's site: the folder beside the page.
const BuiltSite = () => path.join(path.dirname(PagePath), "site");

// A second build of the site, as the next release would be: its worker names
// another digest.
function NextBuild(Folder) {
  const Next = fs.mkdtempSync(path.join(os.tmpdir(), "zarnok-site-"));
  for (const Name of fs.readdirSync(Folder))
    fs.copyFileSync(path.join(Folder, Name), path.join(Next, Name));
  const Worker = fs.readFileSync(path.join(Folder, "sw.js"), "utf8");
  const Digest = Worker.match(/([0-9a-f]{16})";/)[1];
  const Other = Digest.replace(/./g, C => ((parseInt(C, 16) + 1) % 16).toString(16));
  fs.writeFileSync(path.join(Next, "sw.js"), Worker.replace(Digest, Other));
  return { Next, Digests: [Digest, Other] };
}

let Shared = null;
// The game's address on a site shared by the cases, started on first use.
async function SiteUrl() {
  Shared = Shared || StartSite(BuiltSite());
  return (await Shared).Game;
}

// True once the page's worker is active (it keeps the files as it installs);
// the limit only bounds a worker that never comes.
function WorkerTakesThePage(Game) {
  return Game.Script(`return !!navigator.serviceWorker && Promise.race([
    navigator.serviceWorker.ready.then(R => !!R.active), new Promise(Done => setTimeout(() => Done(false), 30000))])`);
}

export function SiteCases() {
  test("the site served: the page plays, its manifest and its worker are there", Play({ Url: SiteUrl }, async Game => {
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
  }));

  test("the site is installable in Chromium and plays again with the network off", { skip: Cannot("cdp") },
       Play({ Url: SiteUrl, Own: true }, async Game => {
      assert.ok(await WorkerTakesThePage(Game), "no active worker");
      const Errors = (await Game.Page.Cdp("Page.getInstallabilityErrors")).installabilityErrors;
      Game.Log(`installability errors: ${JSON.stringify(Errors)}`);
      assert.deepEqual(Errors, []);
      await Game.Page.Page.setOfflineMode(true);
      await Game.Page.Reload();
      await WaitFor(async () => (await Game.Page.Title()).startsWith("Score: "), 30, "the game's window offline");
      // A new game's alien goes right for its first sweep: waited for, the
      // limit only bounding one that stands.
      const Before = (await Game.Alien()).box;
      const After = await WaitFor(async () => { const Box = (await Game.Alien()).box; return Box.left > Before.left && Box; }, 10,
                                  "the alien's move").catch(() => Before);
      Game.Log(`offline reload: "${await Game.Page.Title()}", the alien from ${Before.left} to ${After.left}`);
      assert.ok(After.left > Before.left, "the alien stands offline");
      await Game.Page.Page.setOfflineMode(false);
    }));

  // The site of its own, an origin no other case shares, its build changed as the case goes.
  let Site = null;
  test("the site beside another app: the worker keeps to its own caches, through install and update",
       Play({ Url: async () => { Site = await StartSite(BuiltSite()); return Site.Neighbour; }, Started: false }, async Game => {
      const { Next, Digests } = NextBuild(Site.Folder);
      const Neighbours = "other-app-v1", Kept = '{"kept": true}';
      const Caches = () => Game.Script("return caches.keys()");
      const NeighbourEntry = () => Game.Script(`return caches.open(arguments[0]).then(C => C.match(arguments[1]))
        .then(R => R ? R.text() : null)`, Neighbours, Site.Neighbour + "data.json");
      // What the game keeps: the files of its own cache.
      const GameFiles = Name => Game.Script("return caches.open(arguments[0]).then(C => C.keys()).then(K => K.map(R => R.url))",
                                            Name);
      await Game.Script(`return caches.open(arguments[0]).then(C => C.put(arguments[1], new Response(arguments[2])))`,
                        Neighbours, Site.Neighbour + "data.json", Kept);
      assert.deepEqual(await Caches(), [Neighbours]);

      await Game.Page.Goto(Site.Game);
      await Game.Started();
      assert.ok(await WorkerTakesThePage(Game), "no active worker");
      const Manifest = await Game.Script("return fetch('manifest.webmanifest').then(R => R.json())");
      assert.deepEqual([Manifest.scope, Manifest.start_url], ["./", "./"], "the game kept to its folder");
      const Own = (await Caches()).find(Name => Name.endsWith(Digests[0]));
      assert.ok(Own, "no cache of the game's build: " + JSON.stringify(await Caches()));
      Game.Log(`installed: caches ${JSON.stringify(await Caches())}, the neighbour's entry ${await NeighbourEntry()}`);
      assert.deepEqual((await Caches()).sort(), [Neighbours, Own].sort());
      assert.equal(await NeighbourEntry(), Kept);
      // Other answers the page gets, in the game's folder or beside it, are not kept.
      await Game.Script("return Promise.all([fetch('sw.js'), fetch(arguments[0])])", Site.Neighbour);
      const Files = ["", "index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png", "icon-maskable-512.png",
                     "apple-touch-icon.png"].map(Name => Site.Game + Name);
      assert.deepEqual((await GameFiles(Own)).sort(), Files.sort());

      // The next build on the host: the worker updates, the old cache goes, the neighbour's stays.
      Site.Use(Next);
      await Game.Script("return navigator.serviceWorker.getRegistration().then(R => R.update())");
      const New = await WaitFor(async () => {
        const Names = await Caches();
        return !Names.includes(Own) && Names.find(Name => Name.endsWith(Digests[1]));
      }, 30, "the next build's cache in place of the first's");
      Game.Log(`updated: caches ${JSON.stringify(await Caches())}, the neighbour's entry ${await NeighbourEntry()}`);
      assert.deepEqual((await Caches()).sort(), [Neighbours, New].sort());
      assert.equal(await NeighbourEntry(), Kept);
      assert.deepEqual((await GameFiles(New)).sort(), Files.sort());
      await Game.Page.Reload();
      await Game.Started();
      fs.rmSync(Next, { recursive: true, force: true });
      Site.Listener.close();
    }));
}
