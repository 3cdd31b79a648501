// The WebAssembly core under node against the native core: every case that pagecases writes
// must come out byte for byte the same, and the answer files the WebAssembly build writes must
// read back to their answers.
//   node samepages.cjs BUILD/src/wasm/tarvelus-core.js PAGECASES_EXECUTABLE
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const [corePath, casesProgram] = process.argv.slice(2);
const createTarvelusCore = require(path.resolve(corePath));
const wasmBinary = fs.readFileSync(path.resolve(corePath).replace(/\.js$/, '.wasm'));
const cases = JSON.parse(execFileSync(casesProgram, { maxBuffer: 1 << 30 }).toString());

function sameBytes(actual, expectedBase64, what) {
    const expected = Buffer.from(expectedBase64, 'base64');
    assert.ok(actual instanceof Uint8Array, `${what}: not bytes`);
    if (Buffer.compare(Buffer.from(actual), expected) !== 0) {
        const a = Buffer.from(actual);
        let at = 0;
        while (at < a.length && at < expected.length && a[at] === expected[at]) ++at;
        assert.fail(`${what}: ${a.length} bytes where ${expected.length} belong; first ` +
                    `difference at byte ${at}`);
    }
}

createTarvelusCore({ wasmBinary }).then((core) => {
    assert.equal(cases.codes.length, 240);
    for (const c of cases.codes) {
        const what = `${c.language} ${c.typecode}`;
        sameBytes(core.resultsPage(c.language, c.typecode, c.stdpoints), c.results,
                  `results page ${what}`);
        sameBytes(core.professionsPage(c.typecode), c.professions, `professions page ${what}`);
    }

    let ties = 0;
    for (const run of cases.runs) {
        const what = `${run.language} ${run.sex} ${run.choices.join('')}`;
        const scored = core.score(run.language, run.sex, run.choices);
        assert.deepEqual(scored.rawpoints, run.rawpoints, what);
        assert.deepEqual(scored.stdpoints, run.stdpoints, what);
        assert.equal(scored.typecode, run.typecode, what);
        assert.equal(scored.letters, run.letters, what);
        assert.equal(scored.caption, run.caption, what);
        sameBytes(core.resultsPage(run.language, scored.typecode, scored.stdpoints),
                  run.results, `results page ${what}`);
        sameBytes(core.professionsPage(scored.typecode), run.professions,
                  `professions page ${what}`);

        const file = core.answerFile(run.language, run.sex, run.choices);
        sameBytes(file, run.answerFile, `answer file ${what}`);
        const read = core.readAnswerFile(run.language, file);
        assert.ok(read.ok, `${what}: ${read.error}`);
        assert.deepEqual(read.choices, run.choices, what);
        if (run.tie) ++ties;
    }
    assert.equal(cases.runs.length, 120);
    assert.ok(ties >= 50, `only ${ties} runs with ties`);

    for (const refused of cases.refused) {
        const read = core.readAnswerFile(refused.language, Buffer.from(refused.data, 'base64'));
        assert.equal(read.ok, false);
        assert.equal(read.errorLine, refused.errorLine);
        assert.ok(refused.error.length > 0);
        assert.equal(read.error, refused.error, refused.language);
        assert.deepEqual(read.choices, []);
    }

    // The run's flow: the same captions, refusals, guard, saved texts and points as the
    // native Run, and a saved text read back to the same pair.
    for (const language of ['et', 'ru'])
        assert.deepEqual({ ...core.captions(language) }, cases.captions[language], `captions ${language}`);
    assert.equal(cases.refusals.length, 9);
    for (const refusal of cases.refusals) {
        const run = new core.Run();
        const started = run.start(refusal.language, refusal.sex, 0);
        const missing = (started.missing.includes('sex') ? 1 : 0) | (started.missing.includes('language') ? 2 : 0);
        assert.equal(missing, refusal.missing, `refusal ${refusal.language} ${refusal.sex}`);
        assert.equal(started.message, refusal.message, `refusal ${refusal.language} ${refusal.sex}`);
        assert.equal(run.onPair(), refusal.missing === 0);
        run.delete();
    }
    for (const flow of cases.flows) {
        const what = `run of ${flow.language} ${flow.sex}`;
        const run = new core.Run();
        let now = 1000;
        assert.deepEqual(run.start(flow.language, flow.sex, now).missing, []);
        let shown = 0;
        // Before each press: the pair on show as the native run had it.
        for (const [press, [choice, after, taken]] of flow.presses.entries()) {
            assert.ok(run.onPair(), what);
            assert.equal(run.pairNumber(), shown + 1, what);
            assert.equal(run.pairCaption(), flow.captions[press], `${what}: press ${press}`);
            assert.equal(run.pairSpoken(), flow.spoken[press], `${what}: press ${press}`);
            assert.equal(run.saved(), flow.saved[press], `${what}: saved at press ${press}`);
            now += after;
            assert.equal(run.answer(choice, now, 500), taken, `${what}: press after ${after} ms`);
            if (taken) ++shown;
        }
        assert.ok(flow.presses.some(([, , taken]) => !taken), `${what}: no refused press`);
        assert.equal(shown, 42);
        assert.ok(run.finished() && !run.onPair(), what);
        assert.equal(run.pair(), null);
        assert.equal(run.saved(), flow.end, what);
        const scored = run.scored();
        assert.deepEqual(scored.rawpoints, flow.rawpoints, what);
        assert.deepEqual(scored.stdpoints, flow.stdpoints, what);
        assert.equal(scored.typecode, flow.typecode, what);
        assert.equal(scored.caption, flow.caption, what);
        assert.deepEqual(run.choices(), [...flow.end.split(';')[4]].map(Number), what);

        const back = new core.Run();
        const atEight = flow.captions.findIndex((caption) => caption.endsWith(' 8 / 42'));
        assert.ok(back.restore(flow.saved[atEight]), what);
        assert.equal(back.pairNumber(), 8);
        assert.equal(back.pairCaption(), flow.captions[atEight]);
        assert.equal(back.language(), flow.language);
        assert.equal(back.sex(), flow.sex);
        assert.equal(back.restore(`${flow.saved[atEight]}2`), false, `${what}: bad text taken`);
        assert.equal(back.saved(), flow.saved[atEight], `${what}: bad text half-read`);
        assert.ok(back.restore(flow.end));
        assert.equal(back.scored().typecode, flow.typecode);
        run.restart();
        assert.ok(!run.onPair() && !run.finished() && run.saved() === '', `${what}: restart`);
        run.delete();
        back.delete();
    }

    // How long a respondent's results take: scoring and both pages.
    const passes = 5;
    const start = process.hrtime.bigint();
    for (let pass = 0; pass < passes; ++pass) {
        for (const run of cases.runs) {
            const scored = core.score(run.language, run.sex, run.choices);
            core.resultsPage(run.language, scored.typecode, scored.stdpoints);
            core.professionsPage(scored.typecode);
        }
    }
    const perRun = Number(process.hrtime.bigint() - start) / 1e6 / (passes * cases.runs.length);
    const sizes = `${wasmBinary.length} bytes of WebAssembly`;
    console.log(`same bytes: ${cases.codes.length} code pages, ${cases.runs.length} runs ` +
                `(${ties} with ties), ${cases.refused.length} refused files, ${cases.flows.length} run flows; ${sizes}; ` +
                `${perRun.toFixed(2)} ms per run`);
}).catch((error) => {
    console.error(error);
    process.exit(1);
});
