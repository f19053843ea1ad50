// Only the site's index.html has this script: it lets the service worker keep the app for use
// without a network. After the page has loaded, so that the worker never delays the start.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    // Without the worker the page still works, only not offline: nothing to tell the player.
    navigator.serviceWorker.register('sw.js').catch(() => {});
  });
}
