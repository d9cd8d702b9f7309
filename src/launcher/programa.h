// The program entry as a function: reads the command line, prepares the
// application, creates the windows of the mode and runs the message loop.
#pragma once

// Runs the whole program; returns its exit status.
int executarRelatorios(int argc, char** argv);
