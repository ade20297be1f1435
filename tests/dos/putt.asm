; PUTT.COM - the DOS side of the test of graflip's program of PUT arrays:
; does what that program's statements do on a VGA, in the video mode that
; is set (VGAT M), for every mode of QBasic's screens.
;
;   PUTT C FILE      the colours of the palette file FILE, as the program's
;                    colour lines set them: entry i to the DAC register
;                    (ports 3C8h, 3C9h) that attribute i shows, read from the
;                    attribute controller's palette register i (3DAh read,
;                    index to 3C0h, value from 3C1h, its low 6 bits; 3DAh read
;                    again, 20h to 3C0h to give the screen its palette back);
;                    in mode 13h register i itself, as PALETTE sets it there
;   PUTT P FILE X Y  FILE's data (behind its 7-byte BSAVE header) loaded into
;                    a 64 KB buffer, as BLOAD into an INTEGER array, and PUT
;                    with PSET at X, Y (decimal): word 0 the width in bits
;                    of one plane's row, word 1 the height, then each row's
;                    plane 0 to 3 (one plane but in modes 0Dh to 12h with
;                    four), each stored at the row's place in display memory,
;                    each plane through the sequencer's map mask (3C4h/3C5h)
;
; The modes' layouts: 04h and 06h at B800h, even rows from 0 and odd ones
; from 2000h, 80 bytes a row, 2 and 1 bits a pixel; 0Dh 40 bytes a row of
; each of four planes, 0Eh, 10h and 12h 80; 11h 80 bytes of 1 bit a
; pixel; 13h 320 of a byte a pixel; all but the CGA's at A000h. A row must
; start at a byte's edge (graflip's bands do); of its last byte only the
; bits of its pixels are stored, as PUT with PSET keeps the screen's pixels
; beside it (read back through the graphics controller's read map in the
; modes of four planes). Errorlevel 0, or 1 with a message.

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
        mov     di, name
        call    copy_word
        call    find_mode
        cmp     byte [command], 'C'
        je      colours
        cmp     byte [command], 'P'
        je      put
        mov     dx, s_usage
        jmp     fail

; find_mode: BX the current mode's row of the table, or fail.
find_mode:
        mov     ah, 0Fh
        int     10h
        and     al, 7Fh
        mov     [mode], al
        mov     bx, layouts
.row:
        cmp     byte [bx], 0FFh
        je      .none
        cmp     [bx], al
        je      .found
        add     bx, LAYOUT
        jmp     .row
.found:
        mov     [layout], bx
        ret
.none:
        mov     dx, s_mode
        jmp     fail

; read_file: the file `name` read into the buffer segment; CX the bytes.
read_file:
        mov     ax, cs
        add     ax, 1000h
        mov     [buffer], ax
        mov     ax, 3D00h
        mov     dx, name
        int     21h
        jc      .cannot
        mov     bx, ax
        push    ds
        mov     ds, [cs:buffer]
        xor     dx, dx
        mov     cx, 0FFFFh
        mov     ah, 3Fh
        int     21h
        pop     ds
        jc      .cannot
        mov     cx, ax
        mov     ah, 3Eh
        int     21h
        ret
.cannot:
        mov     dx, s_cannot
        jmp     fail

colours:
        call    read_file
        push    ds
        mov     ds, [buffer]
        xor     si, si
        lodsb
        mov     cl, al                  ; the last entry
        xor     bl, bl                  ; the entry
.entry:
        mov     bh, bl                  ; mode 13h: register = entry
        cmp     byte [cs:mode], 13h
        je      .register
        mov     dx, 3DAh
        in      al, dx
        mov     dx, 3C0h
        mov     al, bl
        out     dx, al
        inc     dx
        in      al, dx
        and     al, 3Fh
        mov     bh, al
        mov     dx, 3DAh
        in      al, dx
        mov     dx, 3C0h
        mov     al, 20h
        out     dx, al
.register:
        mov     dx, 3C8h
        mov     al, bh
        out     dx, al
        inc     dx
        lodsb
        out     dx, al
        lodsb
        out     dx, al
        lodsb
        out     dx, al
        cmp     bl, cl
        je      .done
        inc     bl
        jmp     .entry
.done:
        pop     ds
        jmp     done

