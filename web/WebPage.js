// What the page's module asks of the page (--js-library): the address, the screen's turn, the copy
// of the data directory to IndexedDB after each save, and the page shown when the game has ended.

mergeInto(LibraryManager.library, {
  // Copies the data directory (/data, on IDBFS) to IndexedDB. One copy runs at a time: a save made
  // while one runs is copied by one more after it, so the last save always reaches IndexedDB. Each
  // copy is one IndexedDB transaction that leaves IndexedDB holding this tab's directory as it is,
  // whole files only: a tab closed during a copy leaves the copy before it. Two tabs of one site
  // each play on the copy read when they opened; the tab that saves last is what IndexedDB keeps
  // (the other tab's progress since it opened is lost, but no file is ever a mix or cut short).
  $WebSaves: {
    running: false,
    again: false,
    idle: [],  // callbacks waiting for the copies to be done

    copy: function() {
      if (WebSaves.running) {
        WebSaves.again = true;
        return;
      }
      WebSaves.running = true;
      FS.syncfs(false, function(error) {
        WebSaves.running = false;
        if (error) console.warn('iciclehopper: the saved game could not be copied to IndexedDB: ' + error);
        if (WebSaves.again) {
          WebSaves.again = false;
          WebSaves.copy();
          return;
        }
        var idle = WebSaves.idle;
        WebSaves.idle = [];
        idle.forEach(function(run) { run(); });
      });
    },

    // Runs done once every save so far is in IndexedDB.
    whenCopied: function(done) {
      if (WebSaves.running)
        WebSaves.idle.push(done);
      else
        done();
    },
  },

  // The page (its "Play again") and its tests wait on this: Module.savesCopied(done).
  $WebSaves__postset: "Module['savesCopied'] = function(done) { WebSaves.whenCopied(done); };",

  icicle_page_saved__deps: ['$WebSaves'],
  icicle_page_saved: function() {
    WebSaves.copy();
  },

  icicle_page_query: function() {
    return allocateUTF8(window.location.search);
  },

  icicle_page_screen_angle: function() {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
  },

  icicle_page_ended__deps: ['$WebSaves'],
  icicle_page_ended: function(started) {
    var shown = Module['gameEnded'];
    if (shown) shown(started !== 0);
  },
});
