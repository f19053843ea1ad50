// Linked after the generated loader: its decoder for the module inside the page, replaced.
// The loader's own turns the base64 text into bytes one character at a time, which takes the
// browser several milliseconds at the start; this one lets the browser decode it in one call
// where it can. The build packs the module before it goes into the page (pack_module.py, which
// describes the packed form); this unpacks it. The later declaration of a function is the one
// that counts, so this one wins.
function intArrayFromBase64(text) {
  const packed =
    typeof Uint8Array.fromBase64 === 'function'
      ? Uint8Array.fromBase64(text)
      : Uint8Array.from(atob(text), (character) => character.charCodeAt(0));
  return unpackModule(packed);
}

function unpackModule(packed) {
  const module = new Uint8Array(packed[0] | (packed[1] << 8) | (packed[2] << 16) | (packed[3] << 24));
  let from = 4;
  let to = 0;
  // A nibble of 15 goes on in the bytes after it, each added, until one is not 255.
  const length = (nibble) => {
    let total = nibble;
    if (nibble === 15) {
      let more;
      do {
        more = packed[from++];
        total += more;
      } while (more === 255);
    }
    return total;
  };
  while (to < module.length) {
    const token = packed[from++];
    const literals = length(token >> 4);
    module.set(packed.subarray(from, from + literals), to);
    from += literals;
    to += literals;
    if (to < module.length) {
      const distance = packed[from] | (packed[from + 1] << 8);
      from += 2;
      // Byte by byte: a match may overlap what it copies.
      for (let left = length(token & 15) + 4; left > 0; --left, ++to) {
        module[to] = module[to - distance];
      }
    }
  }
  return module;
}
