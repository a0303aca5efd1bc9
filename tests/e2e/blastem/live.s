| A test ROM that keeps its palette as a game does: a buffer of 64 words
| at 0xFFFB00 in RAM, copied into colour memory at every vertical
| interrupt. It shows entry 5 as the backdrop and counts its frames in
| the long word at 0xFFF000.
        .include "console.inc"
        .text
        vectors vertical
        header  "LEVEL EDITOR LIVE TEST"
        .org    0x200
start:  unlock_console
        lea     0xC00004, %a1
        move.w  #0x8004, (%a1)
        move.w  #0x8164, (%a1)          | display on, vertical interrupt on
        move.w  #0x8F02, (%a1)
        move.w  #0x8705, (%a1)          | the backdrop: line 0, entry 5
        lea     palette, %a2            | the buffer starts as the ROM's
        lea     0xFFFFFB00, %a3
        move.w  #63, %d0
2:      move.w  (%a2)+, (%a3)+
        dbra    %d0, 2b
        clr.l   0xFFFFF000
        move.w  #0x2300, %sr            | interrupts on
forever:
        bra.s   forever
vertical:
        movem.l %d0/%a0-%a2, -(%sp)
        lea     0xC00004, %a1
        lea     0xC00000, %a0
        move.l  #0xC0000000, (%a1)      | colour memory from entry 0
        lea     0xFFFFFB00, %a2
        move.w  #63, %d0
3:      move.w  (%a2)+, (%a0)
        dbra    %d0, 3b
        addq.l  #1, 0xFFFFF000
        movem.l (%sp)+, %d0/%a0-%a2
        rte
        .org    0x400
palette:
        .rept   64
        .word   0x0000
        .endr
        .org    0x800
rom_end:
