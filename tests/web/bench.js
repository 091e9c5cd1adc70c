// The web build's goals, measured in Debian's headless Chromium as a phone
// (390 x 844 at device scale 3) against `make web-serve` on 127.0.0.1, with
// the native build's figures beside them where its benchmarks have them.
// It prints figures and never fails on a time; it fails only when what it
// measures did not come about (no main menu, no carving).
//
//   node tests/web/bench.js        (or make bench-web)
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const web = require('./lib');

const ARGS = '?args=' + encodeURIComponent('--ads latency=0,fill=1,close=end,duration=1');
const MEASURED_FRAMES = 300;

function row(what, value, goal = '', native = '') {
    console.log(`  ${what.padEnd(58)} ${value.padEnd(16)} ${goal.padEnd(16)} ${native}`);
}

// Per main-loop pass: its time inside the page (the frame: input, world
// step, draw phase and its WebGL calls) and the time between passes.
function startTiming(page) {
    return page.evaluate(() => {
        const t = { work: [], gaps: [], last: 0, start: 0 };
        window.spindleTiming = t;
        Module.preMainLoop = () => {
            const now = performance.now();
            if (t.last) t.gaps.push(now - t.last);
            t.last = now;
            t.start = now;
        };
        Module.postMainLoop = () => t.work.push(performance.now() - t.start);
    });
}

function takeTiming(page) {
    return page.evaluate(() => {
        const t = window.spindleTiming;
        Module.preMainLoop = undefined;
        Module.postMainLoop = undefined;
        const mean = (a) => a.reduce((s, x) => s + x, 0) / Math.max(1, a.length);
        const sorted = [...t.work].sort((a, b) => a - b);
        return {
            frames: t.work.length,
            workMs: mean(t.work),
            workP95: sorted[Math.floor(sorted.length * 0.95)] || 0,
            workMedian: sorted[Math.floor(sorted.length / 2)] || 0,
            fps: 1000 / mean(t.gaps),
        };
    });
}

function nativeFigures() {
    const bench = path.join(web.ROOT, 'build', 'bench', 'bench_lathe');
    if (!fs.existsSync(bench)) return null;
    try {
        const out = execFileSync(bench, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], timeout: 120000 });
        const figure = (label) => {
            const line = out.split('\n').find((l) => l.includes(label));
            return line ? line.replace(label, '').trim().split(/\s{2,}/)[0] : '';
        };
        return {
            ratio: figure('FPS game / log alone'),
            cpu: figure('our CPU per frame, game'),
            cpuLog: figure('our CPU per frame, log alone'),
            memory: figure('peak memory (ru_maxrss)'),
        };
    } catch (e) {
        return null;
    }
}

