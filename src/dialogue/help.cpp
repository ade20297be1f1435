/*
 * Holds the help as four fixed texts and shows them one after another. Each page function builds
 * one string, help_pages keeps the four in reading order, and help prints them, reading a key
 * after each. The line breaks at the start and end of a page are part of its layout, since nothing
 * else clears or positions the screen between pages.
 */
#include "dialogue/help.h"

#include "console/text.h"

namespace graflip {

namespace {

// Seven of a shade or block character.
std::string seven(std::string_view c)
{
    // The character comes as a string_view and may take more than one byte, so it is appended
    // whole each time rather than repeated as a char.
    std::string s;
    for (int i = 0; i < 7; ++i) s += c;
    return s;
}

std::string page_1()
{
    const std::string light = seven(light_shade), medium = seven(medium_shade),
                      dark = seven(dark_shade), full = seven(full_block);
    // Only the banner goes through fill: its eight "%s" take the eight runs in order, rising from
    // light to full before the title and falling back after it. The rest is appended afterwards,
    // so a percent sign added there would be printed as it stands.
    return fill("%s%s%s%sGRAFLIP Ver. 2 Help%s%s%s%s\n\n",
                {light, medium, dark, full, full, dark, medium, light}) +
           "GRAFLIP.EXE and HUEUP.COM are designed to work together: GRAFLIP converts\n"
           "the picture, and HUEUP loads its colors. If you do not have a copy of\n"
           "HUEUP.COM, please contact the maker of GRAFLIP for one.\n"
           "\n"
           "This program converts 16 color VGA PCX pictures of any size up to 640 X 480\n"
           "into BSAVE format, ready to be loaded with BLOAD. It also detects PCX\n"
           "pictures of up to 320 X 200 with 256 colors and converts them for MCGA\n"
           "(SCREEN 13) mode.\n"
           "\n"
           "To use GRAFLIP.EXE the syntax is:\n\n"
           "                 GRAFLIP <PCXFILE> <OUTPUT FILE>\n\n"
           "<PCXFILE> is a 16 color VGA or a 256 color MCGA picture in PCX format, and\n"
           "<OUTPUT FILE> is the name to give the output. Extensions are ignored, so you\n"
           "may type them or leave them out. GRAFLIP creates five files with the\n"
           "title denoted in <OUTPUT FILE> and with extensions \".SV1\", \".SV2\", \".SV3\",\n"
           "\".SV4\" & \".PLT\" if the image is a 16 color VGA graphic, and two files with\n"
           "a \".BSV\" & \".PLT\" extension for MCGA 256 color graphics. The .PLT file\n"
           "holds the palette information, which is loaded by the HUEUP utility.\n"
           "\n\n\n                                <MORE>";
}

std::string page_2()
{
    // The page before ends in <MORE> with no line end, so the first line break here finishes that
    // line and the others push the old page up. Pages 3 and 4 open in the same way.
    return "\n\n\n\n\n\n\n\n"
           "About palettes. If you make a PCX drawing in a paint program such as Deluxe\n"
           "Paint II, PCX Paintbrush, NeoPaint or most other paint programs, and you\n"
           "change any of its colors, you have changed the palette. GRAFLIP stores the\n"
           "changed palette in a .PLT file, and HUEUP.COM loads it so that your pictures\n"
           "show their proper colors. In the same way, palettes that you make in your\n"
           "paint program can be extracted with GRAFLIP and shown outside a QBasic\n"
           "program: run HUEUP with the name of the .PLT file, and the colors on the\n"
           "screen change to those of your drawing.\n"
           "\n"
           "Each time GRAFLIP runs, it asks whether you would like an example source\n"
           "program to be generated. Its name is always GRAFLIP.BAS, so a file of that\n"
           "name in the current directory will be overwritten. The example shows how to\n"
           "load the files that were created in QBasic or QB 4.5, for the kind of\n"
           "picture that was converted.\n"
           "\n\n"
           "\n\n\n                               <MORE>";
}

std::string page_3()
{
    // "restored." has no line break of its own; the first of those before <MORE> ends its line.
    // Taking blank rows away there must leave at least one, or the prompt runs on behind the text.
    return "\n\n\n\n\n\n\n"
           "QuickBASIC 4.5 users: the .PLT file holds RGB values, three bytes for each\n"
           "palette register, so a program could load them without HUEUP by a CALL\n"
           "INTERRUPT to interrupt &H10, the video services. Ask if you would like help\n"
           "with this.\n"
           "\n"
           "If the palette has not gone back to its default values when a program ends,\n"
           "type HUEUP without any command line arguments, and the default palette is\n"
           "restored."
           "\n\n\n\n\n\n\n\n\n\n\n                                  <MORE>";
}

std::string page_4()
{
    // The <MORE> prompts are part of the page strings and so land in the redirected file, while
    // help still reads a key after each page. That is why the text tells the user to press ENTER
    // although no prompt is seen.
    return "\n\n\n\nTo make a file to print GRAFLIP Help type GRAFLIP -h>GRAFLIP.TXT\n"
           "This makes a text file named \"GRAFLIP.TXT\". You will have to press the\n"
           "ENTER key a few times to get past the pauses that are written into the text.\n"
           "\n"
           "                           RECAP\n\n\n"
           "USAGES:\n"
           "         GRAFLIP <PCXFILE> <OUTPUT FILE> 'creates four bsave and\n"
           "                                         'one .PLT file from <PCXFILE>\n"
           "         GRAFLIP --screen=N <PCX> <OUT>  'for SCREEN 1, 2, 7, 8, 9 or 11\n"
           "         GRAFLIP -h                      'Displays Help\n"
           "\n\n\n\n\n\n\n                             <MORE>";
}

}  // namespace

const std::array<std::string, 4>& help_pages()
{
    // Built at the first call and kept until the program ends, so the reference handed out stays
    // valid. The array's size is fixed in the header too: a fifth page would not compile before it
    // is raised, while a page left out here would leave an empty string at the end, printed and
    // waited on like the others.
    static const std::array<std::string, 4> pages = {page_1(), page_2(), page_3(), page_4()};
    return pages;
}

void help(Console& con)
{
    // The page has to be printed before the key is read, as its prompt is the last thing in it.
    // The last page waits as well, so a full run asks for four keys.
    for (const std::string& page : help_pages()) {
        con.print(page);
        con.read_key();  // any key, or none once input has ended
    }
}

}  // namespace graflip
