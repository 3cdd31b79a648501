'use strict';
// One small page API over the three browser engines the web edition is tested in, shaped after
// puppeteer's Page so that a test written for one runs in all:
//   chromium  Debian's Chromium through puppeteer-core (CDP), headless;
//   firefox   Firefox ESR through puppeteer-core over WebDriver BiDi, headless;
//   webkit    WebKitGTK's MiniBrowser through WebKitWebDriver and selenium-webdriver, in an
//             Xvfb of its own (WebKitGTK has no headless mode).
//
//   const { launch, engineNames } = require('./engines.cjs');
//   const browser = await launch('firefox', { webDir, touch: true });
//   const page = await browser.newPage();
//   await page.setViewport({ width: 844, height: 390, hasTouch: true });
//
// What each engine can do is in browser.can; a call that an engine cannot honour throws an
// Unsupported error rather than doing something else:
//   touch        a touch screen: (pointer: coarse), (hover: none) and touch taps. Chromium per
//                page (setViewport's hasTouch); Firefox for the whole browser, at launch (its
//                pointer preferences; taps work in both kinds); WebKitGTK not at all: Xvfb has
//                no touch device and its WebDriver turns touch actions into mouse ones.
//   narrow       a viewport narrower than some 450 px: not WebKitGTK, whose MiniBrowser window
//                is no narrower than its tool bar.
//   scale        the device scale factor: Chromium and Firefox per page, WebKitGTK at launch
//                only and in whole numbers (GDK_SCALE).
//   keyRepeat    a held key's repeats (keydown with repeat set): not WebKitGTK, whose WebDriver
//                drops a second keyDown of a key already down.
//   download     files saved into launch's downloads folder: not WebKitGTK, whose MiniBrowser
//                in automation saves nowhere the test can see.
//   forcedColors forced colours: Chromium per page (emulateMediaFeatures), Firefox at launch
//                (its document colour preference), not WebKitGTK.
//   newDocument  a script run before the page's own (evaluateOnNewDocument): not WebKitGTK.
//   fileChooser  the chooser a file input opens, answered (waitForFileChooser): not WebKitGTK;
//                uploadFile sets a file input's files in all three.
// In WebKitGTK only the first of several pages open at once has the window's focus (and so
// :focus, :focus-visible and focus events); a page opened once the others are closed has it.
// Its pages cannot set a viewport narrower than MiniBrowser's tool bar, some 450 px.
// Headless Chromium and Firefox have no pointing device at all, (hover: none): without touch
// both are given a mouse, as a desktop has.
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const engineNames = ['chromium', 'firefox', 'webkit'];
const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const defaultViewport = { width: 800, height: 600 };

