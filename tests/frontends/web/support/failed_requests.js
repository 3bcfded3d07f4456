// A request a page's test counts as a problem: any that failed, but a
// picture still being read from the page's memory (a blob: address) when the
// page went away or started again, which the browser cuts short.
export function watchFailedRequests(page, problems) {
  page.on("requestfailed", (request) => {
    const why = request.failure()?.errorText;
    if (request.url().startsWith("blob:") && why === "net::ERR_ABORTED") return;
    problems.push(`${request.url()} : ${why}`);
  });
}
