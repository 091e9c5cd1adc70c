// The phone page in Debian's Chromium, driven as a phone (390 x 844 CSS
// pixels at device scale 3, touch): from a fresh start it plays level 1 by
// touch to the complete panel, finds the save in IndexedDB right after the
// pass, reloads and finds the pass kept, goes offline and loads again from
// the service worker, turns to landscape, goes to the background and back,
// and exports a shelf piece as downloads. Screenshots go to build-web/shots/
// and are judged by their pixels.
//
//   node tests/web/browser_test.js      (make test-web runs it; it starts and stops make web-serve)
'use strict';

const fs = require('fs');
const path = require('path');
const web = require('./lib');

const SHOTS = path.join(web.ROOT, 'build-web', 'shots');
// Stand-in ads that always fill, at once, and close themselves at the end of a
// one-second video: the rewarded repair of the log pays without a wait.
// A phone's notch and home bar: 47 CSS pixels at the top, 34 at the bottom.
const TEST_ARGS = '?args=' + encodeURIComponent('--ads latency=0,fill=1,close=end,duration=1') + '&insets=47,0,34,0';

let passed = 0;
let failed = 0;
function check(what, ok, detail = '') {
    if (ok) {
        passed += 1;
        console.log(`ok   ${what}`);
    } else {
        failed += 1;
        console.log(`FAIL ${what}${detail ? ': ' + detail : ''}`);
    }
}

// Wood on screen: warm browns, red above green above blue.
const isWood = (r, g, b) => r >= 90 && r > g && g > b && r - b >= 45;
// A lit star: the panel's gold.
const isGold = (r, g, b) => r >= 180 && g >= 120 && b <= g * 0.7 && r - b >= 90;

async function shoot(page, name) {
    const file = path.join(SHOTS, name);
    const png = await page.screenshot({ path: file });
    return web.decodePng(png);
}

// Image pixels of a CSS rectangle (the screenshot is at the device scale).
const scaled = (rect, k) => ({ x: rect.x * k, y: rect.y * k, width: rect.width * k, height: rect.height * k });

async function openLevel1(page) {
    await web.waitFor('the main menu', () => web.mainMenuReady(page), 30);
    await web.tap(page, 'Canvas/SafeArea/MainScreen/PlayButton');
    await web.waitFor('the level select', async () => (await web.dump(page)).scene === 'LevelSelect');
    await web.tap(page, 'Canvas/SafeArea/Levels/Content/Level1');
    await web.waitFor('the lathe', async () => {
        const d = await web.dump(page);
        return d.scene === 'SampleScene' && (await web.controlCentre(page, 'Canvas/SafeArea/Carve/Tools/Row/ChiselPointed'));
    });
}

// After the repair: a careful pass along the whole log, a segment at a time,
// just above the target (the dump's carving section has the wood and the
// target per cell), whatever the level's shape. In each segment the chisel
// starts a few pixels short of the depth wanted, rises a pixel at a time
// until the cell under it is cut that deep, then goes along the segment at
// that height.
async function traceTarget(page, tool, log) {
    const carving = (await web.dump(page)).carving;
    const n = carving.cells;
    const radius = (k) => 1 - carving.exact.target[k];
    const x = (k) => log.x + ((k + 0.5) / n) * log.width;
    const pixelsPerRadius = log.height / 2;
    const finger = await web.touch(page);
    const grip = { x: web.PHONE.width / 2, y: log.y + log.height + 90 };
    const state = { x: grip.x, y: grip.y, grip };
    await finger.down(state.x, state.y);
    await web.nextFrame(page);
    const first = 4;
    const last = n - 4;
    const segments = 16;
    const clear = log.y + log.height + 20;
    let height = clear;
    let lastWanted = null;
    await web.steer(page, finger, tool, { x: x(first), y: clear }, state, 300);
    for (let s = 0; s < segments; ++s) {
        const a = first + Math.floor((s * (last - first)) / segments);
        const b = first + Math.floor(((s + 1) * (last - first)) / segments);
        let highest = 0;
        for (let k = a; k < b; ++k) highest = Math.max(highest, radius(k));
        const wanted = highest + 0.04;
        const probe = Math.min(b - 1, a + 2);
        if (lastWanted !== null) {
            // Down (or up) to a few pixels short of this segment's depth, at
            // the place the last segment ended, so nothing is cut on the way.
            height = Math.min(clear, height + (wanted - lastWanted) * pixelsPerRadius + 6);
            await web.steer(page, finger, tool, { x: x(a), y: height }, state, 200, 1.5);
        }
        await web.steer(page, finger, tool, { x: x(probe), y: height }, state, 200, 1.5);
        for (let i = 0; i < 400; ++i) {
            const wood = (await web.dump(page)).carving.exact.wood[probe];
            if (wood <= wanted) break;
            height -= 1;
            await web.steer(page, finger, tool, { x: x(probe), y: height }, state, 20, 1.5);
        }
        await web.steer(page, finger, tool, { x: x(b), y: height }, state, 600, 1.5);
        lastWanted = wanted;
    }
    await finger.up();
    await web.nextFrame(page);
}

