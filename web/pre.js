// The page's side of the game, run with the program (emcc --pre-js): the save on the browser's
// storage, the lock that keeps a second tab from writing it, the QA driver's entry point
// (brimfold.qa) and the page events the game takes (back key, hiding). Sound starts on the
// first touch, click or key through SDL's own resume of the page's audio.

// SDL keeps user data under /libsdl; that folder lives on the browser's storage.
var BRIMFOLD_SAVE_ROOT = '/libsdl';

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  addRunDependency('brimfold-save');
  FS.mkdir(BRIMFOLD_SAVE_ROOT);
  FS.mount(IDBFS, {}, BRIMFOLD_SAVE_ROOT);
  brimfoldTakeSaveLock().then(function (owner) {
    Module.brimfoldOwnsSave = owner;
    FS.syncfs(true, function (err) {
      if (err) console.warn('brimfold: the stored save could not be read: ' + err);
      removeRunDependency('brimfold-save');
    });
  });
});

// One tab of the game holds the browser's lock on the save until it closes; a second tab
// finds it taken and plays without saving.
function brimfoldTakeSaveLock() {
  return new Promise(function (resolve) {
    if (!navigator.locks) return resolve(true);
    navigator.locks.request('brimfold-save', {ifAvailable: true}, function (lock) {
      resolve(!!lock);
      return lock ? new Promise(function () {}) : undefined;
    });
  });
}

// Hands the changed files of the save to the browser's storage: one hand-over at a time, a
// change during one is handed over right after it.
var brimfoldSyncing = false, brimfoldSyncAgain = false;
Module.brimfoldSyncSave = function () {
  if (Module.brimfoldOwnsSave === false) return;
  if (brimfoldSyncing) {
    brimfoldSyncAgain = true;
    return;
  }
  brimfoldSyncing = true;
  FS.syncfs(false, function (err) {
    brimfoldSyncing = false;
    if (err) console.warn('brimfold: the save could not be stored: ' + err);
    if (brimfoldSyncAgain) {
      brimfoldSyncAgain = false;
      Module.brimfoldSyncSave();
    }
  });
};
Module.brimfoldSaveIdle = function () { return !brimfoldSyncing && !brimfoldSyncAgain; };

// The QA driver: brimfold.qa(line) gives a promise of the answer line (parsed JSON); answers
// come in the order of the commands.
var brimfoldWaiting = [];
Module.brimfoldAnswer = function (line) {
  var next = brimfoldWaiting.shift();
  if (next) next(line);
};
Module.brimfoldEnded = function (why) {
  Module.brimfoldEndedWith = why;
  while (brimfoldWaiting.length) brimfoldWaiting.shift()(JSON.stringify({ok: false, error: 'the game has ended'}));
};
Module.brimfoldFirstFrame = function () {
  Module.brimfoldFirstFrameAt = performance.now();
  if (Module.onFirstFrame) Module.onFirstFrame();
};

window.brimfold = {
  qa: function (line) {
    return new Promise(function (resolve) {
      if (Module.brimfoldEndedWith !== undefined || !Module.calledRun) {
        return resolve({ok: false, error: Module.calledRun ? 'the game has ended' : 'the game is not running yet'});
      }
      brimfoldWaiting.push(function (answer) { resolve(JSON.parse(answer)); });
      Module.ccall('brimfold_qa', null, ['string'], [line]);
    });
  },
  // Whether every change of the save has reached the browser's storage.
  saved: function () { return Module.brimfoldSaveIdle(); },
  ownsSave: function () { return Module.brimfoldOwnsSave !== false; },
  firstFrameAt: function () { return Module.brimfoldFirstFrameAt; },
};

// The browser's and the phone's back key press the game's back button: the page keeps one
// history entry of its own in front, and going back from it is the key.
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  history.pushState({brimfold: true}, '');
  window.addEventListener('popstate', function () {
    Module.ccall('brimfold_back', null, [], []);
    history.pushState({brimfold: true}, '');
  });
  document.addEventListener('visibilitychange', function () {
    Module.ccall('brimfold_pause', null, ['number'], [document.hidden ? 1 : 0]);
  });
  window.addEventListener('pagehide', function () { Module.ccall('brimfold_pause', null, ['number'], [1]); });
});
