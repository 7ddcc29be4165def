// The runner under Node sees the process environment, as the native runner
// does (the game reads its link settings from it).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});
