// Linked after the generated loader: its decoder for the module inside the page, replaced.
// The loader's own turns the base64 text into bytes one character at a time, which takes the
// browser several milliseconds at the start; this one lets the browser decode it in one call
// where it can. The later declaration of a function is the one that counts, so this one wins.
function intArrayFromBase64(text) {
  if (typeof Uint8Array.fromBase64 === 'function') {
    return Uint8Array.fromBase64(text);
  }
  return Uint8Array.from(atob(text), (character) => character.charCodeAt(0));
}
