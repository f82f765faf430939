/*
 * Passes the command line to runMain and returns its result as the process's exit status.
 */
#include "app/App.h"

int main(int argc, char** argv) { return dd::runMain(argc, argv); }
