// The page follows what the player asked the system for: a dark scheme at night, Windows' high
// contrast (the system's few colours, forced), and less motion. In each, every pillar's state
// still reads at a glance, on a desktop and on a phone.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import {
  DEVICES,
  byRole,
  click,
  closeBrowser,
  emulateMedia,
  enterState,
  noPageFaults,
  openPage,
} from './harness.mjs';

after(closeBrowser);
afterEach(noPageFaults);

// Nordwest green and up, Nordost brown and up, the rest brown and down: both colours and both
// positions side by side, in the pillars, in the walkthrough's pictures and in the pictures of
// what the pull asked for can show.
const MIXED = 2 | 4 | 16;

async function showEveryPicture(page) {
  await enterState(page, MIXED);
  await click(await byRole(page, 'region', 'Hebel ermitteln'), 'button', 'Beginnen');
  await click(page, 'button', 'Berechnung');
}

// How each pillar picture and each small drawing's pillar is painted, and how the pillars' chosen
// and unchosen words look, as the browser paints them (forced colours included).
function paints(page) {
  return page.evaluate(() => {
    const paint = (element) => {
      const style = getComputedStyle(element);
      return { fill: style.fill, stroke: style.stroke, strokeWidth: style.strokeWidth };
    };
    const bodies = [...document.querySelectorAll('#pillars .pillar-picture')].map((picture) => ({
      green: picture.classList.contains('green'),
      ...paint(picture.querySelector('.body')),
    }));
    const drawn = document.querySelectorAll('#steps .mini rect, #learn-outcomes .mini rect');
    const minis = [...drawn].map((rect) => ({
      green: rect.classList.contains('green'),
      ...paint(rect),
    }));
    const labels = [...document.querySelectorAll('.choice-group label')].map((label) => {
      const style = getComputedStyle(label);
      return { chosen: label.querySelector('input').checked, look: `${style.backgroundColor} ${style.color}` };
    });
    const background = getComputedStyle(document.documentElement).backgroundColor;
    const pictures = document.querySelectorAll('#steps .mini, #learn-outcomes .mini').length;
    return { bodies, minis, labels, background, pictures };
  });
}

const luminance = (rgb) => {
  const [r, g, b] = rgb.match(/[\d.]+/g).slice(0, 3).map((value) => {
    const channel = Number(value) / 255;
    return channel <= 0.03928 ? channel / 12.92 : ((channel + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
};
const contrast = (a, b) => {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
};

// The one look of each kind: what green pillars share, and what brown ones do.
const looks = (parts, key) => {
  const of = (green) => [...new Set(parts.filter((part) => part.green === green).map(key))];
  return [of(true), of(false)];
};

for (const [device, viewport] of DEVICES) {
  test(`at night the page is dark, green and brown plainly apart (${device})`, async () => {
    const page = await openPage({ viewport, prepare: emulateMedia({ 'prefers-color-scheme': 'dark' }) });
    await showEveryPicture(page);
    const { bodies, minis, background, pictures } = await paints(page);
    assert.ok(pictures > (await page.$$('#steps .mini')).length, 'no pictures of the pull asked for');
    assert.ok(luminance(background) < 0.02, background);
    for (const parts of [bodies, minis]) {
      const [[green], [brown]] = looks(parts, (part) => part.fill);
      assert.ok(contrast(green, brown) >= 1.8, `${green} against ${brown}`);
      assert.ok(contrast(brown, background) >= 3, `${brown} against ${background}`);
    }
  });

  test(`in high contrast every pillar's colour and every chosen word reads without colour (${device})`, async () => {
    const page = await openPage({ viewport, prepare: emulateMedia({ 'forced-colors': 'active' }) });
    await showEveryPicture(page);
    const { bodies, minis, labels, pictures } = await paints(page);
    assert.ok(pictures > (await page.$$('#steps .mini')).length, 'no pictures of the pull asked for');
    // Green is filled, brown only outlined: as the fill goes, so goes the state, whatever the
    // system's colours are.
    for (const parts of [bodies, minis]) {
      const [greens, browns] = looks(parts, (part) => `${part.fill} ${part.stroke}`);
      assert.equal(greens.length, 1, greens.join(' | '));
      assert.equal(browns.length, 1, browns.join(' | '));
      const brown = parts.find((part) => !part.green);
      assert.notEqual(brown.fill, brown.stroke);
      assert.ok(parseFloat(brown.strokeWidth) >= 1, brown.strokeWidth);
      assert.equal(parts.find((part) => part.green).fill, brown.stroke);
    }
    const [chosen, unchosen] = [true, false].map((state) => [
      ...new Set(labels.filter((label) => label.chosen === state).map((label) => label.look)),
    ]);
    assert.equal(chosen.length, 1);
    assert.ok(!unchosen.includes(chosen[0]), `${chosen[0]} is also the look of an unchosen word`);
  });
}

test('with less motion asked for, a pillar changes at once; otherwise it slides', async () => {
  for (const [reduce, expected] of [['reduce', '0s'], ['no-preference', '0.15s, 0.15s']]) {
    const page = await openPage({ prepare: emulateMedia({ 'prefers-reduced-motion': reduce }) });
    await enterState(page, 0);
    const durations = await page.$$eval('#pillars .body', (bodies) => [
      ...new Set(bodies.map((body) => getComputedStyle(body).transitionDuration)),
    ]);
    assert.deepEqual(durations, [expected], reduce);
  }
});