class Unsupported extends Error {
  constructor(engine, what) {
    super(`${engine} cannot ${what}`);
    this.name = 'Unsupported';
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Puppeteer's key names, as the other two drivers spell them.
const bidiKeys = { Space: ' ' };

function source(fn) {
  return typeof fn === 'function' ? fn.toString() : null;
}

// ---- Chromium and Firefox: puppeteer's own page, with the few differences smoothed over ----

class PuppeteerPage {
  constructor(browser, page) {
    this.wrapper = browser;
    this.page = page;
    this.engine = browser.name;
    this.viewportState = null;
    const key = (k) => (this.engine === 'firefox' && bidiKeys[k]) || k;
    this.keyboard = {
      down: (k) => page.keyboard.down(key(k)),
      up: (k) => page.keyboard.up(key(k)),
      type: (text) => page.keyboard.type(text),
      // A key held down: the first keydown, then `repeats` more with repeat set, one keyup.
      press: async (k, { repeats = 0 } = {}) => {
        if (!repeats) return page.keyboard.press(key(k));
        for (let i = 0; i <= repeats; ++i) await page.keyboard.down(key(k));
        await page.keyboard.up(key(k));
      },
    };
    this.mouse = {
      move: (x, y) => page.mouse.move(x, y),
      down: () => page.mouse.down(),
      up: () => page.mouse.up(),
      click: (x, y, { count = 1, delay } = {}) => page.mouse.click(x, y, { count, delay }),
      dblclick: (x, y) => page.mouse.click(x, y, { count: 2 }),
    };
    this.touchscreen = { tap: (x, y) => page.touchscreen.tap(x, y) };
  }

  browser() { return this.wrapper; }
  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  title() { return this.page.title(); }
  url() { return this.page.url(); }
  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }
  evaluateOnNewDocument(fn, ...args) { return this.page.evaluateOnNewDocument(fn, ...args); }
  // The truthy value itself, as WebKitGTK's gives, rather than puppeteer's handle to it.
  async waitForFunction(fn, options = {}, ...args) {
    const handle = await this.page.waitForFunction(fn, options, ...args);
    try {
      return await handle.jsonValue();
    } catch {
      return true;
    } finally {
      await handle.dispose();
    }
  }
  $eval(selector, fn, ...args) { return this.page.$eval(selector, fn, ...args); }
  $$eval(selector, fn, ...args) { return this.page.$$eval(selector, fn, ...args); }
  click(selector, options) { return this.page.click(selector, options); }
  tap(selector) { return this.page.tap(selector); }
  focus(selector) { return this.page.focus(selector); }
  setContent(html) { return this.page.setContent(html); }
  waitForFileChooser(options) { return this.page.waitForFileChooser(options); }

  async uploadFile(selector, ...files) {
    const input = await this.page.$(selector);
    if (!input) throw new Error(`no element for ${selector}`);
    await input.uploadFile(...files);
  }

  async setViewport({ width, height, hasTouch = this.wrapper.touch, deviceScaleFactor = 1, isMobile = false }) {
    if (this.engine === 'firefox' && hasTouch !== this.wrapper.touch)
      throw new Unsupported('firefox', `switch to ${hasTouch ? 'touch' : 'a mouse'} after launch`);
    const before = this.viewportState;
    this.viewportState = { width, height, hasTouch, deviceScaleFactor };
    if (this.engine === 'firefox') {
      // Its pointer comes from its preferences; its touch override only adds touch points.
      await this.page.setViewport({ width, height, hasTouch: false, deviceScaleFactor, isMobile });
      return;
    }
    // Puppeteer's setViewport turns touch emulation off each time, which leaves headless Chromium
    // with no pointer at all, (hover: none), until the next load: only a change of touch is sent,
    // and reloaded after, as puppeteer does.
    if (!this.cdp) this.cdp = await this.page.createCDPSession();
    await this.cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile: isMobile });
    if (before && before.hasTouch === hasTouch) return;
    if (!before && !hasTouch) return;
    await this.cdp.send('Emulation.setTouchEmulationEnabled', { enabled: hasTouch, maxTouchPoints: hasTouch ? 1 : undefined });
    if (this.page.url() !== 'about:blank') await this.page.reload();
  }

  viewport() { return this.viewportState; }

  async emulateMediaFeatures(features) {
    if (this.engine !== 'chromium') {
      if (features.every((f) => f.name === 'forced-colors' && (f.value === 'active') === this.wrapper.forcedColors))
        return;
      throw new Unsupported(this.engine, 'emulate media features after launch');
    }
    // Puppeteer's own list does not know forced-colors.
    if (!this.cdp) this.cdp = await this.page.createCDPSession();
    await this.cdp.send('Emulation.setEmulatedMedia', { features });
  }

  screenshot(options) { return this.page.screenshot(options); }
  close() { return this.page.close(); }
}

class PuppeteerBrowser {
  constructor(name, browser, options) {
    this.name = name;
    this.browserHandle = browser;
    this.touch = Boolean(options.touch);
    this.forcedColors = Boolean(options.forcedColors);
    this.downloads = options.downloads || null;
    const chromium = name === 'chromium';
    this.can = {
      touch: true, touchPerPage: chromium, narrow: true, scale: 'page', keyRepeat: true, download: true,
      forcedColors: chromium ? 'page' : 'launch', newDocument: true, fileChooser: true,
    };
  }

  async newPage() {
    const page = new PuppeteerPage(this, await this.browserHandle.newPage());
    await page.setViewport({ ...defaultViewport, hasTouch: this.touch });
    // A Firefox tab behind another has no focus: Tab would move nothing.
    if (this.name === 'firefox') await page.page.bringToFront();
    if (this.name === 'chromium' && this.forcedColors)
      await page.emulateMediaFeatures([{ name: 'forced-colors', value: 'active' }]);
    return page;
  }

