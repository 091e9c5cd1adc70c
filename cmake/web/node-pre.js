// The Node build runs on the host's own files (NODERAWFS) and sees the host's
// environment, as the native program does (SPINDLE_DATA_DIR, SPINDLE_ASSETS).
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () { Object.assign(ENV, process.env); });