put:
        call    number
        mov     [x], ax
        call    number
        mov     [y], ax
        call    read_file
        mov     bx, [layout]
        ; The first byte of each row: X bits a pixel over 8.
        mov     ax, [x]
        mov     cl, [bx + 1]            ; bits a pixel
        xor     ch, ch
        mul     cx
        test    al, 7
        jnz     .unaligned
        mov     cl, 3
        shr     ax, cl
        mov     [x_byte], ax
        push    ds
        pop     es
        mov     ds, [buffer]
        mov     si, 7                   ; behind the BSAVE header
        lodsw                           ; the width in bits
        mov     cl, al
        and     cl, 7
        mov     ch, 0FFh                ; the last byte's pixels: its top bits
        jz      .whole
        shr     ch, cl                  ; 8 - CL bits are padding
        not     ch
        add     ax, 7
.whole:
        mov     [es:last_mask], ch
        mov     cl, 3
        shr     ax, cl
        dec     ax                      ; the bytes before the last
        mov     [es:plane_bytes], ax
        lodsw
        mov     [es:rows], ax
        push    es
        pop     ds                      ; DS the program's again, SI kept
        xor     bp, bp                  ; the row
.row:
        cmp     bp, [rows]
        jae     .done
        ; DI: where screen row Y + BP starts, then X's byte.
        mov     ax, [y]
        add     ax, bp
        mov     bx, [layout]
        xor     di, di
        cmp     byte [bx + 4], 2        ; banks
        jne     .one_bank
        test    al, 1
        jz      .even
        mov     di, 2000h
.even:
        shr     ax, 1
.one_bank:
        mov     cx, [bx + 2]            ; bytes a row
        mul     cx
        add     di, ax
        add     di, [x_byte]
        mov     es, [bx + 5]            ; segment
        xor     dx, dx                  ; the plane
.plane:
        cmp     byte [bx + 7], 4
        jne     .copy
        push    dx
        mov     cl, dl
        mov     ah, 1
        shl     ah, cl
        mov     dx, 3C4h
        mov     al, 2
        out     dx, al
        inc     dx
        mov     al, ah
        out     dx, al
        pop     dx
.copy:
        push    di
        push    dx
        cmp     byte [bx + 7], 4
        jne     .read_plane_set
        ; Reads of the last byte come from the plane written.
        mov     ah, dl
        mov     dx, 3CEh
        mov     al, 4
        out     dx, al
        inc     dx
        mov     al, ah
        out     dx, al
.read_plane_set:
        mov     ah, [last_mask]
        push    ds
        mov     cx, [plane_bytes]
        mov     ds, [buffer]
        rep     movsb
        ; The last byte's pixels; what its padding covers stays.
        lodsb
        and     al, ah
        not     ah
        and     ah, [es:di]
        or      al, ah
        stosb
        pop     ds
        pop     dx
        pop     di
        inc     dx
        cmp     dl, [bx + 7]            ; planes
        jb      .plane
        inc     bp
        jmp     .row
.done:
        mov     dx, 3C4h
        mov     al, 2
        out     dx, al
        inc     dx
        mov     al, 0Fh
        out     dx, al
        jmp     done
.unaligned:
        mov     dx, s_unaligned
        jmp     fail

%include "command_tail.inc"

; mode, bits a pixel, bytes a row (word), banks, segment (word), planes
LAYOUT  equ     8
layouts:
        db      04h, 2
        dw      80
        db      2
        dw      0B800h
        db      1
        db      06h, 1
        dw      80
        db      2
        dw      0B800h
        db      1
        db      0Dh, 1
        dw      40
        db      1
        dw      0A000h
        db      4
        db      0Eh, 1
        dw      80
        db      1
        dw      0A000h
        db      4
        db      10h, 1
        dw      80
        db      1
        dw      0A000h
        db      4
        db      11h, 1
        dw      80
        db      1
        dw      0A000h
        db      1
        db      12h, 1
        dw      80
        db      1
        dw      0A000h
        db      4
        db      13h, 8
        dw      320
        db      1
        dw      0A000h
        db      1
        db      0FFh

s_usage         db      "PUTT: C FILE, or P FILE X Y", CR, LF, "$"
s_cannot        db      "PUTT: file fault", CR, LF, "$"
s_mode          db      "PUTT: a mode of no screen", CR, LF, "$"
s_unaligned     db      "PUTT: a row that starts inside a byte", CR, LF, "$"

section .bss

buffer          resw    1
layout          resw    1
x               resw    1
y               resw    1
x_byte          resw    1
plane_bytes     resw    1
last_mask       resb    1
rows            resw    1
command         resb    1
mode            resb    1
name            resb    130