  version() { return this.browserHandle.version(); }
  close() { return this.browserHandle.close(); }
}

async function launchChromium(puppeteer, options) {
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync',
                // Headless Chromium has no pointer; a desktop's mouse unless a page asks for touch.
                '--blink-settings=primaryPointerType=4,availablePointerTypes=4,primaryHoverType=2,availableHoverTypes=2'];
  // Chromium's sandbox refuses to run as root; an ordinary user keeps it.
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: options.profile, args,
    defaultViewport: null,
    ...(options.downloads ? { downloadBehavior: { policy: 'allow', downloadPath: options.downloads } } : {}),
  });
  return new PuppeteerBrowser('chromium', browser, options);
}

async function launchFirefox(puppeteer, options) {
  // The pointer capabilities are bits: 1 coarse, 2 fine, 4 hover.
  const pointer = options.touch ? 1 : 2 | 4;
  const prefs = {
    'ui.primaryPointerCapabilities': pointer,
    'ui.allPointerCapabilities': pointer,
    'dom.w3c_touch_events.enabled': options.touch ? 1 : 0,
    'dom.maxtouchpoints.testing.value': options.touch ? 5 : 0,
  };
  if (options.forcedColors) prefs['browser.display.document_color_use'] = 2;
  if (options.downloads) {
    Object.assign(prefs, {
      'browser.download.dir': options.downloads,
      'browser.download.folderList': 2,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.download.start_downloads_in_tmp_dir': false,
      'browser.download.manager.showWhenStarting': false,
      'browser.helperApps.neverAsk.saveToDisk': 'application/octet-stream,text/plain',
    });
  }
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
    extraPrefsFirefox: prefs, defaultViewport: null,
  });
  return new PuppeteerBrowser('firefox', browser, options);
}

// ---- WebKitGTK: MiniBrowser windows through WebKitWebDriver ----

const seleniumKeys = {
  Enter: 'ENTER', Tab: 'TAB', Shift: 'SHIFT', Control: 'CONTROL', Alt: 'ALT', Escape: 'ESCAPE',
  Backspace: 'BACK_SPACE', Delete: 'DELETE', Home: 'HOME', End: 'END', PageUp: 'PAGE_UP',
  PageDown: 'PAGE_DOWN', ArrowDown: 'ARROW_DOWN', ArrowUp: 'ARROW_UP', ArrowLeft: 'ARROW_LEFT',
  ArrowRight: 'ARROW_RIGHT', Space: 'SPACE',
};

// The function runs in the page with the arguments given; what it returns, a promise's value
// included, comes back. A string is a script evaluated as it stands.
const runner = `
  const done = arguments[arguments.length - 1];
  const source = arguments[0];
  const args = Array.prototype.slice.call(arguments, 1, -1);
  Promise.resolve().then(() => source.isFunction
      ? (0, eval)('(' + source.text + ')').apply(null, args) : (0, eval)(source.text))
    .then((value) => done({ value: value === undefined ? null : value }),
          (error) => done({ error: String(error && error.stack || error) }));`;

class WebKitPage {
  constructor(browser, handle) {
    this.wrapper = browser;
    this.handle = handle;
    this.engine = 'webkit';
    this.viewportState = null;
    const actions = (fn) => this.run(async (driver) => {
      const sequence = driver.actions({ async: true });
      await fn(sequence).perform();
    });
    const keyName = (k) => (seleniumKeys[k] ? browser.selenium.Key[seleniumKeys[k]] : k);
    this.keyboard = {
      down: (k) => actions((a) => a.keyDown(keyName(k))),
      up: (k) => actions((a) => a.keyUp(keyName(k))),
      type: (text) => actions((a) => a.sendKeys(text)),
      press: async (k, { repeats = 0 } = {}) => {
        if (repeats) throw new Unsupported('webkit', 'repeat a held key');
        return actions((a) => a.keyDown(keyName(k)).keyUp(keyName(k)));
      },
    };
    const { Origin } = browser.selenium;
    const at = (x, y) => ({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT });
    this.mouse = {
      move: (x, y) => actions((a) => a.move(at(x, y))),
      down: () => actions((a) => a.press()),
      up: () => actions((a) => a.release()),
      click: (x, y, { count = 1, delay = 0 } = {}) => actions((a) => {
        a.move(at(x, y));
        for (let i = 0; i < count; ++i) {
          a.press();
          if (delay) a.pause(delay);
          a.release();
        }
        return a;
      }),
      dblclick: (x, y) => this.mouse.click(x, y, { count: 2 }),
    };
    this.touchscreen = { tap: async () => { throw new Unsupported('webkit', 'tap: it has no touch screen'); } };
  }