async function main() {
    const server = await web.startServer(8800 + (process.pid % 100));
    const browser = await web.launch();
    let failed = false;
    try {
        // ---- cold: what loads before the main menu, and how long it takes ----
        const context = await web.phoneContext(browser);
        const page = await context.newPage();
        const loaded = [];
        page.on('response', async (response) => {
            try {
                const body = await response.body();
                loaded.push({ url: response.url(), raw: body.length, gz: zlib.gzipSync(body, { level: 9 }).length });
            } catch (e) {
                // a response without a body (a redirect)
            }
        });
        const opened = Date.now();
        await page.goto(server.url + ARGS);
        await web.waitFor('the first frame', async () => ((await web.dump(page)) || {}).frames > 0, 60);
        const toFirstFrame = (Date.now() - opened) / 1000;
        await web.waitFor('the main menu', () => web.mainMenuReady(page), 60);
        const toMenu = (Date.now() - opened) / 1000;
        await web.sleep(500);
        const before = loaded.slice();

        // ---- warm: the same again from the browser's (and the service worker's) cache ----
        await page.evaluate(() => navigator.serviceWorker.ready);
        const reopened = Date.now();
        await page.reload();
        await web.waitFor('the main menu again', () => web.mainMenuReady(page), 60);
        const toMenuWarm = (Date.now() - reopened) / 1000;

        // ---- the lathe: the bare log, then carving ----
        await web.tap(page, 'Canvas/SafeArea/MainScreen/PlayButton');
        await web.waitFor('the level select', async () => (await web.dump(page)).scene === 'LevelSelect');
        await web.tap(page, 'Canvas/SafeArea/Levels/Content/Level1');
        await web.waitFor('the lathe', () => web.controlCentre(page, 'Canvas/SafeArea/Carve/Tools/Row/ChiselPointed'));
        await web.sleep(1500);
        await startTiming(page);
        for (let i = 0; i < MEASURED_FRAMES; ++i) await web.nextFrame(page);
        const bare = await takeTiming(page);

        await web.tap(page, 'Canvas/SafeArea/Carve/Tools/Row/ChiselPointed');
        const tool = await web.waitFor('the chisel in the hand', async () => web.toolPath(await web.dump(page)));
        const log = await web.cssRect(page, 'Lathe/Log');
        const finger = await web.touch(page);
        const grip = { x: web.PHONE.width / 2, y: log.y + log.height + 90 };
        const state = { x: grip.x, y: grip.y, grip };
        // Into the wood from below, then back and forth along it, a little
        // deeper each pass, so that the chisel cuts fresh wood every frame.
        const woodLeft = async () => (await web.dump(page)).carving.exact.wood.reduce((a, b) => a + b, 0);
        const passes = 6;
        const depthAt = (pass) => log.y + log.height * (0.9 - 0.05 * pass);
        await finger.down(state.x, state.y);
        await web.steer(page, finger, tool, { x: log.x + log.width * 0.1, y: log.y + log.height + 20 }, state, 300);
        await web.steer(page, finger, tool, { x: log.x + log.width * 0.1, y: depthAt(0) }, state, 300, 1.5);
        const woodBefore = await woodLeft();
        const carvingCells = (await web.dump(page)).carving.cells;
        await startTiming(page);
        for (let pass = 0; pass < passes; ++pass) {
            const x = pass % 2 === 0 ? log.x + log.width * 0.9 : log.x + log.width * 0.1;
            await web.steer(page, finger, tool, { x, y: depthAt(pass) }, state, MEASURED_FRAMES / passes, 1.5);
        }
        const carving = await takeTiming(page);
        await finger.up();
        const cutAway = woodBefore - (await woodLeft());
        if (!(cutAway > 0)) {
            console.log('bench-web: the chisel cut nothing while measured; the carving figures mean nothing');
            failed = true;
        }
        const memory = await page.evaluate(() => ({
            heap: typeof HEAP8 !== 'undefined' ? HEAP8.length : 0,
            js: performance.memory ? performance.memory.totalJSHeapSize : 0,
        }));
        const cdp = await context.newCDPSession(page);
        await cdp.send('Performance.enable');
        const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
        await context.close();

        const native = nativeFigures() || {};
        const totalRaw = before.reduce((s, f) => s + f.raw, 0);
        const totalGz = before.reduce((s, f) => s + f.gz, 0);
        const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
        console.log(`bench-web: Chromium headless as a phone (${web.PHONE.width}x${web.PHONE.height} at ${web.PHONE.deviceScaleFactor}x), ` +
            `${server.url}, ${MEASURED_FRAMES} measured frames per scene`);
        console.log(`  ${'figure'.padEnd(58)} ${'web'.padEnd(16)} ${'goal'.padEnd(16)} native (bench_lathe, 540x960)`);
        for (const f of before.sort((a, b) => b.gz - a.gz))
            row(`  ${new URL(f.url).pathname}`, mb(f.gz), '', `${mb(f.raw)} unpacked`);
        row('loaded before the main menu, gzipped', mb(totalGz), '< 3 MB', `${mb(totalRaw)} unpacked`);
        row('page open to the first frame (the splash)', toFirstFrame.toFixed(2) + ' s');
        row('page open to a main menu that takes a tap (cold)', toMenu.toFixed(2) + ' s', '< 3 s', 'the splash itself runs about 3 s');
        row('page open to a main menu that takes a tap (reload, cached)', toMenuWarm.toFixed(2) + ' s', '< 3 s');
        row('our CPU per frame while carving (main-loop pass)', carving.workMs.toFixed(3) + ' ms', '< 1 ms', native.cpu || '');
        row('  median / 95th percentile', carving.workMedian.toFixed(3) + ' / ' + carving.workP95.toFixed(3) + ' ms');
        row('our CPU per frame, the bare log', bare.workMs.toFixed(3) + ' ms', '', native.cpuLog || '');
        row('  median / 95th percentile', bare.workMedian.toFixed(3) + ' / ' + bare.workP95.toFixed(3) + ' ms');
        row('frame rate while carving', carving.fps.toFixed(1) + ' /s', '', `${cutAway.toFixed(2)} of ${carvingCells} cells' radius cut`);
        row('frame rate, the bare log', bare.fps.toFixed(1) + ' /s');
        row('frame rate carving / bare log', ((carving.fps / bare.fps) * 100).toFixed(1) + ' %', '>= 90 %', native.ratio || '');
        row('wasm heap (it only grows: its peak)', mb(memory.heap));
        row('JS heap the tab reports (performance.memory)', mb(memory.js));
        row('JS heap, Chromium\'s metrics', mb(metrics.JSHeapTotalSize || 0));
        row('peak memory: wasm heap + JS heap', mb(memory.heap + memory.js), '', native.memory || '');
        console.log('  our CPU per frame = the time of one pass of the main loop in the page (SDL\'s events, the world step,');
        console.log('  the draw phase and its WebGL calls), timed with performance.now(), whose resolution without');
        console.log('  cross-origin isolation is 0.1 ms: a mean over many frames.');
    } catch (error) {
        console.log(`bench-web: ${error.message}`);
        failed = true;
    } finally {
        await browser.close();
        server.stop();
    }
    process.exit(failed ? 1 : 0);
}

main();
