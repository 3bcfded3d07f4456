// The accessibility audit (axe-core) of a page on a hand-driven clock. The
// audit waits on timers, so the clock moves on by hand until it is done. It
// also opens a blank page of its own in the page's context and closes it at
// the end; the clock is the context's, and a step of it taken as that page
// goes is refused as for a closed target, though the audited page is open:
// the clock then just moves on.
import AxeBuilder from "@axe-core/playwright";

export async function audit(page) {
  let done = false;
  const running = new AxeBuilder({ page }).analyze().finally(() => { done = true; });
  while (!done) {
    try {
      await page.clock.runFor(50);
    } catch (error) {
      if (page.isClosed() || !/has been closed/.test(String(error?.message))) throw error;
    }
  }
  return running;
}
