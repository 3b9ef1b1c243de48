// The keys the terminal hands over, one piece per key (or per paste), kept
// until the program reads them. A new size of the terminal wakes a waiting
// program too.
export class key_queue {
  constructor() {
    this.pieces = [];
    this.current = new Uint8Array(0);
    this.at = 0;
    this.waiting = null;
    this.encoder = new TextEncoder();
  }

  push(text) {
    if (text === '') {
      return;
    }
    this.pieces.push(this.encoder.encode(text));
    this.wake();
  }

  wake() {
    if (this.waiting !== null) {
      const wake = this.waiting;
      this.waiting = null;
      wake();
    }
  }

  // Up to capacity bytes; with same_piece, only what is left of the
  // current piece. null when there are none.
  take(capacity, same_piece) {
    if (this.at === this.current.length) {
      if (same_piece || this.pieces.length === 0) {
        return null;
      }
      this.current = this.pieces.shift();
      this.at = 0;
    }
    const bytes = this.current.subarray(this.at, this.at + capacity);
    this.at += bytes.length;
    return bytes;
  }

  arrived() {
    if (this.pieces.length > 0) {
      return Promise.resolve();
    }
    return new Promise((resolve) => {
      this.waiting = resolve;
    });
  }
}
