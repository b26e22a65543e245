// The velmora executable. A game registers its scene builder, dump providers, demo and
// resource checks with vm::App (see App.h) from files next to this one.
#include "velmora/App.h"

int main(int argc, char** argv) { return vm::App::main(argc, argv); }
