// Runs the scenario runner compiled to WebAssembly (build-web/tarvolin-sim.js) on many runner
// cases (tools/runner_cases.sh) in this one node process, which saves starting node and compiling
// the module for each: each case gets a fresh instance of the module, as a fresh process would,
// with the case's script as its standard input, files for its standard output and error, and the
// environment of this process less the player-name variables, plus the case's own.
//
//   node run_cases.js RUNNER_JS LIST
//
// LIST holds a line "CASE<TAB>OUT<TAB>FOLDER" for each run: the case's folder, where to leave its
// standard output, standard error and exit status (stdout, stderr, status, as play_case leaves a
// native run's), and the scores folder to give it (prepare_play has made it).
'use strict';

const fs = require('fs');
const path = require('path');

const [runnerJs, listFile] = process.argv.slice(2);
const glue = fs.readFileSync(runnerJs, 'utf8');
const wasm = new WebAssembly.Module(fs.readFileSync(runnerJs.replace(/\.js$/, '.wasm')));

// Environment entries as the program reads them: one character a byte.
const nameVariables = ['NWUSERNAME', 'LOGIN', 'USERNAME', 'LOGNAME', 'USER'];
const baseEnvironment = fs
  .readFileSync('/proc/self/environ')
  .toString('latin1')
  .split('\0')
  .filter((entry) => entry && !nameVariables.includes(entry.slice(0, entry.indexOf('='))));

// The module's code registers handlers on the process for its own uncaught errors; a case's
// instance gets a process of its own for them, so that no instance outlives its case.
function caseProcess() {
  const own = Object.create(process);
  own.on = () => own;
  return own;
}

function runCase(caseDir, out, folder) {
  const environment = baseEnvironment.slice();
  const envFile = path.join(caseDir, 'env');
  if (fs.existsSync(envFile)) {
    environment.push(...fs.readFileSync(envFile).toString('latin1').split('\0').filter(Boolean));
  }
  const fds = [
    fs.openSync(path.join(caseDir, 'script.sim'), 'r'),
    fs.openSync(path.join(out, 'stdout'), 'w'),
    fs.openSync(path.join(out, 'stderr'), 'w'),
  ];
  let status = null;
  const Module = {
    arguments: ['--dir', folder],
    thisProgram: 'tarvolin-sim',
    environment,
    instantiateWasm(imports, receive) {
      const instance = new WebAssembly.Instance(wasm, imports);
      receive(instance, wasm);
      return instance.exports;
    },
    // The program's standard streams are this case's files.
    onRuntimeInitialized() {
      fds.forEach((fd, i) => (Module.FS.streams[i].nfd = fd));
    },
    quit(code, toThrow) {
      status = code;
      throw toThrow;
    },
  };
  try {
    new Function('Module', 'require', 'process', '__dirname', '__filename', glue)(
      Module, require, caseProcess(), path.dirname(runnerJs), runnerJs);
  } catch (e) {
    fs.writeSync(fds[2], `run_cases: ${e}\n`);
  }
  // The program's exit closes its streams; a program that never got there leaves them open.
  fds.forEach((fd) => {
    try {
      fs.closeSync(fd);
    } catch (e) {}
  });
  fs.writeFileSync(path.join(out, 'status'), `${status === null ? 'none' : status}\n`);
}

for (const line of fs.readFileSync(listFile, 'utf8').split('\n')) {
  if (line) runCase(...line.split('\t'));
}
