// Joined to the program's JavaScript (--post-js): Module.run_main(args)
// runs main with these arguments and resolves with the exit status, however
// the run ends. Each run needs a fresh instance of the module.
//
// Asyncify unwinds main at every wait for a key, so the runtime's own call
// of main can't see main return; main runs here as an asynchronous call, and
// every exit() comes through quit_, which the runtime calls with the status.

/** @param {!Array<(string|!Uint8Array)>} args */
Module['run_main'] = function (args) {
  return new Promise(function (resolve, reject) {
    var ended = false;
    function end(status) {
      if (!ended) {
        ended = true;
        resolve(status);
      }
    }
    function fail(e) {
      if (e instanceof ExitStatus) {
        end(e.status);
      } else if (!ended) {
        ended = true;
        reject(e);
      }
    }
    quit_ = function (status, toThrow) {
      end(status);
      throw toThrow;
    };
    // After main has returned: the runtime's exit, with the atexit handlers
    // that give the terminal back.
    function returned(status) {
      try {
        exit(status);
      } catch (e) {
        fail(e);
      }
      end(status);
    }

    var argv = [thisProgram].concat(args);
    var pointers = _malloc(4 * (argv.length + 1));
    // A string goes in as its UTF-8; bytes (the address's) as they are.
    argv.forEach(function (arg, i) {
      var at;
      if (typeof arg === 'string') {
        var size = lengthBytesUTF8(arg) + 1;
        at = _malloc(size);
        stringToUTF8(arg, at, size);
      } else {
        at = _malloc(arg.length + 1);
        HEAPU8.set(arg, at);
        HEAPU8[at + arg.length] = 0;
      }
      HEAP32[(pointers >> 2) + i] = at;
    });
    HEAP32[(pointers >> 2) + argv.length] = 0;
    try {
      var result = ccall('main', 'number', ['number', 'number'], [argv.length, pointers], { async: true });
      Promise.resolve(result).then(returned, fail);
    } catch (e) {
      fail(e);
    }
  });
};

// The instance's own files, for the page: a record file to read back after
// practice, the record files of a summary written in before it runs.
/** @param {string} path @param {string|!Uint8Array} data */
Module['write_file'] = function (path, data) {
  FS.writeFile(path, data);
};
/** @param {string} path */
Module['make_folder'] = function (path) {
  FS.mkdir(path);
};
/** @param {string} path @return {?string} */
Module['read_file'] = function (path) {
  try {
    return FS.readFile(path, { encoding: 'utf8' });
  } catch {
    return null;
  }
};
