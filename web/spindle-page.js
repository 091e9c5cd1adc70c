// The phone page around the game (spindle.js and spindle.wasm): it checks
// that the browser can run it, keeps the saves in IndexedDB, tells the game
// its safe area and when the page is hidden or shown, hands exports to the browser as downloads (or the phone's
// share sheet), and installs the service worker that serves the site offline.
//
// spindle.js is a classic script: FS, IDBFS, ENV and addRunDependency are
// its globals. The game calls back through Module.spindleFileWritten.
'use strict';

(function () {
    // Where the game keeps its saves; IndexedDB holds a copy of the folder.
    const DATA_DIR = '/data';
    const EXPORTS_DIR = DATA_DIR + '/exports/';
    const MIME = { stl: 'model/stl', obj: 'model/obj', mtl: 'model/mtl' };

    const params = new URLSearchParams(location.search);
    const canvas = document.getElementById('canvas');

    function say(text) {
        const message = document.getElementById('message');
        message.textContent = text;
        message.hidden = false;
        canvas.style.display = 'none';
    }

    // What the page did, for the player's bug report and for the tests.
    const state = {
        started: false,       // the game's main has begun
        savesLoaded: false,   // the first copy from IndexedDB has finished
        syncs: 0,             // copies to IndexedDB finished
        syncing: false,
        syncError: null,
        lastSyncedWrite: 0,   // the count of writes the last finished copy holds
        writes: 0,            // files the game has replaced
        offered: [],          // exports handed to the browser: {name, size, how}
        background: false,
    };

    const missing = [];
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') missing.push('WebAssembly');
    if (!('indexedDB' in window) || !window.indexedDB) missing.push('IndexedDB');
    if (missing.length) {
        say('Spindle cannot run in this browser: it has no ' + missing.join(' and no ') + '.');
        return;
    }

    // ---- saves: IndexedDB after each write, one copy at a time ----

    let again = false;
    let scheduled = false;
    const idle = [];  // resolved when no copy runs and none is asked for

    function copyToIndexedDB() {
        if (state.syncing) {
            again = true;
            return;
        }
        state.syncing = true;
        const holds = state.writes;
        FS.syncfs(false, (error) => {
            state.syncing = false;
            state.syncs += 1;
            if (error) {
                state.syncError = String(error);
                console.error('Spindle: the saves could not be copied to IndexedDB (' + error + '); trying again at the next save');
            } else {
                state.lastSyncedWrite = holds;
            }
            if (again) {
                again = false;
                copyToIndexedDB();
            } else {
                while (idle.length) idle.shift()();
            }
        });
    }

    // Every write of one frame goes in one copy, made once the frame is done.
    function saveSoon() {
        if (scheduled) return;
        scheduled = true;
        setTimeout(() => {
            scheduled = false;
            copyToIndexedDB();
        }, 0);
    }

    function savesSettled() {
        if (!state.syncing && !scheduled && !again) return Promise.resolve();
        return new Promise((resolve) => idle.push(resolve));
    }

    // ---- exports: a download, or the phone's share sheet ----

    let pending = [];

    function offerExports() {
        const files = pending;
        pending = [];
        const blobs = files.map((path) => {
            const name = path.slice(path.lastIndexOf('/') + 1);
            const ext = name.slice(name.lastIndexOf('.') + 1).toLowerCase();
            return { name, type: MIME[ext] || 'application/octet-stream', bytes: FS.readFile(path) };
        });
        const shareable = blobs.map((b) => new File([b.bytes], b.name, { type: b.type }));
        if (navigator.canShare && navigator.share && navigator.canShare({ files: shareable })) {
            navigator.share({ files: shareable, title: 'Spindle' }).then(
                () => blobs.forEach((b) => state.offered.push({ name: b.name, size: b.bytes.length, how: 'share' })),
                (error) => {
                    // The player closed the sheet: nothing more to do. Anything else: download instead.
                    if (error && error.name === 'AbortError') return;
                    download(blobs);
                });
            return;
        }
        download(blobs);
    }

    function download(blobs) {
        for (const b of blobs) {
            const url = URL.createObjectURL(new Blob([b.bytes], { type: b.type }));
            const link = document.createElement('a');
            link.href = url;
            link.download = b.name;
            link.style.display = 'none';
            document.body.appendChild(link);
            link.click();
            link.remove();
            setTimeout(() => URL.revokeObjectURL(url), 60000);
            state.offered.push({ name: b.name, size: b.bytes.length, how: 'download' });
        }
    }

    function fileWritten(path) {
        state.writes += 1;
        saveSoon();
        if (path.startsWith(EXPORTS_DIR) && /\.(stl|obj|mtl)$/i.test(path)) {
            if (!pending.length) setTimeout(offerExports, 0);
            pending.push(path);
        }
    }

    // ---- the safe area and the page's life ----

    function call(name, ...args) {
        const f = window.Module && Module['_' + name];
        return state.started && typeof f === 'function' ? f(...args) : undefined;
    }

    // The insets in canvas pixels: SDL sizes the canvas at the device pixel ratio.
    function sendInsets() {
        const probe = getComputedStyle(document.getElementById('safe-area-probe'));
        const px = (side) => (parseFloat(probe['padding' + side]) || 0) * (window.devicePixelRatio || 1);
        call('spindle_web_set_insets', px('Left'), px('Top'), px('Right'), px('Bottom'));
    }

    function toBackground() {
        if (state.background) return;
        state.background = true;
        call('spindle_web_app_event', 0);
        saveSoon();
    }

    function toForeground() {
        if (!state.background) return;
        state.background = false;
        call('spindle_web_app_event', 1);
    }

    document.addEventListener('visibilitychange', () => (document.hidden ? toBackground() : toForeground()));
    window.addEventListener('pagehide', () => {
        toBackground();
        copyToIndexedDB();
    });
    window.addEventListener('pageshow', (event) => {
        if (event.persisted && !document.hidden) toForeground();
    });
    // The new size reaches SDL through its own resize handler; the insets change with the turn.
    window.addEventListener('resize', () => requestAnimationFrame(sendInsets));
    window.addEventListener('orientationchange', () => requestAnimationFrame(sendInsets));

    // Browsers start sound only from a touch, a click or a key: SDL's audio
    // resumes its AudioContext on the first of them by itself.
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());

    // ---- test stand-ins, from the address: ?args=--ads%20fill=1 and ?insets=47,0,34,0 (CSS px: top,right,bottom,left) ----

    const extraArgs = (params.get('args') || '').split(' ').filter((a) => a.length);
    const insets = (params.get('insets') || '').split(',').map(Number);
    if (insets.length === 4 && insets.every((n) => n >= 0)) {
        ['top', 'right', 'bottom', 'left'].forEach((side, i) =>
            document.documentElement.style.setProperty('--test-inset-' + side, insets[i] + 'px'));
    }

    // ---- the game ----

    window.Module = {
        canvas,
        // A browser tab has no Quit: the game takes a phone's layout (the
        // platform that asks the browser, not a Java bridge, for its language).
        arguments: ['--window', Math.max(1, innerWidth) + 'x' + Math.max(1, innerHeight), '--platform', 'ios'].concat(extraArgs),
        preRun: [() => {
            ENV.SPINDLE_DATA_DIR = DATA_DIR;
            FS.mkdirTree(DATA_DIR);
            FS.mount(IDBFS, {}, DATA_DIR);
            // The game starts on the saves as IndexedDB holds them.
            addRunDependency('spindle-saves');
            FS.syncfs(true, (error) => {
                if (error) {
                    state.syncError = String(error);
                    console.error('Spindle: the saves could not be read from IndexedDB (' + error + '); starting without them');
                }
                state.savesLoaded = true;
                removeRunDependency('spindle-saves');
            });
        }],
        onRuntimeInitialized: () => {
            state.started = true;
            sendInsets();
            if (document.hidden) toBackground();
        },
        spindleFileWritten: fileWritten,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onAbort: (what) => say('Spindle stopped: ' + what),
    };

    // For the player's bug reports and the browser tests.
    window.spindle = {
        state,
        savesSettled,
        dump: () => JSON.parse(UTF8ToString(call('spindle_web_dump'))),
        // The game copies the path from Module.spindleAsk into memory of its own.
        where: (path) => {
            Module.spindleAsk = path;
            return JSON.parse(UTF8ToString(call('spindle_web_where')));
        },
        canvasRatio: () => (canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1),
    };

    if ('serviceWorker' in navigator && window.isSecureContext) {
        navigator.serviceWorker.register('sw.js').catch((error) =>
            console.warn('Spindle: no offline copy (' + error + '); the game still runs online'));
    }

    const script = document.createElement('script');
    script.src = 'spindle.js';
    script.onerror = () => say('Spindle could not be loaded; check the connection and reload.');
    document.body.appendChild(script);
})();