async function playLevel1ByTouch(page) {
    await web.tap(page, 'Canvas/SafeArea/Carve/Tools/Row/ChiselPointed');
    const tool = await web.waitFor('the chisel in the hand', async () => web.toolPath(await web.dump(page)));
    const log = await web.cssRect(page, 'Lathe/Log');
    check('the log is on screen', log && log.width > 100 && log.height > 30, JSON.stringify(log));
    // Down to the axis at the log's left end, then along it to the right end:
    // every cell is cut below the target.
    const axisY = log.y + log.height / 2;
    const finger = await web.touch(page);
    // A finger on the free floor under the lathe (a press on a control holds no tool).
    const grip = { x: web.PHONE.width / 2, y: log.y + log.height + 90 };
    const state = { x: grip.x, y: grip.y, grip };
    await finger.down(state.x, state.y);
    await web.nextFrame(page);
    await web.steer(page, finger, tool, { x: log.x + 2, y: log.y + log.height + 20 }, state, 300);
    await web.steer(page, finger, tool, { x: log.x + 2, y: axisY }, state, 400, 1.5);
    await web.steer(page, finger, tool, { x: log.x + log.width / 2, y: axisY }, state, 600, 1.5);
    const mid = await shoot(page, 'lathe-mid-drag.png');
    const k = mid.width / web.PHONE.width;
    // The half the chisel has not reached yet is whole wood.
    const uncut = { x: log.x + log.width * 0.6, y: log.y + log.height * 0.1, width: log.width * 0.35, height: log.height * 0.8 };
    const wood = web.shareOf(mid, scaled(uncut, k), isWood);
    check('mid-drag: the log is drawn in wood colours', wood > 0.8, `${(wood * 100).toFixed(0)}% of its uncut end`);
    await web.steer(page, finger, tool, { x: log.x + log.width - 2, y: axisY }, state, 600, 1.5);
    await finger.up();
    await web.nextFrame(page);
    const cut = await web.dump(page);
    check('the cut went below the target and the repair is offered', cut.level.fixLogOffered, JSON.stringify(cut.level));
    // The rewarded repair: the one-second video closes itself at its end and
    // pays. The wood stands a little above the target everywhere then.
    await web.tap(page, 'Canvas/SafeArea/FixLog');
    await web.waitFor('the repaired log', async () => !(await web.dump(page)).level.fixLogOffered, 20);
    await traceTarget(page, tool, log);
    for (const next of ['Carve', 'Smooth', 'Polish', 'Paint']) {
        await web.sleep(500);  // past the double-press guard of the stage that just came up
        await web.tap(page, `Canvas/SafeArea/${next}/Next`);
    }
    return web.waitFor('the complete panel', async () => {
        const d = await web.dump(page);
        return d.level.gameOver && d.level.stars > 0 ? d : null;
    });
}

