; VGAT.COM - the DOS side of HUEUP's tests: sets a video mode, puts a
; picture up the way the example programs do, and writes down the VGA's
; colour state, for the test scripts on the host to check.
;
;   VGAT M NN     int 10h AH=00h, mode NN (hexadecimal)
;   VGAT K        every attribute's DAC register black, as the 16-colour
;                 example's PALETTE i%, 0 does before its planes are loaded
;   VGAT P NAME   NAME.SV1 to NAME.SV4, each with its plane selected in the
;                 sequencer's map mask (ports 3C4h/3C5h), as SCREEN 12 does
;   VGAT B FILE   FILE loaded where its BSAVE header says, as BLOAD does
;   VGAT F        the 8 x 8 font (50 text lines), the cursor at row 40, col 10
;   VGAT G MP     colour paging (int 10h AX=1013h): M 0 for 4 pages of 64 DAC
;                 registers, 1 for 16 pages of 16; P the page (hexadecimal)
;   VGAT C BBPP   the CGA colours of modes 04h to 06h (int 10h AH=0Bh), as
;                 QBasic's COLOR chooses them in SCREEN 1: background BB, then
;                 palette PP (hexadecimal bytes, BIOS BL values)
;   VGAT S N      the display page N (int 10h AH=05h), as SCREEN 7,,,N shows it
;   VGAT T FILE   HUEUP.COM run with the command tail in FILE (the 128 bytes
;                 that go to offset 80h of its PSP: length, text, CR); VGAT's
;                 errorlevel is HUEUP's
;   VGAT D FILE   the state written to FILE (layout below)
;   VGAT W FILE   after 20 vertical retraces (the emulator settles a new mode's
;                 size in its own time) FILE created, then a key awaited: the
;                 host sees FILE, takes its screenshot and presses a key
;
; The state, read from the ports and the BIOS data area (not through the
; BIOS's own colour calls, which HUEUP uses):
;   0     video mode (int 10h AH=0Fh, AL)
;   1     the attribute controller's palette registers 0 to 15
;   17    its mode control (10h) and colour select (14h) registers
;   19    the DAC, 256 times red, green, blue (port 3C9h after 3C7h)
;   787   BIOS data 40:49h (mode), 40:50h to 40:62h (cursors, shape, page),
;         40:84h to 40:86h (rows, character height)
;   810   the int 43h vector (graphics font)
;   814   the word sum of B800:0000 to B800:7FFF (text screen)
;   816   the word sum of A000:0000 to A000:FFFF (graphics, read plane)
;   818   the CRT controller's start address (registers 0Ch, 0Dh): the page
;         on the screen
; 820 bytes in all. Errorlevel 0, or 1 with a message.

        cpu     8086
        bits    16
        org     100h

CR      equ     13
LF      equ     10

section .text

start:
        cld
        call    tail_start
        call    skip_blanks
        lodsb
        and     al, 0DFh                ; upper case
        mov     [command], al
        mov     di, argument
        call    copy_word
        mov     [argument_end], di
        mov     al, [command]
        cmp     al, 'M'
        je      set_mode
        cmp     al, 'K'
        je      black
        cmp     al, 'P'
        je      planes
        cmp     al, 'B'
        je      bload_argument
        cmp     al, 'F'
        je      font_8x8
        cmp     al, 'G'
        je      colour_page
        cmp     al, 'C'
        je      cga_colours
        cmp     al, 'S'
        je      display_page
        cmp     al, 'T'
        je      run_hueup
        cmp     al, 'D'
        je      dump
        cmp     al, 'W'
        je      wait_key
        mov     dx, s_usage
        jmp     fail

set_mode:
        mov     si, argument
        call    hex_number
        xor     ah, ah
        int     10h
        jmp     done

cga_colours:
        mov     si, argument
        call    hex_byte
        mov     bl, al
        xor     bh, bh                  ; BH 0: the background
        mov     ah, 0Bh
        int     10h
        call    hex_byte
        mov     bl, al
        mov     bh, 1                   ; BH 1: the palette
        mov     ah, 0Bh
        int     10h
        jmp     done

display_page:
        mov     si, argument
        call    hex_number
        mov     ah, 05h
        int     10h
        jmp     done

; run_hueup: the tail from the file, HUEUP.COM run with it (int 21h AH=4Bh),
; its errorlevel passed on. VGAT keeps 64 KB, its own segment, for itself.
run_hueup:
        mov     ax, 3D00h
        mov     dx, argument
        int     21h
        jc      .cannot
        mov     bx, ax
        mov     ah, 3Fh
        mov     cx, 128
        mov     dx, tail
        int     21h
        jc      .cannot
        mov     ah, 3Eh
        int     21h
        mov     ah, 4Ah
        mov     bx, 1000h
        int     21h
        jc      .cannot
        mov     [exec_block + 4], cs
        mov     [exec_block + 8], cs
        mov     [exec_block + 12], cs
        mov     [saved_sp], sp
        mov     ax, 4B00h
        mov     dx, s_hueup_com
        mov     bx, exec_block
        int     21h
        cli
        mov     bx, cs
        mov     ss, bx
        mov     sp, [cs:saved_sp]
        sti
        mov     ds, bx
        mov     es, bx
        cld
        jc      .cannot
        mov     ah, 4Dh
        int     21h
        mov     ah, 4Ch
        int     21h
.cannot:
        mov     dx, s_cannot
        jmp     fail

black:
        xor     di, di
.attribute:
        mov     bx, di
        mov     ax, 1007h               ; BH = palette register BL
        int     10h
        mov     bl, bh
        xor     bh, bh
        xor     dh, dh
        xor     cx, cx
        mov     ax, 1010h
        int     10h
        inc     di
        cmp     di, 16
        jb      .attribute
        jmp     done

planes:
        mov     di, [argument_end]
        mov     ax, '.S'
        stosw
        mov     ax, 'V1'
        stosw
        mov     byte [di], 0
        mov     byte [plane_mask], 1
.plane:
        mov     dx, 3C4h
        mov     al, 2                   ; map mask
        out     dx, al
        inc     dx
        mov     al, [plane_mask]
        out     dx, al
        call    bload
        mov     di, [argument_end]
        inc     byte [di + 3]
        shl     byte [plane_mask], 1
        cmp     byte [plane_mask], 16
        jb      .plane
        jmp     done

bload_argument:
        call    bload
        jmp     done

; bload: the file named at argument, to the address of its header.
bload:
        mov     ax, 3D00h
        mov     dx, argument
        int     21h
        jc      .cannot
        mov     bx, ax
        mov     ah, 3Fh
        mov     cx, 7
        mov     dx, header
        int     21h
        jc      .cannot
        cmp     ax, 7
        jne     .not_bsave
        cmp     byte [header], 0FDh
        jne     .not_bsave
        push    ds
        mov     cx, [header + 5]
        mov     dx, [header + 3]
        mov     ds, [header + 1]
        mov     ah, 3Fh
        int     21h
        pop     ds
        jc      .cannot
        mov     ah, 3Eh
        int     21h
        ret
.cannot:
        mov     dx, s_cannot
        jmp     fail
.not_bsave:
        mov     dx, s_not_bsave
        jmp     fail

font_8x8:
        mov     ax, 1112h
        xor     bl, bl
        int     10h
        mov     ah, 02h
        xor     bh, bh
        mov     dx, (40 << 8) | 10
        int     10h
        jmp     done

colour_page:
        mov     bh, [argument]
        sub     bh, '0'
        xor     bl, bl                  ; BL 0: the paging mode BH
        mov     ax, 1013h
        int     10h
        mov     si, argument + 1
        call    hex_digit
        mov     bh, al
        mov     bl, 1                   ; BL 1: the page BH
        mov     ax, 1013h
        int     10h
        jmp     done

; hex_number: AL = the hexadecimal number at SI, to its end.
hex_number:
        xor     bl, bl
.digit:
        cmp     byte [si], 0
        je      .done
        call    hex_digit
        mov     cl, 4
        shl     bl, cl
        or      bl, al
        jmp     .digit
.done:
        mov     al, bl
        ret

; hex_byte: AL = the two hexadecimal digits at SI, SI past them.
hex_byte:
        call    hex_digit
        mov     cl, 4
        shl     al, cl
        mov     ah, al
        call    hex_digit
        or      al, ah
        ret

; hex_digit: AL = the value of the hexadecimal digit at SI, SI past it.
hex_digit:
        lodsb
        sub     al, '0'
        cmp     al, 9
        jbe     .done
        and     al, 0DFh
        sub     al, 'A' - '0' - 10
.done:
        ret

dump:
        mov     di, state
        mov     ah, 0Fh
        int     10h
        stosb
        ; The attribute controller: index to 3C0h after 3DAh, value from
        ; 3C1h; 20h at the end gives the screen back its palette.
        mov     si, attribute_indexes
        mov     cx, 18
.attribute:
        mov     dx, 3DAh
        in      al, dx
        mov     dx, 3C0h
        lodsb
        out     dx, al
        inc     dx
        in      al, dx
        stosb
        loop    .attribute
        mov     dx, 3DAh
        in      al, dx
        mov     dx, 3C0h
        mov     al, 20h
        out     dx, al
        ; The DAC.
        mov     dx, 3C7h
        xor     al, al
        out     dx, al
        mov     dx, 3C9h
        mov     cx, 768
.dac:
        in      al, dx
        stosb
        loop    .dac
        ; BIOS data and the font vector.
        push    ds
        mov     ax, 40h
        mov     ds, ax
        mov     si, 49h
        movsb
        mov     si, 50h
        mov     cx, 19
        rep     movsb
        mov     si, 84h
        movsb
        movsw
        xor     ax, ax
        mov     ds, ax
        mov     si, 43h * 4
        movsw
        movsw
        ; The two screen sums.
        mov     ax, 0B800h
        mov     ds, ax
        mov     cx, 4000h
        call    word_sum
        mov     ax, 0A000h
        mov     ds, ax
        mov     cx, 8000h
        call    word_sum
        pop     ds
        ; The start address, high byte first.
        mov     dx, 3D4h
        mov     al, 0Ch
        out     dx, al
        inc     dx
        in      al, dx
        stosb
        dec     dx
        mov     al, 0Dh
        out     dx, al
        inc     dx
        in      al, dx
        stosb
        ; To the file.
        mov     ah, 3Ch
        xor     cx, cx
        mov     dx, argument
        int     21h
        jc      .cannot
        mov     bx, ax
        mov     ah, 40h
        mov     cx, di
        sub     cx, state
        mov     dx, state
        int     21h
        jc      .cannot
        mov     ah, 3Eh
        int     21h
        jmp     done
.cannot:
        mov     dx, s_cannot
        jmp     fail

; word_sum: the sum of CX words at DS:0, stored at ES:DI.
word_sum:
        xor     si, si
        xor     bx, bx
.add:
        lodsw
        add     bx, ax
        loop    .add
        mov     ax, bx
        stosw
        ret

wait_key:
        mov     cx, 20
        mov     dx, 3DAh
.out_of_retrace:
        in      al, dx
        test    al, 8
        jnz     .out_of_retrace
.in_retrace:
        in      al, dx
        test    al, 8
        jz      .in_retrace
        loop    .out_of_retrace
        ; Keys typed before are dropped, the file made, then one key.
.drain:
        mov     ah, 01h
        int     16h
        jz      .drained
        xor     ah, ah
        int     16h
        jmp     .drain
.drained:
        mov     ah, 3Ch
        xor     cx, cx
        mov     dx, argument
        int     21h
        jc      .cannot
        mov     bx, ax
        mov     ah, 3Eh
        int     21h
        xor     ah, ah
        int     16h
        jmp     done
.cannot:
        mov     dx, s_cannot
        jmp     fail

%include "command_tail.inc"

attribute_indexes       db      0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 10h, 14h
s_usage                 db      "VGAT: M NN, K, P NAME, B FILE, F, G MP, C BBPP, S N, T/D/W FILE", CR, LF, "$"
s_cannot                db      "VGAT: file fault", CR, LF, "$"
s_not_bsave             db      "VGAT: not a BSAVE file", CR, LF, "$"
s_hueup_com             db      "HUEUP.COM", 0
; AH=4Bh's block: the environment (VGAT's), the tail, two FCBs (VGAT's);
; the segments are filled in.
exec_block              dw      0, tail, 0, 5Ch, 0, 6Ch, 0

section .bss

command         resb    1
plane_mask      resb    1
argument_end    resw    1
header          resb    7
argument        resb    140
state           resb    820
tail            resb    128
saved_sp        resw    1
