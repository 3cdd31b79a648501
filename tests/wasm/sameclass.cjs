// The browser's class report under node against the report command: the same zip of a class
// (per-student folders, two of one name, junk, a broken, an empty, an encrypted and a too deep
// file) must give the same overview and CSV bytes in both languages. Then the time the
// WebAssembly core takes for a class of 30 and of 1,000 files.
//   node sameclass.cjs BUILD/src/wasm/tarvelus-core.js TARVELUS_REPORT PYTHON3
'use strict';
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const [corePath, reportPath, python] = process.argv.slice(2);
const reportCommand = path.resolve(reportPath);
const createTarvelusCore = require(path.resolve(corePath));
const wasmBinary = fs.readFileSync(path.resolve(corePath).replace(/\.js$/, '.wasm'));

// Zips a folder, flags the named entries as encrypted, and gives every entry back as the
// browser's page hands it on: its name, bytes and DOS time taken as local time.
const zipScript = String.raw`
import base64, json, os, sys, time, zipfile
folder, target, encrypted = sys.argv[1], sys.argv[2], sys.argv[3:]
with zipfile.ZipFile(target, 'w', zipfile.ZIP_DEFLATED) as archive:
    for root, dirs, files in os.walk(folder):
        for name in sorted(files):
            path = os.path.join(root, name)
            archive.write(path, os.path.relpath(path, folder))
data = bytearray(open(target, 'rb').read())
for name in encrypted:
    raw = name.encode()
    for signature, flags, header in ((b'PK\x03\x04', 6, 30), (b'PK\x01\x02', 8, 46)):
        at = 0
        while (at := data.find(signature, at)) >= 0:
            if data[at + header:at + header + len(raw)] == raw:
                data[at + flags] |= 1
            at += 4
open(target, 'wb').write(data)
with zipfile.ZipFile(target) as archive:
    print(json.dumps([{'name': i.filename, 'encrypted': bool(i.flag_bits & 1),
                       'modified': int(time.mktime(i.date_time + (0, 0, -1))) * 1000,
                       'bytes': base64.b64encode(archive.read(i) if not i.flag_bits & 1 else b'').decode()}
                      for i in archive.infolist()]))
`;

function sameBytes(actual, expected, what) {
    const a = Buffer.from(actual);
    if (Buffer.compare(a, expected) !== 0) {
        let at = 0;
        while (at < a.length && at < expected.length && a[at] === expected[at]) ++at;
        assert.fail(`${what}: ${a.length} bytes where ${expected.length} belong; first ` +
                    `difference at byte ${at}: ${JSON.stringify(a.subarray(at - 40, at + 40).toString())} ` +
                    `against ${JSON.stringify(expected.subarray(at - 40, at + 40).toString())}`);
    }
}

function today() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

createTarvelusCore({ wasmBinary }).then((core) => {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'sameclass-'));
    const klass = path.join(work, 'klass');
    const answers = (pattern) => core.answerFile('et', 'man',
        Array.from({ length: 42 }, (_, i) => Number(pattern[i % pattern.length])));
    const files = {
        '9a/Mari Tamm.txt': answers('0'),
        '9b/Mari Tamm.txt': answers('0110100111'),
        'Jaan Tamm/vastused.txt': answers('01'),
        'Juku/vastused (2).txt': answers('110100111'),
        'Zoja Õun 9.a.TXT': answers('0011'),
        'Šahno.txt': answers('1'),
        'katki.txt': Buffer.from('1,1,\r\n'),
        'tühi.txt': Buffer.alloc(0),
        'THUMBS.DB': Buffer.from([0xd0, 0xcf, 0x11, 0xe0]),
        'salajane.txt': answers('0101'),
        'a/b/c/d/e/sügav.txt': answers('0'),
    };
    for (const [name, bytes] of Object.entries(files)) {
        fs.mkdirSync(path.dirname(path.join(klass, name)), { recursive: true });
        fs.writeFileSync(path.join(klass, name), bytes);
    }
    const entries = JSON.parse(execFileSync(python, ['-c', zipScript, klass,
        path.join(work, 'klass.zip'), 'salajane.txt']).toString());
    assert.equal(entries.length, Object.keys(files).length);

    for (const lang of ['et', 'ru']) {
        const out = `out-${lang}`;
        const run = spawnSync(reportCommand, ['--lang', lang, '--out', out, '--csv',
            `${out}.csv`, 'klass.zip'], { cwd: work });
        assert.equal(run.status, 2, String(run.stderr ?? run.error)); // broken, encrypted, deep
        const report = core.classReport({
            lang, title: 'klass', date: today(), sort: 'name',
            files: entries.filter((e) => !e.encrypted).map((e) => ({
                path: `klass.zip/${e.name}`, bytes: Buffer.from(e.bytes, 'base64'),
                modified: e.modified })),
            skipped: entries.filter((e) => e.encrypted).map((e) => ({
                path: `klass.zip/${e.name}`, why: 'encrypted' })),
        });
        sameBytes(report.overview, fs.readFileSync(path.join(work, out, 'kokkuvote.html')),
                  `${lang} overview`);
        sameBytes(report.csv, fs.readFileSync(path.join(work, `${out}.csv`)), `${lang} CSV`);
        assert.deepEqual(report.counts,
                         { respondents: 6, broken: 1, ignored: 2, skipped: 2, setAside: 4 });
        // The page's links lead where the command put each student's pages.
        for (const respondent of report.respondents.filter((r) => !r.error))
            assert.ok(fs.existsSync(path.join(work, out, respondent.pageFolder, 'tulemused.html')),
                      respondent.pageFolder);
        const marys = report.respondents.filter((r) => r.name === 'Mari Tamm');
        assert.deepEqual(marys.map((r) => r.shownName), ['Mari Tamm (9a)', 'Mari Tamm (9b)']);
        assert.ok(marys[0].label.startsWith('Mari Tamm (9a) · '), marys[0].label);
        assert.equal(report.workbook.columns.length, report.workbook.rows[0].length);
    }

    // How long the core takes: a class of 30 and of 1,000 files, from bytes to every output.
    for (const size of [30, 1000]) {
        const class_ = Array.from({ length: size }, (_, i) => ({
            path: `klass.zip/Õpilane ${i}.txt`,
            bytes: answers(i.toString(2)), modified: Date.now() }));
        const runs = 5;
        const start = process.hrtime.bigint();
        for (let r = 0; r < runs; ++r)
            core.classReport({ lang: 'et', title: 'klass', date: today(), files: class_ });
        const ms = Number(process.hrtime.bigint() - start) / 1e6 / runs;
        console.log(`classReport of ${size} files: ${ms.toFixed(1)} ms (mean of ${runs})`);
    }
    fs.rmSync(work, { recursive: true, force: true });
});
