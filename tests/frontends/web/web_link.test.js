import assert from "node:assert/strict";
import { test } from "node:test";
import { addressOfScript } from "../../../web/js/web_link.js";

test("only window.open of an http(s) address written as a JSON string is accepted", () => {
  const cases = [
    ['window.open("https://example.org/")', "https://example.org/"],
    ['window.open("https://example.org/a?b=1","_blank")', "https://example.org/a?b=1"],
    [' window.open( "http://example.org" , "_blank" ); ', "http://example.org/"],
    ['window.open("https://example.org/\\u00e9t\\u00e9")', "https://example.org/%C3%A9t%C3%A9"],
    ['window.open("javascript:alert(1)")', null],
    ['window.open("data:text/html,hi")', null],
    ['window.open("https://example.org/", "_self")', null],
    ['window.open("https://example.org/"); alert(1)', null],
    ['window.open(\'https://example.org/\')', null],
    ['window.open("https://example.org/" + document.cookie)', null],
    ['window.open("pas une adresse")', null],
    ['alert("https://example.org/")', null],
    ["", null],
  ];
  for (const [script, address] of cases) {
    const result = addressOfScript(script);
    assert.equal(result.address ?? null, address, script);
    if (!address) assert.ok(result.refused, script);
  }
});
