#include "picture/gif_lzw.h"

#include <array>

namespace graflip::picture {

namespace {

constexpr int most_codes = 4096;
constexpr int widest_code = 12;

// The bits of the sub-blocks, one after the other.
class SubBlockBits {
public:
    SubBlockBits(std::span<const uint8_t> bytes, size_t at) : bytes_(bytes), at_(at) {}

    // The next code of `width` bits, or -1 when the data end first.
    int code(int width)
    {
        while (count_ < width) {
            if (left_ == 0) {
                if (at_ >= bytes_.size()) return -1;
                left_ = bytes_[at_++];
                if (left_ == 0) {
                    at_ = bytes_.size();  // the block of length 0 ends the data
                    return -1;
                }
            }
            if (at_ >= bytes_.size()) return -1;
            bits_ |= static_cast<uint32_t>(bytes_[at_++]) << count_;
            count_ += 8;
            --left_;
        }
        const int c = static_cast<int>(bits_ & ((1u << width) - 1));
        bits_ >>= width;
        count_ -= width;
        return c;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t at_;
    size_t left_ = 0;  // bytes left in the current sub-block
    uint32_t bits_ = 0;
    int count_ = 0;
};

}  // namespace

size_t decode_gif_lzw(std::span<const uint8_t> bytes, size_t data_at, int code_size, size_t most,
                      const std::function<void(uint8_t)>& pixel)
{
    if (code_size < 1 || code_size > gif_most_code_size) return 0;
    const int clear = 1 << code_size;
    const int end = clear + 1;
    std::array<uint16_t, most_codes> prefix{};
    std::array<uint8_t, most_codes> suffix{}, first{};
    std::array<uint8_t, most_codes> stack{};
    for (int c = 0; c < clear; ++c) {
        suffix[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
        first[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
    }
    SubBlockBits in(bytes, data_at);
    int width = code_size + 1;
    int next = clear + 2;
    int previous = -1;
    size_t handed = 0;
    while (handed < most) {
        const int code = in.code(width);
        if (code < 0 || code == end) break;
        if (code == clear) {
            width = code_size + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        int string = code;
        if (previous < 0) {
            if (code > clear) break;  // the first code after a clear names an entry itself
        } else if (code > next || (code == next && next >= most_codes)) {
            break;
        }
        // The new entry: the previous string and the first entry of this one
        // (of the previous one, for the code not yet in the table).
        if (previous >= 0 && next < most_codes) {
            const uint8_t head = code == next ? first[static_cast<size_t>(previous)] : first[static_cast<size_t>(code)];
            prefix[static_cast<size_t>(next)] = static_cast<uint16_t>(previous);
            suffix[static_cast<size_t>(next)] = head;
            first[static_cast<size_t>(next)] = first[static_cast<size_t>(previous)];
            ++next;
            if (next == (1 << width) && width < widest_code) ++width;
        }
        // The string, last entry first, onto the stack; then out in order.
        size_t depth = 0;
        while (string >= clear) {
            stack[depth++] = suffix[static_cast<size_t>(string)];
            string = prefix[static_cast<size_t>(string)];
        }
        stack[depth++] = static_cast<uint8_t>(string);
        while (depth > 0 && handed < most) {
            pixel(stack[--depth]);
            ++handed;
        }
        previous = code;
    }
    return handed;
}

}  // namespace graflip::picture