  // Every command goes to this page's window; the browser runs one command at a time.
  run(fn) { return this.wrapper.serial(this.handle, fn); }

  browser() { return this.wrapper; }

  goto(url) { return this.run((driver) => driver.get(url)); }
  reload() { return this.run((driver) => driver.navigate().refresh()); }
  title() { return this.run((driver) => driver.getTitle()); }
  url() { return this.run((driver) => driver.getCurrentUrl()); }

  async evaluate(fn, ...args) {
    const text = source(fn);
    let result;
    try {
      result = await this.run((driver) => driver.executeAsyncScript(
        runner, { isFunction: text !== null, text: text === null ? String(fn) : text }, ...args));
    } catch (error) {
      error.message += ` (in ${String(text || fn).slice(0, 120)})`;
      throw error;
    }
    if (result.error) throw new Error(`evaluate: ${result.error}`);
    return result.value;
  }

  async evaluateOnNewDocument() {
    throw new Unsupported('webkit', 'run a script before the page’s own');
  }

  async waitForFunction(fn, { timeout = 30000, polling = 50 } = {}, ...args) {
    const end = Date.now() + timeout;
    // A node or window found is returned as true: WebDriver cannot send one from another frame.
    const polled = (text, ...rest) => Promise.resolve((0, eval)(`(${text})`)(...rest))
      .then((value) => (value && typeof value === 'object' && ('nodeType' in value || 'window' in value) ? true : value));
    for (;;) {
      const value = await this.evaluate(polled, source(fn) || `() => (${fn})`, ...args);
      if (value) return value;
      if (Date.now() > end) throw new Error(`waitForFunction timed out after ${timeout} ms: ${String(fn).slice(0, 200)}`);
      await sleep(typeof polling === 'number' ? polling : 50);
    }
  }

  $eval(selector, fn, ...args) {
    return this.evaluate((selector, text, ...rest) => {
      const element = document.querySelector(selector);
      if (!element) throw new Error(`no element for ${selector}`);
      return (0, eval)(`(${text})`)(element, ...rest);
    }, selector, source(fn), ...args);
  }

  $$eval(selector, fn, ...args) {
    return this.evaluate((selector, text, ...rest) =>
      (0, eval)(`(${text})`)([...document.querySelectorAll(selector)], ...rest), selector, source(fn), ...args);
  }

  // As puppeteer does: the element scrolled into view, then a click at its middle.
  async centre(selector) {
    const point = await this.evaluate((selector) => {
      const element = document.querySelector(selector);
      if (!element) return null;
      element.scrollIntoView({ block: 'center', inline: 'center' });
      const box = element.getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    }, selector);
    if (!point) throw new Error(`no element for ${selector}`);
    return point;
  }

  async click(selector, { count = 1, delay = 0 } = {}) {
    const { x, y } = await this.centre(selector);
    await this.mouse.click(x, y, { count, delay });
  }

  async tap() { throw new Unsupported('webkit', 'tap: it has no touch screen'); }

  focus(selector) {
    return this.evaluate((selector) => document.querySelector(selector).focus(), selector);
  }

  setContent(html) {
    return this.evaluate((html) => {
      document.open();
      document.write(html);
      document.close();
    }, html);
  }

  uploadFile(selector, ...files) {
    const { By } = this.wrapper.selenium;
    return this.run(async (driver) => driver.findElement(By.css(selector)).sendKeys(files.join('\n')));
  }