// What IndexedDB holds of the save file, read in the page straight from the database.
function savedLevelsInIndexedDB(page) {
    return page.evaluate(
        () =>
            new Promise((resolve, reject) => {
                const open = indexedDB.open('/data');
                open.onerror = () => reject(open.error);
                open.onsuccess = () => {
                    const store = open.result.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
                    const get = store.get('/data/SaveData.json');
                    get.onerror = () => reject(get.error);
                    get.onsuccess = () =>
                        resolve(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null);
                };
            }));
}

// The service worker's cache is named for the build: the same files give
// the same name, a changed file a new one (so a phone takes the new build).
function offlineVersionFollowsTheBuild() {
    const { execFileSync } = require('child_process');
    const os = require('os');
    const version = (site) => {
        execFileSync('python3', [path.join(web.ROOT, 'web', 'assemble.py'), site], { stdio: 'ignore' });
        return fs.readFileSync(path.join(site, 'sw.js'), 'utf8').match(/const VERSION = '([0-9a-f]+)'/)[1];
    };
    const site = fs.mkdtempSync(path.join(os.tmpdir(), 'spindle-site-'));
    try {
        for (const name of ['spindle.js', 'spindle.wasm', 'spindle.data']) fs.writeFileSync(path.join(site, name), name);
        const first = version(site);
        const again = version(site);
        fs.writeFileSync(path.join(site, 'spindle.wasm'), 'a new build');
        const rebuilt = version(site);
        check('the offline copy keeps its version for the same build', first === again, `${first} then ${again}`);
        check('a new build gets a new offline version', rebuilt !== first, `${first} then ${rebuilt}`);
        const files = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
        check('the service worker keeps every file of the site', ['index.html', 'spindle.wasm', 'spindle.data', 'icons/icon-512.png', 'manifest.webmanifest'].every((f) => files.includes(`"${f}"`)));
    } finally {
        fs.rmSync(site, { recursive: true, force: true });
    }
}

