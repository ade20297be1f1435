// The screens the page offers, one row each: adding a screen is adding its
// row. `args` are the options each program takes for it, put before the
// names (graflip itself takes the screen from the PCX it reads); `files`
// are the files a conversion for it writes, after the output name.
"use strict";
const GRAFLIP_SCREENS = [
  {
    screen: 12,
    name: "SCREEN 12",
    width: 640,
    height: 480,
    colours: 16,
    files: [".SV1", ".SV2", ".SV3", ".SV4", ".plt"],
    args: { "graflip": [], "graflip-import": ["-16"], "graflip-preview": [], "graflip-sprites": ["-16"] },
  },
  {
    screen: 13,
    name: "SCREEN 13",
    width: 320,
    height: 200,
    colours: 256,
    files: [".BSV", ".plt"],
    args: { "graflip": [], "graflip-import": ["-256"], "graflip-preview": [], "graflip-sprites": ["-256"] },
  },
];

// The row of a SCREEN number, or undefined.
function graflipScreen(number) {
  return GRAFLIP_SCREENS.find((row) => row.screen === number);
}
