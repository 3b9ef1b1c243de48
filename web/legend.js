// What the marks and colours of the viewer's array row mean, beside the
// terminal (under it on a phone), in the run's language: the same words
// as the viewer's help screen, from the program's table of texts.
import { languages } from './lists.js';

// Each mark's sample cell, as the terminal draws it.
const samples = [
  { text: ' 9 ', mark: 'k' },
  { text: ' 9 ', mark: 'imax' },
  { text: ' * ', mark: 'swap' },
  { text: ' 9 ', mark: 'sorted' },
  { text: ' - ', mark: 'left' },
];

export class legend_beside {
  // Only a run with the viewer keeps the legend's room; the room is there
  // from the start, so that the terminal keeps its size when it shows.
  constructor(lang, viewer_run) {
    this.box = document.getElementById('legend');
    const words = languages.find((l) => l.code === lang).legend;
    const items = words.map((text, at) => {
      const item = document.createElement('li');
      const sample = document.createElement('span');
      sample.className = `sample ${samples[at].mark}`;
      sample.textContent = samples[at].text;
      sample.setAttribute('aria-hidden', 'true');
      item.append(sample, ` ${text}`);
      return item;
    });
    this.box.querySelector('ul').replaceChildren(...items);
    this.box.lang = lang;
    this.viewer_run = viewer_run;
    this.keep_room(true);
    this.show(false);
  }

  // Its room kept while a run may still show it; once the run has ended,
  // the terminal takes the room, so that no blank band stands under it.
  keep_room(keep) {
    this.box.hidden = !(this.viewer_run && keep);
  }

  show(shown) {
    this.box.classList.toggle('unseen', !shown);
  }
}
