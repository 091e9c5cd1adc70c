// What the browser test and the browser benchmark share: the site's server,
// Debian's Chromium as a phone, the game's controls found through the page's
// hook, touches at them, and PNG pixels to judge screenshots by.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '..', '..');
const SITE = path.join(ROOT, 'build-web', 'site');
const CHROMIUM = process.env.SPINDLE_CHROMIUM || '/usr/bin/chromium';
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3 };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ---- the server: `make web-serve` on a port of its own, stopped afterwards ----

function answers(url) {
    return new Promise((resolve) => {
        const request = http.get(url, (response) => {
            response.resume();
            resolve(response.statusCode === 200);
        });
        request.on('error', () => resolve(false));
        request.setTimeout(1000, () => {
            request.destroy();
            resolve(false);
        });
    });
}

// SPINDLE_WEB_SITE=DIR serves another site folder the same way, without make.
async function startServer(port) {
    const other = process.env.SPINDLE_WEB_SITE;
    const command = other
        ? ['python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', other]]
        : ['make', ['--no-print-directory', '-s', 'web-serve', `WEB_PORT=${port}`]];
    const server = spawn(command[0], command[1], {
        cwd: ROOT,
        detached: true,
        stdio: ['ignore', 'ignore', 'pipe'],
    });
    // The server's own lines (a request each) are shown only when it fails.
    let said = '';
    server.stderr.on('data', (chunk) => (said = (said + chunk).slice(-4000)));
    let exited = null;
    server.on('exit', (code) => (exited = code));
    const url = `http://127.0.0.1:${port}/`;
    for (let i = 0; i < 300; ++i) {
        if (exited !== null) throw new Error(`the server ended (code ${exited}) before serving ${url}:\n${said}`);
        if (await answers(url)) {
            return {
                url,
                stop: () => {
                    try {
                        process.kill(-server.pid, 'SIGTERM');
                    } catch (e) {
                        // already gone
                    }
                },
            };
        }
        await sleep(100);
    }
    process.kill(-server.pid, 'SIGTERM');
    throw new Error(`nothing answered at ${url} within 30 s`);
}

// ---- the browser ----

async function launch() {
    if (!fs.existsSync(CHROMIUM)) throw new Error(`no browser at ${CHROMIUM}; run scripts/bootstrap web`);
    return chromium.launch({
        executablePath: CHROMIUM,
        headless: true,
        // WebGL without a GPU: Chromium's software rasteriser.
        args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox'],
    });
}

async function phoneContext(browser, extra = {}) {
    return browser.newContext({
        viewport: { width: PHONE.width, height: PHONE.height },
        deviceScaleFactor: PHONE.deviceScaleFactor,
        hasTouch: true,
        isMobile: true,
        acceptDownloads: true,
        ...extra,
    });
}

// The page's log, kept for a failure's message.
function watchConsole(page, lines) {
    page.on('console', (m) => lines.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
}

// ---- the game through the page's hook ----

const dump = (page) => page.evaluate(() => (window.spindle && window.spindle.state.started ? window.spindle.dump() : null));
const where = (page, objectPath) => page.evaluate((p) => window.spindle.where(p), objectPath);

async function waitFor(what, test, seconds = 20) {
    const until = Date.now() + seconds * 1000;
    let last;
    while (Date.now() < until) {
        try {
            last = await test();
            if (last) return last;
        } catch (e) {
            last = e.message;
        }
        await sleep(50);
    }
    throw new Error(`gave up waiting ${seconds} s for ${what} (last: ${JSON.stringify(last)})`);
}

// A control's centre in CSS pixels (y down), when a tap there reaches it.
async function controlCentre(page, objectPath) {
    const w = await where(page, objectPath);
    if (!w.found || w.onTop === false) return null;
    const { ratio, height } = await page.evaluate(() => ({
        ratio: window.spindle.canvasRatio(),
        height: document.getElementById('canvas').height,
    }));
    if (w.position) return { x: w.position[0] / ratio, y: (height - w.position[1]) / ratio, box: w };
    return { x: (w.x + w.width / 2) / ratio, y: (height - (w.y + w.height / 2)) / ratio, box: w };
}

// The screen rectangle of an object in CSS pixels, y down.
async function cssRect(page, objectPath) {
    const w = await where(page, objectPath);
    if (!w.found || w.width === undefined) return null;
    const { ratio, height } = await page.evaluate(() => ({
        ratio: window.spindle.canvasRatio(),
        height: document.getElementById('canvas').height,
    }));
    return { x: w.x / ratio, y: (height - w.y - w.height) / ratio, width: w.width / ratio, height: w.height / ratio };
}

const nextFrame = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));

// Touches as the phone's screen sends them (Chromium's own touch events).
async function touch(page) {
    const cdp = await page.context().newCDPSession(page);
    const send = (type, x, y) =>
        cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
    return {
        down: (x, y) => send('touchStart', x, y),
        move: (x, y) => send('touchMove', x, y),
        up: () => send('touchEnd', 0, 0),
    };
}

async function tap(page, objectPath, seconds = 20) {
    const at = await waitFor(`${objectPath} to take a tap`, () => controlCentre(page, objectPath), seconds);
    const finger = await touch(page);
    await finger.down(at.x, at.y);
    await nextFrame(page);
    await nextFrame(page);
    await finger.up();
    await nextFrame(page);
    await nextFrame(page);
}

