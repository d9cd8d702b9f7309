/*
 * Hands the command line to executarRelatorios and returns its exit status.
 */
#include "launcher/programa.h"

int main(int argc, char** argv) {
    return executarRelatorios(argc, argv);
}
