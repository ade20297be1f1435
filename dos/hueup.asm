; HUEUP.COM - sets the VGA colours from a GRAFLIP palette file.
;
;   HUEUP NAME[.PLT]   loads the colours of NAME.PLT
;   HUEUP              puts back the default colours of the current video mode
;   HUEUP /?           shows the usage
;
; A DOS .COM program for real mode, 8086 instructions only; build it with
;   nasm -f bin -o HUEUP.COM hueup.asm
;
; The palette file, as graflip writes it:
;
;   offset  length       content
;   0       1            L, the number of the last entry: 1, 3, 15 or 255
;   1       3 * (L + 1)  entries 0 to L, three bytes each: red, green, blue,
;                        each a DAC intensity of 0 to 63
;
; so a file of 2 colours has 7 bytes, one of 4 colours 13, one of 16 colours
; 49 and one of 256 colours 769. HUEUP reads the whole file and checks all of
; it before it sets a single colour: on any fault the colours stay exactly as
; they were.
;
; The name: DOS case rules apply (any case); a name whose last part (after the
; last \, / or :) has no dot gets .PLT added, so HUEUP PICS\SUNSET reads
; PICS\SUNSET.PLT. A / is a switch only at the start of an argument.
;
; Setting the colours does not change the video mode and does not touch the
; screen; it goes through the video BIOS (int 10h function 10h):
;  - 2, 4 or 16 colours: colour i (0 to L) is what attribute i shows. The
;    attribute controller maps attribute i to a DAC register through its
;    palette register i (read back with AX=1007h), and above the palette
;    register's bits through the colour page (AX=101Ah). So entry i goes to
;    that DAC register (AX=1010h), in whatever mode is set; writing DAC 0 to
;    L instead would show most pictures in the wrong colours. What a VGA
;    BIOS's mode set puts in the palette registers, so where the entries go:
;      04h (SCREEN 1, 4 colours): attribute 0 is the background, 1 to 3 the
;        CGA palette, registers 0, 13h, 15h, 17h after the mode set. QBasic's
;        COLOR changes them (int 10h AH=0Bh: palette 0 gives registers 2, 4,
;        6, palette 1 3, 5, 7, each 10h higher when bright; the background
;        the register of its colour), and the entries go where COLOR left
;        them.
;      06h (SCREEN 2) and 11h (SCREEN 11), 2 colours: attribute 0 shows
;        register 0, attribute 1 register 17h in 06h (white in the DAC table
;        of the 200-line modes) and 3Fh in 11h.
;      0Dh and 0Eh (SCREEN 7 and 8, 16 colours): the RGBI colours, attributes
;        0 to 7 registers 0 to 7 and 8 to 15 registers 10h to 17h, the DAC
;        loaded with the 200-line table (bit 4 the intensity).
;      10h and 12h (SCREEN 9 and 12, 16 colours): 16 of the EGA's 64,
;        attribute 6 register 20 (14h) and 8 to 15 registers 56 to 63.
;    PALETTE statements and colour paging move them further; HUEUP takes the
;    map as it finds it. Where two attributes show one register (a SCREEN 1
;    background of the same colour as one of the palette's), both show the
;    later entry. A file of fewer entries than the mode's colours sets the
;    first attributes only.
;  - 256 colours: entry i goes to DAC register i, all 256 in one call
;    (AX=1012h), as SCREEN 13 shows pixel value i through DAC register i.
;
; Without a name HUEUP sets the current mode again with bit 7 of AL set
; (int 10h AH=00h), which EGA and VGA BIOSes define as "do not clear the
; video memory": the BIOS loads its own DAC table and attribute map for the
; mode, exactly as at a mode switch, and the picture stays, at B800h in the
; CGA modes 04h to 06h as at A000h in the others. In mode 04h that puts back
; the mode set's CGA palette and background too (palette 1 on black),
; whatever COLOR chose. The BIOS's table covers DAC 0 to 63 in modes 04h to
; 12h and 0 to 247 in mode 13h (IBM's); HUEUP sets all 256 registers black
; before, so that those above hold what they hold after the BIOS's start,
; not what an earlier palette left. For this mode set the BIOS's default
; palette loading is on, also where a program has turned it off (int 10h
; AX=1200h, BL=31h), and is then left as it was. A mode set also resets a
; few things that are no colours; HUEUP puts them back as they were: the
; active display page (SCREEN 7 and 8 go on showing the page they showed),
; the cursor position on every page and the cursor shape, the BIOS's note
; that the last mode set cleared the screen (bit 7 of 40:87h, which AH=0Fh
; reports with the mode), and the character height: in a text mode with
; another font height than the mode's own (43 or 50 lines) the BIOS font of
; that height is loaded again, in a graphics mode the graphics font pointer
; (int 43h) and the row count are kept. Only the standard modes 0 to 13h are
; set again; a BIOS's own extended modes are refused (errorlevel 7).
;
; Errorlevels:
;   0  colours set, defaults put back, or the usage shown
;   1  bad command line: an unknown switch, or more than one name
;   2  the file cannot be opened: missing, a folder, or a device
;   3  the file cannot be read
;   4  not a palette file: empty, or a first byte other than 1, 3, 15 or 255
;   5  the size does not match the first byte (7, 13, 49 or 769 bytes)
;   6  a value above 63
;   7  no VGA or MCGA, or a video mode whose default colours are not known
; Every fault prints one line that names the file and the fault.

        cpu     8086
        bits    16
        org     100h

CR              equ     13
LF              equ     10
TAB             equ     9
BIOS_DATA       equ     40h             ; segment of the BIOS data area
FONT_VECTOR     equ     43h * 4         ; int 43h: the graphics font, at 0:010Ch

section .text

start:
        cld
        mov     byte [name], 0
        ; The command tail at 80h: its length, then the text, ended by a CR.
        ; It is ended once more at its length, for a caller that left no CR:
        ; 126 at most, so that the CR is the last of the 127 bytes at 81h.
        mov     bl, [80h]
        cmp     bl, 126
        jbe     .length_fits
        mov     bl, 126
.length_fits:
        xor     bh, bh
        mov     byte [bx + 81h], CR
        mov     si, 81h
next_argument:
        call    skip_blanks
        cmp     al, CR
        je      arguments_done
        cmp     al, '/'
        je      switch
        cmp     byte [name], 0
        jne     two_names
        ; The name, noting whether its last part has a dot.
        mov     di, name
        xor     dl, dl                  ; 1 while the last part has a dot
.copy:
        lodsb
        call    is_end
        je      .copied
        stosb
        cmp     al, '.'
        jne     .not_dot
        mov     dl, 1
        jmp     .copy
.not_dot:
        cmp     al, '\'
        je      .new_part
        cmp     al, '/'
        je      .new_part
        cmp     al, ':'
        jne     .copy
.new_part:
        xor     dl, dl
        jmp     .copy
.copied:
        dec     si                      ; the blank or CR is looked at again
        or      dl, dl
        jnz     .terminate
        mov     ax, '.P'
        stosw
        mov     ax, 'LT'
        stosw
.terminate:
        mov     byte [di], 0
        jmp     next_argument

; A switch: /? alone shows the usage, anything else is a fault.
switch:
        mov     bx, si
        cmp     byte [si + 1], '?'
        jne     .unknown
        mov     al, [si + 2]
        call    is_end
        je      usage
        cmp     al, '/'
        je      usage
.unknown:
        call    begin_line
        mov     si, s_unknown_switch
        call    put_text
        mov     si, bx
.copy:
        lodsb
        call    is_end
        je      .copied
        stosb
        jmp     .copy
.copied:
        mov     si, s_see_usage
        call    put_text
        mov     al, 1
        jmp     fail

two_names:
        call    begin_line
        mov     si, s_two_names
        call    put_text
        mov     al, 1
        jmp     fail

usage:
        mov     dx, s_usage
        mov     cx, s_usage_end - s_usage
        call    write_out
        xor     al, al
        jmp     exit

arguments_done:
        ; A VGA or an MCGA answers AX=1A00h with AL=1Ah.
        mov     ax, 1A00h
        int     10h
        cmp     al, 1Ah
        je      .have_vga
        call    begin_line
        mov     si, s_no_vga
        call    put_text
        mov     al, 7
        jmp     fail
.have_vga:
        cmp     byte [name], 0
        jne     load_file
        jmp     restore_defaults

; ---------------------------------------------------------------------------
; HUEUP NAME: read the whole file, check it all, then set the colours.

load_file:
        mov     ax, 3D00h               ; open for reading
        mov     dx, name
        int     21h
        jnc     .opened
        mov     si, s_not_found
        cmp     ax, 2                   ; file not found
        je      .not_opened
        cmp     ax, 3                   ; path not found
        je      .not_opened
        mov     si, s_cannot_open
.not_opened:
        mov     al, 2
        jmp     file_fault
.opened:
        mov     bx, ax
        ; A device (CON, NUL, ...) is no palette file: reading CON would
        ; wait for the keyboard.
        mov     ax, 4400h
        int     21h
        jc      .read_fault
        test    dl, 80h
        jz      .a_file
        mov     ah, 3Eh
        int     21h
        mov     si, s_device
        mov     al, 2
        jmp     file_fault
.a_file:
        ; Its size, from a seek to its end; then back to its start.
        mov     ax, 4202h
        xor     cx, cx
        xor     dx, dx
        int     21h
        jc      .read_fault
        mov     [size], ax
        mov     [size + 2], dx
        mov     ax, 4200h
        xor     cx, cx
        xor     dx, dx
        int     21h
        jc      .read_fault
        mov     ah, 3Fh                 ; at most the 769 bytes of 256 colours
        mov     cx, 769
        mov     dx, palette
        int     21h
        jc      .read_fault
        mov     [got], ax
        mov     ah, 3Eh
        int     21h
        jmp     check
.read_fault:
        mov     ah, 3Eh
        int     21h
read_fault:
        mov     si, s_cannot_read
        mov     al, 3
        jmp     file_fault

check:
        mov     ax, [size]
        or      ax, [size + 2]
        jnz     .not_empty
        mov     si, s_empty
        mov     al, 4
        jmp     file_fault
.not_empty:
        ; The last entry's number, 1, 3, 15 or 255, gives the size: 3 * L + 4.
        mov     al, [palette]
        mov     di, last_entries
        mov     cx, last_entries_end - last_entries
        repne   scasb
        je      .kind_known
        call    begin_file_line
        mov     si, s_first_byte
        call    put_text
        call    put_first_byte
        mov     si, s_not_a_last_entry
        call    put_text
        mov     al, 4
        jmp     fail
.kind_known:
        xor     ah, ah
        mov     cx, ax
        shl     cx, 1
        add     cx, ax
        add     cx, 4
        cmp     word [size + 2], 0
        jne     .wrong_size
        cmp     [size], cx
        je      .size_right
.wrong_size:
        push    cx
        call    begin_file_line
        mov     ax, [size]
        mov     dx, [size + 2]
        call    put_number
        mov     si, s_bytes_but
        call    put_text
        call    put_first_byte
        mov     si, s_means
        call    put_text
        pop     ax
        xor     dx, dx
        call    put_number
        mov     al, 5
        jmp     fail
.size_right:
        cmp     [got], cx               ; the file changed, or a short read
        jne     read_fault
        ; Every value 0 to 63.
        mov     si, palette + 1
        dec     cx
.value:
        lodsb
        cmp     al, 63
        ja      .too_big
        loop    .value
        jmp     set_colours
.too_big:
        mov     bl, al
        xor     bh, bh
        push    bx                      ; the value
        mov     ax, si
        sub     ax, palette + 2         ; 3 * entry + component
        mov     cl, 3
        div     cl
        push    ax                      ; al: the entry, ah: the component
        call    begin_file_line
        mov     si, s_colour
        call    put_text
        pop     bx
        mov     al, bl
        call    put_byte_number
        mov     bl, bh
        xor     bh, bh
        shl     bx, 1
        mov     si, [component_names + bx]
        call    put_text
        pop     ax
        call    put_byte_number
        mov     si, s_above_63
        call    put_text
        mov     al, 6
        jmp     fail

set_colours:
        cmp     byte [palette], 255
        jne     .attributes
        ; 256 colours: DAC registers 0 to 255.
        mov     ax, 1012h
        xor     bx, bx
        mov     cx, 256
        mov     dx, palette + 1         ; ES:DX, ES = DS in a .COM
        int     10h
        jmp     done
.attributes:
        ; 2, 4 or 16 colours: each to the DAC register that its attribute
        ; shows. The colour page (AX=101Ah): BL 0 for 4 pages of 64 registers,
        ; 1 for 16 pages of 16; BH the page. A BIOS without the call leaves BX
        ; at 0.
        xor     bx, bx
        mov     ax, 101Ah
        int     10h
        mov     [colour_page], bx
        mov     si, palette + 1
        xor     di, di                  ; the attribute
.entry:
        mov     bx, di
        mov     bh, bl                  ; what a BIOS without AX=1007h leaves
        mov     ax, 1007h               ; BH = palette register BL
        int     10h
        mov     al, bh
        mov     bx, [colour_page]
        mov     cl, 6
        and     al, 3Fh
        or      bl, bl
        jz      .page
        mov     cl, 4
        and     al, 0Fh
.page:
        shl     bh, cl
        or      al, bh
        xor     ah, ah
        mov     bx, ax                  ; the DAC register
        mov     dh, [si]                ; red
        mov     ch, [si + 1]            ; green
        mov     cl, [si + 2]            ; blue
        add     si, 3
        mov     ax, 1010h
        int     10h
        inc     di
        mov     al, [palette]           ; up to the last entry
        xor     ah, ah
        cmp     di, ax
        jbe     .entry
done:
        xor     al, al
        jmp     exit

; ---------------------------------------------------------------------------
; HUEUP alone: the mode set again without clearing the screen, and what the
; mode set resets besides the colours put back.

restore_defaults:
        mov     ah, 0Fh                 ; AL = mode, bit 7 if not cleared
        int     10h
        and     al, 7Fh
        mov     [mode], al
        cmp     al, 13h
        jbe     .standard
        call    begin_line
        mov     si, s_mode
        call    put_text
        mov     al, [mode]
        call    put_byte_number
        mov     si, s_not_known
        call    put_text
        mov     al, 7
        jmp     fail
.standard:
        ; Kept: cursor positions of the 8 pages (40:50h), the cursor shape
        ; (40:60h), the active page (40:62h), the rows less one (40:84h), the
        ; character height (40:85h), the video control byte (40:87h), and
        ; the graphics font pointer (int 43h).
        push    ds
        mov     di, kept_cursors
        mov     ax, BIOS_DATA
        mov     ds, ax
        mov     si, 50h
        mov     cx, 9
        rep     movsw
        movsb
        mov     si, 84h
        movsb
        movsw
        mov     al, [87h]
        stosb
        xor     ax, ax
        mov     ds, ax
        mov     si, FONT_VECTOR
        movsw
        movsw
        pop     ds

        ; The BIOS loads its own table only: DAC 0 to 63 for the 16-colour
        ; modes, 0 to 247 for mode 13h on IBM's. The registers above it stay
        ; as an earlier palette left them, so all 256 are set black first,
        ; as they are when the BIOS starts.
        mov     di, palette
        mov     cx, 768 / 2
        xor     ax, ax
        rep     stosw
        mov     ax, 1012h
        xor     bx, bx
        mov     cx, 256
        mov     dx, palette
        int     10h

        ; Default palette loading may have been turned off (AX=1200h,
        ; BL=31h; bit 3 of 40:89h): on for this mode set, then as it was.
        push    es
        mov     ax, BIOS_DATA
        mov     es, ax
        mov     al, [es:89h]
        push    ax
        and     byte [es:89h], ~8
        mov     al, [mode]
        or      al, 80h                 ; do not clear the video memory
        xor     ah, ah
        int     10h
        pop     ax
        and     al, 8
        or      [es:89h], al
        ; The BIOS notes bit 7 in 40:87h, and AH=0Fh reports it with the
        ; mode from then on; it goes back to what the last mode set left.
        mov     al, [kept_control]
        xor     al, [es:87h]
        and     al, 80h
        xor     [es:87h], al
        pop     es

        mov     al, [mode]
        cmp     al, 3
        jbe     .text
        cmp     al, 7
        je      .text
        ; Graphics: the font pointer and the rows as they were.
        push    es
        xor     ax, ax
        mov     es, ax
        mov     di, FONT_VECTOR
        mov     si, kept_font
        cli
        movsw
        movsw
        sti
        mov     ax, BIOS_DATA
        mov     es, ax
        mov     di, 84h
        mov     si, kept_rows
        movsb
        movsw
        pop     es
        jmp     .cursor
.text:
        ; Text: another character height than the mode's own (43 or 50
        ; lines) gets the BIOS font of that height loaded again.
        push    es
        mov     ax, BIOS_DATA
        mov     es, ax
        mov     dx, [kept_height]
        cmp     dx, [es:85h]
        pop     es
        je      .cursor
        mov     ax, 1111h               ; 8 x 14
        cmp     dx, 14
        je      .font
        mov     al, 12h                 ; 8 x 8
        cmp     dx, 8
        je      .font
        mov     al, 14h                 ; 8 x 16
        cmp     dx, 16
        jne     .cursor
.font:
        xor     bl, bl
        int     10h
.cursor:
        mov     al, [kept_page]
        mov     ah, 05h
        int     10h
        push    es
        mov     ax, BIOS_DATA
        mov     es, ax
        mov     di, 50h
        mov     si, kept_cursors
        mov     cx, 8
        rep     movsw
        pop     es
        mov     cx, [kept_shape]
        mov     ah, 01h
        int     10h
        mov     bl, [kept_page]
        xor     bh, bh
        shl     bx, 1
        mov     dx, [kept_cursors + bx]
        mov     bh, [kept_page]
        mov     ah, 02h
        int     10h
        jmp     done

; ---------------------------------------------------------------------------
; Helpers.

; skip_blanks: SI past blanks and tabs; AL = the character there.
skip_blanks:
        lodsb
        cmp     al, ' '
        je      skip_blanks
        cmp     al, TAB
        je      skip_blanks
        dec     si
        ret

; is_end: ZF set when AL ends an argument (blank, tab, CR).
is_end:
        cmp     al, ' '
        je      .done
        cmp     al, TAB
        je      .done
        cmp     al, CR
.done:
        ret

; begin_line: DI = the message line, "HUEUP: " in it.
begin_line:
        mov     di, line
        mov     si, s_hueup
        jmp     put_text

; begin_file_line: "HUEUP: NAME: ".
begin_file_line:
        call    begin_line
        mov     si, name
        call    put_text
        mov     si, s_colon
        ; falls through

; put_text: the zero-ended text at SI to DI.
put_text:
        lodsb
        or      al, al
        jz      .done
        stosb
        jmp     put_text
.done:
        ret

; put_first_byte, put_byte_number (AL), put_number (DX:AX): in decimal, to DI.
put_first_byte:
        mov     al, [palette]
put_byte_number:
        xor     ah, ah
        xor     dx, dx
put_number:
        push    bx
        push    cx
        push    si
        mov     bx, 10
        xor     cx, cx
.divide:
        mov     si, ax
        mov     ax, dx
        xor     dx, dx
        div     bx                      ; the high word
        xchg    ax, si
        div     bx                      ; the low word, with the remainder
        push    dx
        inc     cx
        mov     dx, si
        or      si, ax
        jnz     .divide
.digit:
        pop     ax
        add     al, '0'
        stosb
        loop    .digit
        pop     si
        pop     cx
        pop     bx
        ret

; file_fault: "HUEUP: NAME: " and the text at SI; the errorlevel in AL.
file_fault:
        push    ax
        push    si
        call    begin_file_line
        pop     si
        call    put_text
        pop     ax
        ; falls through

; fail: the line up to DI ended and written, then the end with errorlevel AL.
fail:
        push    ax
        mov     ax, CR | (LF << 8)
        stosw
        mov     dx, line
        mov     cx, di
        sub     cx, dx
        call    write_out
        pop     ax
exit:
        mov     ah, 4Ch
        int     21h

; write_out: CX bytes at DX to standard output.
write_out:
        mov     ah, 40h
        mov     bx, 1
        int     21h
        ret

; ---------------------------------------------------------------------------

s_usage:
        db      "HUEUP sets the VGA colours from a GRAFLIP palette file; the video mode", CR, LF
        db      "and the picture on the screen stay as they are.", CR, LF
        db      "  HUEUP NAME[.PLT]  the 2, 4, 16 or 256 colours of NAME.PLT: 2, 4 or 16", CR, LF
        db      "                    where the attributes show them (SCREEN 1, 2, 7, 8, 9,", CR, LF
        db      "                    11 and 12), 256 to DAC registers 0 to 255 (SCREEN 13)", CR, LF
        db      "  HUEUP             the default colours of the video mode", CR, LF
        db      "Errorlevel: 0 done, 1 bad command line, 2 file not opened, 3 not read,", CR, LF
        db      "4 not a palette file (a first byte other than 1, 3, 15 or 255), 5 a size", CR, LF
        db      "other than its first byte gives (7, 13, 49 or 769 bytes), 6 a value above", CR, LF
        db      "63, 7 no VGA or MCGA, or a video mode whose default colours are not known.", CR, LF
s_usage_end:

s_hueup                 db      "HUEUP: ", 0
s_colon                 db      ": ", 0
s_unknown_switch        db      "unknown switch ", 0
s_see_usage             db      "; HUEUP /? shows the usage", 0
s_two_names             db      "one palette file at a time; HUEUP /? shows the usage", 0
s_no_vga                db      "needs a VGA or MCGA display", 0
s_not_found             db      "no such file", 0
s_cannot_open           db      "cannot be opened", 0
s_device                db      "a device, not a file", 0
s_cannot_read           db      "cannot be read", 0
s_empty                 db      "empty, not a palette file", 0
s_first_byte            db      "first byte ", 0
s_not_a_last_entry      db      ", not 1, 3, 15 or 255: not a palette file", 0
s_bytes_but             db      " bytes, but its first byte ", 0
s_means                 db      " means ", 0
s_colour                db      "colour ", 0
s_red                   db      " red is ", 0
s_green                 db      " green is ", 0
s_blue                  db      " blue is ", 0
s_above_63              db      ", above 63", 0
s_mode                  db      "the default colours of video mode ", 0
s_not_known             db      " are not known", 0
component_names         dw      s_red, s_green, s_blue
last_entries            db      1, 3, 15, 255   ; the first bytes of the four kinds
last_entries_end:

section .bss

name            resb    131             ; the tail's 126 bytes, ".PLT" and 0
line            resb    256             ; a message line
palette         resb    769             ; the file
size            resw    2
got             resw    1
colour_page     resw    1
mode            resb    1
; Kept over the mode set, in the order they are copied.
kept_cursors    resw    8               ; 40:50h
kept_shape      resw    1               ; 40:60h
kept_page       resb    1               ; 40:62h
kept_rows       resb    1               ; 40:84h
kept_height     resw    1               ; 40:85h
kept_control    resb    1               ; 40:87h
kept_font       resw    2               ; 0:010Ch
