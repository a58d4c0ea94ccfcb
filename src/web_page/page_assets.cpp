/*
 * Holds the fixed text that the page embeds: a security policy for a meta element, a style sheet
 * and a script. They work only together with the markup the page writer produces, because the
 * rules and the script find elements by class, id and position among their siblings; renaming one
 * of these in the markup means renaming it here too. The style and the script are written as raw
 * text, so neither may contain "</", or the writer throws.
 */
#include "web_page/page_assets.h"

namespace web_page {

// default-src 'none' is the fallback for each kind of fetch not named here, such as fonts, media
// and connections. The style and script elements carry no nonce or hash, so without
// 'unsafe-inline' the browser would ignore both; a style sheet or script loaded from a URL stays
// blocked. The header's extern declaration must be in sight here, because a const at namespace
// scope is otherwise local to its translation unit.
const std::string_view PagePolicy =
    "default-src 'none'; img-src data:; style-src 'unsafe-inline'; script-src 'unsafe-inline'";

// The fuel chart switch needs no script: "#fuel-log:checked ~" reaches only later siblings, so the
// checkbox must stand before both figures inside the same parent. Unchecked, .log-scale is hidden;
// checked, the id selectors outweigh that rule and swap the two. Sort arrows hang on th.sort, a
// class added by the script, so they do not appear when it does not run. In print, thead becomes a
// header group so that it repeats on each sheet, which is also why its sticky position is reset to
// static.
const std::string_view PageStyle = R"css(
:root { --ink: #1b1b1f; --muted: #5b5b66; --line: #d4d4dc; --head: #eef0f6; --accent: #24459a; }
* { box-sizing: border-box; }
body { margin: 0; font: 15px/1.45 system-ui, "Segoe UI", Roboto, "DejaVu Sans", sans-serif; color: var(--ink); background: #fafafc; }
header, main, footer { max-width: 1280px; margin: 0 auto; padding: 0 16px; }
header { padding-top: 12px; }
h1 { font-size: 1.7rem; margin: 0.4em 0 0.2em; }
h2 { font-size: 1.3rem; margin: 1.6em 0 0.5em; border-bottom: 2px solid var(--accent); padding-bottom: 2px; }
h3 { font-size: 1.05rem; margin: 0 0 0.4em; }
a { color: var(--accent); }
nav ul { list-style: none; display: flex; flex-wrap: wrap; gap: 4px 16px; margin: 0.4em 0; padding: 0; }
.note { color: var(--muted); margin: 0.3em 0 0.8em; }
.scroll { overflow-x: auto; max-width: 100%; }
table { border-collapse: collapse; background: #fff; margin: 0 0 1em; font-size: 14px; }
th, td { border: 1px solid var(--line); padding: 3px 6px; vertical-align: middle; }
thead th { background: var(--head); font-weight: 600; text-align: left; vertical-align: bottom; white-space: nowrap; position: sticky; top: 0; }
thead th.n { text-align: right; }
abbr[title] { text-decoration: none; }
td.n, th.n { text-align: right; font-variant-numeric: tabular-nums; }
tbody th { text-align: left; font-weight: 600; }
th.name { min-width: 11em; }
tbody tr:nth-child(even) { background: #f6f7fb; }
th.sort { cursor: pointer; user-select: none; }
th.sort::after { content: " \2195"; color: var(--muted); font-size: 0.8em; }
th[aria-sort="ascending"]::after { content: " \2191"; color: var(--ink); }
th[aria-sort="descending"]::after { content: " \2193"; color: var(--ink); }
th.sort:focus { outline: 2px solid var(--accent); outline-offset: -2px; }
img.hull { image-rendering: pixelated; display: block; }
table img.hull { width: 70px; height: auto; }
.nopicture { color: var(--muted); font-size: 0.85em; }
.summary th { text-align: left; background: var(--head); }
.filter { margin: 0.3em 0 0.6em; }
.filter input { font: inherit; padding: 3px 6px; width: 18em; max-width: 100%; }
.cards { display: grid; grid-template-columns: repeat(auto-fill, minmax(340px, 1fr)); gap: 12px; }
.card { background: #fff; border: 1px solid var(--line); border-radius: 6px; padding: 10px 12px; break-inside: avoid; page-break-inside: avoid; }
.card img.hull { width: 210px; height: auto; margin: 4px 0 8px; background: #000; }
.card table { width: 100%; margin-bottom: 0.5em; }
.card ul { margin: 0.2em 0 0.5em; padding-left: 1.3em; }
.card .top { font-size: 0.85em; }
.matrix td { text-align: center; min-width: 2.2em; }
.matrix thead th.race { writing-mode: vertical-rl; transform: rotate(180deg); white-space: nowrap; text-align: left; padding: 6px 3px; }
.yes { color: #1d7a2e; font-weight: 700; }
figure { margin: 0 0 1.2em; }
figcaption { font-weight: 600; margin-bottom: 4px; }
svg.chart { width: 100%; max-width: 760px; height: auto; background: #fff; border: 1px solid var(--line); }
svg.chart text { font-size: 12px; fill: var(--ink); }
svg.chart .grid line { stroke: #e3e3ea; }
svg.chart .frame { fill: none; stroke: #9a9aa6; }
svg.chart .tick-y { text-anchor: end; dominant-baseline: middle; }
svg.chart .tick-x, svg.chart .axis-label { text-anchor: middle; }
svg.chart .legend { dominant-baseline: middle; }
svg.chart .series polyline, svg.chart line.series { stroke-width: 2; }
svg.chart .point-label { font-size: 10px; fill: var(--muted); }
.scale-choice { margin: 0.2em 0 0.5em; }
#fuel-log:checked ~ .linear-scale, .log-scale { display: none; }
#fuel-log:checked ~ .log-scale { display: block; }
footer { color: var(--muted); font-size: 0.85em; padding: 2em 16px; }
@media (max-width: 640px) {
  body { font-size: 14px; }
  header, main, footer { padding: 0 8px; }
  .cards { grid-template-columns: 1fr; }
  th, td { padding: 2px 4px; }
}
@media print {
  @page { margin: 14mm 12mm; }
  body { background: #fff; font-size: 9.5pt; }
  header, main, footer { max-width: none; padding: 0; }
  nav, .filter, .scale-choice, .top { display: none !important; }
  .scroll { overflow: visible; }
  table { font-size: 7.5pt; page-break-inside: auto; }
  th.name { min-width: 0; }
  thead th { white-space: normal; }
  thead { display: table-header-group; }
  thead th { position: static; }
  tr, .card, figure { page-break-inside: avoid; break-inside: avoid; }
  th, td { padding: 1px 3px; }
  th.sort::after { content: none; }
  table img.hull { width: 36px; }
  h2 { page-break-after: avoid; break-after: avoid; }
  .cards { display: block; }
  .card { margin: 0 0 8px; border-color: #999; }
  a { color: inherit; text-decoration: none; }
  svg.chart { max-width: 100%; border: none; }
  * { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
}
)css";

// Runs at once, so the tables must already be parsed. A cell's key is its data-value or else its
// trimmed text, turned into a number where possible: "9" sorts before "10", and ascending order
// puts numbers before text, empty cells among the text. The first click on a header sorts
// ascending, the next one descending. Cells are found by the header's position in the last thead
// row, so body rows need one cell for each header and no colspan. Sorting moves the existing rows,
// which keeps those hidden by the filter hidden, and leaves tfoot alone.
const std::string_view PageScript = R"js(
(function () {
  'use strict';
  function key(cell) {
    var text = cell.getAttribute('data-value');
    if (text === null) text = cell.textContent.trim();
    var number = Number(text);
    return text !== '' && !isNaN(number) ? number : text.toLowerCase();
  }
  function compare(a, b) {
    if (typeof a === 'number' && typeof b === 'number') return a - b;
    if (typeof a === 'number') return -1;
    if (typeof b === 'number') return 1;
    return a.localeCompare(b);
  }
  Array.prototype.forEach.call(document.querySelectorAll('table.sortable'), function (table) {
    var heads = table.tHead.rows[table.tHead.rows.length - 1].cells;
    var body = table.tBodies[0];
    Array.prototype.forEach.call(heads, function (head, column) {
      if (head.classList.contains('nosort')) return;
      head.classList.add('sort');
      head.tabIndex = 0;
      function sort() {
        var ascending = head.getAttribute('aria-sort') !== 'ascending';
        Array.prototype.forEach.call(heads, function (other) { other.removeAttribute('aria-sort'); });
        head.setAttribute('aria-sort', ascending ? 'ascending' : 'descending');
        var rows = Array.prototype.slice.call(body.rows);
        rows.sort(function (a, b) {
          var order = compare(key(a.cells[column]), key(b.cells[column]));
          return ascending ? order : -order;
        });
        rows.forEach(function (row) { body.appendChild(row); });
      }
      head.addEventListener('click', sort);
      head.addEventListener('keydown', function (event) {
        if (event.key === 'Enter' || event.key === ' ') { event.preventDefault(); sort(); }
      });
    });
  });
  var filter = document.getElementById('hull-filter');
  var hulls = document.getElementById('hull-table');
  if (filter && hulls) {
    filter.parentNode.hidden = false;
    filter.addEventListener('input', function () {
      var wanted = filter.value.trim().toLowerCase();
      Array.prototype.forEach.call(hulls.tBodies[0].rows, function (row) {
        var name = row.querySelector('.name');
        row.hidden = wanted !== '' && name.textContent.toLowerCase().indexOf(wanted) < 0;
      });
    });
  }
})();
)js";

}  // namespace web_page
