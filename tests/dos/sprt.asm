; SPRT.COM - the DOS side of graflip-sprites' SCREEN 13 test: draws one
; GET/PUT array of a BSAVE file on the mode 13h screen as QBasic's PUT does.
;
;   SPRT FILE E X Y [P|A|O]
;
; FILE is loaded whole (its data, behind the 7-byte BSAVE header) into a
; 64 KB buffer of its own; E is the element (INTEGER) where the array
; starts, X and Y where its top left pixel goes, all decimal. The array:
; word 0 the width in bits (8 a pixel), word 1 the height, then the rows,
; a byte a pixel. Each row of width bytes goes to A000h at (Y + row) * 320
; + X, stored (P, PSET, the default), ANDed (A) or ORed (O) with what is
; there. Errorlevel 0, or 1 with a message.

        cpu     8086
        bits    16
        org     100h

CR      equ     13
LF      equ     10

section .text

start:
        cld
        call    tail_start
        ; The file's name, up to a blank.
        mov     di, name
        call    copy_word
        jc      .bad
        call    number
        mov     [element], ax
        call    number
        mov     [x], ax
        call    number
        mov     [y], ax
        call    skip_blanks
        lodsb
        and     al, 0DFh                ; upper case (CR stays a control)
        mov     [op], al

        ; The buffer: the 64 KB after this program's own.
        mov     ax, cs
        add     ax, 1000h
        mov     [buffer], ax
        mov     ax, 3D00h
        mov     dx, name
        int     21h
        jc      .cannot
        mov     bx, ax
        mov     ah, 3Fh
        mov     cx, 7
        mov     dx, header
        int     21h
        jc      .cannot
        cmp     ax, 7
        jne     .cannot
        cmp     byte [header], 0FDh
        jne     .cannot
        push    ds
        mov     cx, [header + 5]
        mov     ds, [buffer]
        xor     dx, dx
        mov     ah, 3Fh
        int     21h
        pop     ds
        jc      .cannot
        mov     ah, 3Eh
        int     21h

        ; DS:SI the array, ES:DI the screen.
        mov     si, [element]
        shl     si, 1
        mov     ax, [y]
        mov     dx, 320
        mul     dx
        add     ax, [x]
        mov     di, ax
        mov     bl, [op]
        mov     ax, 0A000h
        mov     es, ax
        mov     ds, [cs:buffer]
        lodsw
        mov     cl, 3
        shr     ax, cl
        mov     bp, ax                  ; width in pixels
        lodsw
        mov     dx, ax                  ; rows
.row:
        test    dx, dx
        jz      .done
        mov     cx, bp
        push    di
.pixel:
        lodsb
        cmp     bl, 'A'
        je      .and
        cmp     bl, 'O'
        je      .or
        mov     [es:di], al
        jmp     .next
.and:
        and     [es:di], al
        jmp     .next
.or:
        or      [es:di], al
.next:
        inc     di
        loop    .pixel
        pop     di
        add     di, 320
        dec     dx
        jmp     .row
.done:
        mov     ax, 4C00h
        int     21h
.bad:
        mov     dx, s_usage
        jmp     fail
.cannot:
        mov     dx, s_cannot
        jmp     fail

%include "command_tail.inc"

s_usage         db      "SPRT: FILE E X Y [P|A|O]", CR, LF, "$"
s_cannot        db      "SPRT: file fault", CR, LF, "$"

section .bss

buffer          resw    1
element         resw    1
x               resw    1
y               resw    1
op              resb    1
header          resb    7
name            resb    130
