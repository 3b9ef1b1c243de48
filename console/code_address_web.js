// Code addresses in WebAssembly, for the failure report (joined to the
// program with --js-library). The browser's stack trace names each wasm
// frame by its byte offset in the .wasm file (wasm-function[index]:0xoffset),
// where it stands at a call. A frame's address here is one past that, as a
// return address is, so that the report's byte before it is the call.
mergeInto(LibraryManager.library, {
  // The addresses of the wasm frames active now, innermost first, leaving
  // out the first `skip`. JavaScript frames are no part of the program.
  seltrace_wasm_frames: function (out, capacity, skip) {
    var limit = Error.stackTraceLimit;
    Error.stackTraceLimit = Infinity;
    var frames = new Error().stack.split('\n');
    Error.stackTraceLimit = limit;
    var count = 0;
    var seen = 0;
    for (var i = 0; i < frames.length && count < capacity; ++i) {
      var at = frames[i].indexOf('wasm-function[');
      var offset = at < 0 ? -1 : frames[i].indexOf(']:0x', at);
      if (offset < 0 || seen++ < skip) {
        continue;
      }
      HEAPU32[(out >> 2) + count] = parseInt(frames[i].substring(offset + 4), 16) + 1;
      ++count;
    }
    return count;
  },

  // What __builtin_return_address(level) calls: the address in the caller
  // of the function that asks, the innermost wasm frame.
  emscripten_return_address__deps: ['seltrace_wasm_frames', 'malloc', 'free'],
  emscripten_return_address: function (level) {
    var out = _malloc(4);
    var found = _seltrace_wasm_frames(out, 1, level + 1);
    var address = found === 1 ? HEAPU32[out >> 2] : 0;
    _free(out);
    return address;
  },
});
