// The page around the game's module: WebGL is checked first, a progress bar shows the files
// downloading, and the module is loaded with the settings it reads from `Module`. When the game
// ends (the exit question's yes) the page says so and offers to start it again.
(function() {
  'use strict';

  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');

  function show(text, again) {
    loading.hidden = true;
    canvas.hidden = true;
    document.getElementById('message-text').textContent = text;
    document.getElementById('again').hidden = !again;
    message.hidden = false;
  }

  function hasWebGL() {
    var gl = null;
    try {
      gl = document.createElement('canvas').getContext('webgl');
    } catch (e) {
      gl = null;
    }
    var lose = gl && gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();  // the game makes its own
    return gl !== null;
  }

  if (!hasWebGL()) {
    show('IcicleHopper needs WebGL, which this browser does not offer or has turned off.', false);
    return;
  }

  // A long press or a right click on the game opens no menu.
  document.addEventListener('contextmenu', function(e) { e.preventDefault(); });

  window.Module = {
    // The file packager reports "Downloading data... (done/total)".
    setStatus: function(text) {
      var parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (parts) progress.style.width = (100 * Number(parts[1]) / Number(parts[2])) + '%';
    },
    postRun: [function() {
      progress.style.width = '100%';
      loading.hidden = true;
    }],
    gameEnded: function(started) {
      if (!started) {
        show('IcicleHopper could not start in this browser.', false);
        return;
      }
      show('Thanks for playing IcicleHopper.', true);
      document.getElementById('again').onclick = function() {
        // The last save reaches IndexedDB before the page goes.
        window.Module.savesCopied(function() { window.location.reload(); });
      };
    },
    onAbort: function() {
      show('IcicleHopper stopped after an error. Reload the page to play again.', false);
    },
  };

  var script = document.createElement('script');
  script.src = 'iciclehopper.js';
  script.onerror = function() { show('IcicleHopper could not be downloaded. Reload the page to try again.', false); };
  document.body.appendChild(script);
})();
