// The runner compiled to WebAssembly runs under node with the real file system (NODERAWFS) and
// this start: it hands the program the environment of the node process, byte for byte, in place
// of emscripten's made-up one (USER=web_user, HOME=/home/web_user, ...), so that the player's name
// and the folders come from the same variables as in the native runner. Linux lists the
// environment's bytes in /proc/self/environ; read as Latin-1, each byte is one character, which
// is how emscripten writes ENV's values into the program's memory. Elsewhere node's own
// (UTF-8 decoded) copy stands in. A caller that runs the program inside its own node process
// hands in the environment itself, as Module.environment: "NAME=value" strings, one character a
// byte.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var entries = Module['environment'];
  if (!entries) {
    try {
      entries = require('fs').readFileSync('/proc/self/environ').toString('latin1').split('\0');
    } catch (e) {
      entries = Object.keys(process.env).map(function (name) {
        return name + '=' + process.env[name];
      });
    }
  }
  // Emscripten's defaults go, unless the process has them too.
  ['USER', 'LOGNAME', 'PATH', 'PWD', 'HOME', 'LANG', '_'].forEach(function (name) {
    ENV[name] = undefined;
  });
  entries.forEach(function (entry) {
    var at = entry.indexOf('=');
    if (at > 0) ENV[entry.slice(0, at)] = entry.slice(at + 1);
  });
});
