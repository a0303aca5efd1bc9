// What the editor does before its event loop runs.
#ifndef APP_START_UP_H
#define APP_START_UP_H

// Puts the palette store into its start state (normal shade mode), makes the
// log safe to write whoever reads it, and shows the window with the command
// line, whose switches go to the toolkit; the remaining arguments are
// files, opened as a drop would open them.
void start_up(int argc, char **argv);

#endif
