// The browser build reads its assets from the preloaded data file, mounted at /assets.
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () { ENV.SPINDLE_ASSETS = '/assets'; });