  // The window's size is the outer one: the tool bar's height is added until the page has its own.
  async setViewport({ width, height, hasTouch = false, deviceScaleFactor }) {
    if (hasTouch) throw new Unsupported('webkit', 'emulate a touch screen');
    if (deviceScaleFactor !== undefined && deviceScaleFactor !== this.wrapper.scale)
      throw new Unsupported('webkit', `change its scale factor after launch (launched at ${this.wrapper.scale})`);
    let outer = { width, height };
    for (let attempt = 0; attempt < 4; ++attempt) {
      const taken = await this.run(async (driver) => {
        await driver.manage().window().setRect(outer);
        return driver.manage().window().getRect();
      });
      // MiniBrowser's tool bar keeps its window some 450 px wide at least.
      if (taken.width > outer.width)
        throw new Unsupported('webkit', `make its window narrower than ${taken.width} px`);
      // GTK resizes asynchronously: wait for the page to see the new size.
      let inner = null;
      for (let wait = 0; wait < 40; ++wait) {
        inner = await this.evaluate(() => ({ width: window.innerWidth, height: window.innerHeight }));
        if (inner.width === width && inner.height === height) break;
        await sleep(25);
      }
      if (inner.width === width && inner.height === height) {
        this.viewportState = { width, height, hasTouch: false, deviceScaleFactor: this.wrapper.scale };
        return;
      }
      outer = { width: outer.width + width - inner.width, height: outer.height + height - inner.height };
      await sleep(50);
    }
    throw new Error(`webkit: the page would not take ${width}×${height}`);
  }

  viewport() { return this.viewportState; }

  async emulateMediaFeatures() { throw new Unsupported('webkit', 'emulate media features'); }

  async screenshot({ path: file } = {}) {
    const png = Buffer.from(await this.run((driver) => driver.takeScreenshot()), 'base64');
    if (file) fs.writeFileSync(file, png);
    return png;
  }

  async close() {
    this.wrapper.pages.delete(this);
    if (this.wrapper.pages.size === 0 && this.wrapper.spare === null) {
      await this.goto('about:blank');
      this.wrapper.spare = this.handle;
      return;
    }
    await this.run((driver) => driver.close());
    if (this.wrapper.current === this.handle) this.wrapper.current = null;
  }
}

class WebKitBrowser {
  constructor(selenium, driver, processes, options) {
    this.name = 'webkit';
    this.selenium = selenium;
    this.driver = driver;
    this.processes = processes;
    this.scale = options.scale || 1;
    this.touch = false;
    this.forcedColors = false;
    this.pages = new Set();
    this.queue = Promise.resolve();
    this.current = null;
    this.spare = null; // a window no page has: the session ends with its last window
    this.can = {
      touch: false, touchPerPage: false, narrow: false, scale: 'launch', keyRepeat: false, download: false,
      forcedColors: false, newDocument: false, fileChooser: false,
    };
  }

  serial(handle, fn) {
    const step = this.queue.then(async () => {
      if (handle && this.current !== handle) {
        await this.driver.switchTo().window(handle);
        this.current = handle;
      }
      return fn(this.driver);
    });
    this.queue = step.catch(() => {});
    return step;
  }

  async newPage() {
    const handle = await this.serial(null, async (driver) => {
      if (this.spare === null && this.pages.size === 0) this.spare = await driver.getWindowHandle();
      if (this.spare !== null) {
        const handle = this.spare;
        this.spare = null;
        await driver.switchTo().window(handle);
        this.current = handle;
        return handle;
      }
      await driver.switchTo().newWindow('window');
      this.current = await driver.getWindowHandle();
      return this.current;
    });
    const page = new WebKitPage(this, handle);
    this.pages.add(page);
    await page.setViewport(defaultViewport);
    return page;
  }

  version() { return this.serial(null, async (driver) => `WebKitGTK/${(await driver.getCapabilities()).get('browserVersion')}`); }

  async close() {
    try {
      await this.queue;
      await this.driver.quit();
    } finally {
      for (const child of this.processes.reverse()) child.kill();
    }
  }
}

