// The screens the page offers, one row each, as the programs take them:
// adding a screen is adding its row. `option` is what every program is
// given for it, before the names (graflip, graflip-import, graflip-preview
// and graflip-sprites all take --screen=N); `files` are the files a
// conversion for it writes, after the output name; `adapter` the card it
// was made for; `cardColours`, where there is one, graflip-import's
// --palette for the colours that card shows, which GRAFLIP.BAS then sets
// with COLOR or PALETTE, without HUEUP. The page's test holds the rows
// against the programs' own table.
"use strict";
const GRAFLIP_SCREENS = [
  {
    screen: 1,
    name: "SCREEN 1",
    adapter: "CGA",
    width: 320,
    height: 200,
    colours: 4,
    option: "--screen=1",
    files: [".BSV", ".plt"],
    cardColours: { palette: "cga", label: "The CGA's own: a COLOR palette and background (no palette loader needed)" },
  },
  {
    screen: 2,
    name: "SCREEN 2",
    adapter: "CGA",
    width: 640,
    height: 200,
    colours: 2,
    option: "--screen=2",
    files: [".BSV", ".plt"],
    cardColours: null,
  },
  {
    screen: 7,
    name: "SCREEN 7",
    adapter: "EGA",
    width: 320,
    height: 200,
    colours: 16,
    option: "--screen=7",
    files: [".SV1", ".SV2", ".SV3", ".SV4", ".plt"],
    cardColours: { palette: "ega", label: "The EGA's own 16, set with PALETTE (no palette loader needed)" },
  },
  {
    screen: 8,
    name: "SCREEN 8",
    adapter: "EGA",
    width: 640,
    height: 200,
    colours: 16,
    option: "--screen=8",
    files: [".SV1", ".SV2", ".SV3", ".SV4", ".plt"],
    cardColours: { palette: "ega", label: "The EGA's own 16, set with PALETTE (no palette loader needed)" },
  },
  {
    screen: 9,
    name: "SCREEN 9",
    adapter: "EGA",
    width: 640,
    height: 350,
    colours: 16,
    option: "--screen=9",
    files: [".SV1", ".SV2", ".SV3", ".SV4", ".plt"],
    cardColours: { palette: "ega", label: "The EGA's own: 16 of its 64, set with PALETTE (no palette loader needed)" },
  },
  {
    screen: 11,
    name: "SCREEN 11",
    adapter: "VGA",
    width: 640,
    height: 480,
    colours: 2,
    option: "--screen=11",
    files: [".BSV", ".plt"],
    cardColours: null,
  },
  {
    screen: 12,
    name: "SCREEN 12",
    adapter: "VGA",
    width: 640,
    height: 480,
    colours: 16,
    option: "--screen=12",
    files: [".SV1", ".SV2", ".SV3", ".SV4", ".plt"],
    cardColours: null,
  },
  {
    screen: 13,
    name: "SCREEN 13",
    adapter: "VGA",
    width: 320,
    height: 200,
    colours: 256,
    option: "--screen=13",
    files: [".BSV", ".plt"],
    cardColours: null,
  },
];

// The screen chosen when the page opens.
const GRAFLIP_FIRST_SCREEN = 12;

// The row of a SCREEN number, or undefined.
function graflipScreen(number) {
  return GRAFLIP_SCREENS.find((row) => row.screen === number);
}
