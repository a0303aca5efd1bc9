| A test ROM that writes a scene into the video chip through its ports:
| the registers, video memory, colour memory and vertical-scroll memory
| that make_scene puts at 0x1000, then waits forever with interrupts off.
| The colours also go to 0xFFFB00 in RAM, where a game keeps its palette.
        .include "console.inc"
        .text
        vectors
        header  "LEVEL EDITOR SCENE TEST"
        .org    0x200
start:  unlock_console
        lea     0xC00004, %a1
        lea     0xC00000, %a0
        move.w  #0x8004, (%a1)
        move.w  #0x8104, (%a1)          | display off, mode 5 first
        move.w  #0x8F02, (%a1)          | then words one by one
        move.l  #0x40000000, (%a1)      | video memory from 0
        lea     vram, %a2
        move.w  #0x7FFF, %d0
2:      move.w  (%a2)+, (%a0)
        dbra    %d0, 2b
        move.l  #0xC0000000, (%a1)      | colour memory from entry 0
        lea     cram, %a2
        lea     0xFFFFFB00, %a3
        move.w  #63, %d0
3:      move.w  (%a2), (%a0)
        move.w  (%a2)+, (%a3)+
        dbra    %d0, 3b
        move.l  #0x40000010, (%a1)      | vertical-scroll memory from 0
        lea     vsram, %a2
        move.w  #39, %d0
4:      move.w  (%a2)+, (%a0)
        dbra    %d0, 4b
        lea     registers, %a2          | registers 0 to 18, 15 last
        move.w  #0x8000, %d1
        move.w  #18, %d0
5:      move.b  (%a2)+, %d1
        cmpi.w  #3, %d0                 | register 15
        beq.s   6f
        move.w  %d1, (%a1)
6:      addi.w  #0x0100, %d1
        dbra    %d0, 5b
        move.w  #0x8F00, %d1
        move.b  registers+15, %d1
        move.w  %d1, (%a1)
forever:
        bra.s   forever
        .org    0x1000
registers:
        .org    0x1020
cram:
        .org    0x10A0
vsram:
        .org    0x1100
vram:
        .org    0x11100
rom_end:
