PAL_LEN equ $20
Pal:
	dc.w $0000,$0EEE,SYMBOL ; white
	dc.b $0E,$00,$02
	dc.l $02220444