// The main menu is up and Play takes a tap.
async function mainMenuReady(page) {
    const d = await dump(page);
    if (!d || d.scene !== 'MainMenu') return false;
    return controlCentre(page, 'Canvas/SafeArea/MainScreen/PlayButton');
}

// The path of the tool in the hand, from the dump's object tree.
function toolPath(d) {
    let found = null;
    const walk = (node, prefix) => {
        const p = prefix ? `${prefix}/${node.name}` : node.name;
        if (!node.active) return;
        if (!found && node.components.some((c) => /Tool$/.test(c) && c !== 'Tool') && !node.components.includes('RectTransform'))
            found = p;
        node.children.forEach((child) => walk(child, p));
    };
    d.objects.scene.forEach((root) => walk(root, ''));
    return found;
}

// Steers the chisel with one finger: the tool follows the finger's moves
// (slower in the wood), so each frame the finger moves by what the tool
// still lacks, at most `maxStep` CSS pixels (in the wood a step no wider
// than the chisel's cut, or it leaves slivers standing), and lets go and
// takes hold again when it nears the edge of the screen.
async function steer(page, finger, tool, goal, state, frames, maxStep = 6) {
    const grip = state.grip;
    const { ratio, height } = await page.evaluate(() => ({
        ratio: window.spindle.canvasRatio(),
        height: document.getElementById('canvas').height,
    }));
    for (let i = 0; i < frames; ++i) {
        const w = await where(page, tool);
        const at = { x: w.position[0] / ratio, y: (height - w.position[1]) / ratio };
        const dx = goal.x - at.x;
        const dy = goal.y - at.y;
        if (Math.hypot(dx, dy) < 3) return true;
        const step = Math.min(1, maxStep / Math.hypot(dx, dy));
        const next = { x: state.x + dx * step, y: state.y + dy * step };
        if (next.x < 20 || next.x > PHONE.width - 20 || next.y < 20 || next.y > PHONE.height - 20) {
            await finger.up();
            await nextFrame(page);
            state.x = grip.x;
            state.y = grip.y;
            await finger.down(state.x, state.y);
            // Held still for two frames, the tool feels the wood again before it moves.
            for (let k = 0; k < 2; ++k) {
                await nextFrame(page);
                await finger.move(state.x, state.y);
            }
            await nextFrame(page);
            continue;
        }
        state.x = next.x;
        state.y = next.y;
        await finger.move(state.x, state.y);
        await nextFrame(page);
    }
    return false;
}

// ---- PNG pixels ----

function decodePng(buffer) {
    if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
    let pos = 8;
    let width = 0;
    let height = 0;
    let channels = 0;
    const idat = [];
    while (pos < buffer.length) {
        const length = buffer.readUInt32BE(pos);
        const type = buffer.toString('ascii', pos + 4, pos + 8);
        const body = buffer.subarray(pos + 8, pos + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const depth = body[8];
            const kind = body[9];
            if (depth !== 8 || (kind !== 6 && kind !== 2) || body[12] !== 0) throw new Error('only 8-bit RGB(A) PNGs are read');
            channels = kind === 6 ? 4 : 3;
        } else if (type === 'IDAT') {
            idat.push(body);
        }
        pos += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const pixels = Buffer.alloc(width * height * 4);
    let prev = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? line[i - channels] : 0;
            const b = prev[i];
            const c = i >= channels ? prev[i - channels] : 0;
            if (filter === 1) line[i] = (line[i] + a) & 255;
            else if (filter === 2) line[i] = (line[i] + b) & 255;
            else if (filter === 3) line[i] = (line[i] + ((a + b) >> 1)) & 255;
            else if (filter === 4) {
                const p = a + b - c;
                const pa = Math.abs(p - a);
                const pb = Math.abs(p - b);
                const pc = Math.abs(p - c);
                line[i] = (line[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c)) & 255;
            }
        }
        for (let x = 0; x < width; ++x) {
            for (let k = 0; k < 3; ++k) pixels[(y * width + x) * 4 + k] = line[x * channels + k];
            pixels[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
        }
        prev = line;
    }
    return { width, height, pixels };
}

// The share of pixels in a rectangle (image pixels) for which `isColour(r, g, b)` holds.
function shareOf(image, rect, isColour) {
    let hits = 0;
    let all = 0;
    const x0 = Math.max(0, Math.floor(rect.x));
    const y0 = Math.max(0, Math.floor(rect.y));
    const x1 = Math.min(image.width, Math.ceil(rect.x + rect.width));
    const y1 = Math.min(image.height, Math.ceil(rect.y + rect.height));
    for (let y = y0; y < y1; ++y)
        for (let x = x0; x < x1; ++x) {
            const i = (y * image.width + x) * 4;
            all += 1;
            if (isColour(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2])) hits += 1;
        }
    return all ? hits / all : 0;
}

module.exports = {
    ROOT, SITE, PHONE, sleep, startServer, launch, phoneContext, watchConsole, dump, where, waitFor,
    controlCentre, cssRect, nextFrame, touch, tap, steer, toolPath, mainMenuReady, decodePng, shareOf,
};