async function main() {
    offlineVersionFollowsTheBuild();
    fs.mkdirSync(SHOTS, { recursive: true });
    const server = await web.startServer(8300 + (process.pid % 500));
    const browser = await web.launch();
    const lines = [];
    try {
        const context = await web.phoneContext(browser);
        const page = await context.newPage();
        web.watchConsole(page, lines);

        // ---- a browser without WebAssembly or IndexedDB gets one line, not a blank page ----
        for (const gone of ['WebAssembly', 'indexedDB']) {
            const bare = await web.phoneContext(browser);
            await bare.addInitScript(`Object.defineProperty(window, '${gone}', { value: undefined, configurable: true })`);
            const p = await bare.newPage();
            await p.goto(server.url);
            const line = await web.waitFor('the message', () =>
                p.evaluate(() => (document.getElementById('message').hidden ? null : document.getElementById('message').textContent)), 10);
            const name = gone === 'indexedDB' ? 'IndexedDB' : gone;
            check(`without ${name} the page says so`, line === `Spindle cannot run in this browser: it has no ${name}.`, line);
            await bare.close();
        }

        // ---- a fresh start, the main menu ----
        await page.goto(server.url + TEST_ARGS);
        await web.waitFor('the main menu', () => web.mainMenuReady(page), 30);
        const menu = await shoot(page, 'main-menu.png');
        check('the canvas draws at the device pixel ratio', menu.width === 390 * 3 && (await page.evaluate(() => document.getElementById('canvas').width)) === 1170);
        const cdp = await context.newCDPSession(page);
        const manifest = await cdp.send('Page.getAppManifest');
        const app = manifest.data ? JSON.parse(manifest.data) : {};
        check('the manifest reads without an error as a standalone app with icons',
            manifest.errors.length === 0 && app.display === 'standalone' && app.icons.length >= 2,
            JSON.stringify(manifest.errors));
        const first = await web.dump(page);
        check('a fresh start has level 2 locked', first.progress.levels[1].Locked === true);
        const safe = first.page.safeArea;
        check('the safe area from env(safe-area-inset-*) reaches the game',
            safe.x === 0 && safe.width === 1170 && safe.y === 34 * 3 && safe.height === 2532 - 47 * 3 - 34 * 3, JSON.stringify(safe));
        const kept = await web.where(page, 'Canvas/SafeArea');
        check('the menu keeps its controls inside it',
            Math.abs(kept.y - safe.y) < 2 && Math.abs(kept.y + kept.height - (safe.y + safe.height)) < 2, JSON.stringify(kept));
        check('the page neither scrolls nor zooms',
            await page.evaluate(() => getComputedStyle(document.body).touchAction === 'none' &&
                document.querySelector('meta[name=viewport]').content.includes('user-scalable=no')));

        // ---- sound starts on the first touch ----
        // Headless Chromium lets sound start unasked; held as a phone holds it
        // until a touch, the page's first touch must start it.
        const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
        await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend());
        const held = await audioState();
        check('the page has an audio context, held before any touch', held === 'suspended', held);

        // ---- level 1 by touch ----
        await openLevel1(page);
        const heard = await audioState();
        check('the first touch starts the sound', heard === 'running', heard);
        const done = await playLevel1ByTouch(page);
        check('level 1 is passed by touch', done.level.stars >= 1, JSON.stringify(done.level));
        await web.sleep(3000);  // the count-up and the stars' pop-in
        const panel = await shoot(page, 'complete-panel.png');
        const k = panel.width / web.PHONE.width;
        const stars = (await web.dump(page)).level.stars;
        for (let i = 0; i < 3; ++i) {
            const star = await web.cssRect(page, `GameOverCanvas/GameOverPanel/CardHolder/Card/Stars/Star${i}`);
            const middle = star && { x: star.x + star.width * 0.35, y: star.y + star.height * 0.4, width: star.width * 0.3, height: star.height * 0.3 };
            const gold = middle ? web.shareOf(panel, scaled(middle, k), isGold) : 0;
            if (i < stars) check(`the panel shows star ${i + 1} in gold`, gold > 0.5, `${(gold * 100).toFixed(0)}% gold`);
            else check(`the panel leaves star ${i + 1} unlit`, gold < 0.1, `${(gold * 100).toFixed(0)}% gold`);
        }

        // ---- the save reached IndexedDB, before any pagehide ----
        await page.evaluate(() => window.spindle.savesSettled());
        const saved = await savedLevelsInIndexedDB(page);
        const levels = saved ? JSON.parse(saved) : [];
        check('IndexedDB holds the pass right after it', levels.length > 1 && levels[1].Locked === false, String(saved).slice(0, 120));

        // ---- reload: the pass is kept ----
        await page.reload();
        await web.waitFor('the main menu after the reload', () => web.mainMenuReady(page), 30);
        const reloaded = await web.dump(page);
        check('after a reload level 2 is unlocked', reloaded.progress.levels[1].Locked === false);
        check('after a reload level 1 keeps its stars', reloaded.progress.levels[0].Stars === stars);

        // ---- offline: the service worker serves the site ----
        await page.evaluate(() => navigator.serviceWorker.ready);
        await context.setOffline(true);
        await page.reload();
        await web.waitFor('the main menu offline', () => web.mainMenuReady(page), 30);
        const controlled = await page.evaluate(() => !!navigator.serviceWorker.controller);
        check('offline, the main menu shows from the service worker', controlled);
        await context.setOffline(false);

        // ---- landscape: the screens re-lay ----
        const upright = await web.cssRect(page, 'Canvas/SafeArea/MainScreen/PlayButton');
        await page.setViewportSize({ width: 844, height: 390 });
        const turned = await web.waitFor('the canvas turned', async () => {
            const d = await web.dump(page);
            return d.page.screen[0] === 844 * 3 && d.page.screen[1] === 390 * 3 ? d : null;
        });
        await web.sleep(300);
        const play = await web.cssRect(page, 'Canvas/SafeArea/MainScreen/PlayButton');
        const logo = await web.cssRect(page, 'Canvas/SafeArea/MainScreen/Logo');
        check('landscape: Play is on screen', play && play.x >= 0 && play.x + play.width <= 844 && play.y >= 0 && play.y + play.height <= 390, JSON.stringify(play));
        check('landscape: the logo stands left of the buttons', logo && play && logo.x + logo.width / 2 < play.x + play.width / 2, JSON.stringify({ logo, play, upright }));
        const wide = await shoot(page, 'landscape.png');
        const playMiddle = { x: play.x + play.width * 0.3, y: play.y + play.height * 0.3, width: play.width * 0.1, height: play.height * 0.2 };
        const green = web.shareOf(wide, scaled(playMiddle, wide.width / 844), (r, g, b) => g > 140 && g > r + 40 && g > b + 40);
        check('landscape: Play is drawn where the game says it is', green > 0.8, `${(green * 100).toFixed(0)}% green`);
        await web.tap(page, 'Canvas/SafeArea/MainScreen/PlayButton');
        await web.waitFor('the level select in landscape', async () => (await web.dump(page)).scene === 'LevelSelect');
        check('landscape: a tap reaches the level select', turned && true);
        await page.setViewportSize({ width: web.PHONE.width, height: web.PHONE.height });

        // ---- background and back ----
        const hide = (hidden) =>
            page.evaluate((h) => {
                Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
                Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
                document.dispatchEvent(new Event('visibilitychange'));
            }, hidden);
        await hide(true);
        const away = await web.dump(page);
        await web.sleep(500);
        const stillAway = await web.dump(page);
        check('hidden: the game is paused', away.page.paused && away.page.inBackground);
        check('hidden: game time stands still', stillAway.page.time === away.page.time, `${away.page.time} -> ${stillAway.page.time}`);
        await hide(false);
        await web.sleep(500);
        const back = await web.dump(page);
        check('shown again: the game runs on', !back.page.paused && back.page.time > away.page.time);

        // ---- the shelf's export downloads the files ----
        await page.goto(server.url + TEST_ARGS);
        await web.waitFor('the main menu', () => web.mainMenuReady(page), 30);
        await web.tap(page, 'Canvas/SafeArea/MainScreen/ShelfButton');
        await web.tap(page, 'Canvas/SafeArea/ShelfScreen/Grid/Piece1');
        const downloads = [];
        page.on('download', (d) => downloads.push(d));
        await web.tap(page, 'Canvas/SafeArea/LargeView/Controls/ExportButton');
        await web.waitFor('the downloads', async () => downloads.length >= 3, 20);
        const names = downloads.map((d) => d.suggestedFilename()).sort();
        check('export: the STL, the OBJ and its MTL download', JSON.stringify(names) === JSON.stringify(['level_1.mtl', 'level_1.obj', 'level_1.stl']), names.join(' '));
        const stl = downloads.find((d) => d.suggestedFilename() === 'level_1.stl');
        const bytes = stl ? fs.readFileSync(await stl.path()) : Buffer.alloc(0);
        check('export: the STL holds its triangles', bytes.length > 84 && bytes.length === 84 + 50 * bytes.readUInt32LE(80), `${bytes.length} bytes`);
        const shelf = await web.dump(page);
        const status = JSON.stringify(shelf.objects).match(/"text":"(Saved to [^"]*)"/);
        check('export: the message names the files', status && status[1].includes('level_1.stl'), status && status[1]);
    } catch (error) {
        failed += 1;
        console.log(`FAIL ${error.message}`);
        for (const p of browser.contexts().flatMap((c) => c.pages()))
            await p.screenshot({ path: path.join(SHOTS, 'failure.png') }).catch(() => {});
        console.log(`the page at the failure: ${path.join(SHOTS, 'failure.png')}`);
        console.log(lines.slice(-20).join('\n'));
    } finally {
        await browser.close();
        server.stop();
    }
    console.log(`screenshots in ${path.relative(process.cwd(), SHOTS)}/`);
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed ? 1 : 0);
}

main();
