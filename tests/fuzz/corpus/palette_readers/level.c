/* A small C table mixing decimal, hexadecimal, macro and suffixed words. */
#define N 4
const u16 pal[N] = {0, 0x0EEE, RGB(1,2,3), 14u}; /* c */