// An X server of the browser's own, on a free display; resolves once it takes clients.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '3000x3000x24', '-nolisten', 'tcp'],
                        { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    let log = '';
    let number = '';
    child.stderr.on('data', (data) => { log += data; });
    child.stdio[3].on('data', (data) => {
      number += data;
      if (number.includes('\n')) resolve({ child, display: `:${number.trim()}` });
    });
    child.on('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${log}`)));
    child.on('error', reject);
  });
}

function freePort() {
  const net = require('node:net');
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

async function waitForDriver(port, driverProcess) {
  for (let wait = 0; wait < 200; ++wait) {
    if (driverProcess.exitCode !== null) throw new Error('WebKitWebDriver ended at start');
    try {
      const response = await fetch(`http://127.0.0.1:${port}/status`);
      if (response.ok) return;
    } catch {
      // not listening yet
    }
    await sleep(50);
  }
  throw new Error('WebKitWebDriver did not start');
}

async function launchWebKit(selenium, options) {
  if (options.touch) throw new Unsupported('webkit', 'emulate a touch screen');
  const scale = options.scale || 1;
  if (!Number.isInteger(scale)) throw new Unsupported('webkit', 'take a scale factor that is not a whole number');
  const processes = [];
  try {
    const xvfb = await startXvfb();
    processes.push(xvfb.child);
    const port = await freePort();
    const env = { ...process.env, DISPLAY: xvfb.display, GDK_SCALE: String(scale), GDK_BACKEND: 'x11' };
    delete env.WAYLAND_DISPLAY;
    // Without a window manager no window has the focus, and WebKit then matches no :focus.
    const manager = spawn('openbox', ['--sm-disable'], { env, stdio: 'ignore' });
    processes.push(manager);
    await sleep(300);
    const driverProcess = spawn('/usr/bin/WebKitWebDriver', [`--port=${port}`],
                                { env, stdio: ['ignore', 'ignore', options.verbose ? 'inherit' : 'ignore'] });
    processes.push(driverProcess);
    await waitForDriver(port, driverProcess);
    const capabilities = {
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
    };
    // A test that dies leaves no X server, window manager or driver behind.
    process.once('exit', () => { for (const child of processes) child.kill(); });
    const driver = await new selenium.Builder().usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities(capabilities).build();
    await driver.manage().setTimeouts({ script: 120000, pageLoad: 60000 });
    return new WebKitBrowser(selenium, driver, processes, { scale });
  } catch (error) {
    for (const child of processes.reverse()) child.kill();
    throw error;
  }
}

// Options: webDir (web/, where node_modules is), touch, forcedColors, downloads (a folder),
// scale (WebKitGTK's device scale factor), profile (Chromium's profile folder).
async function launch(name, options = {}) {
  const webDir = options.webDir || path.join(__dirname, '..', '..', 'web');
  const modules = path.join(webDir, 'node_modules');
  if (name === 'chromium' || name === 'firefox') {
    const puppeteer = require(path.join(modules, 'puppeteer-core'));
    if (name === 'firefox') return launchFirefox(puppeteer, options);
    if (options.profile) return launchChromium(puppeteer, options);
    // A profile of its own, removed with the browser.
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvelus-chromium-'));
    const browser = await launchChromium(puppeteer, { ...options, profile });
    const close = browser.close.bind(browser);
    browser.close = async () => {
      try {
        await close();
      } finally {
        fs.rmSync(profile, { recursive: true, force: true });
      }
    };
    return browser;
  }
  if (name === 'webkit') {
    const selenium = require(path.join(modules, 'selenium-webdriver'));
    return launchWebKit(selenium, options);
  }
  throw new Error(`unknown engine ${name}; one of ${engineNames.join(', ')}`);
}

// The engines asked for by TARVELUS_ENGINES (comma-separated), all three if unset.
function enginesWanted() {
  const wanted = (process.env.TARVELUS_ENGINES || '').split(',').map((s) => s.trim()).filter(Boolean);
  for (const name of wanted)
    if (!engineNames.includes(name)) throw new Error(`TARVELUS_ENGINES: unknown engine ${name}`);
  return wanted.length ? wanted : engineNames;
}

module.exports = { launch, engineNames, enginesWanted, Unsupported };
