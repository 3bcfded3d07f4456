// The game hands the page a script that opens the publisher's site. The page
// never evaluates it: it accepts only window.open("<address>") or
// window.open("<address>", "_blank"), with a JSON string literal and an
// http(s) address, and opens that address without giving it this page.

const windowOpenCall =
  /^\s*window\.open\(\s*("(?:[^"\\]|\\.)*")\s*(?:,\s*"_blank"\s*)?\)\s*;?\s*$/;

// The address to open, or a French reason for refusing the script.
export function addressOfScript(script) {
  const call = windowOpenCall.exec(script);
  if (!call) return { refused: "seul window.open(\"adresse\", \"_blank\") est accepté" };
  let address;
  try {
    address = new URL(JSON.parse(call[1]));
  } catch {
    return { refused: "adresse illisible" };
  }
  if (address.protocol !== "https:" && address.protocol !== "http:") {
    return { refused: `protocole « ${address.protocol} » refusé` };
  }
  return { address: address.href };
}

export function openWebLink(script) {
  const { address, refused } = addressOfScript(script);
  if (refused) {
    console.warn(`PédiaChir : script de la page ignoré (${refused}) : ${script}`);
    return;
  }
  window.open(address, "_blank", "noopener,noreferrer");
}
