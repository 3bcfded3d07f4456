// Lets the page handle what waits (a press, a frame, a paint) before the next
// piece of work: work cut in such pieces never holds a press for long on a
// slow phone.
export function nextTask() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });
}
