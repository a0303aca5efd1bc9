| A test ROM of a dozen instructions: it copies the palette at 0x400 into
| colour memory and shows entry 5 as the backdrop, then waits forever.
        .text
        .long   0x00FFFE00              | the stack
        .long   start                   | where the program starts
        .rept   62
        .long   forever                 | every other vector
        .endr
        .org    0x100
        .ascii  "SEGA MEGA DRIVE "
        .ascii  "(C)TEST 2026.DEC"
        .ascii  "LEVEL EDITOR BACKDROP TEST                      "
        .ascii  "LEVEL EDITOR BACKDROP TEST                      "
        .ascii  "GM 00000000-00"
        .word   0                       | the checksum, fixed afterwards
        .ascii  "J               "
        .long   0, rom_end - 1          | the ROM's start and end
        .long   0x00FF0000, 0x00FFFFFF  | its RAM
        .ascii  "            "
        .ascii  "            "
        .ascii  "                                        "
        .ascii  "JUE             "
        .org    0x200
start:  move.w  #0x2700, %sr
        move.b  0xA10001, %d0           | a console with TMSS wants SEGA
        andi.b  #0x0F, %d0
        beq.s   1f
        move.l  #0x53454741, 0xA14000
1:      lea     0xC00004, %a1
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
