/*
 * Keeps one process-wide tally that count_decode raises and pictures_decoded reads.
 */
#include "picture/decode_count.h"

namespace graflip::picture {

namespace {

size_t decoded = 0;

}  // namespace

size_t pictures_decoded()
{
    return decoded;
}

void count_decode()
{
    ++decoded;
}

}  // namespace graflip::picture
