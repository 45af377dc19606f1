// The page around a program built for the browser: the canvas that shows
// its screen, its keys and mouse, the console area for standard output
// and input, and the state that scripts read from the canvas:
//   data-state  running, waiting (getch, a read of standard input),
//               ended (data-status holds the exit status) or failed
//               (the message under the canvas says why)
//   data-waits  how many times the program has begun to wait
// Put ahead of the program's own script (the compiler's pre-js).

var plotshowPage = (function() {
  var canvas = document.getElementById('screen');
  var consoleArea = document.getElementById('console');
  var lineInput = document.getElementById('stdin-line');
  var messageArea = document.getElementById('message');
  var context = canvas ? canvas.getContext('2d') : null;
  var decoders = {1: new TextDecoder(), 2: new TextDecoder()};

  // PC scan codes of the keys that give 0 and then the code, as the
  // desktop window gives them.
  var scanCodes = {
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68, F11: 133, F12: 134,
    Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77, End: 79, ArrowDown: 80, PageDown: 81,
    Insert: 82, Delete: 83
  };
  var controlKeys = {Enter: 13, Escape: 27, Backspace: 8, Tab: 9};
  // The desktop's key codes of the keys beyond letters and digits, by the
  // page's key codes; Shift, Ctrl and Alt answer for either side too.
  var desktopCodes = {
    Backspace: [0x08], Tab: [0x09], Enter: [0x0D], NumpadEnter: [0x0D], ShiftLeft: [0x10, 0xA0],
    ShiftRight: [0x10, 0xA1], ControlLeft: [0x11, 0xA2], ControlRight: [0x11, 0xA3], AltLeft: [0x12],
    AltRight: [0x12], Escape: [0x1B], Space: [0x20], PageUp: [0x21], PageDown: [0x22], End: [0x23],
    Home: [0x24], ArrowLeft: [0x25], ArrowUp: [0x26], ArrowRight: [0x27], ArrowDown: [0x28], Insert: [0x2D],
    Delete: [0x2E]
  };
  for (var f = 1; f <= 12; f++) desktopCodes['F' + f] = [0x6F + f];

  var page = {
    keys: [],
    mouseEvents: [],
    pointer: {x: 0, y: 0, buttons: 0},
    stdin: new Uint8Array(0),
    held: {},
    pressed: {},
    waits: 0,
    ended: false,
    inputWaiter: null,
    stdinWaiter: null,
    image: null,

    setState: function(state) {
      if (canvas && !page.ended) canvas.dataset.state = state;
    },

    show: function(rgba, width, height) {
      if (!context) return;
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        page.image = null;
        page.fit();
      }
      if (!page.image) page.image = context.createImageData(width, height);
      page.image.data.set(rgba);
      context.putImageData(page.image, 0, 0);
    },

    // The largest whole scale at which the screen fits the page's width
    // and most of its height; pixels stay sharp (image-rendering).
    fit: function() {
      if (!canvas || !canvas.width) return;
      var room = canvas.parentElement ? canvas.parentElement.clientWidth : window.innerWidth;
      var scale = Math.max(1, Math.floor(Math.min(room / canvas.width, (window.innerHeight * 0.8) / canvas.height)));
      canvas.style.width = canvas.width * scale + 'px';
      canvas.style.height = canvas.height * scale + 'px';
    },

    write: function(fd, bytes) {
      var text = decoders[fd].decode(bytes, {stream: true});
      if (consoleArea) {
        consoleArea.append(fd === 2 ? page.errorSpan(text) : document.createTextNode(text));
        consoleArea.scrollTop = consoleArea.scrollHeight;
      }
    },

    errorSpan: function(text) {
      var span = document.createElement('span');
      span.className = 'stderr';
      span.textContent = text;
      return span;
    },

    message: function(text) {
      if (messageArea) {
        messageArea.textContent = text;
        messageArea.hidden = false;
      }
    },

    beginWait: function() {
      page.waits += 1;
      if (canvas) canvas.dataset.waits = String(page.waits);
      page.setState('waiting');
    },

    endWait: function() {
      page.setState('running');
    },

    inputWaiting: function() {
      return page.keys.length > 0 || page.mouseEvents.length > 0;
    },

    waitForInput: function(done) {
      page.beginWait();
      page.inputWaiter = done;
    },

    // A key or a mouse event wakes a program waiting for one.
    inputCame: function() {
      var waiter = page.inputWaiter;
      if (!waiter) return;
      page.inputWaiter = null;
      page.endWait();
      waiter();
    },

    // Waits for a line (waitMs < 0: as long as it takes), else at most
    // waitMs milliseconds.
    waitForStdin: function(waitMs, done) {
      var timer = null;
      var finish = function() {
        if (timer !== null) clearTimeout(timer);
        page.stdinWaiter = null;
        if (waitMs < 0) page.endWait();
        done();
      };
      page.stdinWaiter = finish;
      if (waitMs < 0) {
        page.beginWait();
        if (lineInput) lineInput.focus();
      } else {
        timer = setTimeout(finish, waitMs);
      }
    },

    typeLine: function(text) {
      var bytes = new TextEncoder().encode(text + '\n');
      var joined = new Uint8Array(page.stdin.length + bytes.length);
      joined.set(page.stdin);
      joined.set(bytes, page.stdin.length);
      page.stdin = joined;
      if (consoleArea) consoleArea.append(document.createTextNode(text + '\n'));
      if (page.stdinWaiter) page.stdinWaiter();
    },

    takeKey: function() {
      return page.keys.length > 0 ? page.keys.shift() : -1;
    },

    keyState: function(code) {
      var held = page.held[code] ? 0x8000 : 0;
      var pressed = page.pressed[code] ? 1 : 0;
      page.pressed[code] = false;
      return held | pressed;
    },

    // The getch codes of a key press; none for keys that give no code.
    keyCodes: function(event) {
      if (event.key in controlKeys) return [controlKeys[event.key]];
      if (event.code in scanCodes) return [0, scanCodes[event.code]];
      if (event.ctrlKey && /^Key[A-Z]$/.test(event.code)) return [event.code.charCodeAt(3) - 64];
      if (event.key.length === 1 && !event.ctrlKey && !event.metaKey) {
        var c = event.key.charCodeAt(0);
        if (c >= 0x20 && c < 0x7F) return [c];
      }
      return [];
    },

    // The desktop's key codes of a key: capital letters and digits as
    // ASCII, the others from the table.
    desktopKeyCodes: function(event) {
      if (/^Key[A-Z]$/.test(event.code)) return [event.code.charCodeAt(3)];
      if (/^Digit[0-9]$/.test(event.code)) return [event.code.charCodeAt(5)];
      return desktopCodes[event.code] || [];
    },

    keyDown: function(event) {
      if (event.target === lineInput || page.ended) return;
      var codes = page.keyCodes(event);
      page.desktopKeyCodes(event).forEach(function(code) {
        page.held[code] = true;
        page.pressed[code] = true;
      });
      if (codes.length === 0) return;
      event.preventDefault();
      for (var i = 0; i < codes.length; i++) page.keys.push(codes[i]);
      page.inputCame();
    },

    keyUp: function(event) {
      page.desktopKeyCodes(event).forEach(function(code) { page.held[code] = false; });
    },

    // The pointer's page position as the screen pixel under it: by the
    // ratio of the canvas's pixels to its size on the page, rounded down
    // and kept on the screen. Mouse events carry whole page pixels in some
    // browsers (chromium), a pixel off when the canvas sits between two;
    // the pointer event just before each carries the exact position, used
    // when it is the same point.
    screenPoint: function(event) {
      var box = canvas.getBoundingClientRect();
      var x = event.clientX, y = event.clientY;
      var exact = page.pointerAt;
      if (exact && Math.abs(exact.x - x) < 1 && Math.abs(exact.y - y) < 1) {
        x = exact.x;
        y = exact.y;
      }
      var toPixel = function(at, size, pixels) {
        if (!(size > 0)) return 0;
        return Math.min(pixels - 1, Math.max(0, Math.floor(at * pixels / size)));
      };
      return {x: toPixel(x - box.left, box.width, canvas.width),
              y: toPixel(y - box.top, box.height, canvas.height)};
    },

    pointerCame: function(event) {
      page.pointerAt = {x: event.clientX, y: event.clientY};
    },

    // Mouse events by the desktop's kinds, less 0x200: 0 move, then down,
    // up and double click of the left (1..3), right (4..6) and middle
    // (7..9) buttons; the second press of a double click comes as the
    // double click.
    mouse: function(event) {
      if (page.ended) return;
      var at = page.screenPoint(event);
      page.pointer.x = at.x;
      page.pointer.y = at.y;
      page.pointer.buttons = (event.buttons & 1) | (event.buttons & 2) | (event.buttons & 4);
      var base = [1, 7, 4][event.button];
      var kind = -1;
      if (event.type === 'mousemove') kind = 0;
      if (event.type === 'mousedown' && base !== undefined) {
        kind = event.detail >= 2 && event.detail % 2 === 0 ? base + 2 : base;
        page.held[[0x01, 0x04, 0x02][event.button]] = true;
        page.pressed[[0x01, 0x04, 0x02][event.button]] = true;
      }
      if (event.type === 'mouseup' && base !== undefined) {
        kind = base + 1;
        page.held[[0x01, 0x04, 0x02][event.button]] = false;
      }
      if (kind < 0) return;
      if (kind !== 0) event.preventDefault();
      if (kind === 0 && page.mouseEvents.length > 0 &&
          page.mouseEvents[page.mouseEvents.length - 1].kind === 0) {
        page.mouseEvents[page.mouseEvents.length - 1] = {kind: 0, x: at.x, y: at.y};
      } else if (page.mouseEvents.length < 256) {
        page.mouseEvents.push({kind: kind, x: at.x, y: at.y});
      }
      page.inputCame();
    },

    end: function(status) {
      if (page.ended) return;
      if (canvas) {
        canvas.dataset.status = String(status);
        canvas.dataset.state = 'ended';
      }
      page.ended = true;
      document.title = document.title.replace(/ \(.*\)$/, '') + ' (ended)';
    },

    fail: function(text) {
      if (page.ended) return;
      page.message(text);
      if (canvas) canvas.dataset.state = 'failed';
      page.ended = true;
    },

    // The screen as a PNG file download.
    save: function(name) {
      canvas.toBlob(function(blob) {
        var link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = name;
        link.click();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
      }, 'image/png');
    }
  };

  if (canvas) {
    canvas.dataset.state = 'running';
    canvas.dataset.waits = '0';
    ['pointermove', 'pointerdown', 'pointerup'].forEach(function(kind) {
      canvas.addEventListener(kind, page.pointerCame);
    });
    canvas.addEventListener('mousemove', page.mouse);
    canvas.addEventListener('mousedown', function(event) { canvas.focus(); page.mouse(event); });
    canvas.addEventListener('mouseup', page.mouse);
    canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    canvas.focus();
  }
  document.addEventListener('keydown', page.keyDown);
  document.addEventListener('keyup', page.keyUp);
  window.addEventListener('resize', page.fit);
  if (lineInput) {
    lineInput.addEventListener('keydown', function(event) {
      if (event.key !== 'Enter') return;
      event.preventDefault();
      page.typeLine(lineInput.value);
      lineInput.value = '';
    });
  }
  // What went wrong, in words: a C++ exception comes as a bare number.
  var describe = function(error, text) {
    if (typeof error === 'number') return 'a C++ exception was thrown and nothing caught it';
    return text || String(error);
  };
  window.addEventListener('error', function(event) {
    page.fail('The program stopped with an error: ' + describe(event.error, event.message));
  });
  window.addEventListener('unhandledrejection', function(event) {
    page.fail('The program stopped with an error: ' + describe(event.reason));
  });
  return page;
})();

Module['print'] = function(text) { plotshowPage.write(1, new TextEncoder().encode(text + '\n')); };
Module['printErr'] = function(text) {
  if (console && console.warn) console.warn(text);
};
Module['onExit'] = function(status) { plotshowPage.end(status); };
Module['onAbort'] = function(what) {
  plotshowPage.fail('The program stopped: ' + what);
};
Module['canvas'] = document.getElementById('screen');
// A program that waited returns from main inside a callback of the page,
// where nothing takes its status: it becomes the status the runtime exits
// with once the callback is done.
Module['preRun'] = [function() {
  Asyncify.asyncPromiseHandlers = {
    resolve: function(status) { EXITSTATUS = status; },
    reject: function(error) { throw error; }
  };
}];
