// The page's half of the web device and of standard input and output: the
// functions the program calls (platform/device_web.cpp,
// platform/input_bytes_web.cpp), and the reads and writes of descriptors
// 0, 1 and 2, which go to the console area under the canvas. The page's
// state lives in plotshowPage (web/page_runtime.js). A function that waits
// returns to the browser through Asyncify and comes back when the page
// wakes it; on the way back in it is called again and handleSleep gives
// the result, so the quick path is taken only in the normal state.

mergeInto(LibraryManager.library, {
  // While the program waits the runtime stays alive; it wakes as any
  // callback of the page does, so an exit on the way is handled.
  $plotshowWait__deps: ['$Asyncify', '$runtimeKeepalivePush', '$runtimeKeepalivePop', '$callUserCallback'],
  $plotshowWait: function(ready, result, start) {
    if (Asyncify.state === Asyncify.State.Normal && ready()) return result();
    return Asyncify.handleSleep(function(wakeUp) {
      runtimeKeepalivePush();
      start(function() {
        runtimeKeepalivePop();
        callUserCallback(function() { wakeUp(result()); });
      });
    });
  },

  plotshow_web_show: function(pixels, width, height) {
    plotshowPage.show(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
  },

  plotshow_web_wait_input__deps: ['$plotshowWait'],
  plotshow_web_wait_input: function() {
    return plotshowWait(function() { return plotshowPage.inputWaiting(); },
                        function() { return 0; },
                        function(done) { plotshowPage.waitForInput(done); });
  },

  plotshow_web_take_key: function() {
    return plotshowPage.takeKey();
  },

  plotshow_web_keys_waiting: function() {
    return plotshowPage.keys.length;
  },

  plotshow_web_take_mouse: function(kind, x, y) {
    var event = plotshowPage.mouseEvents.shift();
    if (!event) return 0;
    HEAP32[kind >> 2] = event.kind;
    HEAP32[x >> 2] = event.x;
    HEAP32[y >> 2] = event.y;
    return 1;
  },

  plotshow_web_pointer: function(x, y, buttons) {
    HEAP32[x >> 2] = plotshowPage.pointer.x;
    HEAP32[y >> 2] = plotshowPage.pointer.y;
    HEAP32[buttons >> 2] = plotshowPage.pointer.buttons;
  },

  plotshow_web_key_state: function(code) {
    return plotshowPage.keyState(code);
  },

  plotshow_web_stdin_ready__deps: ['$plotshowWait'],
  plotshow_web_stdin_ready: function(waitMs) {
    var ready = function() { return plotshowPage.stdin.length > 0 || waitMs === 0; };
    return plotshowWait(ready,
                        function() { return plotshowPage.stdin.length > 0 ? 1 : 0; },
                        function(done) { plotshowPage.waitForStdin(waitMs, done); });
  },

  // Standard input, while it is the terminal: the bytes of the lines typed
  // into the page, waiting for a line when none is left. Other descriptors
  // (and standard input reopened on a file) read their files.
  $plotshowOnTerminal__deps: ['$FS'],
  $plotshowOnTerminal: function(fd) {
    var stream = FS.getStream(fd);
    return !!(stream && stream.tty);
  },
  fd_read__deps: ['$SYSCALLS', '$plotshowWait', '$plotshowOnTerminal'],
  fd_read: function(fd, iov, iovcnt, pnum) {
    if (fd !== 0 || !plotshowOnTerminal(fd)) {
      try {
        var stream = SYSCALLS.getStreamFromFD(fd);
        HEAP32[pnum >> 2] = SYSCALLS.doReadv(stream, iov, iovcnt);
        return 0;
      } catch (e) {
        if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
        return e.errno;
      }
    }
    var copy = function() {
      var count = 0;
      for (var i = 0; i < iovcnt && plotshowPage.stdin.length > 0; i++) {
        var ptr = HEAP32[(iov + i * 8) >> 2];
        var len = HEAP32[(iov + i * 8 + 4) >> 2];
        var n = Math.min(len, plotshowPage.stdin.length);
        HEAPU8.set(plotshowPage.stdin.subarray(0, n), ptr);
        plotshowPage.stdin = plotshowPage.stdin.subarray(n);
        count += n;
      }
      HEAP32[pnum >> 2] = count;
      return 0;
    };
    if (Asyncify.state === Asyncify.State.Normal && plotshowPage.stdin.length === 0) {
      // A prompt written without a newline shows before the wait.
      if (Module['_fflush']) Module['_fflush'](0);
    }
    return plotshowWait(function() { return plotshowPage.stdin.length > 0; }, copy,
                        function(done) { plotshowPage.waitForStdin(-1, done); });
  },

  // Standard output and error, while they are the terminal: into the
  // console area as they come.
  fd_write__deps: ['$SYSCALLS', '$plotshowOnTerminal'],
  fd_write: function(fd, iov, iovcnt, pnum) {
    if ((fd === 1 || fd === 2) && plotshowOnTerminal(fd)) {
      var count = 0;
      for (var i = 0; i < iovcnt; i++) {
        var ptr = HEAP32[(iov + i * 8) >> 2];
        var len = HEAP32[(iov + i * 8 + 4) >> 2];
        plotshowPage.write(fd, HEAPU8.slice(ptr, ptr + len));
        count += len;
      }
      HEAP32[pnum >> 2] = count;
      return 0;
    }
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      HEAP32[pnum >> 2] = SYSCALLS.doWritev(stream, iov, iovcnt);
      return 0;
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  },
});
