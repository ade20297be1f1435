/*
 * Joins the program's name to a fixed text; GRAFLIP_VERSION must be a string literal when the
 * build defines it, since it is pasted between two others.
 */
#include "dialogue/version.h"

#ifndef GRAFLIP_VERSION
#define GRAFLIP_VERSION "unknown"
#endif

namespace graflip {

std::string version_text(std::string_view program)
{
    return std::string(program) + " (GRAFLIP) " GRAFLIP_VERSION "\n"
           "Copyright (c) 2026 The GRAFLIP developers; free software under the MIT License\n";
}

}  // namespace graflip
