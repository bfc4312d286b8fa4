// Before the game starts (--pre-js): the data directory is IDBFS at /data, filled from IndexedDB.
Module['preRun'] = [].concat(Module['preRun'] || [], function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('saved game');
  FS.syncfs(true, function(error) {
    if (error) console.warn('iciclehopper: the saved game could not be read from IndexedDB: ' + error);
    removeRunDependency('saved game');
  });
});
