| A test ROM of a dozen instructions: it copies the palette at 0x400 into
| colour memory and shows entry 5 as the backdrop, then waits forever.
        .include "console.inc"
        .text
        vectors
        header  "LEVEL EDITOR BACKDROP TEST"
        .org    0x200
start:  unlock_console
        lea     0xC00004, %a1
        lea     0xC00000, %a0
        move.w  #0x8004, (%a1)
        move.w  #0x8144, (%a1)          | display on, mode 5 first: then
        move.w  #0x8F02, (%a1)          | register 15, words one by one
        move.w  #0x8705, (%a1)          | the backdrop: line 0, entry 5
        move.l  #0xC0000000, (%a1)      | colour memory from entry 0
        lea     palette, %a2
        move.w  #63, %d0
2:      move.w  (%a2)+, (%a0)
        dbra    %d0, 2b
forever:
        bra.s   forever
        .org    0x400
palette:
        .rept   64
        .word   0x0000
        .endr
        .org    0x800
rom_end:
